#pragma once

#include "touch/Gesture/VyoGestureRecognizer.h"

#include <QList>
#include <QPair>

// A recogniser of the tests: it stands down as the library's protocol asks
// (another kind triggered or everything cancelled on its target, or a reset
// of its own kind) and records what reached it; the tests drive its state.
class TestRecognizer : public VyoGestureRecognizer
{
public:
    explicit TestRecognizer(VyoGesture::Type type) : VyoGestureRecognizer(type) {}

    QGestureRecognizer::Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;

    using VyoGestureRecognizer::canBegin;
    using VyoGestureRecognizer::setIdle;
    using VyoGestureRecognizer::setStartedOn;
    using VyoGestureRecognizer::setTriggeredOn;

    // (kind carried, watched object) of every VyoGestureEvent received.
    QList<QPair<int, QObject *>> gestureEvents;
    int standDowns = 0;
    int resets = 0;

    // The recogniser of a kind, offered to the hub on first use and made by
    // its first grab; null until then.
    static TestRecognizer *of(VyoGesture::Type kind);
    // Offers the kind's recogniser to the hub once.
    static void offer(VyoGesture::Type kind);
    // Every made recogniser back to idle, nothing recorded.
    static void resetAll();
};
