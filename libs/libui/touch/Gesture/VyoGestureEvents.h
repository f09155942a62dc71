#pragma once

#include "VyoGesture.h"

#include <QEvent>
#include <QObject>
#include <QPoint>

// Event types the library registers with Qt when it loads; compare with
// these, never with numbers.
extern const QEvent::Type VyoGesturePrepare;
extern const QEvent::Type VyoGrabTriggered;
extern const QEvent::Type VyoLongTouched;

// Sent synchronously by a recogniser to its widget before it starts a
// gesture. The widget refuses by ignoring it and may set the reply flags.
class VyoGesturePrepareEvent : public QEvent
{
public:
    VyoGesturePrepareEvent(const QPoint &startPoint, VyoGesture::Type gestureType);
    VyoGesturePrepareEvent(const VyoGesturePrepareEvent &other) = default;
    VyoGesturePrepareEvent &operator=(const VyoGesturePrepareEvent &other) = default;

    QPoint startPoint() const { return m_startPoint; }
    VyoGesture::Type gestureType() const { return m_gestureType; }

    void setSimpleForTablet(bool simple) { m_simpleForTablet = simple; }
    bool isSimpleTablet() const { return m_simpleForTablet; }
    void setAcceptIfNotNormalDraw(bool accept) { m_acceptIfNotNormalDraw = accept; }
    // Refused, but the not-normal-draw mode is welcome.
    bool onlyAcceptNoneNormalDraw() const { return !isAccepted() && m_acceptIfNotNormalDraw; }
    void setSingleScrollDisabled(bool disabled) { m_singleScrollDisabled = disabled; }
    bool isSingleScrollDisabled() const { return m_singleScrollDisabled; }

private:
    QPoint m_startPoint;
    VyoGesture::Type m_gestureType;
    bool m_simpleForTablet = false;
    bool m_acceptIfNotNormalDraw = false;
    bool m_singleScrollDisabled = false;
};

// Sent by the touch-device manager, when a fourth finger lands, to the first
// widget that grabbed the four-finger grab and contains the point.
class VyoGrabTriggeredEvent : public QEvent
{
public:
    explicit VyoGrabTriggeredEvent(const QPoint &point);
    VyoGrabTriggeredEvent(const VyoGrabTriggeredEvent &other) = default;
    VyoGrabTriggeredEvent &operator=(const VyoGrabTriggeredEvent &other) = default;

    QPoint point() const { return m_point; }

private:
    QPoint m_point;
};

// Sent by the touch-as-mouse recogniser in its long-touch mode.
class VyoLongTouchedEvent : public QEvent
{
public:
    VyoLongTouchedEvent();
};

// Tells the recognisers working on a target that one kind triggered (they
// stand down), or with kind 0 that every gesture on it is cancelled.
class VyoGestureEvent : public QEvent
{
public:
    VyoGestureEvent(QObject *target, int gestureType);

    static QEvent::Type eventType();

    QObject *target() const { return m_target; }
    int gestureType() const { return m_gestureType; }
    bool isGestureType(int gestureType) const { return m_gestureType == gestureType; }
    bool isFor(QObject *target, int gestureType) const
    {
        return m_target == target && m_gestureType == gestureType;
    }

private:
    QObject *m_target;
    int m_gestureType;
};
