#pragma once

#include "studiodesk/CacheDirSource.h"
#include "studiodesk/ChannelData.h"
#include "studiodesk/scenario/DefaultSceneContent.h"
#include "studiodesk/ScenarioData.h"

#include <QString>

class UsingFileInfoManager;

// The default content of the channels the studio builds itself, as this
// machine and user give it: the installation's "defaultimages", the first
// local camera, the interface language and orientation, and the settings
// that remember which background sets were added once. Channel records only;
// nothing here saves. The store's thread.
class ScenarioDefaults
{
public:
    ScenarioDefaults(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles, const QString &installDir);

    // "<cache folder>/channelcontent/<name>" for a name of the store's
    // identifier form; false when refused or not creatable.
    bool makeChannelContentFolder(const QString &name, QString &path) const;

    void createDefaultBackgroundChannel(ChannelData &channel) const;
    void createDefaultBackgroundAnimationSources(ChannelData &channel, bool select) const;
    void create301BackgroundSource(ChannelData &channel, bool select) const;
    void createDefaultBackgroundSources(ChannelData &channel) const;
    void createDefaultBackgroundNewYearPicSources(ChannelData &channel, bool select) const;
    // The once-only background sets a loaded scenario still lacks, added to
    // the last channel of its first scene.
    void topUpDefaultBackgrounds(ScenarioData &scenario) const;
    void createDefaultCameraChannel(ChannelData &channel, bool visible) const;
    void createPipCameraChannel(ChannelData &channel) const;
    void createVirtualCameraChannel(ChannelData &channel) const;
    void createDefaultDocChannel(ChannelData &channel) const;
    void createDefaultFileChannelSources(ChannelData &channel) const;
    void createPipDocChannel(ChannelData &channel) const;
    void createLiveDocChannel(ChannelData &channel) const;
    void createLiveForegroundChannel(ChannelData &channel) const;
    // The material channel of a material-narration scene with its sample
    // picture; no source when the sample could not be taken.
    void createMaterialChannel(ChannelData &channel) const;
    void createFilePlaceholderSource(ChannelData &channel, const QString &fileName) const;
    void convertMainCameraChannel(const ChannelData &mainCamera, ChannelData &channel) const;

    QString installDir() const;
    // The orientation the studio shows scenes in, the user's setting.
    bool showsPortrait() const;

private:
    DefaultSceneContent content() const;
    void addAnimationSet(ChannelData &channel, bool select, DefaultSceneContent::Held held) const;
    void addNewYearSet(ChannelData &channel, bool select, DefaultSceneContent::Held held) const;

    CacheDirSource m_cacheDirSource;
    UsingFileInfoManager *m_usingFiles;
    QString m_installDir;
};
