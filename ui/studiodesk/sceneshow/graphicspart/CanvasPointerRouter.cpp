/*
 * Keeps the state of one left-button gesture between press, move and release: the pressed flag,
 * the armed click, the dragged control and the last guide analysis. With the button up, a move
 * runs the hover pass, whose choice of current item is what the next press works on. With it down,
 * the item stays fixed and each step that moves or resizes it renews the analysis, which the
 * release then uses for the snap. The returned outcome tells the canvas whether its base handler
 * still gets the event.
 */
#include "CanvasPointerRouter.h"

#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>

namespace OcuviGraphics {

namespace {

using Hit = ChannelItemHitArea;

// Passes one phase of a drag to the control chosen at the press. A phase other than Press or Move
// counts as the release, and a value that names none of the three controls does nothing.
void routeToControl(vyoGraphicsRectItem *item, int control, ChannelInItemControls::Phase phase, const QPointF &point)
{
    using Phase = ChannelInItemControls::Phase;
    switch (control) {
    case Hit::ProgressSlider:
        phase == Phase::Press  ? item->handleProgressSliderMousePress(point)
        : phase == Phase::Move ? item->handleProgressSliderMouseMove(point)
                               : item->handleProgressSliderMouseRelease(point);
        return;
    case Hit::VolumeBar:
        phase == Phase::Press  ? item->handleVolumeBarMousePress(point)
        : phase == Phase::Move ? item->handleVolumeBarMouseMove(point)
                               : item->handleVolumeBarMouseRelease(point);
        return;
    case Hit::SpeedMenu:
        phase == Phase::Press  ? item->handleSpeedMenuMousePress(point)
        : phase == Phase::Move ? item->handleSpeedMenuMouseMove(point)
                               : item->handleSpeedMenuMouseRelease(point);
        return;
    default:
        return;
    }
}

} // namespace

CanvasPointerRouter::Outcome CanvasPointerRouter::press(const QGraphicsSceneMouseEvent &event,
                                                        vyoGraphicsRectItem *current)
{
    Outcome outcome;
    if (event.button() != Qt::LeftButton)
        return outcome;
    m_bLeftPressed = true;
    if (!current)
        return outcome;
    const QPointF point = event.scenePos();
    outcome.toBase = false;
    // An item that takes the press itself ends the routing here, before a control drag starts or a
    // click is armed.
    if (current->handleSceneMousePress(point))
        return outcome;
    // No anchor or control lies under the point, so the press goes on to the base handler and no
    // click is armed.
    if (!current->updateCursorShape(point)) {
        outcome.toBase = true;
        return outcome;
    }
    // The first match wins, so where areas overlap the slider goes before the volume bar and that
    // before the speed menu.
    if (current->isOverProgressSlider(point))
        m_iDraggedControl = Hit::ProgressSlider;
    else if (current->isOverVolumeBar(point))
        m_iDraggedControl = Hit::VolumeBar;
    else if (current->isOverSpeedMenu(point))
        m_iDraggedControl = Hit::SpeedMenu;
    if (m_iDraggedControl >= 0) {
        routeToControl(current, m_iDraggedControl, ChannelInItemControls::Phase::Press, point);
        return outcome;
    }
    // What is left is a possible click. It is decided at the release, by the distance from this
    // point.
    m_bClickArmed = true;
    m_ptPress = point;
    return outcome;
}

CanvasPointerRouter::Outcome CanvasPointerRouter::move(const QGraphicsSceneMouseEvent &event,
                                                       const QList<vyoGraphicsRectItem *> &items,
                                                       vyoGraphicsRectItem *&current)
{
    const QPointF point = event.scenePos();
    if (!m_bLeftPressed)
        return hoverPass(point, items, current);
    Outcome outcome;
    if (!current)
        return outcome;
    // A resize is done here and kept from the base handler, while a plain move leaves toBase true
    // so that handler still gets the event. Both renew the guide analysis.
    const bool resizing = current->dragAnchor(point);
    const bool moving = current->isBeingMoved();
    if (resizing || moving)
        analyse(current);
    if (resizing) {
        outcome.toBase = false;
        return outcome;
    }
    // The control stays the one found at the press, so it goes on receiving moves after the
    // pointer has left its area.
    if (m_iDraggedControl >= 0) {
        routeToControl(current, m_iDraggedControl, ChannelInItemControls::Phase::Move, point);
        outcome.toBase = false;
    }
    return outcome;
}

// The item whose anchor or control lies under the point wins; otherwise the
// topmost one whose rectangle holds it.
CanvasPointerRouter::Outcome CanvasPointerRouter::hoverPass(const QPointF &point,
                                                            const QList<vyoGraphicsRectItem *> &items,
                                                            vyoGraphicsRectItem *&current)
{
    Outcome outcome;
    vyoGraphicsRectItem *const before = current;
    current = nullptr;
    QList<vyoGraphicsRectItem *> covered;
    for (vyoGraphicsRectItem *item : items) {
        if (!item->isVisible())
            continue;
        // Once an item is found, the ones below it are no longer asked for a cursor shape. With A
        // above B and the point on A's body and B's anchor, A goes into covered and B becomes
        // current.
        if (!current && item->updateCursorShape(point)) {
            item->setItemHovered(true);
            item->setItemActive(true);
            current = item;
        } else if (item->isInsideItemRect(point)) {
            item->setItemActive(false);
            item->setItemHovered(true);
            covered.append(item);
        } else {
            item->clearItemActive();
        }
    }
    outcome.currentChanged = current != before;
    if (current) {
        current->forwardHoverToSpeedMenu(point);
        // With other items under the point a change is reported even if the current item is the
        // same one as before, and the base handler does not get the move.
        if (!covered.isEmpty()) {
            outcome.currentChanged = true;
            current->handleSceneMouseMove(point);
            outcome.toBase = false;
        }
        return outcome;
    }
    // The loop left these items hovered but inactive. The first one is the topmost, since items
    // come topmost first, and it is made active again.
    if (!covered.isEmpty()) {
        current = covered.first();
        current->setItemHovered(true);
        current->setItemActive(true);
        outcome.currentChanged = true;
    }
    return outcome;
}

void CanvasPointerRouter::analyse(vyoGraphicsRectItem *current)
{
    // Without a guide the analysis is emptied, so that no earlier result stays readable through
    // analysis().
    if (!m_pGuide) {
        m_analysis = CanvasGuideSnap::Analysis();
        return;
    }
    m_analysis = CanvasGuideSnap::analyse(m_pGuide->benchmarkRect(), current->itemRect());
    m_pGuide->setInnerLinesLit(m_analysis.leftInner, m_analysis.topInner, m_analysis.rightInner,
                               m_analysis.bottomInner);
    m_pGuide->setCenterLinesLit(m_analysis.verticalCentreSnap, m_analysis.horizontalCentreSnap);
    // The shown guide is also the sign for snapOnRelease that this gesture moved or resized
    // something.
    m_pGuide->show();
}

CanvasPointerRouter::Outcome CanvasPointerRouter::release(const QGraphicsSceneMouseEvent &event,
                                                          vyoGraphicsRectItem *current)
{
    Outcome outcome;
    const bool left = event.button() == Qt::LeftButton;
    if (left)
        m_bLeftPressed = false;
    const QPointF point = event.scenePos();
    if (left && current) {
        // Read before finishItemMove, so the snap gets the anchor of the running resize whatever
        // finishing does to it.
        const int anchor = current->getCurrentAnchor();
        if (current->finishItemMove(point)) {
            snapOnRelease(current, true, anchor);
            outcome.toBase = false;
            return outcome;
        }
        // A release beyond the drag distance clears the flag too, so the next
        // press starts afresh.
        if (m_bClickArmed) {
            m_bClickArmed = false;
            // With a drag distance of 10, a press at (100, 100) and a release at (103, 104) give 3
            // + 4 = 7 and count as a click; a release at (106, 105) gives 11 and does not.
            if ((point - m_ptPress).manhattanLength() < QApplication::startDragDistance()) {
                current->handleClickedByScene(point);
                outcome.toBase = false;
                return outcome;
            }
        }
        if (m_iDraggedControl >= 0) {
            routeToControl(current, m_iDraggedControl, ChannelInItemControls::Phase::Release, point);
            m_iDraggedControl = -1;
            outcome.toBase = false;
            return outcome;
        }
    }
    // A plain move ends here and snaps without an anchor. The base handler gets the release too.
    snapOnRelease(current, false, Hit::NoArea);
    return outcome;
}

void CanvasPointerRouter::snapOnRelease(vyoGraphicsRectItem *current, bool resize, int anchor)
{
    if (!m_pGuide || !m_pGuide->isVisible())
        return;
    // Hidden before the snap, so another release without a new move or resize returns above and
    // does not snap again.
    m_pGuide->hide();
    if (m_analysis.snaps())
        reposition(current, m_analysis.verticalCentreSnap, m_analysis.horizontalCentreSnap, resize, anchor);
}

void CanvasPointerRouter::reposition(vyoGraphicsRectItem *current, bool verticalCentre, bool horizontalCentre,
                                     bool resize, int anchor) const
{
    if (!m_pGuide || !current)
        return;
    // Works on a copy: the caller's centre flags replace the analysed ones for this call, while
    // the edges stay as last analysed and m_analysis is unchanged.
    CanvasGuideSnap::Analysis analysis = m_analysis;
    analysis.verticalCentreSnap = verticalCentre;
    analysis.horizontalCentreSnap = horizontalCentre;
    const QRectF before = current->itemRect();
    const QRectF after = CanvasGuideSnap::reposition(m_pGuide->benchmarkRect(), before, analysis, resize, anchor);
    qInfo() << "AAAAA--oldRect:" << before << "--m_eVaticalAdsorbType:" << analysis.verticalEdge
            << "--m_eHaritiontalAdsorbType:" << analysis.horizontalEdge << "--newRect:" << after;
    current->updateRectForBenchmark(after);
}

} // namespace OcuviGraphics
