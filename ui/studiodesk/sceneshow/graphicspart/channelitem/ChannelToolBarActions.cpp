/*
 * Turns a click on a channel's tool bar into an action and carries it out. click gathers the
 * channel's state into a snapshot, lets ChannelToolBarClick pick the action from it and the item's
 * geometry, and hands the result to run. Paging, playback and camera shape go straight to the
 * helpers, while other requests leave as signals. Maximizing and clicking into a slide show are
 * held back briefly so that a double click can cancel them.
 */
#include "ChannelToolBarActions.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemDrag.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemFrame.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaFace.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelMediaPlayback.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPageTurn.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelShareWatch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSlot.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "capture/CPptType.h"
#include "studiodesk/sceneshow/graphicspart/SourcePointMapper.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

namespace {

// Both delayed actions wait this long, and test for a double click when the time is up, not when
// the click arrives.
const int kDoubleClickWaitMs = 200;

} // namespace

ChannelToolBarActions::ChannelToolBarActions(const ChannelItemState &state, const Helpers &helpers)
    : m_state(state)
    , m_helpers(helpers)
{
}

ChannelToolBarClick::State ChannelToolBarActions::clickState(bool byCanvas) const
{
    ChannelToolBarClick::State state;
    state.active = m_state.active;
    state.document = m_helpers.paging.isDocument();
    state.slideShow = m_state.slideShowSource;
    state.currentPage = m_helpers.paging.currentPage();
    state.pageCount = m_helpers.paging.pageCount();
    state.switching = m_state.switchAnimationRunning;
    state.sourceKind = m_state.sourceKind;
    state.sharedWindowHidden = m_helpers.share.isWindowHidden();
    state.byCanvas = byCanvas;
    return state;
}

void ChannelToolBarActions::click(const QPointF &scenePoint, bool byCanvas)
{
    const ChannelItemFrame &frame = m_helpers.frame;
    // The hit test needs item coordinates, but run gets the point still in scene coordinates,
    // because mapToSource compares it with the view and the item's place in the scene.
    run(ChannelToolBarClick::actionAt(frame.toItem(scenePoint), clickState(byCanvas), frame.geometry(),
                                      frame.hitState()),
        scenePoint);
}

void ChannelToolBarActions::endDrag()
{
    // Bounds are announced only when ending the drag reports a change to them; the pressed area is
    // reset either way.
    if (m_helpers.drag.endDrag().bounds)
        emit boundsStale();
    m_helpers.drag.setPressedArea(ChannelItemHitArea::NoArea);
}

void ChannelToolBarActions::run(ChannelToolBarClick::Action action, const QPointF &scenePoint)
{
    using A = ChannelToolBarClick::Action;
    using Key = DocumentPaging::PageKey;
    switch (action) {
    case A::None: return;
    case A::Maximize:
        // With this as the timer's context, the callback is dropped if the object is destroyed
        // during the wait.
        QTimer::singleShot(kDoubleClickWaitMs, this, [this] {
            if (!m_helpers.drag.isDoubleClicked())
                emit maximizeWanted();
        });
        // Runs at once, before the timer fires, so the drag is over even when a double click then
        // cancels the maximizing.
        endDrag();
        return;
    case A::BringToTop:
        emit BridgeConnector::getInstance()->signalMakeChannelTop(m_state.sceneId, m_state.channelId);
        endDrag();
        return;
    case A::PreviousPage: m_helpers.pages.key(Key::Left, QString(), false); return;
    case A::NextPage: m_helpers.pages.key(Key::Right, QString(), false); return;
    case A::SlidePrevious:
    case A::SlideNext: m_helpers.pages.turnSlide(action == A::SlideNext); return;
    case A::SlideClick: clickSlideLater(scenePoint); return;
    case A::PlayPause: m_helpers.media.toggleAsked(); return;
    // The signal carries the wanted loop state, the opposite of the present one; nothing is
    // changed here.
    case A::Loop: emit loopWanted(!m_helpers.playback.isLoop()); return;
    case A::Volume: emit volumeButtonWanted(); return;
    case A::Speed: emit speedButtonWanted(); return;
    case A::CameraSettings: emit cameraSettingsWanted(); return;
    case A::CircleShape:
    case A::RectShape: m_helpers.look.setCameraShape(action == A::CircleShape); return;
    case A::ShowSource: emit showSourceWanted(); return;
    case A::MirrorClip: emit mirrorClipWanted(); return;
    case A::MirrorSettings: emit mirrorSettingsWanted(); return;
    }
}

void ChannelToolBarActions::clickSlideLater(const QPointF &scenePoint)
{
    // The cast yields null for a source that is no slide show, and the click is then dropped.
    const QSharedPointer<CPptType> slides = m_helpers.sources.current().dynamicCast<CPptType>();
    if (!slides)
        return;
    // The lambda holds its own shared pointer, so the slide show stays alive through the wait and
    // gets the click even if the channel's current source changes meanwhile. The point is mapped
    // only when the timer fires, using the view and item geometry of that moment.
    QTimer::singleShot(kDoubleClickWaitMs, this, [this, slides, scenePoint] {
        int x = 0;
        int y = 0;
        if (m_helpers.drag.isDoubleClicked() || !mapToSource(scenePoint, x, y))
            return;
        qInfo() << "vyoGraphicsRectItem::mouseReleaseEvent :--px:" << x << "--py:" << y;
        slides->animationClick(x, y);
    });
}

// Gives the source position of a scene point in x and y. On false the caller must not use them, as
// there was no view or the point missed the picture.
bool ChannelToolBarActions::mapToSource(const QPointF &scenePoint, int &x, int &y) const
{
    const QGraphicsScene *canvas = m_helpers.viewRects.canvas();
    if (!canvas || canvas->views().isEmpty()) {
        qInfo() << "channel item: no view to map a click into the source";
        return false;
    }
    // Only the first view counts, and taking it requires the check for an empty list above.
    QGraphicsView *view = canvas->views().first();
    const QRectF visible = view->mapToScene(view->viewport()->contentsRect()).boundingRect();
    // Moves the item's own rectangle to its scene position and rounds to whole units: a 100 by 50
    // rectangle at 0,0 with scene position 30.4,10 becomes 100 by 50 at 30,10.
    const QRect item = m_helpers.viewRects.itemRect().translated(m_helpers.viewRects.scenePos()).toRect();
    const SourcePointMapper mapper(visible, m_state.orientedOutputSize(), item, m_state.sourceSize(),
                                   m_helpers.look.params().rotation());
    if (!mapper.map(scenePoint, x, y)) {
        qInfo() << "channel item: click outside any source picture";
        return false;
    }
    return true;
}
