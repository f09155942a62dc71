/*
 * Directs gesture points to the input manager's calls for selecting and erasing, according to
 * their status and the current mode. It also repairs or rejects points without a usable position,
 * and keeps the hold state that marks pen points as unconfirmed. The hold begins in
 * holdUnconfirmed, which records the press point that heldPenPoint measures from. The
 * collaborators are held as QPointers and checked before use, as they may be destroyed first.
 */
#include "BoardPointerRoute.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "touch/VyoXGesturePoint.h"

#include <cmath>

namespace VyoPainterBase {

namespace {

// How far a held press may move before its stroke counts.
const double kHoldRadius = 5.0;

} // namespace

BoardPointerRoute::BoardPointerRoute(InputMngr *input, VyoViewControl *control, VyoGraphicsScene *scene)
    : m_input(input)
    , m_control(control)
    , m_scene(scene)
{
}

bool BoardPointerRoute::place(VyoXGesturePoint &point) const
{
    const QPointF global = point.globalPos();
    if (std::isfinite(global.x()) && std::isfinite(global.y()))
        return true;
    // Only a release is worth repairing, because losing it would leave its stroke without an end;
    // a lost press or move is simply skipped. With the input manager gone there is no last
    // position to take, so the release is dropped too.
    if (point.status() != VyoXGesturePoint::End || !m_input)
        return false;
    point.setGlobalPos(m_input->lastValidGlobalPos(point));
    return true;
}

void BoardPointerRoute::holdUnconfirmed(const QPointF &scenePoint)
{
    m_holding = true;
    m_pressPoint = scenePoint;
    if (m_control)
        m_control->setSelectionHidden(false);
}

VyoXGesturePoint BoardPointerRoute::heldPenPoint(const VyoXGesturePoint &point, const QPointF &scenePoint)
{
    VyoXGesturePoint drawn = point;
    const QPointF delta = scenePoint - m_pressPoint;
    // The distance must exceed the radius: an offset of (3, 4) is exactly 5 and stays held, while
    // (4, 4), about 5.7, ends the hold. That move is returned with its confirmed flag as it came.
    // Presses and releases stay unconfirmed at any distance. m_holding is not tested here, so
    // callers should ask isHolding first.
    if (point.status() == VyoXGesturePoint::Move && std::hypot(delta.x(), delta.y()) > kHoldRadius)
        m_holding = false;
    else
        drawn.setIsConfirmed(false);
    return drawn;
}

void BoardPointerRoute::followHiddenSelection(const VyoXGesturePoint &point, PaintMode mode, PaintMode selectionMode,
                                              bool onControls)
{
    if (!m_input)
        return;
    const bool lasso = selectionMode != PaintModeSelect;
    switch (point.status()) {
    case VyoXGesturePoint::Start:
        m_input->selectPress(point, lasso);
        break;
    case VyoXGesturePoint::Move:
        // Erase mode changes only the moves; the press and release still reach the selection
        // calls, which keeps that gesture's start and end paired.
        if (mode == PaintModeErase) {
            if (!onControls) {
                m_input->mouseMoveErase(point);
                return;
            }
            // The zero size takes the eraser's mark away while the point is on the controls, and
            // the move then goes on to the selection.
            if (const QPointer<VyoDataMngr> store = m_scene ? m_scene->getDataMngr() : nullptr)
                store->updateEraserView(QSizeF(0, 0), QPointF());
        }
        m_input->selectMove(point, lasso);
        break;
    case VyoXGesturePoint::End:
        m_input->selectRelease(point, lasso);
        break;
    }
}

void BoardPointerRoute::contactErase(const VyoXGesturePoint &point)
{
    if (!m_input)
        return;
    switch (point.status()) {
    case VyoXGesturePoint::Start:
        m_input->mousePressContactErase(point);
        break;
    // Moves share the erase mode's call; only the press and release have variants of their own for
    // a contact.
    case VyoXGesturePoint::Move:
        m_input->mouseMoveErase(point);
        break;
    case VyoXGesturePoint::End:
        m_input->mouseReleaseContactErase(point);
        break;
    }
}

} // namespace VyoPainterBase
