/*
 * Moves an arrow label up and down inside a small button by animating a number from 0 to 4 and
 * turning it into a vertical offset. Hover events and setHeld decide when a move starts, and
 * startAnimationMove records its direction. Each animation step then comes back through
 * slot_AnimateValueChanged, which computes the offset and places the label.
 */
#include "voiceDisplayBtn.h"

#include <QDebug>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

const char kAnimationProperty[] = "voicedisplaybtnanimation";
const int kRestOffset = 8;
const int kRaisedOffset = 4;
const int kMoveMs = 150;

} // namespace

voiceDisplayBtn::voiceDisplayBtn(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(19, 32);
    m_pArrowLabel = new QLabel(this);
    m_pArrowLabel->setFixedSize(16, 16);
    m_pArrowLabel->setStyleSheet(QStringLiteral("image: url(:res/images/mainwidget/displaybtn.svg);"));
    m_iArrowOffset = kRestOffset;
    moveArrow();

    // The property must exist before the animation is made for it, and the int value gives it its
    // type.
    setProperty(kAnimationProperty, 0);
    m_pAnimateHandle = new QPropertyAnimation(this, kAnimationProperty, this);
    m_pAnimateHandle->setEasingCurve(QEasingCurve::Linear);
    m_pAnimateHandle->setStartValue(0);
    m_pAnimateHandle->setEndValue(kRaisedOffset);
    connect(m_pAnimateHandle, &QPropertyAnimation::valueChanged, this, &voiceDisplayBtn::slot_AnimateValueChanged);
    connect(m_pAnimateHandle, &QPropertyAnimation::finished, this, &voiceDisplayBtn::slot_AnimateFinished);
    connect(m_pAnimateHandle, &QPropertyAnimation::stateChanged, this, &voiceDisplayBtn::slot_AnimateStateChanged);
}

void voiceDisplayBtn::startAnimationMove(bool up)
{
    // Set before the reset below, since slot_AnimateValueChanged reads it for each value reported
    // from here on.
    m_bMovingUp = up;
    if (m_pAnimateHandle->state() == QAbstractAnimation::Running) {
        qInfo() << "AnimationWorker slot_startAnimation--  m_pAnimateHandle->stop()";
        m_pAnimateHandle->stop();
    }
    setProperty(kAnimationProperty, 0);
    m_pAnimateHandle->setCurrentTime(0);
    m_pAnimateHandle->setDuration(kMoveMs);
    m_pAnimateHandle->setStartValue(0);
    m_pAnimateHandle->setEndValue(kRaisedOffset);
    m_pAnimateHandle->start();
}

void voiceDisplayBtn::setHeld(bool held)
{
    m_bHeld = held;
    // The sinking move starts at offset 4, so an arrow already at rest would jump up first; hence
    // the test for a raised one.
    if (!held && !m_bHovered && m_iArrowOffset < kRestOffset)
        startAnimationMove(false);
}

void voiceDisplayBtn::slot_AnimateValueChanged(QVariant)
{
    if (!m_pArrowLabel)
        return;
    const int v = property(kAnimationProperty).toInt();
    // Smaller offsets are higher. At v = 3 a rising arrow is at 8 - 3 = 5 and a sinking one at 3 +
    // 4 = 7.
    m_iArrowOffset = m_bMovingUp ? qMax(kRaisedOffset, kRestOffset - v) : qMin(kRestOffset, v + kRaisedOffset);
    moveArrow();
}

void voiceDisplayBtn::slot_AnimateFinished()
{
    if (m_pAnimateHandle->state() == QAbstractAnimation::Running)
        m_pAnimateHandle->stop();
    moveArrow();
}

void voiceDisplayBtn::slot_AnimateStateChanged(QAbstractAnimation::State newState,
                                               QAbstractAnimation::State oldState)
{
    qInfo() << "slot_AnimateStateChanged-- newState:" << newState << "--oldState:" << oldState;
}

void voiceDisplayBtn::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    // Recorded even while held, so that setHeld knows on release whether the arrow may sink.
    m_bHovered = true;
    if (!m_bHeld)
        startAnimationMove(true);
}

void voiceDisplayBtn::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_bHovered = false;
    if (!m_bHeld)
        startAnimationMove(false);
}

void voiceDisplayBtn::moveArrow()
{
    if (m_pArrowLabel)
        m_pArrowLabel->move(0, m_iArrowOffset);
}
