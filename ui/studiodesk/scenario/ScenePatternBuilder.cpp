/*
 * Builds complete new scenes as values: an identifier, a translated name, a thumbnail, then
 * channels filled in by ScenarioDefaults. The identifier has to be set before the thumbnail,
 * because the picture is saved with it. Channels are prepended, so the last one built gets index
 * 0, and channelSel counts in that final order. A failed thumbnail does not stop patternScene or
 * firstScene, but makes materialNarrationScene give up. The defaults are held by reference and
 * must outlive the builder.
 */
#include "ScenePatternBuilder.h"

#include "studiodesk/scenario/ScenarioDefaults.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/scenario/SceneThumbMaker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QImage>
#include <QList>

#include <functional>

namespace {

// Scene names keep the scene store's translation context.
const QSize kPatternThumbSize(96, 54);
const int kPatternThumbRadius = 6;

} // namespace

ScenePatternBuilder::ScenePatternBuilder(const ScenarioDefaults &defaults)
    : m_defaults(defaults)
{
}

SceneData ScenePatternBuilder::patternScene(ScenePattern pattern, const QString &cacheDir) const
{
    SceneData scene;
    scene.sceneId = pattern == ScenePatternLive ? ScenarioIds::createUnbraced() : ScenarioIds::create();
    switch (pattern) {
    case ScenePatternVirtualCamera:
        scene.name = QCoreApplication::translate("EpisodeInfoManager", "Virtual Camera");
        break;
    case ScenePatternPictureInPicture:
        scene.name = QCoreApplication::translate("EpisodeInfoManager", "Picture in Picture");
        break;
    case ScenePatternLive:
        scene.name = QCoreApplication::translate("EpisodeInfoManager", "Live Scene");
        break;
    // Takes the blank pattern and also any value without a case. Such a value still gives a scene
    // with a background channel, but makePatternThumb refuses it, so no thumbnail is made.
    default:
        scene.name = QCoreApplication::translate("EpisodeInfoManager", "Blank");
    }
    makePatternThumb(pattern, scene.sceneId, cacheDir, scene.thumb);

    const ScenarioDefaults &defaults = m_defaults;
    // The background is first in the list of builders for every pattern, which puts it last in the
    // scene. The blank pattern adds nothing more.
    QList<std::function<void(ChannelData &)>> builders{
        [&defaults](ChannelData &c) { defaults.createDefaultBackgroundChannel(c); }};
    if (pattern == ScenePatternVirtualCamera) {
        builders << [&defaults](ChannelData &c) { defaults.createVirtualCameraChannel(c); };
    } else if (pattern == ScenePatternPictureInPicture) {
        builders << [&defaults](ChannelData &c) { defaults.createPipDocChannel(c); }
                 << [&defaults](ChannelData &c) { defaults.createPipCameraChannel(c); };
        // Built as background, document, camera, the channels end up as camera 0, document 1,
        // background 2, so 1 selects the document. A change to the order of the builders must
        // change this number too.
        scene.channelSel = 1;
    } else if (pattern == ScenePatternLive) {
        // Gives foreground 0, camera 1, document 2, background 3; channelSel keeps the initial
        // value of SceneData.
        builders << [&defaults](ChannelData &c) { defaults.createLiveDocChannel(c); }
                 << [&defaults](ChannelData &c) { defaults.createDefaultCameraChannel(c, true); }
                 << [&defaults](ChannelData &c) { defaults.createLiveForegroundChannel(c); };
    }
    // Each round starts from a fresh ChannelData, so nothing one builder sets leaks into the next
    // channel.
    for (const auto &build : qAsConst(builders)) {
        ChannelData channel;
        build(channel);
        scene.channels.prepend(channel);
    }
    return scene;
}

// thumbPath is handed only to the save, which runs only after scaling succeeded; an unknown
// pattern or failed scaling leaves it as it was.
bool ScenePatternBuilder::makePatternThumb(ScenePattern pattern, const QString &sceneId, const QString &cacheDir,
                                           QString &thumbPath) const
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
        return false;
    }
    const QImage picture(m_defaults.installDir() + QStringLiteral("/defaultimages/scenethumb/") + file);
    QImage thumb;
    return SceneThumbMaker::scaleAndClip(picture, kPatternThumbSize, kPatternThumbRadius, thumb)
        && SceneThumbMaker::save(thumb, cacheDir, sceneId, thumbPath);
}

// On false the scene already carries an identifier and a name but has no channels, so the caller
// should drop it. The timer must have been started by the caller; it is only read for the log.
bool ScenePatternBuilder::materialNarrationScene(const QString &cacheDir, const QElapsedTimer &timer,
                                                 SceneData &scene) const
{
    scene.sceneId = ScenarioIds::create();
    scene.name = QCoreApplication::translate("EpisodeInfoManager", "Material Narration");
    qInfo().noquote() << "material-narration-scene-create-start" << "sceneId=" << scene.sceneId;

    ChannelData material;
    m_defaults.createMaterialChannel(material);

    // The fallback thumbnail, kept when there is no sample or its image cannot be loaded. The fill
    // is needed because a QImage made from a size starts with undefined pixels.
    QImage picture(kPatternThumbSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // A missing sample is only a warning: the scene is still built, with a material channel that
    // has no sources.
    if (material.sources.isEmpty()) {
        qWarning().noquote() << "material-narration-scene-sample-unavailable" << "sceneId=" << scene.sceneId;
    } else {
        material.sources.first().name = QCoreApplication::translate("EpisodeInfoManager", "Sample");
        // The description serves as the path of the sample's image. QImage reports a failed load
        // as a null image, not as an error.
        const QImage sample(material.sources.first().description);
        if (!sample.isNull())
            picture = sample;
    }
    QImage thumb;
    if (!SceneThumbMaker::scaleAndClip(picture, kPatternThumbSize, kPatternThumbRadius, thumb)
        || !SceneThumbMaker::save(thumb, cacheDir, scene.sceneId, scene.thumb)) {
        qWarning().noquote() << "material-narration-scene-create-failed" << "sceneId=" << scene.sceneId
                             << "status=thumbnail" << "elapsedMs=" << timer.elapsed();
        return false;
    }
    ChannelData background;
    m_defaults.createDefaultBackgroundChannel(background);
    background.visible = false;
    scene.channels.prepend(background);
    // Prepended after the hidden background, the material takes index 0 and the background moves
    // to 1, so channelSel 0 selects the material.
    scene.channels.prepend(material);
    scene.channelSel = 0;
    return true;
}

SceneData ScenePatternBuilder::firstScene(const QString &cacheDir) const
{
    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    scene.name = QCoreApplication::translate("EpisodeInfoManager", "Scene 1");
    // Borrows the picture-in-picture thumbnail, saved with this scene's own identifier.
    makePatternThumb(ScenePatternPictureInPicture, scene.sceneId, cacheDir, scene.thumb);
    ChannelData background;
    m_defaults.createDefaultBackgroundChannel(background);
    scene.channels.prepend(background);
    ChannelData document;
    m_defaults.createDefaultDocChannel(document);
    scene.channels.prepend(document);
    ChannelData camera;
    m_defaults.createDefaultCameraChannel(camera, true);
    scene.channels.prepend(camera);
    // The order is camera 0, document 1, background 2, so the document is selected, as in the
    // picture-in-picture pattern.
    scene.channelSel = 1;
    return scene;
}
