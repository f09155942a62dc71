/*
 * Fills channel records with default content by combining DefaultSceneContent with the current
 * settings and the default camera. The create methods that build a whole channel first shape it
 * for its kind and the current orientation, then add whatever sources that kind starts with.
 * Picture sets, the welcome document and placeholders go through a DefaultSceneContent built for
 * each call by content(). The animation and New Year sets also raise a flag in the settings, which
 * topUpDefaultBackgrounds reads to decide what a loaded scenario is still to be given.
 */
#include "ScenarioDefaults.h"

#include "studiodesk/scenario/DefaultSceneContent.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "SettingsDataManager.h"
#include "studiodesk/VideoSourceManager.h"

#include <QDir>

namespace {

using Kind = DefaultSceneContent::ChannelKind;
using Set = DefaultSceneContent::PictureSet;

// Looked up anew on each call, so a channel gets the camera that is the default at that moment;
// found carries whether the lookup succeeded.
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

ScenarioDefaults::ScenarioDefaults(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles,
                                   const QString &installDir)
    : m_cacheDirSource(std::move(cacheDir)), m_usingFiles(usingFiles), m_installDir(installDir)
{
}

bool ScenarioDefaults::makeChannelContentFolder(const QString &name, QString &path) const
{
    // The name becomes part of a path, so it is checked before anything is built from it. A
    // refused name or an empty cache folder leaves path unchanged.
    if (!ScenarioIds::acceptInPath(name, "a channel content folder"))
        return false;
    const QString cacheDir = m_cacheDirSource();
    if (cacheDir.isEmpty())
        return false;
    // Set before the folder is made, so path is filled even when mkpath fails; only the return
    // value tells. A folder that already exists counts as success.
    path = cacheDir + QStringLiteral("/channelcontent/") + name;
    return QDir().mkpath(path);
}

DefaultSceneContent ScenarioDefaults::content() const
{
    // The callback holds this, so the returned object must not outlive the ScenarioDefaults that
    // made it.
    return DefaultSceneContent(m_installDir, m_usingFiles, [this](const QString &name, QString &path) {
        return makeChannelContentFolder(name, path);
    });
}

void ScenarioDefaults::createDefaultBackgroundChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::Background, isPortrait());
    createDefaultBackgroundAnimationSources(channel, false);
    // The only set of the four added with select on; the others leave the selection alone.
    create301BackgroundSource(channel, true);
    createDefaultBackgroundSources(channel);
    createDefaultBackgroundNewYearPicSources(channel, false);
}

void ScenarioDefaults::createDefaultBackgroundAnimationSources(ChannelData &channel, bool select) const
{
    addAnimationSet(channel, select, DefaultSceneContent::Held::Added);
}

// Shared by creation, which passes Held::Added, and the top-up, which passes Held::Skipped.
void ScenarioDefaults::addAnimationSet(ChannelData &channel, bool select, DefaultSceneContent::Held held) const
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The flag is raised only when at least one picture was added, so a set that gave none is
    // tried again at the next top-up. It is written only if still unset.
    if (content().addPictureSet(channel, Set::Animation, select, held) > 0 && !settings->isAddedDefAnimationBg())
        settings->setAddedDefAnimationBg(true);
}

void ScenarioDefaults::create301BackgroundSource(ChannelData &channel, bool select) const
{
    content().addPictureSet(channel, Set::Back301, select);
}

void ScenarioDefaults::createDefaultBackgroundSources(ChannelData &channel) const
{
    content().addPictureSet(channel, Set::Background, false);
}

void ScenarioDefaults::createDefaultBackgroundNewYearPicSources(ChannelData &channel, bool select) const
{
    addNewYearSet(channel, select, DefaultSceneContent::Held::Added);
}

void ScenarioDefaults::addNewYearSet(ChannelData &channel, bool select, DefaultSceneContent::Held held) const
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The same rule as for the animation set, with a flag of its own.
    if (content().addPictureSet(channel, Set::NewYear, select, held) > 0 && !settings->isAddedDefNewYearBg())
        settings->setAddedDefNewYearBg(true);
}

void ScenarioDefaults::topUpDefaultBackgrounds(ScenarioData &scenario) const
{
    // Both checks are needed before first() and last(), which must not be called on an empty list.
    if (scenario.scenes.isEmpty() || scenario.scenes.first().channels.isEmpty())
        return;
    // The last channel of the first scene: the background in every scene the
    // studio builds.
    ChannelData &channel = scenario.scenes.first().channels.last();
    // The flags make the top-up once-only; when they cannot be stored, the
    // pictures found in the channel still do.
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // Each set is judged by its own flag, so one can be added while the other is left out. Neither
    // is selected, which keeps the user's background.
    if (!settings->isAddedDefAnimationBg())
        addAnimationSet(channel, false, DefaultSceneContent::Held::Skipped);
    if (!settings->isAddedDefNewYearBg())
        addNewYearSet(channel, false, DefaultSceneContent::Held::Skipped);
}

void ScenarioDefaults::createDefaultCameraChannel(ChannelData &channel, bool visible) const
{
    // Visibility only picks the kind that shapes the channel; a hidden camera channel gets its
    // camera source just the same.
    DefaultSceneContent::shapeChannel(channel, visible ? Kind::Camera : Kind::HiddenCamera, isPortrait());
    DefaultSceneContent::addCameraSource(channel, defaultCamera(), true);
}

void ScenarioDefaults::createPipCameraChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::PipCamera, isPortrait());
    DefaultSceneContent::addCameraSource(channel, defaultCamera(), true);
}

void ScenarioDefaults::createVirtualCameraChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::VirtualCamera, isPortrait());
    // Unlike the other camera channels, this one passes false as the last argument.
    DefaultSceneContent::addCameraSource(channel, defaultCamera(), false);
}

void ScenarioDefaults::createDefaultDocChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::Doc, isPortrait());
    createDefaultFileChannelSources(channel);
}

void ScenarioDefaults::createDefaultFileChannelSources(ChannelData &channel) const
{
    content().addWelcomeDocument(channel, language());
}

void ScenarioDefaults::createPipDocChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::PipDoc, isPortrait());
    // No file name is given here, whereas the material channel names its sample picture.
    createFilePlaceholderSource(channel, QString());
}

void ScenarioDefaults::createLiveDocChannel(ChannelData &channel) const
{
    // Shaped only: the channel starts without a source from here, as does the live foreground.
    DefaultSceneContent::shapeChannel(channel, Kind::LiveDoc, isPortrait());
}

void ScenarioDefaults::createLiveForegroundChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::LiveForeground, isPortrait());
}

void ScenarioDefaults::createMaterialChannel(ChannelData &channel) const
{
    DefaultSceneContent::shapeChannel(channel, Kind::Material, isPortrait());
    createFilePlaceholderSource(channel, QStringLiteral("material_narration.jpg"));
}

void ScenarioDefaults::createFilePlaceholderSource(ChannelData &channel, const QString &fileName) const
{
    content().addFilePlaceholder(channel, fileName, language());
}

void ScenarioDefaults::convertMainCameraChannel(const ChannelData &mainCamera, ChannelData &channel) const
{
    // defaultCamera is handed over as a function, not as its result, so the camera is looked up
    // only if the conversion calls it.
    DefaultSceneContent::convertMainCamera(mainCamera, channel, defaultCamera);
}

QString ScenarioDefaults::installDir() const
{
    return m_installDir;
}

bool ScenarioDefaults::showsPortrait() const
{
    return isPortrait();
}
