// The scene store's default content, thumbnails, pending files and scene
// list operations.
#include "EpisodeInfoManager.h"

#include "DefaultSceneContent.h"
#include "PendingFileResults.h"
#include "ScenarioIds.h"
#include "SceneStoryboardCleanup.h"
#include "SceneThumbMaker.h"
#include "SettingsDataManager.h"
#include "UsingFileInfoManager.h"
#include "VideoSourceManager.h"
#include "filetransfermanager/FileSourceTransferManager.h"

#include <QDebug>
#include <QElapsedTimer>

#include <functional>

namespace {

// Fills the scenario tree with ready-made scenes and channels, turns finished file transfers into
// sources, and copies, moves and removes whole scenes. The channel builders here mostly pair a
// shaping step with a step that adds sources, and the scene builders stack their channels from the
// back to the front before appending the scene. These operations share m_scenario: indexes are
// resolved or checked first, the tree is changed next, and the file is then written from the whole
// tree. Changing the current scene also collects the files that finished for it in the meantime.
const QSize kThumbSize(96, 54);
const int kThumbRadius = 6;

using Kind = DefaultSceneContent::ChannelKind;
using Set = DefaultSceneContent::PictureSet;

// Asks for the device anew on each call, so a channel gets the camera that is the default at that
// moment. The answer is kept in found, because name and deviceId alone do not tell whether there
// was a camera.
DefaultSceneContent::Camera defaultCamera()
{
    DefaultSceneContent::Camera camera;
    camera.found = VideoSourceManager::getInstance()->getDefaultCameraInfo(camera.name, camera.deviceId);
    return camera;
}

bool isPortrait()
{
    return SettingsDataManager::Instance()->isViewPortrait();
}

QString language()
{
    return SettingsDataManager::Instance()->getLanguage();
}

} // namespace

// ---- default content

DefaultSceneContent EpisodeInfoManager::defaultContent()
{
    // The content object is made afresh for each use and reaches the channel folders through this
    // callback. The callback captures the store itself, so the object must not outlive the store.
    return DefaultSceneContent(m_strInstallDir, m_usingFiles, [this](const QString &name, QString &path) {
        return makeChannelContentFolder(name, path);
    });
}

// Shapes the channel, then adds four picture sets in a fixed order. Only the 301 set is added with
// select true, so the other three do not compete for the selection.
void EpisodeInfoManager::createDefaultBackgroundChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::Background, isPortrait());
    createDefaultBackgroundAnimationSources(channel, false);
    create301BackgroundSource(channel, true);
    createDefaultBackgroundSources(channel);
    createDefaultBackgroundNewYearPicSources(channel, false);
}

// The settings flag is raised only when at least one picture was really added. If the set yields
// 0, the flag stays down and topUpDefaultBackgrounds tries again on its next run.
void EpisodeInfoManager::createDefaultBackgroundAnimationSources(ChannelData &channel, bool select)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (defaultContent().addPictureSet(channel, Set::Animation, select) > 0 && !settings->isAddedDefAnimationBg())
        settings->setAddedDefAnimationBg(true);
}

void EpisodeInfoManager::create301BackgroundSource(ChannelData &channel, bool select)
{
    defaultContent().addPictureSet(channel, Set::Back301, select);
}

void EpisodeInfoManager::createDefaultBackgroundSources(ChannelData &channel)
{
    defaultContent().addPictureSet(channel, Set::Background, false);
}

// Follows the same rule as the animation set, with a flag of its own, so one set can be marked as
// delivered while the other is still due.
void EpisodeInfoManager::createDefaultBackgroundNewYearPicSources(ChannelData &channel, bool select)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (defaultContent().addPictureSet(channel, Set::NewYear, select) > 0 && !settings->isAddedDefNewYearBg())
        settings->setAddedDefNewYearBg(true);
}

// Gives an existing scenario the picture sets it has not received yet. The two flags make this
// happen once per set, so pictures the user deleted afterwards do not come back. It works on the
// tree passed in and does not save it.
void EpisodeInfoManager::topUpDefaultBackgrounds(ScenarioData &scenario)
{
    // Both checks are needed because first() and last() must not be called on an empty list.
    // Returning here leaves the flags as they are.
    if (scenario.scenes.isEmpty() || scenario.scenes.first().channels.isEmpty())
        return;
    // The last channel of the first scene: the background in every scene the
    // studio builds.
    ChannelData &channel = scenario.scenes.first().channels.last();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (!settings->isAddedDefAnimationBg())
        createDefaultBackgroundAnimationSources(channel, false);
    if (!settings->isAddedDefNewYearBg())
        createDefaultBackgroundNewYearPicSources(channel, false);
}

// A hidden camera channel differs only in the kind that shapes it; it still receives the default
// camera as its source.
void EpisodeInfoManager::createDefaultCameraChannel(ChannelData &channel, bool visible)
{
    DefaultSceneContent::shapeChannel(channel, visible ? Kind::Camera : Kind::HiddenCamera, isPortrait());
    DefaultSceneContent::addCameraSource(channel, defaultCamera(), true);
}

void EpisodeInfoManager::createPipCameraChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::PipCamera, isPortrait());
    DefaultSceneContent::addCameraSource(channel, defaultCamera(), true);
}

// Passes false as the last argument of addCameraSource, where the default and picture-in-picture
// camera channels pass true.
void EpisodeInfoManager::createVirtualCameraChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::VirtualCamera, isPortrait());
    DefaultSceneContent::addCameraSource(channel, defaultCamera(), false);
}

void EpisodeInfoManager::createDefaultDocChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::Doc, isPortrait());
    createDefaultFileChannelSources(channel);
}

void EpisodeInfoManager::createDefaultFileChannelSources(ChannelData &channel)
{
    defaultContent().addWelcomeDocument(channel, language());
}

void EpisodeInfoManager::createPipDocChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::PipDoc, isPortrait());
    createFilePlaceholderSource(channel, QString());
}

// Only shapes the channel; unlike the other two document channels, no call that adds a document or
// placeholder follows.
void EpisodeInfoManager::createLiveDocChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::LiveDoc, isPortrait());
}

void EpisodeInfoManager::createLiveForegroundChannel(ChannelData &channel)
{
    DefaultSceneContent::shapeChannel(channel, Kind::LiveForeground, isPortrait());
}

void EpisodeInfoManager::createFilePlaceholderSource(ChannelData &channel, const QString &fileName)
{
    defaultContent().addFilePlaceholder(channel, fileName, language());
}

void EpisodeInfoManager::convertMainCameraChannel(const ChannelData &mainCamera, ChannelData &channel)
{
    // Hands over the function itself, not its result, so the camera is looked up only if the
    // conversion calls it.
    DefaultSceneContent::convertMainCamera(mainCamera, channel, defaultCamera);
}

// ---- scene thumbnails

bool EpisodeInfoManager::scaleAndClipSceneThumb(const QImage &picture, QSize size, int radius,
                                                QImage &thumbnail) const
{
    return SceneThumbMaker::scaleAndClip(picture, size, radius, thumbnail);
}

bool EpisodeInfoManager::saveSceneThumb(const QImage &thumbnail, const QString &sceneId, QString &path) const
{
    return SceneThumbMaker::save(thumbnail, m_strCacheDir, sceneId, path);
}

// ---- files still uploading or converting

bool EpisodeInfoManager::addTransitionData(const QString &sceneId, const QString &channelId,
                                           const TransitionData &data)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    // The second test uses sceneIndex only after the first has set it, so the starting value -1
    // never reaches at(). Reading through at() also avoids detaching the shared lists before a
    // change is certain.
    if (!m_scenario.getSceneIndexById(sceneId, sceneIndex)
        || !m_scenario.scenes.at(sceneIndex).getChannelIndexById(channelId, channelIndex))
        return false;
    m_scenario.scenes[sceneIndex].channels[channelIndex].transitions.append(data);
    return true;
}

// The answer tells whether the scene and channel were found, not whether a record was removed. One
// call removes at most one record: with the keys A, B, A, removing A takes index 2 and leaves A,
// B.
bool EpisodeInfoManager::removeTransitionData(const QString &sceneId, const QString &channelId, const QString &md5)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!m_scenario.getSceneIndexById(sceneId, sceneIndex)
        || !m_scenario.scenes.at(sceneIndex).getChannelIndexById(channelId, channelIndex))
        return false;
    ChannelData &channel = m_scenario.scenes[sceneIndex].channels[channelIndex];
    const int index = PendingFileResults::lastIndexOf(channel, md5);
    if (index >= 0)
        channel.transitions.removeAt(index);
    return true;
}

// Has no return value, so an unknown scene or channel shows up only in the log. The stored-files
// record is passed along here, while transitionFailed needs only the channel and the key.
void EpisodeInfoManager::transitionOver(const QString &sceneId, const QString &channelId, const QString &md5)
{
    int sceneIndex = -1;
    int channelIndex = -1;
    if (!verifyBaseData(sceneId, sceneIndex, channelId, channelIndex)) {
        qInfo() << "the scene id or channel id has errors";
        return;
    }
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

// Settles each pending record of the scene in one of three ways. A stored file becomes a source
// and its record goes; a file neither stored nor handled by a transfer is marked failed and its
// record stays; a file still being transferred is left for a later call.
void EpisodeInfoManager::adoptFinishedTransitions(const QString &sceneId)
{
    int sceneIndex = -1;
    if (!verifySceneId(sceneId, sceneIndex))
        return;
    for (int c = 0; c < m_scenario.scenes.at(sceneIndex).channels.size(); ++c) {
        const QString channelId = m_scenario.scenes.at(sceneIndex).channels.at(c).channelId;
        // Runs backwards because removeAt(i) shifts the records behind i. Removing index 1 of
        // three leaves index 0, the next one visited, where it was.
        for (int i = m_scenario.scenes.at(sceneIndex).channels.at(c).transitions.size() - 1; i >= 0; --i) {
            TransitionData &pending = m_scenario.scenes[sceneIndex].channels[c].transitions[i];
            if (!m_usingFiles->containsFile(pending.md5)) {
                // A record already marked failed skips the transfer lookup. It is still checked
                // against the stored files on each call, so it can become a source if its file
                // turns up later.
                if (!pending.failed && !FileSourceTransferManager::getInstance()->containsProcessor(pending.md5))
                    pending.failed = true;
                continue;
            }
            SourceData source;
            // If the source cannot be built or added, the record stays and the next call tries
            // again.
            if (!PendingFileResults::buildSource(*m_usingFiles, pending.md5, source)
                || !addSource(sceneId, channelId, source))
                continue;
            // The channel is looked up again because addSource has changed the tree since the
            // pending reference was taken.
            ChannelData &channel = m_scenario.scenes[sceneIndex].channels[c];
            // The size is read after adding, so 1 means the channel was empty before. If A at
            // index 0 and B at index 1 both finish for an empty channel, B is added first and
            // selected; A then makes the size 2 and leaves the selection alone.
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
    // Reached only for a value that matches none of the cases; sceneId is then left unwritten.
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

bool EpisodeInfoManager::addPatternScene(ScenePattern pattern, QString &sceneId)
{
    SceneData scene;
    // Live scenes get an identifier without braces, so code that handles scene identifiers must
    // accept both forms.
    scene.sceneId = pattern == ScenePatternLive ? ScenarioIds::createUnbraced() : ScenarioIds::create();
    switch (pattern) {
    case ScenePatternVirtualCamera:
        scene.name = tr("Virtual Camera");
        break;
    case ScenePatternPictureInPicture:
        scene.name = tr("Picture in Picture");
        break;
    case ScenePatternLive:
        scene.name = tr("Live Scene");
        break;
    default:
        scene.name = tr("Blank");
    }
    // The result is ignored on purpose of the flow: the scene is added even when no thumbnail
    // could be made, unlike in addMaterialNarrationScene.
    makePatternSceneThumb(pattern, scene.sceneId, scene.thumb);

    // Built from the back: each channel goes in front of the ones before.
    QList<std::function<void(ChannelData &)>> builders{[this](ChannelData &c) { createDefaultBackgroundChannel(c); }};
    if (pattern == ScenePatternVirtualCamera) {
        builders << [this](ChannelData &c) { createVirtualCameraChannel(c); };
    } else if (pattern == ScenePatternPictureInPicture) {
        builders << [this](ChannelData &c) { createPipDocChannel(c); }
                 << [this](ChannelData &c) { createPipCameraChannel(c); };
        // After prepending, the camera is at 0, the document at 1 and the background at 2, so 1
        // selects the document channel.
        scene.channelSel = 1;
    } else if (pattern == ScenePatternLive) {
        // Ends up as foreground 0, camera 1, document 2 and background 3.
        builders << [this](ChannelData &c) { createLiveDocChannel(c); }
                 << [this](ChannelData &c) { createDefaultCameraChannel(c, true); }
                 << [this](ChannelData &c) { createLiveForegroundChannel(c); };
    }
    for (const auto &build : qAsConst(builders)) {
        ChannelData channel;
        build(channel);
        scene.channels.prepend(channel);
    }
    m_scenario.scenes.append(scene);
    // Handed out only once the scene is in the tree, so the caller can resolve the identifier at
    // once.
    sceneId = scene.sceneId;
    saveScenarioInfoToFile();
    return true;
}

bool EpisodeInfoManager::makePatternSceneThumb(ScenePattern pattern, const QString &sceneId, QString &thumbPath)
{
    QString file;
    switch (pattern) {
    case ScenePatternBlank:
        file = QStringLiteral("custom.png");
        break;
    case ScenePatternVirtualCamera:
        file = QStringLiteral("vcam.png");
        break;
    case ScenePatternPictureInPicture:
        file = QStringLiteral("record.png");
        break;
    case ScenePatternLive:
        file = QStringLiteral("live.png");
        break;
    default:
        // Patterns without a picture of their own end here, with thumbPath untouched. The material
        // narration scene is one of them and draws its thumbnail from its sample.
        return false;
    }
    const QImage picture(m_strInstallDir + QStringLiteral("/defaultimages/scenethumb/") + file);
    QImage thumb;
    // Saving runs only when scaling succeeded, so a failed scaling writes no thumbnail file.
    return scaleAndClipSceneThumb(picture, kThumbSize, kThumbRadius, thumb)
        && saveSceneThumb(thumb, sceneId, thumbPath);
}

// Prepares the material channel and the thumbnail before touching the tree. A failed thumbnail
// therefore returns false with no scene added and sceneId unwritten.
bool EpisodeInfoManager::addMaterialNarrationScene(QString &sceneId)
{
    QElapsedTimer timer;
    timer.start();
    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    scene.name = tr("Material Narration");
    qInfo().noquote() << "material-narration-scene-create-start" << "sceneId=" << scene.sceneId;

    ChannelData material;
    DefaultSceneContent::shapeChannel(material, Kind::Material, isPortrait());
    createFilePlaceholderSource(material, QStringLiteral("material_narration.jpg"));

    // The black picture is the fallback for a missing or unreadable sample, so neither case alone
    // stops the scene from being created.
    QImage picture(kThumbSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (material.sources.isEmpty()) {
        qWarning().noquote() << "material-narration-scene-sample-unavailable" << "sceneId=" << scene.sceneId;
    } else {
        material.sources.first().name = tr("Sample");
        // The description of the placeholder source is used as the path of its image file. A file
        // that cannot be loaded gives a null image, and the black picture stays.
        const QImage sample(material.sources.first().description);
        if (!sample.isNull())
            picture = sample;
    }
    QImage thumb;
    if (!scaleAndClipSceneThumb(picture, kThumbSize, kThumbRadius, thumb)
        || !saveSceneThumb(thumb, scene.sceneId, scene.thumb)) {
        qWarning().noquote() << "material-narration-scene-create-failed" << "sceneId=" << scene.sceneId
                             << "status=thumbnail" << "elapsedMs=" << timer.elapsed();
        return false;
    }
    ChannelData background;
    createDefaultBackgroundChannel(background);
    // The background channel is present with all its sources but starts hidden.
    background.visible = false;
    // The background goes in first and the material in front of it, giving material 0 and
    // background 1; channelSel 0 thus selects the material.
    scene.channels.prepend(background);
    scene.channels.prepend(material);
    scene.channelSel = 0;
    m_scenario.scenes.append(scene);
    sceneId = scene.sceneId;
    saveScenarioInfoToFile();
    qInfo().noquote() << "material-narration-scene-create-succeeded" << "sceneId=" << scene.sceneId << "status=saved"
                      << "elapsedMs=" << timer.elapsed();
    return true;
}

// Gives the scene, its channels and its sources new identifiers, so lookups by identifier never
// confuse the copy with the original. Everything else, including the name, the thumbnail path and
// the pending records, is taken over as it is.
bool EpisodeInfoManager::copyScene(int sceneIndex, QString &newSceneId)
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    SceneData copy = m_scenario.scenes.at(sceneIndex);
    copy.sceneId = ScenarioIds::create();
    for (ChannelData &channel : copy.channels) {
        for (SourceData &source : channel.sources) {
            const QString newId = ScenarioIds::create();
            // The selection must follow before the old identifier is overwritten. If b is selected
            // among a and b, sourceSel becomes the new identifier of b; a selection that matches
            // no source is kept unchanged.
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

bool EpisodeInfoManager::prepareSceneDeletion(int sceneIndex)
{
    if (!isSceneIndexValid(sceneIndex))
        return false;
    // knowsFilePath() runs first because it asks for the folder again while it is unknown;
    // m_strCacheDir is passed on only when that succeeded.
    return SceneStoryboardCleanup::run(knowsFilePath() ? m_strCacheDir : QString(),
                                       m_scenario.scenes.at(sceneIndex).sceneId);
}

bool EpisodeInfoManager::deleteScene(int sceneIndex)
{
    // The storyboard cleanup comes before any change, so a refusal leaves the scene and its
    // channels complete.
    if (!prepareSceneDeletion(sceneIndex))
        return false;
    // Channels go from last to first so that the remaining indexes stay valid. The scene itself
    // must still be in the tree, since deleteChannel finds the channel through sceneIndex.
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
    return true;
}

bool EpisodeInfoManager::moveScene(int fromIndex, int toIndex)
{
    // Equal indexes succeed before the range check and without a save, so moving 9 to 9 is true
    // even with three scenes.
    if (fromIndex == toIndex)
        return true;
    if (!isSceneIndexValid(fromIndex) || !isSceneIndexValid(toIndex))
        return false;
    // toIndex is the final position: moving 0 to 2 turns A, B, C into B, C, A.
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
    // The identifier is stored without a check. For an unknown scene the adoption that follows
    // returns at once, and the identifier stays current.
    m_scenario.currentScene = sceneId;
    adoptFinishedTransitions(sceneId);
}
