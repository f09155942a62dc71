/*
 * Holds the earlier interface's scenario as nested lists and moves it between memory and one JSON
 * file. The constructor loads it, falling back to a default scene in several cases; from then on
 * edits touch the model alone until saveScenarioInfoToFile is called. Channel setters go through
 * changeChannel and sticker setters through changeSticker, which find the target and run a small
 * lambda on it. The file path doubles as the permission to save: while it is empty, saving fails.
 * Files on disk are removed only when a scene or channel is deleted, after asking whether another
 * source still uses them.
 */
#include "ScenarioInfoManager.h"

#include "studiodesk/ChannelType.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/VideoSourceManager.h"
#include "platform/FileQuarantine.h"
#include "platform/UserJsonFile.h"
#include "studiodesk/scenario/JsonFields.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/scenario/ScenarioInfoFiles.h"
#include "studiodesk/scenario/ScenarioInfoJson.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <utility>

namespace {

const QString kFileName = QStringLiteral("/restorescenario.ini");
const QString kOlderFileName = QStringLiteral("/localimage/localPicJson.txt");

} // namespace

// The static local is initialised once even if several threads call together. It holds a pointer
// that is not deleted here, so the store is not torn down with the other statics at exit. As a
// QObject it belongs to the thread that makes the first call.
ScenarioInfoManager *ScenarioInfoManager::getInstance()
{
    static ScenarioInfoManager *const manager = new ScenarioInfoManager(userCacheDirSource());
    return manager;
}

ScenarioInfoManager::ScenarioInfoManager(CacheDirSource cacheDir, QObject *parent)
    : QObject(parent)
    , m_cacheDirSource(std::move(cacheDir))
{
    // The load calls m_cacheDirSource, so it has to run after the member is initialised.
    loadScenarioInfoFromFile();
}

void ScenarioInfoManager::loadScenarioInfoFromFile()
{
    // An unset source counts as an empty folder and leads to the memory-only mode, in which
    // m_strFilePath stays empty and saves are refused.
    m_strUserCacheDir = m_cacheDirSource ? m_cacheDirSource() : QString();
    if (m_strUserCacheDir.isEmpty()) {
        qInfo() << "no user cache folder: the earlier scenario is kept in memory only";
        createDefaultScenario();
        return;
    }
    // mkpath also creates the missing parents, so this one call provides the cache folder itself,
    // where the scenario file goes.
    QDir().mkpath(m_strUserCacheDir + QStringLiteral("/localimage"));
    m_strFilePath = m_strUserCacheDir + kFileName;
    // Needs m_strFilePath as the copy's target and must come before the read, or a scenario still
    // under the older name would be taken as missing.
    moveOlderFile();
    UserJsonFile::removeSaveLeftovers(m_strFilePath);

    const UserJsonFile::ReadResult read = UserJsonFile::read(m_strFilePath);
    switch (read.status) {
    // Nothing is written here: the file first appears with the next successful save.
    case UserJsonFile::Status::Missing:
        qInfo() << "scenario file does not exist, create default scenario info";
        createDefaultScenario();
        return;
    case UserJsonFile::Status::Unreadable:
        qInfo() << "The local picture json file open failed.";
        keepFileAside();
        return;
    // The damaged file is moved away before the default scene exists, so a later save cannot
    // replace the only copy of the user's data.
    case UserJsonFile::Status::Empty:
    case UserJsonFile::Status::Broken:
        qInfo() << "parse json error";
        keepFileAside();
        createDefaultScenario();
        return;
    case UserJsonFile::Status::Ok:
        break;
    }
    // object() gives an empty object when the document holds an array, so such a file ends in the
    // branch for a missing scenario node.
    const QJsonObject root = read.document.object();
    if (!root.contains(QLatin1String("scenario"))) {
        // Not this store's file: kept aside so that a save cannot replace it.
        qInfo() << "parse json error : no scenario node";
        keepFileAside();
        return;
    }
    const QJsonValue scenarioValue = root.value(QLatin1String("scenario"));
    // A scenario node of the wrong type counts as one unread part. With "scenario": [] skipped
    // starts at 1 and toObject gives an empty object, so the parser is not called, the file is
    // kept aside and a default scene is added below.
    int skipped = scenarioValue.isObject() ? 0 : 1;
    const QJsonObject scenario = scenarioValue.toObject();
    if (!scenario.isEmpty() && !ScenarioInfoJson::parseScenarioInfo(scenario, m_scenarioInfo, skipped))
        createDefaultScenario();
    if (skipped == 0)
        return;
    // What could not be read stays in the kept copy; the next save writes
    // what was read beside it.
    qInfo() << "scenario file read in part:" << skipped << "parts could not be read";
    keepFileAside();
    // The check keeps a second default scene from being added when the failed parse above has
    // already added one.
    if (m_scenarioInfo.scenes.isEmpty())
        createDefaultScenario();
}

// Returns with the path intact when the file was moved, so the next save writes a new file under
// the old name. An empty result means the move failed; clearing the path then makes
// saveScenarioInfoToFile refuse, and filePath() answers empty too.
void ScenarioInfoManager::keepFileAside()
{
    if (!FileQuarantine::keepAsideStamped(m_strFilePath).isEmpty())
        return;
    qWarning() << "the scenario file stays where it is and is never saved over in this run";
    m_strFilePath.clear();
}

// Copies first and removes the older file only once the copy succeeded, so a failure leaves the
// older file for the next load to try again.
void ScenarioInfoManager::moveOlderFile() const
{
    const QString older = m_strUserCacheDir + kOlderFileName;
    if (!QFileInfo::exists(older))
        return;
    // QFile::copy never overwrites: with both files present both stay.
    if (QFile::copy(older, m_strFilePath))
        QFile::remove(older);
}

// A failed save leaves the model as it is, so the caller can simply call again. An empty path,
// from having no user folder or from a failed keepFileAside, fails before anything is built.
bool ScenarioInfoManager::saveScenarioInfoToFile()
{
    qInfo() << "save scenario info to file begin...";
    if (m_strFilePath.isEmpty()) {
        qDebug() << "The json file open failed.";
        return false;
    }
    // The model is wrapped in a "scenario" member because the load treats a file without that name
    // as foreign and puts it aside.
    const QJsonObject root{{QStringLiteral("scenario"), ScenarioInfoJson::buildScenarioInfo(m_scenarioInfo)}};
    QString error;
    if (!UserJsonFile::write(m_strFilePath, QJsonDocument(root).toJson(QJsonDocument::Indented),
                             QFileDevice::Permissions(), &error)) {
        qDebug() << "The json file open failed." << error;
        return false;
    }
    qInfo() << "save scenario info to file end...";
    return true;
}

// The three checks build on each other: each tests its parent index first and && stops there, so
// at() is not reached with a bad index. With one scene of two channels, (0, 1) is valid while (0,
// 2) and (1, 0) are not.
bool ScenarioInfoManager::isSceneIndexValid(int s) const
{
    return s >= 0 && s < m_scenarioInfo.scenes.size();
}

bool ScenarioInfoManager::isChannelIndexValid(int s, int c) const
{
    return isSceneIndexValid(s) && c >= 0 && c < m_scenarioInfo.scenes.at(s).channels.size();
}

bool ScenarioInfoManager::isSourceIndexValid(int s, int c, int i) const
{
    return isChannelIndexValid(s, c) && i >= 0 && i < m_scenarioInfo.scenes.at(s).channels.at(c).sources.size();
}

// Hands out a copy, as do the channel and source getters below; editing it does not change the
// model. On a bad index the caller's object keeps its old contents.
bool ScenarioInfoManager::getSceneInfo(int s, SceneInfo &scene) const
{
    if (!isSceneIndexValid(s))
        return false;
    scene = m_scenarioInfo.scenes.at(s);
    return true;
}

bool ScenarioInfoManager::getChannelInfo(int s, int c, ChannelInfo &channel) const
{
    if (!isChannelIndexValid(s, c))
        return false;
    channel = m_scenarioInfo.scenes.at(s).channels.at(c);
    return true;
}

bool ScenarioInfoManager::getSourceInfo(int s, int c, int i, SourceInfo &source) const
{
    if (!isSourceIndexValid(s, c, i))
        return false;
    source = m_scenarioInfo.scenes.at(s).channels.at(c).sources.at(i);
    return true;
}

// An invalid channel and a channel without a matching camera both give -1, so the caller cannot
// tell them apart.
int ScenarioInfoManager::getCameraSourceIndex(int s, int c, const QString &fullName) const
{
    if (!isChannelIndexValid(s, c))
        return -1;
    const QList<SourceInfo> &sources = m_scenarioInfo.scenes.at(s).channels.at(c).sources;
    for (int i = 0; i < sources.size(); ++i) {
        const SourceInfo &source = sources.at(i);
        const bool camera = source.type == SourceType::LocalCamera || source.type == SourceType::NetworkCamera;
        if (camera && source.fullName.compare(fullName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Several sources can carry one digest, since copyChannel keeps it. The first in scene, channel
// and source order is returned, and as copies go to the front, within a scene the copy is found
// before its original.
bool ScenarioInfoManager::getSourceInfoByMd5(const QString &md5, SourceInfo &source) const
{
    if (md5.isEmpty())
        return false;
    for (const SceneInfo &scene : m_scenarioInfo.scenes) {
        for (const ChannelInfo &channel : scene.channels) {
            for (const SourceInfo &candidate : channel.sources) {
                if (candidate.sourceMd5 == md5) {
                    source = candidate;
                    return true;
                }
            }
        }
    }
    return false;
}

// Sources are told apart by id, not by position. If A and B share a digest, asking for A's id
// finds B and gives true; once B is gone the answer is false. Two entries with the same id, as
// moveChannel leaves for a while, do not count as separate users.
bool ScenarioInfoManager::isFileUsedByOtherSource(const QString &md5, const QString &sourceId) const
{
    if (md5.isEmpty())
        return false;
    for (const SceneInfo &scene : m_scenarioInfo.scenes) {
        for (const ChannelInfo &channel : scene.channels) {
            for (const SourceInfo &source : channel.sources) {
                if (source.sourceMd5 == md5 && source.sourceId != sourceId)
                    return true;
            }
        }
    }
    return false;
}

ChannelInfo ScenarioInfoManager::newChannel(const QString &name, int type) const
{
    ChannelInfo channel;
    channel.channelId = ScenarioIds::create();
    channel.name = name;
    channel.type = type;
    channel.visible = true;
    return channel;
}

int ScenarioInfoManager::addScene(const QString &name, bool defaultCamera)
{
    SceneInfo scene;
    scene.sceneId = ScenarioIds::create();
    scene.name = name;
    // Both channels are prepended, so the one added last comes first: the background goes in here,
    // then the camera pushes it to index 1.
    scene.channels.prepend(newChannel(tr("Background Channel"), ChannelType::Background));
    ChannelInfo camera = newChannel(tr("Camera Channel"), ChannelType::Camera);
    QString cameraName;
    QString cameraId;
    // With defaultCamera false the && stops before VideoSourceManager is created or asked; the
    // default scene made during loading relies on this path.
    if (defaultCamera && VideoSourceManager::getInstance()->getDefaultCameraInfo(cameraName, cameraId)) {
        SourceInfo source;
        source.sourceId = ScenarioIds::create();
        source.type = SourceType::LocalCamera;
        source.name = cameraName;
        source.fullName = cameraId;
        camera.sources.append(source);
        // The selection is an index kept as text: "0" is the source just appended.
        camera.sourceSel = QStringLiteral("0");
    }
    // prepend stores a copy, so the camera channel must have its source and selection before this
    // line.
    scene.channels.prepend(camera);
    m_scenarioInfo.scenes.append(scene);
    return m_scenarioInfo.scenes.size() - 1;
}

// Appends to whatever is there rather than replacing it, and selects the new scene: index 0 in an
// empty model, 2 when two scenes exist.
void ScenarioInfoManager::createDefaultScenario()
{
    m_scenarioInfo.sceneSel = addScene(tr("Scene"), false);
}

void ScenarioInfoManager::deleteScene(int s)
{
    if (!isSceneIndexValid(s))
        return;
    // The drawing is found by scene id, so this has to happen while the scene is still in the
    // list. The channels go next, while s still names this scene, so that their files are dealt
    // with before the entry disappears.
    ScenarioInfoFiles(m_strUserCacheDir).removeSceneDrawing(m_scenarioInfo.scenes.at(s).sceneId);
    deleteAllChannels(s);
    m_scenarioInfo.scenes.removeAt(s);
}

void ScenarioInfoManager::renameScene(int s, const QString &name)
{
    if (isSceneIndexValid(s))
        m_scenarioInfo.scenes[s].name = name;
}

void ScenarioInfoManager::setSceneSel(int s)
{
    if (isSceneIndexValid(s))
        m_scenarioInfo.sceneSel = s;
}

// Only s is checked; channelSel is stored as given.
void ScenarioInfoManager::setSceneChannelSel(int s, int channelSel)
{
    if (isSceneIndexValid(s))
        m_scenarioInfo.scenes[s].channelSel = channelSel;
}

// Prepending moves the scene's other channels up by one, so an index of 1 held from before the
// call now means the channel at 2.
int ScenarioInfoManager::addChannel(int s, const QString &name, int type, bool visible)
{
    if (!isSceneIndexValid(s))
        return -1;
    ChannelInfo channel = newChannel(name, type);
    channel.visible = visible;
    m_scenarioInfo.scenes[s].channels.prepend(channel);
    return 0;
}

// The translated name is stored as plain text, so it stays in the language in use at this moment.
// The same holds for the two methods below.
int ScenarioInfoManager::addCameraChannel(int s)
{
    return addChannel(s, tr("Camera Channel"), ChannelType::Camera, true);
}

int ScenarioInfoManager::addDocumentChannel(int s)
{
    return addChannel(s, tr("Document Channel"), ChannelType::Document, true);
}

int ScenarioInfoManager::addDefaultChannel(int s)
{
    return addChannel(s, tr("Channel"), ChannelType::Content, true);
}

// The new source ids let isFileUsedByOtherSource see the copy as a second user of each file; with
// the old ids, deleting one channel could take files the other still shows. The digests stay, as
// they tie both to the same file.
int ScenarioInfoManager::copyChannel(int s, int c)
{
    if (!isChannelIndexValid(s, c))
        return -1;
    QList<ChannelInfo> &channels = m_scenarioInfo.scenes[s].channels;
    ChannelInfo copy = channels.at(c);
    copy.channelId = ScenarioIds::create();
    for (SourceInfo &source : copy.sources)
        source.sourceId = ScenarioIds::create();
    channels.prepend(copy);
    return 0;
}

// Only the insertion happens here, so the original shifts to from + 1 when to is not above from.
// Moving 2 to 0 leaves the original at 3; moving 0 to 3 in a list of three leaves it at 0, and the
// copy ends at 2 once that is deleted. The original must go without its files, because both
// entries share source ids and the usage check would not see the copy.
int ScenarioInfoManager::moveChannel(int s, int from, int to)
{
    if (!isChannelIndexValid(s, from))
        return -1;
    QList<ChannelInfo> &channels = m_scenarioInfo.scenes[s].channels;
    // to may equal the count, which appends.
    if (to < 0 || to > channels.size())
        return -1;
    channels.insert(to, channels.at(from));
    return to;
}

// With deleteFiles false only the model entry goes, which is what finishing a moveChannel needs.
void ScenarioInfoManager::deleteChannel(int s, int c, bool deleteFiles)
{
    if (!isChannelIndexValid(s, c))
        return;
    QList<ChannelInfo> &channels = m_scenarioInfo.scenes[s].channels;
    if (deleteFiles) {
        // The channel's sources leave the model one by one, so a shared file
        // is judged against the sources still there.
        ChannelInfo &channel = channels[c];
        ScenarioInfoFiles(m_strUserCacheDir).removeChannelFiles(channel, [this](const QString &md5, const QString &id) {
            return isFileUsedByOtherSource(md5, id);
        });
    }
    channels.removeAt(c);
}

void ScenarioInfoManager::deleteAllChannels(int s)
{
    if (!isSceneIndexValid(s))
        return;
    // Going from the last channel down means a removal never shifts a channel that is still to be
    // visited.
    for (int c = m_scenarioInfo.scenes.at(s).channels.size() - 1; c >= 0; --c)
        deleteChannel(s, c, true);
}

// Text that is not a whole number counts as 0. From "350" a step of 20 gives 370 and stores "10";
// from "-350" a step of -20 stores "-10", since % keeps the sign.
void ScenarioInfoManager::rotateChannel(int s, int c, int step)
{
    changeChannel(s, c, [step](ChannelInfo &channel) {
        bool ok = false;
        const int current = channel.propertySettings.rotate.toInt(&ok);
        // Added in 64 bits, so a large stored angle plus a large step cannot overflow int before
        // the remainder is taken.
        const qint64 sum = qint64(ok ? current : 0) + step;
        channel.propertySettings.rotate = QString::number(sum % 360);
    });
}

void ScenarioInfoManager::clearChannelSourceSel(int s, int c)
{
    changeChannel(s, c, [](ChannelInfo &channel) { channel.sourceSel.clear(); });
}

// The one checked way to a channel for the setters below; a bad index skips the change silently.
// The reference points into the model and holds only during the call, so change must not add or
// remove channels.
void ScenarioInfoManager::changeChannel(int s, int c, const std::function<void(ChannelInfo &)> &change)
{
    if (isChannelIndexValid(s, c))
        change(m_scenarioInfo.scenes[s].channels[c]);
}

// This and the other numeric property setters store the value as decimal text without limiting it,
// so any range has to be kept by the caller.
void ScenarioInfoManager::setChannelAlpha(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.alpha = QString::number(value); });
}

void ScenarioInfoManager::setChannelBrightness(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.brightness = QString::number(value); });
}

void ScenarioInfoManager::setChannelContrast(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.contrast = QString::number(value); });
}

void ScenarioInfoManager::setChannelSaturation(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.saturation = QString::number(value); });
}

void ScenarioInfoManager::setChannelZoom(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.zoom = QString::number(value); });
}

void ScenarioInfoManager::setChannelRadius(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.radius = QString::number(value); });
}

void ScenarioInfoManager::setChannelLateralPerspective(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) {
        channel.propertySettings.lateralPerspective = QString::number(value);
    });
}

void ScenarioInfoManager::setChannelVerticalPerspective(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) {
        channel.propertySettings.verticalPerspective = QString::number(value);
    });
}

// Replaces the angle without wrapping it: 400 is stored as "400", and a later rotateChannel by 0
// would turn it into "40".
void ScenarioInfoManager::setChannelRotate(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.propertySettings.rotate = QString::number(value); });
}

// The text can be captured by reference because changeChannel runs the lambda before it returns;
// the other setters taking references rely on this too.
void ScenarioInfoManager::setChannelBackgroundPic(int s, int c, const QString &picture)
{
    changeChannel(s, c, [&picture](ChannelInfo &channel) { channel.propertySettings.backgroundPic = picture; });
}

void ScenarioInfoManager::setChannelMirror(int s, int c, bool on)
{
    changeChannel(s, c, [on](ChannelInfo &channel) { channel.propertySettings.isMirror = on; });
}

void ScenarioInfoManager::setChannelCircle(int s, int c, bool on)
{
    changeChannel(s, c, [on](ChannelInfo &channel) { channel.propertySettings.isCircle = on; });
}

void ScenarioInfoManager::setChannelClip(int s, int c, bool on)
{
    changeChannel(s, c, [on](ChannelInfo &channel) { channel.propertySettings.isClip = on; });
}

void ScenarioInfoManager::setChannelDynamicSticker(int s, int c, const QString &sticker)
{
    changeChannel(s, c, [&sticker](ChannelInfo &channel) { channel.beautySettings.dynamicStickerSel = sticker; });
}

// The beauty values are kept as integers, unlike the property settings, which are text.
void ScenarioInfoManager::setChannelWhiten(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.beautySettings.whiten = value; });
}

void ScenarioInfoManager::setChannelThinFace(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.beautySettings.thinface = value; });
}

void ScenarioInfoManager::setChannelGrinding(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.beautySettings.grinding = value; });
}

// The index is written as text without being compared with the channel's sources.
void ScenarioInfoManager::setChannelSourceSel(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.sourceSel = QString::number(value); });
}

void ScenarioInfoManager::setChannelAnimationType(int s, int c, int value)
{
    changeChannel(s, c, [value](ChannelInfo &channel) { channel.animationType = value; });
}

void ScenarioInfoManager::setChannelAnimationSpan(int s, int c, const QString &span)
{
    changeChannel(s, c, [&span](ChannelInfo &channel) { channel.animationSpan = span; });
}

void ScenarioInfoManager::setChannelContentDir(int s, int c, const QString &folder)
{
    changeChannel(s, c, [&folder](ChannelInfo &channel) { channel.contentDir = folder; });
}

void ScenarioInfoManager::setChannelGeometry(int s, int c, const QRectF &geometry)
{
    changeChannel(s, c, [&geometry](ChannelInfo &channel) { channel.geometry = geometry; });
}

void ScenarioInfoManager::renameChannel(int s, int c, const QString &name)
{
    changeChannel(s, c, [&name](ChannelInfo &channel) { channel.name = name; });
}

void ScenarioInfoManager::setChannelVisible(int s, int c, bool visible)
{
    changeChannel(s, c, [visible](ChannelInfo &channel) { channel.visible = visible; });
}

// The source is stored with the id it brings, so the caller must give it one of its own; a
// repeated id would hide it from isFileUsedByOtherSource. Appending keeps the indexes of the
// existing sources, and the channel's selection is not changed.
int ScenarioInfoManager::addSource(int s, int c, const SourceInfo &source)
{
    if (!isChannelIndexValid(s, c))
        return -1;
    QList<SourceInfo> &sources = m_scenarioInfo.scenes[s].channels[c].sources;
    sources.append(source);
    return sources.size() - 1;
}

// Ids still find the channel after insertions have shifted the indexes. While a moveChannel is
// half done two channels share an id, and the source goes only to the one nearer the front.
bool ScenarioInfoManager::addSourceById(const QString &sceneId, const QString &channelId, const SourceInfo &source)
{
    int s = -1;
    if (!m_scenarioInfo.getSceneIndexById(sceneId, s))
        return false;
    for (ChannelInfo &channel : m_scenarioInfo.scenes[s].channels) {
        if (channel.channelId == channelId) {
            channel.sources.append(source);
            return true;
        }
    }
    return false;
}

// Replaces the whole entry, id and digest included; to change one field, start from the copy
// getSourceInfo gives.
bool ScenarioInfoManager::setSourceInfo(int s, int c, int i, const SourceInfo &source)
{
    if (!isSourceIndexValid(s, c, i))
        return false;
    m_scenarioInfo.scenes[s].channels[c].sources[i] = source;
    return true;
}

// Removes only the model entry: no file is deleted, and the sources after it move down by one.
void ScenarioInfoManager::deleteSource(int s, int c, int i)
{
    if (isSourceIndexValid(s, c, i))
        m_scenarioInfo.scenes[s].channels[c].sources.removeAt(i);
}

// Prepending shifts the other stickers' positions, so the methods below look a sticker up by id on
// each call.
bool ScenarioInfoManager::addSticker(const QString &sceneId, const StaticStickerInfo &sticker)
{
    int s = -1;
    if (!m_scenarioInfo.getSceneIndexById(sceneId, s))
        return false;
    m_scenarioInfo.scenes[s].staticStickers.prepend(sticker);
    return true;
}

bool ScenarioInfoManager::deleteSticker(const QString &sceneId, const QString &stickerId)
{
    int s = -1;
    int index = -1;
    // The order matters: s is still -1 until the first lookup succeeds, and || returns before
    // at(s) would use it.
    if (!m_scenarioInfo.getSceneIndexById(sceneId, s) || !m_scenarioInfo.scenes.at(s).getStickerIndexById(stickerId, index))
        return false;
    m_scenarioInfo.scenes[s].staticStickers.removeAt(index);
    return true;
}

// Plays the part of changeChannel for stickers, but reports whether the target was found. The
// reference given to change is good only for the duration of the call.
bool ScenarioInfoManager::changeSticker(const QString &sceneId, const QString &stickerId,
                                        const std::function<void(StaticStickerInfo &)> &change)
{
    int s = -1;
    int index = -1;
    if (!m_scenarioInfo.getSceneIndexById(sceneId, s) || !m_scenarioInfo.scenes.at(s).getStickerIndexById(stickerId, index))
        return false;
    change(m_scenarioInfo.scenes[s].staticStickers[index]);
    return true;
}

bool ScenarioInfoManager::setStickerGeometry(const QString &sceneId, const QString &stickerId, const QRect &geometry)
{
    return changeSticker(sceneId, stickerId, [&geometry](StaticStickerInfo &sticker) { sticker.geometry = geometry; });
}

// The angle is kept as text and is not wrapped here as rotateChannel does for channels.
bool ScenarioInfoManager::setStickerRotate(const QString &sceneId, const QString &stickerId, double angle)
{
    return changeSticker(sceneId, stickerId,
                         [angle](StaticStickerInfo &sticker) { sticker.rotate = JsonFields::doubleText(angle); });
}

// One lookup serves both fields, so either both change or, with an unknown id, neither does.
bool ScenarioInfoManager::setStickerGeometryAndRotate(const QString &sceneId, const QString &stickerId,
                                                      const QRect &geometry, double angle)
{
    return changeSticker(sceneId, stickerId, [&geometry, angle](StaticStickerInfo &sticker) {
        sticker.geometry = geometry;
        sticker.rotate = JsonFields::doubleText(angle);
    });
}
