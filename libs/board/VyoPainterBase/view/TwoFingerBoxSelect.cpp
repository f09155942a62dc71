#include "TwoFingerBoxSelect.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "touch/Gesture/VyoTwoFingerBoxSelectGesture.h"

#include <QDateTime>

namespace VyoPainterBase {

namespace {

// After this hold the two-finger band shows live.
const qint64 kTwoFingerHoldMs = 200;
const int kHoldCheckMs = 10;

} // namespace

TwoFingerBoxSelect::TwoFingerBoxSelect(VyoViewControl *control, InputMngr *input)
    : m_control(control)
    , m_input(input)
{
    m_holdTimer.setInterval(kHoldCheckMs);
    m_holdTimer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_holdTimer, &QTimer::timeout, &m_holdTimer, [this] { checkHold(); });
}

TwoFingerBoxSelect::Outcome TwoFingerBoxSelect::follow(const VyoTwoFingerBoxSelectGesture &gesture,
                                                       const QPointF &corner1, const QPointF &corner2)
{
    m_selecting = gesture.isSelectStatus();
    switch (gesture.state()) {
    case Qt::GestureStarted:
        m_holdElapsed = false;
        m_startMs = QDateTime::currentMSecsSinceEpoch();
        m_timerArmed = m_selecting;
        if (m_selecting) {
            if (!m_holdTimer.isActive())
                m_holdTimer.start();
            m_corner1 = corner1;
            m_corner2 = corner2;
        }
        break;
    case Qt::GestureUpdated:
        if (m_selecting) {
            m_corner1 = corner1;
            m_corner2 = corner2;
            if (m_holdElapsed)
                handleTwoFingerSelect();
        } else if (m_control) {
            m_control->hideHandles(false);
        }
        break;
    case Qt::GestureCanceled:
        m_holdElapsed = false;
        m_timerArmed = false;
        if (m_control && !m_control->isTwoFingerScaling())
            return Outcome::ClearSelection;
        break;
    case Qt::GestureFinished:
        m_holdElapsed = false;
        m_timerArmed = false;
        if (!m_selecting) {
            if (m_control)
                m_control->hideHandles(false);
            return Outcome::EndHandling;
        }
        if (m_input && m_input->getTextEdit())
            m_input->getTextEdit()->stopEditing();
        if (m_control) {
            m_control->startBand(m_corner1, false);
            m_control->moveBand(m_corner2, false);
            m_control->hideHandles(true);
        }
        break;
    default:
        break;
    }
    return Outcome::Done;
}

void TwoFingerBoxSelect::checkHold()
{
    if (!m_timerArmed) {
        m_holdTimer.stop();
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() - m_startMs <= kTwoFingerHoldMs)
        return;
    m_holdElapsed = true;
    if (m_selecting)
        handleTwoFingerSelect();
    m_timerArmed = false;
}

void TwoFingerBoxSelect::handleTwoFingerSelect() const
{
    if (!m_control)
        return;
    m_control->hideHandles(false);
    m_control->startBand(m_corner1, false);
    m_control->moveBand(m_corner2, false);
}

} // namespace VyoPainterBase
