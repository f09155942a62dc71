#pragma once

#include "VyoGesture.h"

#include <QGestureRecognizer>
#include <QList>
#include <QPointer>
#include <QTouchEvent>

class DummyObject;

// The common base of the library's recognisers. It keeps each recogniser's
// state and target, lets one kind be triggered at a time across the process
// (triggering tells every other active recogniser to stand down), cancels or
// resets them all, and classifies touch points by movement and contact size.
// GUI thread only; the broadcasts send synchronously and may re-enter
// recognize() of any recogniser, this one included.
class VyoGestureRecognizer : public QGestureRecognizer
{
public:
    enum RecognizerState { Idle = 0, Started = 1, Triggered = 2, Ended = 3 };

    enum RecognizedType {
        Undecided = 0,
        LargeContact = 1,
        OnePointMove = 2,
        TwoPointScale = 3,
        HorizontalMove = 4,
        VerticalMove = 5,
        ManyPoints = 6,
    };

    explicit VyoGestureRecognizer(VyoGesture::Type type);
    ~VyoGestureRecognizer() override;
    VyoGestureRecognizer(const VyoGestureRecognizer &) = delete;
    VyoGestureRecognizer &operator=(const VyoGestureRecognizer &) = delete;

    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override = 0;
    // Finishes (clearing the gesture's data), then idles.
    void reset(QGesture *gesture) override;
    // Ends the recognition; subclasses drop their per-stroke data first and
    // then call this. Also called when the target or the last triggered
    // gesture is destroyed, with a null gesture.
    virtual void finishRecognition(QGesture *gesture, bool clearGesture);

    int gestureType() const { return m_type; }
    RecognizerState state() const { return m_state; }
    QObject *target() const { return m_target; }
    bool isStarted() const { return m_state == Started; }
    bool isTriggered() const { return m_state == Triggered; }
    bool isEnded() const { return m_state == Ended; }
    bool isActiveOn(QObject *object) const;
    bool isOtherTriggered() const;

    // Tells every recogniser on the known targets to stand down.
    static void cancelAllGesture(QObject *target, const QString &reason);
    // At a new touch sequence: makes the triggered recogniser close its stroke.
    static void resetTriggeredGesture();
    static void setThinTouchEnabled(bool enabled);
    // Measures the screen under the sequence's first point (touch screens only).
    static void updateMillimetresPerPixel(QTouchEvent *event);
    static double millimetresPerPixel();
    // A palm or fist: wider or taller than 28 mm (70 mm on an R583 board).
    static bool isLargeContact(const QTouchEvent::TouchPoint &point);
    // A pen-like touch under 3.5 mm, only on the vendor's displays and when enabled.
    static bool isThinContact(const QTouchEvent::TouchPoint &point);
    static RecognizedType recognizedOnePoint(const QTouchEvent::TouchPoint &point, QObject *target,
                                             bool ignoreScroll);
    static RecognizedType recognizedTwoPoints(const QTouchEvent::TouchPoint &first,
                                              const QTouchEvent::TouchPoint &second);
    static RecognizedType recognizedMultiPoints(const QList<QTouchEvent::TouchPoint> &points);

    static bool isTouchScreenEvent(const QTouchEvent *event);
    // TouchBegin, TouchUpdate, TouchEnd or TouchCancel.
    static bool isTouchEvent(const QEvent *event);
    // A mouse press, release, double click or move.
    static bool isMouseEvent(const QEvent *event);
    static bool hasContactArea(const QTouchEvent *event);

protected:
    // Turns Ended into Idle; true when idle and no other kind is triggered.
    bool canBegin();
    void setIdle();
    void setStartedOn(QObject *target);
    void setTriggeredOn(QObject *target, QGesture *gesture);

private:
    friend class DummyObject;
    void onTargetDestroyed(QObject *target);

    DummyObject *m_watcher;
    RecognizerState m_state = Idle;
    int m_type;
    QPointer<QObject> m_target;
    // The started-on object by address alone, never dereferenced: a QPointer
    // is already null when the object's destroyed() arrives.
    const QObject *m_startedOn = nullptr;
};
