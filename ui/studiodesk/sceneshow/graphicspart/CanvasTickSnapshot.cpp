#include "CanvasTickSnapshot.h"

#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

namespace OcuviGraphics {

CanvasTickState CanvasTickSnapshot::build(const CanvasOutput &output, int viewCount,
                                          const QList<vyoGraphicsRectItem *> &topFirst,
                                          const QList<vyoGraphicsRectItem *> &created)
{
    CanvasTickState state;
    state.output = output;
    state.viewCount = viewCount;
    for (auto it = topFirst.crbegin(); it != topFirst.crend(); ++it) {
        vyoGraphicsRectItem *item = *it;
        ChannelTickEntry entry;
        entry.channelFilterId = item->getChannelFilterID();
        // The view rectangle is cached by the item; without a view it would
        // cache the scene rectangle's mapping.
        if (viewCount > 0)
            entry.viewRect = item->getViewRect();
        entry.visible = item->isVisible();
        entry.loaded = item->isSourceLoaded();
        entry.source = item->currentSource();
        entry.switchAnimating = item->isSwitchAnimationRunning();
        entry.created = created.contains(item);
        entry.item = item;
        state.channels << entry;
    }
    return state;
}

void CanvasTickSnapshot::requestThumbnails(const CanvasTickState &state)
{
    if (state.viewCount == 0)
        return;
    for (const ChannelTickEntry &entry : state.channels)
        if (entry.loaded && entry.visible && entry.item)
            entry.item->sendImgeToThumbnailWidget();
}

} // namespace OcuviGraphics
