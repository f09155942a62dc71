#include "SceneChannelRestorer.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"

SceneChannelRestorer::SceneChannelRestorer(OcuviGraphics::VyoGraphicsScene *canvas, const QString &sceneId)
    : m_canvas(canvas)
    , m_strSceneId(sceneId)
{
}

QString SceneChannelRestorer::pagePicture(const QString &contentFolder, int page)
{
    return contentFolder + QStringLiteral("/Page%1.png").arg(page);
}

bool SceneChannelRestorer::hasPageNeighbours(int fileType)
{
    switch (fileType) {
    case SupportedFileType::WordDocument:
    case SupportedFileType::EBook:
    case SupportedFileType::Pdf:
    case SupportedFileType::CloudWordDocument:
    case SupportedFileType::CloudEBook:
    case SupportedFileType::CloudPdf:
        return true;
    default:
        return false;
    }
}

SceneChannelRestorer::PageNeighbours SceneChannelRestorer::neighboursOf(const QString &contentFolder, int page,
                                                                     int pageCount)
{
    PageNeighbours neighbours;
    neighbours.before = page == 1 ? QStringLiteral("") : pagePicture(contentFolder, page - 1);
    if (page < pageCount)
        neighbours.after = pagePicture(contentFolder, page + 1);
    return neighbours;
}

bool SceneChannelRestorer::isSlideShow(int fileType)
{
    return fileType == SupportedFileType::SlideShow || fileType == SupportedFileType::CloudSlideShow;
}

double SceneChannelRestorer::animationSpanOf(const QString &span)
{
    return span.isEmpty() ? 0.0 : span.toDouble();
}

void SceneChannelRestorer::restore(int index, const ChannelData &channel, bool &needCapture) const
{
    if (!m_canvas)
        return;
    m_canvas->restoreOneChannelItem_new(index, channel.geometry, animationSpanOf(channel.settings.animationSpan),
                                        channel.settings.animationType, channel.type, channel.channelId,
                                        channel.turnedGeometry);
    SourceData source;
    if (!channel.sourceSel.isEmpty() && channel.getSourceById(channel.sourceSel, source))
        showSource(index, channel, source, needCapture);
    m_canvas->setChannelItemVisible(index, channel.visible, false);
    m_canvas->restoreChannelRotation(index, channel.settings.rotate, channel.settings.lateralPerspective,
                                     channel.settings.verticalPerspective);
}

// The first row that matches decides; a slide show goes by its file kind
// whatever its source type says.
void SceneChannelRestorer::showSource(int index, const ChannelData &channel, const SourceData &source,
                                      bool &needCapture) const
{
    const QString &channelId = channel.channelId;
    const QString &id = source.sourceId;
    if (isSlideShow(source.fileType)) {
        const int page = qMax(source.currentPage - 1, 0);
        m_canvas->setChannelInfo(channelId, true, page, source.pageCount, source.fileType, false);
        m_canvas->switchChannelSource(index, source.description, page, id);
        return;
    }
    switch (source.type) {
    case SourceType::MultiPageDocument:
        showPagedDocument(index, channelId, source);
        return;
    case SourceType::SinglePageDocument:
        m_canvas->setChannelInfo(channelId, true, 0, source.pageCount, source.fileType, false);
        m_canvas->changeChannelCamera(index, pagePicture(source.contentFolder, 1), SourceType::Picture, id, QString(),
                                      QString());
        return;
    case SourceType::LocalCamera:
        needCapture = true;
        m_canvas->setChannelInfo(channelId, false, 0, 0, source.fileType, false);
        m_canvas->changeChannelCamera(index, source.description, SourceType::LocalCamera, id, QString(), QString());
        m_canvas->restoreCameraChannelSet(index, source.camerasettings);
        return;
    case SourceType::Video:
    case SourceType::Audio:
        m_canvas->setChannelInfo(channelId, false, 0, 0, source.fileType, false);
        m_canvas->changeChannelCamera(index, source.description, source.type, id, QString(), QString());
        m_canvas->setChannelMediaPlayParams(index, id, source.avsettings.speed, source.avsettings.volumn,
                                            source.avsettings.loopPlay, true);
        m_canvas->seekChannelMediaBySource(index, id, source.mediaPosition);
        return;
    default:
        break;
    }
    if (source.type == SourceType::AirPlayMirror || source.type == SourceType::AndroidMirror) {
        m_canvas->setChannelSourceKind(channelId, source.mirrorKind);
        m_canvas->restoreCameraChannelSet(index, source.camerasettings);
    }
    if (source.type == SourceType::SharedScreen || source.type == SourceType::SharedWindow)
        m_canvas->setChannelShareScreenInfo(channelId, source.shareInfo);
    m_canvas->setChannelInfo(channelId, false, 0, 0, source.fileType, false);
    m_canvas->changeChannelCamera(index, source.description, source.type, id, QString(), QString());
    // The look goes onto the item once it shows this camera, as a local one's does.
    if (source.type == SourceType::NetworkCamera)
        m_canvas->restoreCameraChannelSet(index, source.camerasettings);
}

// Stored page 0 shows page 1, yet the hub hears the stored number.
void SceneChannelRestorer::showPagedDocument(int index, const QString &channelId, const SourceData &source) const
{
    const int page = qMax(source.currentPage, 1);
    const QString path = pagePicture(source.contentFolder, page);
    m_canvas->setChannelInfo(channelId, true, page - 1, source.pageCount, source.fileType, false);
    if (!hasPageNeighbours(source.fileType)) {
        m_canvas->changeChannelCamera(index, path, SourceType::Picture, source.sourceId, QString(), QString());
        return;
    }
    const PageNeighbours neighbours = neighboursOf(source.contentFolder, page, source.pageCount);
    m_canvas->changeChannelCamera(index, path, SourceType::Picture, source.sourceId, neighbours.before,
                                  neighbours.after);
    emit BridgeConnector::getInstance()->signalNotifyPageSelected(m_strSceneId, channelId, source.sourceId,
                                                                  source.currentPage);
}
