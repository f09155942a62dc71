#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"

#include <QList>

class vyoGraphicsRectItem;

namespace OcuviGraphics {

// The snapshot of a canvas the refresh ticks read, and what the canvas does
// with one a tick has used. GUI thread.
class CanvasTickSnapshot
{
public:
    // topFirst: the canvas's channel items topmost first; created: those the
    // canvas made, which the source refresh walks.
    static CanvasTickState build(const CanvasOutput &output, int viewCount,
                                 const QList<vyoGraphicsRectItem *> &topFirst,
                                 const QList<vyoGraphicsRectItem *> &created);
    // Every loaded, visible channel of a shown canvas fetches its thumbnail.
    static void requestThumbnails(const CanvasTickState &state);
};

} // namespace OcuviGraphics
