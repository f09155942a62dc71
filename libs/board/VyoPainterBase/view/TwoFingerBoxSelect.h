#pragma once

#include <QPointF>
#include <QPointer>
#include <QTimer>

class VyoTwoFingerBoxSelectGesture;

namespace VyoPainterBase {

class InputMngr;
class VyoViewControl;

// The two-finger box select of the board view. While the fingers select,
// the band between them follows them live once they were held 200 ms; when
// they lift, the band selects. The view gives each gesture step with its
// corners in the scene. Interface thread only.
class TwoFingerBoxSelect
{
public:
    // What the view does after a step.
    enum class Outcome { Done, ClearSelection, EndHandling };

    // Neither is owned.
    TwoFingerBoxSelect(VyoViewControl *control, InputMngr *input);

    // ClearSelection: the view clears its selection and hides the handles.
    // EndHandling: a finished gesture that did not select ends the event.
    Outcome follow(const VyoTwoFingerBoxSelectGesture &gesture, const QPointF &corner1, const QPointF &corner2);

private:
    void checkHold();
    void handleTwoFingerSelect() const;

    QPointer<VyoViewControl> m_control;
    QPointer<InputMngr> m_input;
    QTimer m_holdTimer;
    // When the gesture began, its corners, and whether the hold passed, the
    // hold is still awaited and the fingers select.
    qint64 m_startMs = 0;
    QPointF m_corner1;
    QPointF m_corner2;
    bool m_holdElapsed = false;
    bool m_timerArmed = false;
    bool m_selecting = false;
};

} // namespace VyoPainterBase
