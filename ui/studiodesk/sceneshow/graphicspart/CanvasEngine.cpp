/*
 * Passes a canvas's requests on to the shared image engine and reads the system clock.
 * mergeAndFetch joins the steps of one merge: it fetches the drawing layer, requests the merge,
 * then takes the picture, going through the virtual methods so that a subclass can replace each
 * step.
 */
#include "CanvasEngine.h"

#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QDateTime>
#include <QDebug>

// The system clock can be set back, so a later reading may be smaller than an earlier one.
qint64 CanvasEngine::wallClockMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void CanvasEngine::requestMerge(int sceneId, const QList<_channel_merge_param> &layers, int width, int height,
                                const QColor &background, const QImage &drawingLayer) const
{
    OpenglImageManager::instance()->mergeImages(sceneId, layers, width, height, background, drawingLayer, QImage());
}

bool CanvasEngine::fetchMerged(int sceneId, QImage &picture, int waitMs) const
{
    OpenglImageManager *engine = OpenglImageManager::instance();
    // Zero and negative waits both take the picture at hand without waiting.
    return waitMs > 0 ? engine->waitMergeImg(sceneId, picture, waitMs) : engine->getMergeImg(sceneId, picture);
}

void CanvasEngine::sendUnchangedFrame(int sceneId, int channelId, const QImage &picture) const
{
    OpenglImageManager::instance()->sendChannelFrame(sceneId, channelId, picture, false, false, false);
}

QImage CanvasEngine::mergeAndFetch(const CanvasOutput &output, const QList<_channel_merge_param> &layers,
                                   const std::function<void(QImage &drawingLayer)> &fetchDrawingLayer,
                                   const void *traceOwner, int waitMs) const
{
    // Opened before the scene check, so calls that end early are traced too.
    const OcuviRenderLog::Scope trace("merge.fetch", traceOwner, output.sceneFilterId, -1);
    QImage merged;
    const int sceneId = output.sceneFilterId;
    if (sceneId == -1)
        return merged;
    QImage drawingLayer;
    fetchDrawingLayer(drawingLayer);
    // A portrait output swaps the sides: a stored 1920 by 1080 is requested as 1080 by 1920.
    if (output.portrait)
        requestMerge(sceneId, layers, output.height, output.width, output.background, drawingLayer);
    else
        requestMerge(sceneId, layers, output.width, output.height, output.background, drawingLayer);
    trace.mark("getMergeImg.begin", 0);
    const bool fetched = fetchMerged(sceneId, merged, waitMs);
    trace.mark("getMergeImg.end.success", fetched ? 1 : 0);
    trace.image("fetched", merged);
    // A failed fetch is only logged; callers recognise it by a null picture.
    if (!fetched)
        qDebug("OpenglImageManager::getMergeImg return false");
    if (merged.isNull())
        qDebug("OpenglImageManager::getMergeImg image is null");
    return merged;
}
