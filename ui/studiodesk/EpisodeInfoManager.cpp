/*
 * Holds the scenario of scenes, channels and sources in memory and carries edits to its file. A
 * typical setter resolves ids or checks indexes, changes m_scenario and calls
 * saveScenarioInfoToFile, which saves the used-file records and hands a copy of the scenario to a
 * writer. Edits of single settings go through m_sourceEdits and m_channelEdits, and their result
 * passes through saved. The constructor loads the file, or builds a default scenario, before any
 * caller can edit; write failures return through a queued call and are signalled once.
 */
#include "EpisodeInfoManager.h"

#include "studiodesk/ChannelType.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/scenario/ScenarioChannelEdits.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/scenario/ScenarioJsonCodec.h"
#include "studiodesk/scenario/ScenarioSourceEdits.h"
#include "studiodesk/scenario/SceneThumbMaker.h"
#include "studiodesk/SourceType.h"
#include "platform/FileQuarantine.h"
#include "platform/UserJsonFile.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <utility>

namespace {

// Starts with a slash because it is appended directly to the cache folder. The content is a JSON
// object despite the extension.
const QString kScenarioFileName = QStringLiteral("/scenarioinfo.ini");

} // namespace

// The instance is created on the first call and is not deleted here, so the last writes rely on
// the aboutToQuit connection made in the constructor and not on a destructor.
EpisodeInfoManager *EpisodeInfoManager::getInstance()
{
    static EpisodeInfoManager *const manager =
        new EpisodeInfoManager(userCacheDirSource(), UsingFileInfoManager::getInstance());
    return manager;
}

// Uses the application's own folder as the install folder; the constructor below takes it as a
// parameter.
EpisodeInfoManager::EpisodeInfoManager(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles, QObject *parent)
    : EpisodeInfoManager(std::move(cacheDir), usingFiles, QCoreApplication::applicationDirPath(), parent)
{
}

// m_defaults is given the member m_cacheDirSource, since the parameter of that purpose has already
// been moved from.
EpisodeInfoManager::EpisodeInfoManager(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles,
                                       const QString &installDir, QObject *parent)
    : QObject(parent)
    , m_cacheDirSource(std::move(cacheDir))
    , m_usingFiles(usingFiles)
    , m_defaults(m_cacheDirSource, usingFiles, installDir)
    , m_sceneBuilder(m_defaults)
    , m_channelEdits(m_scenario, m_lookup, *m_usingFiles,
                     {[this](int sourceType, const QString &sceneId, const QString &channelId) {
                          emit sig_sourceLeftChannel(sourceType, sceneId, channelId);
                      },
                      [this](quint64 window) { emit sig_sharedWindowReleased(window); }})
    , m_writer([this](const QString &path, const QString &reason) {
        // The failure callback only queues a call, so noteSaveFailure runs in this object's thread
        // whichever thread the writer reports from. That keeps m_saveFailure and the signal on one
        // thread.
        QMetaObject::invokeMethod(
            this, [this, path, reason] { noteSaveFailure(path, reason); }, Qt::QueuedConnection);
    })
{
    // Loading has to come first because it fills m_scenario. The transient sources are then taken
    // out of what was loaded; that step asks for no save, so the file changes with the next edit.
    loadScenarioInfoFromFile();
    removeTransientSources();
    // Without an application object there is no quit signal to connect to, and the owner has to
    // call flushSaves itself.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &EpisodeInfoManager::flushSaves);
}

ScenarioData *EpisodeInfoManager::scenarioData()
{
    // This is the live scenario and not a copy. A change made through the pointer is seen by the
    // methods here at once but reaches the file only with the next save, and references into its
    // lists can go stale with any edit.
    return &m_scenario;
}

// ---- changes

bool EpisodeInfoManager::addChannel(QString sceneId, ChannelData channel)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    // The new channel takes index 0 and the others move up by one, so channel indexes a caller
    // noted earlier no longer fit.
    m_scenario.scenes[sceneIndex].channels.prepend(channel);
    saveScenarioInfoToFile();
    return true;
}

int EpisodeInfoManager::addDefaultChannel(int sceneIndex)
{
    if (!isSceneIndexValid(sceneIndex))
        return -1;
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.name = tr("Channel");
    channel.type = ChannelType::Content;
    channel.visible = true;
    m_scenario.scenes[sceneIndex].channels.prepend(channel);
    saveScenarioInfoToFile();
    // The result is the new channel's index, 0 because it was prepended; -1 above means there is
    // no such scene.
    return 0;
}

int EpisodeInfoManager::insertChannelCopy(int sceneIndex, int channelIndex, int targetIndex)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return -1;
    QList<ChannelData> &channels = m_scenario.scenes[sceneIndex].channels;
    // A target equal to the size is allowed and appends: with channels A, B, C, copying index 0 to
    // target 3 gives A, B, C, A.
    if (targetIndex < 0 || targetIndex > channels.size())
        return -1;
    // Copied by value before the insert, because inserting can move the list's elements and leave
    // a reference to one of them dangling.
    const ChannelData copy = channels.at(channelIndex);
    channels.insert(targetIndex, copy);
    saveScenarioInfoToFile();
    return targetIndex;
}

void EpisodeInfoManager::deleteChannel(int sceneIndex, int channelIndex, bool release)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return;
    // Releasing must come before the removal, while the two indexes still name this channel. With
    // release false the channel is removed without that step.
    if (release)
        m_channelEdits.releaseChannel(sceneIndex, channelIndex);
    m_scenario.scenes[sceneIndex].channels.removeAt(channelIndex);
    saveScenarioInfoToFile();
}

bool EpisodeInfoManager::addSource(QString sceneId, QString channelId, SourceData source)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return false;
    m_scenario.scenes[sceneIndex].channels[channelIndex].sources.append(source);
    saveScenarioInfoToFile();
    return true;
}

int EpisodeInfoManager::addSourceByIndex(int sceneIndex, int channelIndex, SourceData source)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return -1;
    QList<SourceData> &sources = m_scenario.scenes[sceneIndex].channels[channelIndex].sources;
    sources.append(source);
    saveScenarioInfoToFile();
    // The source was appended, so its index is the last one; the save in between does not change
    // the list.
    return sources.size() - 1;
}

bool EpisodeInfoManager::adjustSourceOrder(QString sceneId, QString channelId, int from, int to)
{
    // Equal positions count as success before the ids are looked at, so true does not prove that
    // the scene or channel exists.
    if (from == to)
        return true;
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return false;
    QList<SourceData> &sources = m_scenario.scenes[sceneIndex].channels[channelIndex].sources;
    if (from < 0 || from >= sources.size() || to < 0 || to >= sources.size())
        return false;
    // The target is the position in the finished list: moving 0 to 2 in A, B, C gives B, C, A.
    // Both positions must name existing elements, which is why the size itself is refused above,
    // unlike in insertChannelCopy.
    sources.move(from, to);
    saveScenarioInfoToFile();
    return true;
}

void EpisodeInfoManager::deleteChannelById(QString sceneId, QString channelId, bool release)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return;
    deleteChannel(sceneIndex, channelIndex, release);
}

bool EpisodeInfoManager::adjustChannelOrderById(QString sceneId, int from, int to)
{
    if (from == to)
        return true;
    int sceneIndex = -1;
    // The scene id must be resolved first, since both channel checks use the index it fills in;
    // the short-circuit keeps that order.
    if (!verifySceneId(sceneId, sceneIndex) || !isChannelIndexValid(sceneIndex, from)
        || !isChannelIndexValid(sceneIndex, to))
        return false;
    m_scenario.scenes[sceneIndex].channels.move(from, to);
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::setChannelVisible(int sceneIndex, int channelIndex, bool visible)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return false;
    m_scenario.scenes[sceneIndex].channels[channelIndex].visible = visible;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::setChannelName(int sceneIndex, int channelIndex, const QString &name)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return false;
    m_scenario.scenes[sceneIndex].channels[channelIndex].name = name;
    saveScenarioInfoToFile();
    return true;
}

void EpisodeInfoManager::setChannelGeometry(int sceneIndex, int channelIndex, const QRectF &geometry)
{
    // Resizing the view reports every channel again, mostly unmoved.
    if (!isChannelIndexValid(sceneIndex, channelIndex)
        || m_scenario.scenes[sceneIndex].channels[channelIndex].geometry == geometry)
        return;
    m_scenario.scenes[sceneIndex].channels[channelIndex].geometry = geometry;
    saveScenarioInfoToFile();
}

void EpisodeInfoManager::renameChannel(const QString &sceneId, const QString &channelId, const QString &name)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return;
    m_scenario.scenes[sceneIndex].channels[channelIndex].name = name;
    saveScenarioInfoToFile();
}

// The pattern of the source setters that follow: the helper gets the three ids and a small
// function that changes one field, and its boolean result decides in saved whether the file is
// written. The new value is captured by copy.
bool EpisodeInfoManager::setSourceMediaPosition(QString sceneId, QString channelId, QString sourceId, qint64 position)
{
    return saved(m_sourceEdits.edit(sceneId, channelId, sourceId,
                                    [position](SourceData &source) { source.mediaPosition = position; }));
}

bool EpisodeInfoManager::setSourceVolume(QString sceneId, QString channelId, QString sourceId, int volume)
{
    return saved(m_sourceEdits.edit(sceneId, channelId, sourceId,
                                    [volume](SourceData &source) { source.avsettings.volumn = volume; }));
}

bool EpisodeInfoManager::setSourceSpeed(QString sceneId, QString channelId, QString sourceId, QString speed)
{
    return saved(m_sourceEdits.edit(sceneId, channelId, sourceId,
                                    [speed](SourceData &source) { source.avsettings.speed = speed; }));
}

bool EpisodeInfoManager::setSourceLoopPlay(QString sceneId, QString channelId, QString sourceId, bool loop)
{
    return saved(m_sourceEdits.edit(sceneId, channelId, sourceId,
                                    [loop](SourceData &source) { source.avsettings.loopPlay = loop; }));
}

bool EpisodeInfoManager::setSourceCurrentPage(QString sceneId, QString channelId, QString sourceId, int page)
{
    return saved(m_sourceEdits.edit(sceneId, channelId, sourceId,
                                    [page](SourceData &source) { source.currentPage = page; }));
}

bool EpisodeInfoManager::setSourceName(QString sceneId, QString channelId, QString sourceId, QString name)
{
    return saved(m_sourceEdits.edit(sceneId, channelId, sourceId, [name](SourceData &source) { source.name = name; }));
}

// From here on the edit works on the source's CameraSettings through editCameraLook, not on the
// SourceData itself; the path through saved is the same.
bool EpisodeInfoManager::setSourceCircle(QString sceneId, QString channelId, QString sourceId, bool circle)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [circle](CameraSettings &look) { look.isCircle = circle; }));
}

bool EpisodeInfoManager::setSourceVirtual3dID(QString sceneId, QString channelId, QString sourceId, QString avatarId)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [avatarId](CameraSettings &look) { look.virtual3dID = avatarId; }));
}

bool EpisodeInfoManager::setSourceBackgroundPic(QString sceneId, QString channelId, QString sourceId,
                                                QString background)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [background](CameraSettings &look) { look.backgroundPic = background; }));
}

bool EpisodeInfoManager::setSourceGreenScreen(QString sceneId, QString channelId, QString sourceId, bool open)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [open](CameraSettings &look) { look.bOpenGreenScreen = open; }));
}

bool EpisodeInfoManager::setSourceSimilarity(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [value](CameraSettings &look) { look.similarity = value; }));
}

bool EpisodeInfoManager::setSourceSmoothness(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [value](CameraSettings &look) { look.smoothness = value; }));
}

bool EpisodeInfoManager::setSourceColorReduce(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [value](CameraSettings &look) { look.colorreduce = value; }));
}

bool EpisodeInfoManager::setSourceDynamicSticker(QString sceneId, QString channelId, QString sourceId,
                                                 QString sticker)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [sticker](CameraSettings &look) { look.dynamicStickerSel = sticker; }));
}

bool EpisodeInfoManager::setSourceGrinding(QString sceneId, QString channelId, QString sourceId, int level)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [level](CameraSettings &look) { look.grinding = level; }));
}

bool EpisodeInfoManager::setSourceWhiten(QString sceneId, QString channelId, QString sourceId, int level)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [level](CameraSettings &look) { look.whiten = level; }));
}

bool EpisodeInfoManager::setSourceThinFace(QString sceneId, QString channelId, QString sourceId, int level)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [level](CameraSettings &look) { look.thinface = level; }));
}

bool EpisodeInfoManager::setSourceBeauty(QString sceneId, QString channelId, QString sourceId, int level)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [level](CameraSettings &look) { look.beauty = level; }));
}

bool EpisodeInfoManager::setSourceLipstick(QString sceneId, QString channelId, QString sourceId, int level)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [level](CameraSettings &look) { look.lipstick = level; }));
}

// This value and the zoom, brightness, contrast and saturation below are stored as decimal text,
// so 50 becomes "50". Code that reads them must convert back, unlike similarity or smoothness,
// which take the number as it is. No range is checked here.
bool EpisodeInfoManager::setSourceAlpha(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [value](CameraSettings &look) { look.alpha = QString::number(value); }));
}

bool EpisodeInfoManager::setSourceZoom(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [value](CameraSettings &look) { look.zoom = QString::number(value); }));
}

bool EpisodeInfoManager::setSourceBrightness(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(
        sceneId, channelId, sourceId, [value](CameraSettings &look) { look.brightness = QString::number(value); }));
}

bool EpisodeInfoManager::setSourceContrast(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(
        sceneId, channelId, sourceId, [value](CameraSettings &look) { look.contrast = QString::number(value); }));
}

bool EpisodeInfoManager::setSourceSaturation(QString sceneId, QString channelId, QString sourceId, int value)
{
    return saved(m_sourceEdits.editCameraLook(
        sceneId, channelId, sourceId, [value](CameraSettings &look) { look.saturation = QString::number(value); }));
}

bool EpisodeInfoManager::setSourceMirror(QString sceneId, QString channelId, QString sourceId, bool mirror)
{
    return saved(m_sourceEdits.editCameraLook(sceneId, channelId, sourceId,
                                              [mirror](CameraSettings &look) { look.isMirror = mirror; }));
}

// The channel setters return nothing, so an edit that the helper reports as not made passes
// silently and without a save.
void EpisodeInfoManager::setChannelAnimationTypeById(const QString &sceneId, const QString &channelId, int type)
{
    saved(m_channelEdits.editSettings(sceneId, channelId,
                                      [type](ChannelSettings &settings) { settings.animationType = type; }));
}

void EpisodeInfoManager::setChannelAnimationSpanById(const QString &sceneId, const QString &channelId,
                                                     const QString &span)
{
    saved(m_channelEdits.editSettings(sceneId, channelId,
                                      [span](ChannelSettings &settings) { settings.animationSpan = span; }));
}

// The angle is stored as decimal text and not normalised: 450 is kept as "450" and -90 as "-90".
// The two perspective values below are stored the same way.
void EpisodeInfoManager::setChannelRotateById(const QString &sceneId, const QString &channelId, int degree)
{
    saved(m_channelEdits.editSettings(
        sceneId, channelId, [degree](ChannelSettings &settings) { settings.rotate = QString::number(degree); }));
}

void EpisodeInfoManager::setChannelLateralPerspectiveById(const QString &sceneId, const QString &channelId, int value)
{
    saved(m_channelEdits.editSettings(sceneId, channelId, [value](ChannelSettings &settings) {
        settings.lateralPerspective = QString::number(value);
    }));
}

void EpisodeInfoManager::setChannelVerticalPerspectiveById(const QString &sceneId, const QString &channelId,
                                                           int value)
{
    saved(m_channelEdits.editSettings(sceneId, channelId, [value](ChannelSettings &settings) {
        settings.verticalPerspective = QString::number(value);
    }));
}

// Uses editMainCameraLook where setSourceCircle uses editCameraLook, with the same ids and the
// same handling of the result.
bool EpisodeInfoManager::setMainCameraCircle(QString sceneId, QString channelId, QString sourceId, bool circle)
{
    return saved(m_sourceEdits.editMainCameraLook(sceneId, channelId, sourceId,
                                                  [circle](CameraSettings &look) { look.isCircle = circle; }));
}

bool EpisodeInfoManager::setMainCameraVirtual3dID(QString sceneId, QString channelId, QString sourceId,
                                                  QString avatarId)
{
    return saved(m_sourceEdits.editMainCameraLook(sceneId, channelId, sourceId,
                                                  [avatarId](CameraSettings &look) { look.virtual3dID = avatarId; }));
}

bool EpisodeInfoManager::setMainCameraVisible(QString sceneId, bool visible)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    m_scenario.scenes[sceneIndex].mainCamera.visible = visible;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::setMainCameraGeometry(int sceneIndex, const QRectF &geometry)
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    // An unchanged geometry is a success without a write, so false means only that the scene index
    // is out of range.
    if (m_scenario.scenes[sceneIndex].mainCamera.geometry == geometry)
        return true;
    m_scenario.scenes[sceneIndex].mainCamera.geometry = geometry;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::setMainCameraChannel(QString sceneId, const ChannelData &channel)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    // The file does not hold the main camera: nothing to write.
    m_scenario.scenes[sceneIndex].mainCamera = channel;
    return true;
}

void EpisodeInfoManager::setChannelSourceSel(QString sceneId, QString channelId, QString sourceId)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return;
    // The id is stored as given, without looking it up among the channel's sources. An empty id
    // has the same effect as clearChannelSourceSel.
    m_scenario.scenes[sceneIndex].channels[channelIndex].sourceSel = sourceId;
    saveScenarioInfoToFile();
}

bool EpisodeInfoManager::deleteSource(QString sceneId, QString channelId, QString sourceId)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    int sourceIndex = -1;
    if (!verifySourceBaseInfo(sceneId, sceneIndex, channelId, channelIndex, sourceId, sourceIndex)) {
        qInfo() << "verifySourceBaseInfo return false.sceneId=" << sceneId << ",channelId=" << channelId
                << ",sourceId=" << sourceId;
        return false;
    }
    qInfo() << "current delete source id is:" << sourceId;
    QList<SourceData> &sources = m_scenario.scenes[sceneIndex].channels[channelIndex].sources;
    // The release comes first because it is passed a reference to the list element, which removeAt
    // would leave dangling.
    m_channelEdits.releaseSource(sceneId, channelId, sources.at(sourceIndex));
    sources.removeAt(sourceIndex);
    saveScenarioInfoToFile();
    return true;
}

void EpisodeInfoManager::clearChannelSourceSel(QString sceneId, QString channelId)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return;
    clearChannelSourceSelByIndex(sceneIndex, channelIndex);
}

void EpisodeInfoManager::clearChannelSourceSelByIndex(int sceneIndex, int channelIndex)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return;
    m_scenario.scenes[sceneIndex].channels[channelIndex].sourceSel.clear();
    saveScenarioInfoToFile();
}

void EpisodeInfoManager::setSceneChannelSel(int sceneIndex, int channelSel)
{
    if (!isSceneIndexValid(sceneIndex))
        return;
    // Only the scene index is checked; the selection is stored as given, so a negative value is
    // kept as well.
    m_scenario.scenes[sceneIndex].channelSel = channelSel;
    saveScenarioInfoToFile();
}

void EpisodeInfoManager::turnChannelGeometries(bool portrait)
{
    // m_bGeometryPortrait records which orientation the stored geometries are in. Without this
    // test a repeated call for the same orientation would turn them a second time.
    if (portrait == m_bGeometryPortrait)
        return;
    m_bGeometryPortrait = portrait;
    m_channelEdits.turnGeometries(portrait);
    saveScenarioInfoToFile();
}

void EpisodeInfoManager::removeTransientSources()
{
    // Changes memory only; a caller that wants the result in the file has to bring about a save.
    m_channelEdits.removeTransientSources();
}

// ---- scene thumbnails

bool EpisodeInfoManager::scaleAndClipSceneThumb(const QImage &picture, QSize size, int radius,
                                                QImage &thumbnail) const
{
    return SceneThumbMaker::scaleAndClip(picture, size, radius, thumbnail);
}

bool EpisodeInfoManager::saveSceneThumb(const QImage &thumbnail, const QString &sceneId, QString &path) const
{
    // Uses the cache folder found so far. This method is const and cannot call knowsFilePath, so
    // the folder passed on is empty until some other call has found one.
    return SceneThumbMaker::save(thumbnail, m_strCacheDir, sceneId, path);
}

// ---- files still uploading or converting

bool EpisodeInfoManager::addTransitionData(const QString &sceneId, const QString &channelId,
                                           const TransitionData &data)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!m_scenario.getSceneIndexById(sceneId, sceneIndex)
        || !m_scenario.scenes.at(sceneIndex).getChannelIndexById(channelId, channelIndex))
        return false;
    // Entries are appended without a check for an equal md5, so one file can be pending twice in a
    // channel. No save is asked for.
    m_scenario.scenes[sceneIndex].channels[channelIndex].transitions.append(data);
    return true;
}

bool EpisodeInfoManager::removeTransitionData(const QString &sceneId, const QString &channelId, const QString &md5)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!m_scenario.getSceneIndexById(sceneId, sceneIndex)
        || !m_scenario.scenes.at(sceneIndex).getChannelIndexById(channelId, channelIndex))
        return false;
    ChannelData &channel = m_scenario.scenes[sceneIndex].channels[channelIndex];
    const int index = PendingFileResults::lastIndexOf(channel, md5);
    // One call removes at most one entry. The true below says that the channel was found, not that
    // an entry was removed.
    if (index >= 0)
        channel.transitions.removeAt(index);
    return true;
}

void EpisodeInfoManager::transitionOver(const QString &sceneId, const QString &channelId, const QString &md5)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex)) {
        qInfo() << "the scene id or channel id has errors";
        return;
    }
    // The file's outcome is applied to this channel alone; a file pending in several channels
    // needs a call for each. This method does not ask for a save itself.
    PendingFileResults::finish(m_scenario.scenes[sceneIndex].channels[channelIndex], md5, *m_usingFiles);
}

void EpisodeInfoManager::transitionFailed(const QString &sceneId, const QString &channelId, const QString &md5)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex)) {
        qInfo() << "the scene id or channel id has errors";
        return;
    }
    PendingFileResults::fail(m_scenario.scenes[sceneIndex].channels[channelIndex], md5);
}

void EpisodeInfoManager::adoptFinishedTransitions(const QString &sceneId)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return;
    // Goes through the channels of one scene and turns pending files that are done into sources.
    // An entry that is not settled, or for which no source can be built or added, stays in the
    // list for a later call.
    for (int c = 0; c < m_scenario.scenes.at(sceneIndex).channels.size(); ++c) {
        const QString channelId = m_scenario.scenes.at(sceneIndex).channels.at(c).channelId;
        // Runs from the last entry to the first, so removing entry i leaves the positions still to
        // be visited unchanged. As a result, files that finished together are appended as sources
        // in reverse order.
        for (int i = m_scenario.scenes.at(sceneIndex).channels.at(c).transitions.size() - 1; i >= 0; --i) {
            TransitionData &pending = m_scenario.scenes[sceneIndex].channels[c].transitions[i];
            if (!PendingFileResults::settle(pending, *m_usingFiles, m_fileInWork))
                continue;
            SourceData source;
            if (!PendingFileResults::buildSource(*m_usingFiles, pending.md5, source)
                || !addSource(sceneId, channelId, source))
                continue;
            // The channel is looked up again on purpose. addSource has saved, and the snapshot
            // shares these lists, so the next writable access may detach them; a reference taken
            // before the call could then point into the snapshot's data instead of the live
            // scenario.
            ChannelData &channel = m_scenario.scenes[sceneIndex].channels[c];
            // A size of 1 after the append means the channel was empty before, so its first source
            // becomes the selected one. In a channel that already had sources the selection is
            // left alone.
            if (channel.sources.size() == 1)
                channel.sourceSel = source.sourceId;
            channel.transitions.removeAt(i);
        }
    }
}

// ---- the scene list

bool EpisodeInfoManager::addScene(ScenePattern pattern, QString &sceneId)
{
    switch (pattern) {
    case ScenePatternBlank:
        return addBlankScene(sceneId);
    case ScenePatternVirtualCamera:
        return addVirtualCameraScene(sceneId);
    case ScenePatternPictureInPicture:
        return addPictureInPictureScene(sceneId);
    case ScenePatternLive:
        return addLiveScene(sceneId);
    case ScenePatternMaterialNarration:
        return addMaterialNarrationScene(sceneId);
    }
    // Reached only by a value outside the enumerators handled above; sceneId is then left as the
    // caller passed it.
    return false;
}

bool EpisodeInfoManager::addBlankScene(QString &sceneId)
{
    return addPatternScene(ScenePatternBlank, sceneId);
}

bool EpisodeInfoManager::addVirtualCameraScene(QString &sceneId)
{
    return addPatternScene(ScenePatternVirtualCamera, sceneId);
}

bool EpisodeInfoManager::addPictureInPictureScene(QString &sceneId)
{
    return addPatternScene(ScenePatternPictureInPicture, sceneId);
}

bool EpisodeInfoManager::addLiveScene(QString &sceneId)
{
    return addPatternScene(ScenePatternLive, sceneId);
}

// Shared by the four fixed patterns above. The scene goes to the end of the list, so existing
// scene indexes stay valid, and the current scene is not switched; the caller gets the new id for
// that.
bool EpisodeInfoManager::addPatternScene(ScenePattern pattern, QString &sceneId)
{
    const SceneData scene = m_sceneBuilder.patternScene(pattern, m_strCacheDir);
    m_scenario.scenes.append(scene);
    sceneId = scene.sceneId;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::makePatternSceneThumb(ScenePattern pattern, const QString &sceneId, QString &thumbPath)
{
    return m_sceneBuilder.makePatternThumb(pattern, sceneId, m_strCacheDir, thumbPath);
}

bool EpisodeInfoManager::addMaterialNarrationScene(QString &sceneId)
{
    QElapsedTimer timer;
    timer.start();
    SceneData scene;
    // Unlike the fixed patterns, this scene can fail to build. The list and sceneId are then
    // untouched and nothing is saved. The timer was started before, so the time logged at the end
    // includes the build.
    if (!m_sceneBuilder.materialNarrationScene(m_strCacheDir, timer, scene))
        return false;
    m_scenario.scenes.append(scene);
    sceneId = scene.sceneId;
    saveScenarioInfoToFile();
    qInfo().noquote() << "material-narration-scene-create-succeeded" << "sceneId=" << scene.sceneId << "status=saved"
                      << "elapsedMs=" << timer.elapsed();
    return true;
}

bool EpisodeInfoManager::copyScene(int sceneIndex, QString &newSceneId)
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    // A copy by value, so giving out new ids below leaves the original scene as it was. Everything
    // else, the name included, is taken over unchanged.
    SceneData copy = m_scenario.scenes.at(sceneIndex);
    copy.sceneId = ScenarioIds::create();
    for (ChannelData &channel : copy.channels) {
        for (SourceData &source : channel.sources) {
            const QString newId = ScenarioIds::create();
            // The comparison needs the old id, so it must come before the source gets its new one.
            // With sources a and b and b selected, a becomes a1 without a match, then b becomes b1
            // and the selection follows to b1.
            if (channel.sourceSel == source.sourceId)
                channel.sourceSel = newId;
            source.sourceId = newId;
        }
        channel.channelId = ScenarioIds::create();
    }
    m_scenario.scenes.append(copy);
    saveScenarioInfoToFile();
    newSceneId = copy.sceneId;
    return true;
}

void EpisodeInfoManager::setSceneDeletionGuard(SceneDeletionGuard guard)
{
    // An empty guard is accepted and switches the check off, since prepareSceneDeletion then lets
    // any valid index through.
    m_sceneDeletionGuard = std::move(guard);
}

bool EpisodeInfoManager::prepareSceneDeletion(int sceneIndex)
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    if (!m_sceneDeletionGuard)
        return true;
    // knowsFilePath is evaluated before m_strCacheDir is read, because it may be the call that
    // fills it in. While no folder is known the guard gets an empty string and has to cope with
    // it.
    return m_sceneDeletionGuard(knowsFilePath() ? m_strCacheDir : QString(),
                                m_scenario.scenes.at(sceneIndex).sceneId);
}

bool EpisodeInfoManager::deleteScene(int sceneIndex)
{
    // Asked before anything is touched, so a refusal by the guard or a bad index leaves the scene
    // complete.
    if (!prepareSceneDeletion(sceneIndex))
        return false;
    // Deleting from the end keeps the remaining indexes valid, and each channel is released before
    // it goes. Each deleteChannel also asks for a save, so a scene with 3 channels leads to 4
    // requests with the one below.
    for (int c = m_scenario.scenes.at(sceneIndex).channels.size() - 1; c >= 0; --c)
        deleteChannel(sceneIndex, c, true);
    m_scenario.scenes.removeAt(sceneIndex);
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::renameScene(int sceneIndex, QString name)
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    m_scenario.scenes[sceneIndex].name = name;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::setSceneStaticStickers(const QString &sceneId, const QList<StaticStickerInfo> &stickers)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    QList<StaticStickerInfo> &stored = m_scenario.scenes[sceneIndex].staticStickers;
    // An unchanged list is a success without a write, so callers may report the same stickers
    // repeatedly.
    if (stored == stickers)
        return true;
    stored = stickers;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::moveScene(int fromIndex, int toIndex)
{
    // Equal indexes return true before the range check, so even an index that does not exist
    // passes here.
    if (fromIndex == toIndex)
        return true;
    if (!isSceneIndexValid(fromIndex) || !isSceneIndexValid(toIndex))
        return false;
    m_scenario.scenes.move(fromIndex, toIndex);
    saveScenarioInfoToFile();
    return true;
}

QString EpisodeInfoManager::getCurrentSceneId() const
{
    return m_scenario.currentScene;
}

void EpisodeInfoManager::setCurrentSceneId(const QString &sceneId)
{
    m_scenario.currentScene = sceneId;
    // Files that finished for this scene are taken in as it becomes current. The switch itself
    // asks for no save; one happens here only if a source is adopted, otherwise the new current
    // scene is written with the next edit.
    adoptFinishedTransitions(sceneId);
}

// ---- default content

void EpisodeInfoManager::createDefaultScenario()
{
    // Appends to whatever m_scenario holds, so a caller that wants only the default scene must
    // empty it first. The cache folder may still be empty at this point.
    const SceneData scene = m_sceneBuilder.firstScene(m_strCacheDir);
    m_scenario.scenes.append(scene);
    m_scenario.currentScene = scene.sceneId;
    saveScenarioInfoToFile();
}

bool EpisodeInfoManager::makeChannelContentFolder(QString name, QString &path)
{
    return m_defaults.makeChannelContentFolder(name, path);
}

void EpisodeInfoManager::convertMainCameraChannel(const ChannelData &mainCamera, ChannelData &channel)
{
    m_defaults.convertMainCameraChannel(mainCamera, channel);
}

// ---- the scenario file

void EpisodeInfoManager::loadScenarioInfoFromFile()
{
    // Saves still waiting are finished before the file is read, so the newest state is loaded and
    // the clean-up of save leftovers below does not meet a write in progress.
    m_writer.flush();
    // Loaded geometries are taken to be in the orientation shown now; turnChannelGeometries
    // compares against this.
    m_bGeometryPortrait = m_defaults.showsPortrait();
    if (!knowsFilePath()) {
        qInfo() << "no user cache folder; the scenario stays in memory until one is known";
        // This also asks for a save, which looks for the folder again, as does each later save.
        // The scenario is written as soon as one of them finds it.
        createDefaultScenario();
        return;
    }
    UserJsonFile::removeSaveLeftovers(m_strFilePath);
    UserJsonFile::Status status = UserJsonFile::Status::Missing;
    const std::optional<QJsonObject> root = UserJsonFile::readObject(m_strFilePath, UserJsonFile::KeepNothing, &status);
    if (!root) {
        // A missing file is the normal first start. With any other status a file may be there, and
        // it is put aside before the default scenario is saved to the same path and replaces it.
        if (status == UserJsonFile::Status::Missing)
            qInfo() << "scenario file does not exist, create default scenario info";
        else
            keepUnreadableFileAside();
        createDefaultScenario();
        return;
    }
    const ScenarioJsonCodec::Reading reading = ScenarioJsonCodec::read(*root, m_scenario);
    if (reading.wrongShape()) {
        keepUnreadableFileAside();
        // The reader was given m_scenario to fill and may have left part of the content in it.
        // Without this reset the default scene would be appended to those remains.
        m_scenario = ScenarioData();
        createDefaultScenario();
        return;
    }
    if (reading.content == ScenarioJsonCodec::Content::NoScenes) {
        qInfo() << "ini file has no scene info, create default";
        createDefaultScenario();
        return;
    }
    // What was read is kept; the next save writes the file anew.
    if (reading.partial)
        keepUnreadableFileAside();
    // Each camera becomes the first channel of its scene. Only channels are inserted, so the scene
    // indexes of the remaining entries still fit. The result stays in memory until the next save.
    for (const ScenarioJsonCodec::OldMainCamera &camera : reading.mainCameras)
        adoptMainCamera(camera);
    if (reading.content == ScenarioJsonCodec::Content::Scenes)
        m_defaults.topUpDefaultBackgrounds(m_scenario);
}

// Passes the result of an edit through and saves only when it is true, so a setter can edit, save
// and report in one expression.
bool EpisodeInfoManager::saved(bool changed)
{
    if (changed)
        saveScenarioInfoToFile();
    return changed;
}

void EpisodeInfoManager::saveScenarioInfoToFile()
{
    // The used-file records are saved first and in every case, even when the scenario itself has
    // no folder to go to.
    m_usingFiles->saveUsingFileInfo();
    if (!knowsFilePath()) {
        qInfo() << "no user cache folder; the scenario stays in memory";
        return;
    }
    // Built on the writer's thread from a copy: the scenario's lists are
    // shared with it, so the copy costs nothing here and later edits leave
    // it as it was.
    const ScenarioData snapshot = m_scenario;
    // The function owns its snapshot, so it can run after this method has returned.
    m_writer.save(m_strFilePath, [snapshot](std::string &document) { ScenarioJsonCodec::write(snapshot, document); });
}

// The user hears once that changes are not kept; the log has every failure.
void EpisodeInfoManager::noteSaveFailure(const QString &path, const QString &reason)
{
    // The stored text doubles as the mark that the user has been told: it is never empty once set,
    // as it contains at least ": " and a reason. Later failures, also for another path, leave the
    // first one in place.
    if (!m_saveFailure.isEmpty())
        return;
    m_saveFailure = path + QStringLiteral(": ") + (reason.isEmpty() ? QStringLiteral("unknown error") : reason);
    emit sig_changesCannotBeSaved(m_saveFailure);
}

QString EpisodeInfoManager::saveFailure() const
{
    // Empty as long as no write has been reported as failed.
    return m_saveFailure;
}

void EpisodeInfoManager::flushSaves()
{
    m_writer.flush();
}

bool EpisodeInfoManager::knowsFilePath()
{
    // Once found, the path is kept and the source is not asked again, so a different folder
    // reported later has no effect. An empty answer is not remembered, and the next call asks
    // again.
    if (!m_strFilePath.isEmpty())
        return true;
    m_strCacheDir = m_cacheDirSource();
    if (m_strCacheDir.isEmpty())
        return false;
    m_strFilePath = m_strCacheDir + kScenarioFileName;
    return true;
}

void EpisodeInfoManager::keepUnreadableFileAside()
{
    FileQuarantine::keepAsideStamped(m_strFilePath);
}

void EpisodeInfoManager::adoptMainCamera(const ScenarioJsonCodec::OldMainCamera &camera)
{
    ChannelData mainCamera = camera.channel;
    // An entry marked empty has no camera of its own to convert, so a default one is filled into
    // the local copy first.
    if (camera.empty)
        m_defaults.createDefaultCameraChannel(mainCamera, false);
    ChannelData converted;
    m_defaults.convertMainCameraChannel(mainCamera, converted);
    // sceneIndex is used without a range check, so it must be an index into the scenes just read;
    // loadScenarioInfoFromFile calls this before anything can add or remove scenes.
    m_scenario.scenes[camera.sceneIndex].channels.prepend(converted);
}
