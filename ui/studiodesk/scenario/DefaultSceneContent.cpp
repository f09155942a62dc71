/*
 * Fills channel records with default names, geometry, pictures, cameras and documents. Fixed
 * tables turn a channel kind or picture set into its values, and the add methods build a source,
 * put it in the channel's list and may set the channel's selection to its identifier. Pictures
 * pass through takePicture, which registers the file with the shared files-in-use manager and
 * builds the source from the record read back. The welcome document instead copies its pages
 * itself and then registers them. Several choices depend on whether the channel already has
 * sources, so the order in which content is added matters.
 */
#include "DefaultSceneContent.h"

#include "studiodesk/ChannelAnimationType.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "vyocommonlib/totalcommon.h"
#include "vyocommonlib/vyocommonlib.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace {

// The default texts belong to the scene store's translation context.
QString translated(const char *text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds
    // nothing and the English text is returned.
    return QCoreApplication::translate("EpisodeInfoManager", text);
}

// How one picture set is found and placed. The folder is relative to the application folder;
// animated decides the search as well as the recorded file and source types; backwards reverses
// the sorted paths for sets that are inserted in front of something, so they end up ascending.
struct SetRule
{
    const char *folder;
    bool animated;
    bool backwards;
};

SetRule contentRuleOf(DefaultSceneContent::PictureSet set)
{
    switch (set) {
    case DefaultSceneContent::PictureSet::Animation:
        return {"/defaultimages/defaultmaterial/animation", true, true};
    case DefaultSceneContent::PictureSet::Back301:
        return {"/defaultimages/defaultmaterial/301back", false, true};
    case DefaultSceneContent::PictureSet::Background:
        return {"/defaultimages/defaultmaterial/background", false, false};
    case DefaultSceneContent::PictureSet::NewYear:
        break;
    }
    return {"/defaultimages/defaultmaterial/newyear", false, true};
}

// The fixed values of one channel kind, with the name still untranslated. The span is read only
// when animationType is not negative, which is why the camera kinds can leave it null.
struct ChannelShape
{
    const char *name;
    bool hidden;
    QRectF landscape;
    QRectF portrait;
    int animationType;   // -1: the record's default transition
    const char *animationSpan;
};

ChannelShape shapeOf(DefaultSceneContent::ChannelKind kind)
{
    using Kind = DefaultSceneContent::ChannelKind;
    // Marked here for the translation tools but translated in shapeChannel, so the name follows
    // the language in use when the channel is made.
    const char *camera = QT_TRANSLATE_NOOP("EpisodeInfoManager", "Camera");
    const char *docArea = QT_TRANSLATE_NOOP("EpisodeInfoManager", "Doc area");
    const QRectF doc(62, 62, 710, 411);
    const QRectF portraitCamera(0, 0, 720, 405);
    const int push = ChannelAnimationType::Push;
    switch (kind) {
    case Kind::Background:
        return {QT_TRANSLATE_NOOP("EpisodeInfoManager", "Background"), false, QRectF(), QRectF(), push, "1"};
    case Kind::Camera:
        return {camera, false, QRectF(878, 338, 302, 302), portraitCamera, -1, nullptr};
    case Kind::HiddenCamera:
        return {camera, true, QRectF(500, 187, 537, 302), portraitCamera, -1, nullptr};
    case Kind::Doc:
        return {docArea, false, doc, doc, push, "1"};
    case Kind::PipCamera:
        return {camera, false, QRectF(1010, 450, 240, 240), QRectF(89, 89, 541, 541), -1, nullptr};
    case Kind::PipDoc:
        return {docArea, false, QRectF(74, 96, 864, 485), QRectF(0, 735, 720, 405), push, "0.5"};
    case Kind::VirtualCamera:
        return {camera, false, QRectF(0, 0, 1280, 720), QRectF(0, 0, 720, 1280), -1, nullptr};
    case Kind::LiveDoc:
        return {QT_TRANSLATE_NOOP("EpisodeInfoManager", "Doc Channel"), false, doc, doc, push, "0.5"};
    case Kind::LiveForeground:
        return {QT_TRANSLATE_NOOP("EpisodeInfoManager", "Foreground Channel"), false, doc, doc, push, "0.5"};
    case Kind::Material:
        break;
    }
    // Material leaves the switch by break, so these values also serve as the result for a kind the
    // switch does not list.
    const QRectF full(0, 0, 1280, 720);
    return {QT_TRANSLATE_NOOP("EpisodeInfoManager", "Material"), false, full, full, push, "0.5"};
}

// The size goes into the key along with the path; a path that is not a file counts as size 0.
QString pictureKey(const QString &path)
{
    return UsingFileInfoManager::fileKey(path, QFileInfo(path).isFile() ? QFileInfo(path).size() : 0);
}

// Compares the whole code, so just "zh" and "zh-tw" match. The caller decides about case: "ZH"
// matches only with Qt::CaseInsensitive.
bool isChinese(const QString &language, Qt::CaseSensitivity sensitivity)
{
    return language.compare(QLatin1String("zh"), sensitivity) == 0
        || language.compare(QLatin1String("zh-tw"), sensitivity) == 0;
}

bool copyReplacing(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    if (QFileInfo::exists(to))
        QFile::remove(to);
    if (QFile::copy(from, to))
        return true;
    qInfo().noquote() << from + QStringLiteral(" to ") + to + QStringLiteral("(file copy failed)");
    return false;
}

} // namespace

// The manager is kept as a plain pointer and is not deleted here, so it must outlive this object.
DefaultSceneContent::DefaultSceneContent(const QString &appDir, UsingFileInfoManager *usingFiles,
                                         ContentFolderMaker makeFolder)
    : m_appDir(appDir)
    , m_usingFiles(usingFiles)
    , m_makeFolder(std::move(makeFolder))
{
}

void DefaultSceneContent::shapeChannel(ChannelData &channel, ChannelKind kind, bool portrait)
{
    const ChannelShape shape = shapeOf(kind);
    // A new identifier on each call, so shaping a channel a second time would break references to
    // its old one.
    channel.channelId = ScenarioIds::create();
    channel.name = translated(shape.name);
    channel.type = kind == ChannelKind::Background ? ChannelType::Background : ChannelType::Content;
    channel.visible = !shape.hidden;
    channel.geometry = portrait ? shape.portrait : shape.landscape;
    // Camera kinds carry -1 and keep whatever transition the record already has.
    if (shape.animationType >= 0) {
        channel.settings.animationType = shape.animationType;
        channel.settings.animationSpan = QString::fromLatin1(shape.animationSpan);
    }
}

bool DefaultSceneContent::takePicture(const QString &path, int fileType, int sourceType, const char *failLog,
                                      SourceData &source) const
{
    // The key links the source to its files-in-use record: the file is registered under it, the
    // record is read back by it, and it becomes the source's md5. The name, description and
    // content folder come from that record and not from the path passed in. On failure the source
    // is left untouched.
    const QString key = pictureKey(path);
    if (!m_usingFiles->addImageFile(fileType, path, key, QFileInfo(path).suffix())) {
        qInfo() << failLog;
        return false;
    }
    UsingFileInfo info;
    if (!m_usingFiles->getUsingFileInfo(key, info))
        return false;
    source.sourceId = ScenarioIds::create();
    source.type = sourceType;
    source.fileType = fileType;
    source.md5 = key;
    source.name = info.name;
    source.description = info.description;
    source.ext = info.ext;
    source.pageCount = info.pageCount;
    source.contentFolder = info.contentFolder;
    return true;
}

// Each picture is inserted separately, so the loop order and the insert position together give the
// final order. For files a, b and c of the Animation set the loop runs c, b, a and prepends each,
// leaving a, b, c ahead of the older sources. With select set, every picture takes the selection
// in turn and the last one, a, keeps it.
int DefaultSceneContent::addPictureSet(ChannelData &channel, PictureSet set, bool select, Held held)
{
    const SetRule rule = contentRuleOf(set);
    QVector<QString> paths;
    vyocommonlib::getImageFromPath(m_appDir + QLatin1String(rule.folder), paths, rule.animated);
    // The order the search returns is not relied on; both the final order and the selected picture
    // follow from this sort.
    std::sort(paths.begin(), paths.end());
    if (rule.backwards)
        std::reverse(paths.begin(), paths.end());

    // Installed animations are recorded under file kind 15 (WebP picture).
    const int fileType = rule.animated ? SupportedFileType::WebpPicture : SupportedFileType::Picture;
    const int sourceType = rule.animated ? SourceType::AnimatedPicture : SourceType::Picture;
    int added = 0;
    for (const QString &path : qAsConst(paths)) {
        SourceData source;
        // One picture that cannot be taken is left out and the rest are still added.
        if (!takePicture(path, fileType, sourceType, "make default back image file failed", source))
            continue;
        // Compared by key, as source identifiers are new each time. The check looks at the growing
        // list, so it also catches a repeat within the set.
        const auto shows = [&source](const SourceData &other) { return other.md5 == source.md5; };
        if (held == Held::Skipped && std::any_of(channel.sources.cbegin(), channel.sources.cend(), shows))
            continue;
        // The Background set ignores select: its first picture is selected if the channel was
        // empty, and an existing selection stays. This must be worked out before the insertion
        // below, which makes the list non-empty.
        const bool selects = set == PictureSet::Background ? channel.sources.isEmpty() : select;
        if (selects)
            channel.sourceSel = source.sourceId;
        switch (set) {
        case PictureSet::Background:
            channel.sources.append(source);
            break;
        case PictureSet::NewYear:
            // Goes behind the first two sources. With x, y, z in the channel and files a and b,
            // the loop inserts b and then a at index 2, giving x, y, a, b, z. A shorter list gets
            // the picture at its end.
            channel.sources.insert(std::min(channel.sources.size(), 2), source);
            break;
        default:
            channel.sources.prepend(source);
        }
        ++added;
    }
    return added;
}

// The device identifier is kept as the source's description, which convertMainCamera later tests
// to see whether a camera is described; the md5 is derived from it. Without a camera all three
// texts stay empty.
void DefaultSceneContent::addCameraSource(ChannelData &channel, const Camera &camera, bool circle)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::LocalCamera;
    if (camera.found) {
        source.name = camera.name;
        source.description = camera.deviceId;
        source.md5 = totalcommon::generateMd5(camera.deviceId);
    }
    CameraSettings &look = source.camerasettings;
    look.isCircle = circle;
    look.bOpenGreenScreen = false;
    look.similarity = 400;
    look.smoothness = 80;
    look.colorreduce = 100;
    look.whiten = 30;
    look.thinface = 30;
    look.grinding = 30;
    look.beauty = 0;
    look.lipstick = 0;
    channel.sources.append(source);
    channel.sourceSel = source.sourceId;
    // Only hides: a found camera leaves the channel's visibility as it was, so a channel hidden by
    // its kind stays hidden.
    if (!camera.found)
        channel.visible = false;
}

// The channel is changed in the last two lines only, so each early return leaves it as it came.
// One identifier serves as folder name, files-in-use key, source identifier and selection.
void DefaultSceneContent::addWelcomeDocument(ChannelData &channel, const QString &language)
{
    const bool chinese = isChinese(language, Qt::CaseSensitive);
    const QString folder = m_appDir
        + (chinese ? QStringLiteral("/defaultimages/defaultmaterial/file")
                   : QStringLiteral("/defaultimages/defaultmaterial/file_en"));
    // Must agree with the number of page pictures in each language's folder, since one missing
    // page stops the whole document.
    const int pageCount = chinese ? 16 : 15;
    if (!QFileInfo(folder).isDir())
        return;
    const QString id = ScenarioIds::create();
    QString contentFolder;
    if (!m_makeFolder(id, contentFolder)) {
        qInfo() << "create default file content folder failed";
        return;
    }
    for (int page = 1; page <= pageCount; ++page) {
        const QString pageName = QStringLiteral("/Page%1.png").arg(page);
        // A page is required, so a failed copy ends here before anything is registered; a failed
        // thumbnail below is merely logged.
        if (!copyReplacing(folder + pageName, contentFolder + pageName))
            return;
        const QString thumbName = QStringLiteral("/Thumbnail%1.png").arg(page);
        copyReplacing(folder + thumbName, contentFolder + thumbName);
    }

    UsingFileInfo info;
    info.md5 = id;
    info.name = translated(QT_TRANSLATE_NOOP("EpisodeInfoManager", "Welcome Manual"));
    info.ext = QStringLiteral("pdf");
    // For this document the description holds the content folder, and the source takes the same
    // value.
    info.description = contentFolder;
    info.pageCount = pageCount;
    info.fileType = SupportedFileType::Pdf;
    info.contentFolder = contentFolder;
    m_usingFiles->addUsingFileInfo(info);

    SourceData source;
    source.sourceId = id;
    source.type = SourceType::MultiPageDocument;
    source.name = info.name;
    source.ext = info.ext;
    source.description = info.description;
    source.pageCount = info.pageCount;
    source.fileType = info.fileType;
    source.contentFolder = info.contentFolder;
    source.md5 = id;
    channel.sources.append(source);
    channel.sourceSel = id;
}

bool DefaultSceneContent::addFilePlaceholder(ChannelData &channel, const QString &fileName, const QString &language)
{
    const QString folder = m_appDir + QStringLiteral("/defaultimages/scenethumb");
    QString path = folder + QLatin1Char('/') + fileName;
    // An empty name made the path above end in a slash; it is replaced by the placeholder of the
    // language.
    if (fileName.isEmpty()) {
        path = folder
            + (isChinese(language, Qt::CaseInsensitive) ? QStringLiteral("/fileph_cn.png")
                                                        : QStringLiteral("/fileph_en.png"));
    }
    SourceData source;
    if (!takePicture(path, SupportedFileType::Picture, SourceType::Picture,
                     "make default file place holder image file failed", source))
        return false;
    // Selected only as the channel's first source, so the test has to come before the append.
    if (channel.sources.isEmpty())
        channel.sourceSel = source.sourceId;
    channel.sources.append(source);
    return true;
}

void DefaultSceneContent::convertMainCamera(const ChannelData &mainCamera, ChannelData &channel,
                                            const std::function<Camera()> &findCamera)
{
    // Copies the whole record first, so identifier, geometry, settings and visibility carry over
    // from the old camera; just the name and type are replaced.
    channel = mainCamera;
    channel.name = translated(QT_TRANSLATE_NOOP("EpisodeInfoManager", "Camera Channel"));
    channel.type = ChannelType::Content;
    if (!channel.sources.isEmpty() && !channel.sources.first().description.isEmpty())
        return;
    // The old sources name no device, so they are dropped with their selection. findCamera is
    // called only in this case.
    channel.sources.clear();
    channel.sourceSel.clear();
    const Camera camera = findCamera();
    // Unlike addCameraSource, which would add an empty source, this leaves the channel with no
    // source and hidden.
    if (!camera.found) {
        channel.visible = false;
        return;
    }
    const bool visible = channel.visible;
    addCameraSource(channel, camera, true);
    channel.visible = visible;
}
