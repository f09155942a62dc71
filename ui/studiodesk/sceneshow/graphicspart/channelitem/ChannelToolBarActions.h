#pragma once

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelToolBarClick.h"

#include <QObject>
#include <QPointF>

class ChannelItemDrag;
class ChannelItemFrame;
class ChannelMediaFace;
class ChannelMediaPlayback;
class ChannelPageTurn;
class ChannelPictureLook;
class ChannelShareWatch;
class ChannelSourceSlot;
class ChannelViewRects;
class DocumentPaging;
struct ChannelItemState;

// What a click on a channel item's tool bar does, by the state of the item
// at that moment: the page, slide, play and shape buttons act through the
// helper that owns them, the loop, volume, speed, camera, share and mirror
// buttons through the item's slots; a click on a slide show's picture
// reaches the slide once no double-click followed. What the item does
// itself leaves on this object's signals. Points are the canvas's. Main
// thread.
class ChannelToolBarActions : public QObject
{
    Q_OBJECT

public:
    struct Helpers
    {
        const DocumentPaging &paging;
        const ChannelSourceSlot &sources;
        const ChannelViewRects &viewRects;
        const ChannelItemFrame &frame;
        ChannelItemDrag &drag;
        ChannelPageTurn &pages;
        ChannelMediaFace &media;
        const ChannelMediaPlayback &playback;
        ChannelPictureLook &look;
        ChannelShareWatch &share;
    };

    ChannelToolBarActions(const ChannelItemState &state, const Helpers &helpers);

    // A click the canvas caught, or the item's own release.
    void click(const QPointF &scenePoint, bool byCanvas);
    // Where a canvas point hits the fitted source picture, in output pixels
    // of the unrotated picture; false (no position) without a view or size.
    bool mapToSource(const QPointF &scenePoint, int &x, int &y) const;

signals:
    // The item maximises or gives back its rectangle.
    void maximizeWanted();
    // The buttons the item's own slots answer.
    void loopWanted(bool loop);
    void volumeButtonWanted();
    void speedButtonWanted();
    void cameraSettingsWanted();
    void showSourceWanted();
    void mirrorClipWanted();
    void mirrorSettingsWanted();
    // A drag ended on the way: the bounds follow.
    void boundsStale();

private:
    ChannelToolBarClick::State clickState(bool byCanvas) const;
    void run(ChannelToolBarClick::Action action, const QPointF &scenePoint);
    void endDrag();
    // A click on a slide waits out a double-click before it reaches the slide.
    void clickSlideLater(const QPointF &scenePoint);

    const ChannelItemState &m_state;
    Helpers m_helpers;
};
