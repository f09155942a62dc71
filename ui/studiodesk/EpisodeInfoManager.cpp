#include "EpisodeInfoManager.h"

#include "ChannelType.h"
#include "JsonFields.h"
#include "JsonTextWriter.h"
#include "ScenarioIds.h"
#include "SourceType.h"
#include "UserJsonFile.h"
#include "UsingFileInfoManager.h"
#include "channelmanager/mirrorDataManager.h"
#include "share/shareAppHWndManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kFileName = QStringLiteral("/scenarioinfo.ini");

// Keys of the scenario file; the file's own spelling ("volumn") is kept.
const char kScenario[] = "scenario";
const char kCurrentScene[] = "currentScene";
const char kScenes[] = "scenes";
const char kSceneSel[] = "sceneSel";
const char kSceneId[] = "sceneId";
const char kName[] = "name";
const char kThumb[] = "thumb";
const char kChannelSel[] = "channelSel";
const char kChannels[] = "channels";
const char kMainCamera[] = "mainCamera";
const char kChannelId[] = "channelId";
const char kType[] = "type";
const char kVisible[] = "visible";
const char kSourceSel[] = "sourceSel";
const char kSettings[] = "settings";
const char kSources[] = "sources";
const char kGeometry[] = "geometry";
const char kAnimationType[] = "animationType";
const char kAnimationSpan[] = "animationSpan";
const char kRotate[] = "rotate";
const char kLateralPerspective[] = "lateralPerspective";
const char kVerticalPerspective[] = "verticalPerspective";
const char kLeft[] = "left";
const char kTop[] = "top";
const char kWidth[] = "width";
const char kHeight[] = "height";
const char kSourceId[] = "sourceId";
const char kExt[] = "ext";
const char kDescription[] = "description";
const char kPageCount[] = "pageCount";
const char kFileType[] = "fileType";
const char kContentFolder[] = "contentFolder";
const char kMd5[] = "md5";
const char kCurrentPage[] = "currentPage";
const char kMediaPosition[] = "mediaPosition";
const char kAvSettings[] = "avsettings";
const char kSpeed[] = "speed";
const char kVolumn[] = "volumn";
const char kLoopPlay[] = "loopPlay";
const char kCameraSettings[] = "camerasettings";
const char kIsCircle[] = "isCircle";
const char kIsMirror[] = "isMirror";
const char kAlpha[] = "alpha";
const char kZoom[] = "zoom";
const char kSaturation[] = "saturation";
const char kContrast[] = "contrast";
const char kBrightness[] = "brightness";
const char kBackgroundPic[] = "backgroundPic";
const char kOpenGreenScreen[] = "bOpenGreenScreen";
const char kSimilarity[] = "similarity";
const char kSmoothness[] = "smoothness";
const char kColorReduce[] = "colorreduce";
const char kWhiten[] = "whiten";
const char kThinFace[] = "thinface";
const char kGrinding[] = "grinding";
const char kBeauty[] = "beauty";
const char kLipstick[] = "lipstick";
const char kDynamicStickerSel[] = "dynamicStickerSel";
const char kVirtual3dId[] = "virtual3dID";

// Present settings replace all five defaults, missing keys reading empty.
ChannelSettings readChannelSettings(const QJsonObject &object)
{
    ChannelSettings settings;
    settings.animationType = JsonFields::wholeNumber(object, kAnimationType);
    settings.animationSpan = JsonFields::text(object, kAnimationSpan);
    settings.rotate = JsonFields::text(object, kRotate);
    settings.lateralPerspective = JsonFields::text(object, kLateralPerspective);
    settings.verticalPerspective = JsonFields::text(object, kVerticalPerspective);
    return settings;
}

QRectF readGeometry(const QJsonObject &object)
{
    return QRectF(JsonFields::doubleFromText(object, kLeft), JsonFields::doubleFromText(object, kTop),
                  JsonFields::doubleFromText(object, kWidth), JsonFields::doubleFromText(object, kHeight));
}

AvSettings readAvSettings(const QJsonObject &object)
{
    AvSettings settings;
    settings.speed = JsonFields::text(object, kSpeed);
    settings.volumn = JsonFields::wholeNumber(object, kVolumn);
    settings.loopPlay = JsonFields::flag(object, kLoopPlay);
    return settings;
}

CameraSettings readCameraSettings(const QJsonObject &object)
{
    const CameraSettings defaults;
    CameraSettings settings;
    settings.isCircle = JsonFields::flag(object, kIsCircle);
    settings.isMirror = JsonFields::flag(object, kIsMirror);
    settings.alpha = JsonFields::text(object, kAlpha);
    settings.zoom = JsonFields::text(object, kZoom);
    settings.saturation = JsonFields::text(object, kSaturation);
    settings.contrast = JsonFields::text(object, kContrast);
    settings.brightness = JsonFields::text(object, kBrightness);
    settings.backgroundPic = JsonFields::text(object, kBackgroundPic);
    settings.bOpenGreenScreen = JsonFields::flag(object, kOpenGreenScreen);
    settings.similarity = JsonFields::wholeNumber(object, kSimilarity, defaults.similarity);
    settings.smoothness = JsonFields::wholeNumber(object, kSmoothness, defaults.smoothness);
    settings.colorreduce = JsonFields::wholeNumber(object, kColorReduce, defaults.colorreduce);
    settings.whiten = JsonFields::wholeNumber(object, kWhiten);
    settings.thinface = JsonFields::wholeNumber(object, kThinFace);
    settings.grinding = JsonFields::wholeNumber(object, kGrinding);
    settings.beauty = JsonFields::wholeNumber(object, kBeauty);
    settings.lipstick = JsonFields::wholeNumber(object, kLipstick);
    settings.dynamicStickerSel = JsonFields::text(object, kDynamicStickerSel);
    settings.virtual3dID = JsonFields::text(object, kVirtual3dId);
    return settings;
}

SourceData readSource(const QJsonObject &object)
{
    SourceData source;
    source.sourceId = JsonFields::text(object, kSourceId);
    source.name = JsonFields::text(object, kName);
    source.ext = JsonFields::text(object, kExt);
    source.description = JsonFields::text(object, kDescription);
    source.type = JsonFields::intFromText(object, kType);
    source.pageCount = JsonFields::wholeNumber(object, kPageCount);
    source.fileType = JsonFields::wholeNumber(object, kFileType);
    source.contentFolder = JsonFields::text(object, kContentFolder);
    source.md5 = JsonFields::text(object, kMd5);
    source.currentPage = JsonFields::wholeNumber(object, kCurrentPage, 1);
    source.mediaPosition = JsonFields::int64FromText(object, kMediaPosition);
    const QJsonValue av = object.value(QLatin1String(kAvSettings));
    if (av.isObject())
        source.avsettings = readAvSettings(av.toObject());
    const QJsonValue camera = object.value(QLatin1String(kCameraSettings));
    if (camera.isObject())
        source.camerasettings = readCameraSettings(camera.toObject());
    return source;
}

// Writers of the leaf records; keys in ascending order, as QJsonObject keeps
// them, so the file reads the same as one written through QJsonDocument.
void writeChannelSettings(JsonTextWriter &json, const ChannelSettings &settings)
{
    json.beginObject();
    json.key(kAnimationSpan);
    json.value(settings.animationSpan);
    json.key(kAnimationType);
    json.value(settings.animationType);
    json.key(kLateralPerspective);
    json.value(settings.lateralPerspective);
    json.key(kRotate);
    json.value(settings.rotate);
    json.key(kVerticalPerspective);
    json.value(settings.verticalPerspective);
    json.endObject();
}

void writeGeometry(JsonTextWriter &json, const QRectF &geometry)
{
    json.beginObject();
    json.key(kHeight);
    json.value(JsonFields::doubleText(geometry.height()));
    json.key(kLeft);
    json.value(JsonFields::doubleText(geometry.left()));
    json.key(kTop);
    json.value(JsonFields::doubleText(geometry.top()));
    json.key(kWidth);
    json.value(JsonFields::doubleText(geometry.width()));
    json.endObject();
}

void writeAvSettings(JsonTextWriter &json, const AvSettings &settings)
{
    json.beginObject();
    json.key(kLoopPlay);
    json.value(settings.loopPlay);
    json.key(kSpeed);
    json.value(settings.speed);
    json.key(kVolumn);
    json.value(settings.volumn);
    json.endObject();
}

void writeCameraSettings(JsonTextWriter &json, const CameraSettings &settings)
{
    json.beginObject();
    json.key(kAlpha);
    json.value(settings.alpha);
    json.key(kOpenGreenScreen);
    json.value(settings.bOpenGreenScreen);
    json.key(kBackgroundPic);
    json.value(settings.backgroundPic);
    json.key(kBeauty);
    json.value(settings.beauty);
    json.key(kBrightness);
    json.value(settings.brightness);
    json.key(kColorReduce);
    json.value(settings.colorreduce);
    json.key(kContrast);
    json.value(settings.contrast);
    json.key(kDynamicStickerSel);
    json.value(settings.dynamicStickerSel);
    json.key(kGrinding);
    json.value(settings.grinding);
    json.key(kIsCircle);
    json.value(settings.isCircle);
    json.key(kIsMirror);
    json.value(settings.isMirror);
    json.key(kLipstick);
    json.value(settings.lipstick);
    json.key(kSaturation);
    json.value(settings.saturation);
    json.key(kSimilarity);
    json.value(settings.similarity);
    json.key(kSmoothness);
    json.value(settings.smoothness);
    json.key(kThinFace);
    json.value(settings.thinface);
    json.key(kVirtual3dId);
    json.value(settings.virtual3dID);
    json.key(kWhiten);
    json.value(settings.whiten);
    json.key(kZoom);
    json.value(settings.zoom);
    json.endObject();
}

void writeSource(JsonTextWriter &json, const SourceData &source)
{
    json.beginObject();
    json.key(kAvSettings);
    writeAvSettings(json, source.avsettings);
    json.key(kCameraSettings);
    writeCameraSettings(json, source.camerasettings);
    json.key(kContentFolder);
    json.value(source.contentFolder);
    json.key(kCurrentPage);
    json.value(source.currentPage);
    json.key(kDescription);
    json.value(source.description);
    json.key(kExt);
    json.value(source.ext);
    json.key(kFileType);
    json.value(source.fileType);
    json.key(kMd5);
    json.value(source.md5);
    json.key(kMediaPosition);
    json.valueAsText(source.mediaPosition);
    json.key(kName);
    json.value(source.name);
    json.key(kPageCount);
    json.value(source.pageCount);
    json.key(kSourceId);
    json.value(source.sourceId);
    json.key(kType);
    json.valueAsText(source.type);
    json.endObject();
}

} // namespace

EpisodeInfoManager *EpisodeInfoManager::getInstance()
{
    static EpisodeInfoManager *const manager =
        new EpisodeInfoManager(userCacheDirSource(), UsingFileInfoManager::getInstance());
    return manager;
}

EpisodeInfoManager::EpisodeInfoManager(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles, QObject *parent)
    : EpisodeInfoManager(std::move(cacheDir), usingFiles, QCoreApplication::applicationDirPath(), parent)
{
}

EpisodeInfoManager::EpisodeInfoManager(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles,
                                       const QString &installDir, QObject *parent)
    : QObject(parent), m_cacheDirSource(std::move(cacheDir)), m_usingFiles(usingFiles), m_strInstallDir(installDir)
{
    loadScenarioInfoFromFile();
    removeTransientSources();
}

ScenarioData *EpisodeInfoManager::scenarioData()
{
    return &m_scenario;
}

// ---- lookups

bool EpisodeInfoManager::getSceneData(QString sceneId, SceneData &scene) const
{
    return m_scenario.getSceneById(sceneId, scene);
}

bool EpisodeInfoManager::getSceneDataByIndex(int sceneIndex, SceneData &scene) const
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    scene = m_scenario.scenes.at(sceneIndex);
    return true;
}

bool EpisodeInfoManager::getSelectedSceneData(SceneData &scene) const
{
    return getSceneDataByIndex(m_scenario.sceneSel, scene);
}

bool EpisodeInfoManager::getChannelData(QString sceneId, QString channelId, ChannelData &channel) const
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    return m_scenario.scenes.at(sceneIndex).getChannelById(channelId, channel);
}

bool EpisodeInfoManager::getChannelDataByIndex(int sceneIndex, int channelIndex, ChannelData &channel) const
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return false;
    channel = m_scenario.scenes.at(sceneIndex).channels.at(channelIndex);
    return true;
}

bool EpisodeInfoManager::getMainCameraChannel(QString sceneId, ChannelData &channel) const
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
    channel = m_scenario.scenes.at(sceneIndex).mainCamera;
    return true;
}

QString EpisodeInfoManager::getMainCameraDescription(QString sceneId) const
{
    ChannelData mainCamera;
    if (!getMainCameraChannel(sceneId, mainCamera) || mainCamera.sources.isEmpty())
        return QString();
    return mainCamera.sources.first().description;
}

bool EpisodeInfoManager::getSourceData(QString sceneId, QString channelId, QString sourceId, SourceData &source) const
{
    ChannelData channel;
    return getChannelData(sceneId, channelId, channel) && channel.getSourceById(sourceId, source);
}

bool EpisodeInfoManager::getSourceDataByIndex(int sceneIndex, int channelIndex, int sourceIndex,
                                              SourceData &source) const
{
    if (!isSourceIndexValid(sceneIndex, channelIndex, sourceIndex))
        return false;
    source = m_scenario.scenes.at(sceneIndex).channels.at(channelIndex).sources.at(sourceIndex);
    return true;
}

int EpisodeInfoManager::getSourceCountByType(QString sceneId, QString channelId, int sourceType) const
{
    ChannelData channel;
    if (!getChannelData(sceneId, channelId, channel))
        return 0;
    int count = 0;
    for (const SourceData &source : qAsConst(channel.sources)) {
        if (source.type == sourceType)
            ++count;
    }
    return count;
}

bool EpisodeInfoManager::findSourceIdByMd5(QString sceneId, QString channelId, QString md5, QString &sourceId) const
{
    ChannelData channel;
    if (!getChannelData(sceneId, channelId, channel))
        return false;
    for (const SourceData &source : qAsConst(channel.sources)) {
        if (source.md5 != md5)
            continue;
        const bool matchesByKind = (source.type >= SourceType::LocalCamera && source.type <= SourceType::Audio)
                            || SourceType::isTransient(source.type);
        if (matchesByKind || m_usingFiles->containsFile(md5)) {
            sourceId = source.sourceId;
            return true;
        }
    }
    return false;
}

bool EpisodeInfoManager::isMd5UsedByOtherSource(QString md5, QString sourceId) const
{
    for (const SceneData &scene : m_scenario.scenes) {
        for (const ChannelData &channel : scene.channels) {
            for (const SourceData &source : channel.sources) {
                if (!source.md5.isEmpty() && source.md5 == md5 && source.sourceId != sourceId
                    && m_usingFiles->containsFile(md5))
                    return true;
            }
        }
    }
    return false;
}

// ---- resolution

bool EpisodeInfoManager::verifySceneId(QString sceneId, int &sceneIndex) const
{
    return m_scenario.getSceneIndexById(sceneId, sceneIndex);
}

bool EpisodeInfoManager::isSceneIndexValid(int sceneIndex) const
{
    return sceneIndex >= 0 && sceneIndex < m_scenario.scenes.size();
}

bool EpisodeInfoManager::isChannelIndexValid(int sceneIndex, int channelIndex) const
{
    return isSceneIndexValid(sceneIndex) && channelIndex >= 0
           && channelIndex < m_scenario.scenes.at(sceneIndex).channels.size();
}

bool EpisodeInfoManager::isSourceIndexValid(int sceneIndex, int channelIndex, int sourceIndex) const
{
    return isChannelIndexValid(sceneIndex, channelIndex) && sourceIndex >= 0
           && sourceIndex < m_scenario.scenes.at(sceneIndex).channels.at(channelIndex).sources.size();
}

bool EpisodeInfoManager::verifyBaseData(QString sceneId, int &sceneIndex, QString channelId, int &channelIndex) const
{
    if (!verifySceneId(sceneId, sceneIndex)) {
        qInfo() << "verifySceneId return false, sceneId=" << sceneId << ",sceneIndex=" << sceneIndex;
        return false;
    }
    if (!m_scenario.scenes.at(sceneIndex).getChannelIndexById(channelId, channelIndex)) {
        qInfo() << "getChannelIndexById return false,sceneIndex=" << sceneIndex << ",channelId=" << channelId
                << ",channelIndex=" << channelIndex;
        return false;
    }
    return true;
}

bool EpisodeInfoManager::verifySourceBaseInfo(QString sceneId, int &sceneIndex, QString channelId, int &channelIndex,
                                              QString sourceId, int &sourceIndex) const
{
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex)) {
        qInfo() << "verifyBaseData return false,sceneId=" << sceneId << ",sceneIndex=" << sceneIndex
                << ",channelId=" << channelId << ",channelIndex=" << channelIndex;
        return false;
    }
    const ChannelData &channel = m_scenario.scenes.at(sceneIndex).channels.at(channelIndex);
    if (!channel.getSourceIndexById(sourceId, sourceIndex)) {
        qInfo() << "getSourceIndexById return false,sceneIndex=" << sceneIndex << ",channelIndex=" << channelIndex
                << ",sourceId=" << sourceId << ",sourceIndex=" << sourceIndex;
        return false;
    }
    return true;
}

// ---- changes

bool EpisodeInfoManager::addChannel(QString sceneId, ChannelData channel)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return false;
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
    return 0;
}

int EpisodeInfoManager::insertChannelCopy(int sceneIndex, int channelIndex, int targetIndex)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return -1;
    QList<ChannelData> &channels = m_scenario.scenes[sceneIndex].channels;
    if (targetIndex < 0 || targetIndex > channels.size())
        return -1;
    const ChannelData copy = channels.at(channelIndex);
    channels.insert(targetIndex, copy);
    saveScenarioInfoToFile();
    return targetIndex;
}

void EpisodeInfoManager::deleteChannel(int sceneIndex, int channelIndex, bool release)
{
    if (!isChannelIndexValid(sceneIndex, channelIndex))
        return;
    SceneData &scene = m_scenario.scenes[sceneIndex];
    if (release) {
        ChannelData &channel = scene.channels[channelIndex];
        for (const SourceData &source : qAsConst(channel.sources))
            mirrorDataManager::getInstance()->leaveChannel(source.type, scene.sceneId, channel.channelId);
        // Taken out one by one, so a file shown twice in this channel goes
        // with the second of its sources.
        while (!channel.sources.isEmpty()) {
            const SourceData source = channel.sources.takeLast();
            if (source.type < SourceType::LocalCamera || source.type > SourceType::Audio)
                releaseSourceFile(source);
        }
    }
    scene.channels.removeAt(channelIndex);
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
    return sources.size() - 1;
}

bool EpisodeInfoManager::adjustSourceOrder(QString sceneId, QString channelId, int from, int to)
{
    if (from == to)
        return true;
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex))
        return false;
    QList<SourceData> &sources = m_scenario.scenes[sceneIndex].channels[channelIndex].sources;
    if (from < 0 || from >= sources.size() || to < 0 || to >= sources.size())
        return false;
    sources.move(from, to);
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::setSourceMediaPosition(QString sceneId, QString channelId, QString sourceId, qint64 position)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    int sourceIndex = -1;
    if (!verifySourceBaseInfo(sceneId, sceneIndex, channelId, channelIndex, sourceId, sourceIndex))
        return false;
    m_scenario.scenes[sceneIndex].channels[channelIndex].sources[sourceIndex].mediaPosition = position;
    saveScenarioInfoToFile();
    return true;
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
    const SourceData source = sources.at(sourceIndex);
    switch (source.type) {
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::MultiPageDocument:
    case SourceType::AnimatedPicture:
        releaseSourceFile(source);
        break;
    case SourceType::SharedWindow:
        shareAppHWndManager::getInstance()->removeSharedWindow(source.shareInfo.target.hwnd);
        break;
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        mirrorDataManager::getInstance()->leaveChannel(source.type, sceneId, channelId);
        break;
    default:
        break;
    }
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
    m_scenario.scenes[sceneIndex].channelSel = channelSel;
    saveScenarioInfoToFile();
}

void EpisodeInfoManager::removeTransientSources()
{
    for (SceneData &scene : m_scenario.scenes) {
        for (ChannelData &channel : scene.channels) {
            for (int i = channel.sources.size() - 1; i >= 0; --i) {
                if (SourceType::isTransient(channel.sources.at(i).type))
                    channel.sources.removeAt(i);
            }
        }
    }
}

bool EpisodeInfoManager::makeChannelContentFolder(QString name, QString &path)
{
    if (!ScenarioIds::acceptInPath(name, "a channel content folder"))
        return false;
    const QString cacheDir = m_cacheDirSource();
    if (cacheDir.isEmpty())
        return false;
    path = cacheDir + QStringLiteral("/channelcontent/") + name;
    return QDir().mkpath(path);
}

void EpisodeInfoManager::releaseSourceFile(const SourceData &source)
{
    if (!isMd5UsedByOtherSource(source.md5, source.sourceId))
        m_usingFiles->removeUsingFile(source.md5);
}

// ---- the scenario file

void EpisodeInfoManager::loadScenarioInfoFromFile()
{
    if (!knowsFilePath()) {
        qInfo() << "no user cache folder; the scenario stays in memory until one is known";
        createDefaultScenario();
        return;
    }
    UserJsonFile::Status status = UserJsonFile::Status::Missing;
    const std::optional<QJsonObject> stored =
        UserJsonFile::readObject(m_strFilePath, UserJsonFile::KeepNothing, &status);
    if (!stored) {
        if (status == UserJsonFile::Status::Missing)
            qInfo() << "scenario file does not exist, create default scenario info";
        else
            keepUnreadableFileAside();
        createDefaultScenario();
        return;
    }
    const QJsonObject &root = *stored;
    if (!root.contains(QLatin1String(kScenario))) {
        qInfo() << "parse json error : no scenario node";
        return;
    }
    const QJsonObject scenario = root.value(QLatin1String(kScenario)).toObject();
    if (scenario.isEmpty())
        return;
    parseScenarioInfo(scenario, m_scenario);
}

void EpisodeInfoManager::saveScenarioInfoToFile()
{
    m_usingFiles->saveUsingFileInfo();
    if (!knowsFilePath()) {
        qInfo() << "no user cache folder; the scenario stays in memory";
        return;
    }
    m_saveBuffer.clear();
    JsonTextWriter json(m_saveBuffer);
    json.beginObject();
    json.key(kScenario);
    buildScenarioJson(m_scenario, json);
    json.endObject();
    json.finish();
    UserJsonFile::writeLogged(m_strFilePath, m_saveBuffer.data(), qint64(m_saveBuffer.size()), "the scenario");
}

bool EpisodeInfoManager::knowsFilePath()
{
    if (!m_strFilePath.isEmpty())
        return true;
    m_strCacheDir = m_cacheDirSource();
    if (m_strCacheDir.isEmpty())
        return false;
    m_strFilePath = m_strCacheDir + kFileName;
    return true;
}

void EpisodeInfoManager::keepUnreadableFileAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString target = m_strFilePath + QStringLiteral(".broken-") + stamp;
    if (QFile::rename(m_strFilePath, target))
        qInfo() << "unreadable scenario file kept as" << target;
    else
        qInfo() << "the unreadable scenario file could not be kept aside:" << m_strFilePath;
}

void EpisodeInfoManager::parseScenarioInfo(const QJsonObject &object, ScenarioData &scenario)
{
    const QJsonValue scenes = object.value(QLatin1String(kScenes));
    if (!scenes.isArray()) {
        qInfo() << "scenes node has errors";
    } else if (scenes.toArray().isEmpty()) {
        qInfo() << "ini file has no scene info, create default";
        createDefaultScenario();
        return;
    } else {
        parseScenesInfo(scenes, scenario.scenes);
        topUpDefaultBackgrounds(scenario);
    }
    if (object.contains(QLatin1String(kCurrentScene)))
        scenario.currentScene = JsonFields::text(object, kCurrentScene);
    else if (object.contains(QLatin1String(kSceneSel)) && !scenario.scenes.isEmpty())
        scenario.currentScene = scenario.scenes.first().sceneId;
}

void EpisodeInfoManager::parseScenesInfo(const QJsonValue &value, QList<SceneData> &scenes)
{
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            qInfo() << "scene node is not an object, index:" << i;
            continue;
        }
        SceneData scene;
        parseSingleSceneInfo(array.at(i).toObject(), scene);
        scenes.append(scene);
    }
}

void EpisodeInfoManager::parseSingleSceneInfo(const QJsonObject &object, SceneData &scene)
{
    scene.sceneId = JsonFields::text(object, kSceneId);
    scene.name = JsonFields::text(object, kName);
    scene.thumb = JsonFields::text(object, kThumb);
    scene.channelSel = JsonFields::wholeNumber(object, kChannelSel);
    const QJsonValue channels = object.value(QLatin1String(kChannels));
    if (!channels.isArray()) {
        qInfo() << "channels array has errors";
        return;
    }
    parseChannelsInfo(channels, scene.channels);
    if (!object.contains(QLatin1String(kMainCamera)))
        return;
    const QJsonObject mainCameraObject = object.value(QLatin1String(kMainCamera)).toObject();
    ChannelData mainCamera;
    if (mainCameraObject.isEmpty())
        createDefaultCameraChannel(mainCamera, false);
    else
        parseChannelInfo(mainCameraObject, mainCamera);
    ChannelData camera;
    convertMainCameraChannel(mainCamera, camera);
    scene.channels.prepend(camera);
}

void EpisodeInfoManager::parseChannelsInfo(const QJsonValue &value, QList<ChannelData> &channels)
{
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            qInfo() << "channel node is not an object, index:" << i;
            continue;
        }
        ChannelData channel;
        parseChannelInfo(array.at(i).toObject(), channel);
        channels.append(channel);
    }
}

void EpisodeInfoManager::parseChannelInfo(const QJsonObject &object, ChannelData &channel)
{
    channel.channelId = JsonFields::text(object, kChannelId);
    channel.name = JsonFields::text(object, kName);
    channel.type = JsonFields::intFromText(object, kType);
    channel.visible = JsonFields::flag(object, kVisible);
    channel.sourceSel = JsonFields::text(object, kSourceSel);
    const QJsonValue settings = object.value(QLatin1String(kSettings));
    if (settings.isObject())
        channel.settings = readChannelSettings(settings.toObject());
    const QJsonValue sources = object.value(QLatin1String(kSources));
    if (sources.isArray())
        parseSourcesInfo(sources, channel.sources);
    const QJsonValue geometry = object.value(QLatin1String(kGeometry));
    if (geometry.isObject())
        channel.geometry = readGeometry(geometry.toObject());
}

void EpisodeInfoManager::parseSourcesInfo(const QJsonValue &value, QList<SourceData> &sources)
{
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            sources.append(readSource(element.toObject()));
    }
}

void EpisodeInfoManager::buildScenarioJson(const ScenarioData &scenario, JsonTextWriter &json) const
{
    json.beginObject();
    json.key(kCurrentScene);
    json.value(scenario.currentScene);
    json.key(kScenes);
    buildScenesJson(scenario.scenes, json);
    json.endObject();
}

void EpisodeInfoManager::buildScenesJson(const QList<SceneData> &scenes, JsonTextWriter &json) const
{
    json.beginArray();
    for (const SceneData &scene : scenes) {
        json.beginObject();
        json.key(kChannelSel);
        json.value(scene.channelSel);
        json.key(kChannels);
        buildChannelsJson(scene.channels, json);
        json.key(kName);
        json.value(scene.name);
        json.key(kSceneId);
        json.value(scene.sceneId);
        json.key(kThumb);
        json.value(scene.thumb);
        json.endObject();
    }
    json.endArray();
}

void EpisodeInfoManager::buildChannelsJson(const QList<ChannelData> &channels, JsonTextWriter &json) const
{
    json.beginArray();
    for (const ChannelData &channel : channels)
        buildChannelJson(channel, json);
    json.endArray();
}

void EpisodeInfoManager::buildChannelJson(const ChannelData &channel, JsonTextWriter &json) const
{
    json.beginObject();
    json.key(kChannelId);
    json.value(channel.channelId);
    json.key(kGeometry);
    writeGeometry(json, channel.geometry);
    json.key(kName);
    json.value(channel.name);
    json.key(kSettings);
    writeChannelSettings(json, channel.settings);
    json.key(kSourceSel);
    json.value(channel.sourceSel);
    json.key(kSources);
    buildSourcesJson(channel.sources, json);
    json.key(kType);
    json.valueAsText(channel.type);
    json.key(kVisible);
    json.value(channel.visible);
    json.endObject();
}

void EpisodeInfoManager::buildSourcesJson(const QList<SourceData> &sources, JsonTextWriter &json) const
{
    json.beginArray();
    for (const SourceData &source : sources)
        writeSource(json, source);
    json.endArray();
}

// ---- default content

void EpisodeInfoManager::createDefaultScenario()
{
    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    scene.name = tr("Scene 1");
    makePatternSceneThumb(ScenePatternPictureInPicture, scene.sceneId, scene.thumb);
    ChannelData background;
    createDefaultBackgroundChannel(background);
    scene.channels.prepend(background);
    ChannelData document;
    createDefaultDocChannel(document);
    scene.channels.prepend(document);
    ChannelData camera;
    createDefaultCameraChannel(camera, true);
    scene.channels.prepend(camera);
    scene.channelSel = 1;
    m_scenario.scenes.append(scene);
    m_scenario.currentScene = scene.sceneId;
    saveScenarioInfoToFile();
}
