#pragma once

#include "VyoPainterBase/interface/BoardEnums.h"

#include <QPointF>
#include <QPointer>

class VyoXGesturePoint;

namespace VyoPainterBase {

class InputMngr;
class VyoGraphicsScene;
class VyoViewControl;

// The roads of the board view's gesture points that need none of the
// view's own methods: the selection gestures while the selection is hidden,
// the contacts of the touch library's eraser, and the press that keeps a
// stroke unconfirmed (a press that cleared a hidden selection keeps its pen
// stroke unconfirmed until it leaves the circle of 5 scene units around
// it). It calls the input manager; the view keeps the cursor, its
// selection and the pen's live strokes. Interface thread only.
class BoardPointerRoute
{
public:
    // None is owned.
    BoardPointerRoute(InputMngr *input, VyoViewControl *control, VyoGraphicsScene *scene);

    // A point without a finite position is dropped (false), unless it is a
    // release: that one ends its stroke where the stroke last was.
    bool place(VyoXGesturePoint &point) const;

    // A press at the scene point cleared the hidden selection: it shows
    // again (empty) and the stroke there starts unconfirmed.
    void holdUnconfirmed(const QPointF &scenePoint);
    bool isHolding() const { return m_holding; }
    // The pen point as drawn while held: unconfirmed until a move leaves
    // the circle, which ends the hold.
    VyoXGesturePoint heldPenPoint(const VyoXGesturePoint &point, const QPointF &scenePoint);
    // A release of the mode's road ends the hold.
    void endHold() { m_holding = false; }

    // The selection gestures of a hidden selection (a lasso unless the
    // selection mode is the rectangle's); in erase mode a move off the
    // selection's controls erases, and one on them hides the eraser.
    void followHiddenSelection(const VyoXGesturePoint &point, PaintMode mode, PaintMode selectionMode,
                               bool onControls);
    void contactErase(const VyoXGesturePoint &point);

private:
    QPointer<InputMngr> m_input;
    QPointer<VyoViewControl> m_control;
    QPointer<VyoGraphicsScene> m_scene;
    bool m_holding = false;
    QPointF m_pressPoint;
};

} // namespace VyoPainterBase
