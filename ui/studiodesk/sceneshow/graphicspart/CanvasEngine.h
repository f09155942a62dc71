#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"

#include <QImage>
#include <QList>
#include <QtGlobal>

#include <functional>

// The world outside a canvas as its tick sees it: the wall clock of the
// source throttle and the image-effects engine's merge. Keeps no state of
// its own, so the canvas and its tick worker share one, each calling it on
// its own thread (the engine guards its own state). Tests put their own in.
class CanvasEngine
{
public:
    virtual ~CanvasEngine() = default;

    // Milliseconds since the epoch on the system clock.
    virtual qint64 wallClockMs() const;
    // The merge request as the engine gets it, size already oriented; the
    // engine keeps the newest request of a scene and returns at once.
    virtual void requestMerge(int sceneId, const QList<_channel_merge_param> &layers, int width, int height,
                              const QColor &background, const QImage &drawingLayer) const;
    // The engine's last merged picture of the scene; with waitMs, once the
    // engine has merged the newest request (or found it unchanged), waiting
    // at most that long. False when there is none.
    virtual bool fetchMerged(int sceneId, QImage &picture, int waitMs) const;
    // A picture the engine already has, handed over again for this tick.
    virtual void sendUnchangedFrame(int sceneId, int channelId, const QImage &picture) const;

    // Requests the merge of the layers for the output and returns the
    // engine's merged picture of the scene: this request's when the engine
    // merges it within waitMs, else an earlier one's; null, with nothing
    // asked, without an engine scene. The drawing layer is fetched only for a
    // request. traceOwner names the caller in the render trace. The interface
    // thread passes no wait.
    QImage mergeAndFetch(const CanvasOutput &output, const QList<_channel_merge_param> &layers,
                         const std::function<void(QImage &drawingLayer)> &fetchDrawingLayer,
                         const void *traceOwner, int waitMs = 0) const;
};
