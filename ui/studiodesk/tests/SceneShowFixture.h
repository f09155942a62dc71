#pragma once

#include "studiodesk/ChannelType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "VirtualCamTestPrefix.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

// Scenes of the studio's own scenario store whose channels show pictures
// written to a folder of the fixture, with virtual-camera objects of their
// own; the scenes go again with the fixture.
class SceneShowFixture
{
public:
    SceneShowFixture()
        : m_virtualCam("tstshow")
    {
    }
    ~SceneShowFixture()
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        for (const QString &sceneId : qAsConst(m_sceneIds)) {
            int index = -1;
            if (store->verifySceneId(sceneId, index))
                store->deleteScene(index);
        }
    }

    QString folder() const { return m_folder.path(); }

    QString picture(const QString &name, const QColor &colour) const
    {
        const QString path = m_folder.path() + QLatin1Char('/') + name;
        QImage image(320, 180, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return path;
    }

    static ChannelData pictureChannel(const QString &path, int index)
    {
        ChannelData channel;
        channel.channelId = ScenarioIds::create();
        channel.type = ChannelType::Content;
        channel.visible = true;
        channel.geometry = QRectF(40 * index, 20 * index, 480, 270);
        SourceData source;
        source.sourceId = ScenarioIds::create();
        source.type = SourceType::Picture;
        source.fileType = SupportedFileType::Picture;
        source.description = path;
        channel.sources << source;
        channel.sourceSel = source.sourceId;
        return channel;
    }

    // The same area showing a looping video instead.
    static ChannelData videoChannel(const QString &path, int index)
    {
        ChannelData channel = pictureChannel(path, index);
        SourceData &source = channel.sources.first();
        source.type = SourceType::Video;
        source.fileType = SupportedFileType::Video;
        source.avsettings.loopPlay = true;
        return channel;
    }

    // A scene of the store holding exactly these channels, selecting channelSel.
    QString addScene(const QList<ChannelData> &channels, int channelSel = 0)
    {
        EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
        QString sceneId;
        if (!store->addBlankScene(sceneId))
            return QString();
        int index = -1;
        store->verifySceneId(sceneId, index);
        SceneData &scene = store->scenarioData()->scenes[index];
        scene.channels = channels;
        scene.channelSel = channelSel;
        m_sceneIds << sceneId;
        return sceneId;
    }

    QString addPictureScene(int channelCount, const QColor &colour)
    {
        QList<ChannelData> channels;
        for (int i = 0; i < channelCount; ++i)
            channels << pictureChannel(picture(QStringLiteral("%1-%2.png").arg(colour.name().mid(1)).arg(i), colour), i);
        return addScene(channels);
    }

private:
    // First, so its objects go after the scenes that wrote them.
    VirtualCamTestPrefix m_virtualCam;
    QTemporaryDir m_folder;
    QStringList m_sceneIds;
};
