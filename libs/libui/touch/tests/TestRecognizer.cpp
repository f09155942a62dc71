/*
 * A recogniser that claims no events: it logs the gesture events it sees, ends its own recognition
 * when told to, and is reachable by kind. offer registers a factory, the factory enters the new
 * object in a table when it runs, and of and resetAll work from that table.
 */
#include "TestRecognizer.h"

#include "touch/VyoTouch.h"

#include <QHash>

namespace {

// A function-local static is created on first use, so it does not depend on initialisation order
// between files.
QHash<int, TestRecognizer *> &made()
{
    static QHash<int, TestRecognizer *> recognizers;
    return recognizers;
}

QHash<int, bool> &offered()
{
    static QHash<int, bool> kinds;
    return kinds;
}

}

QGestureRecognizer::Result TestRecognizer::recognize(QGesture *, QObject *watched, QEvent *event)
{
    if (event->type() == VyoGestureEvent::eventType()) {
        const auto *gestureEvent = static_cast<VyoGestureEvent *>(event);
        // Logged before the stand-down check, so events for inactive targets are recorded as well.
        gestureEvents.append({gestureEvent->gestureType(), watched});
        if (isActiveOn(watched) && !gestureEvent->isGestureType(gestureType())) {
            ++standDowns;
            finishRecognition(nullptr, false);
        }
    } else if (event->type() == VyoTouchResetEvent::eventType()) {
        if (isActiveOn(watched) && static_cast<VyoTouchResetEvent *>(event)->gestureType() == gestureType()) {
            ++resets;
            finishRecognition(nullptr, false);
        }
    }
    return QGestureRecognizer::Ignore;
}

TestRecognizer *TestRecognizer::of(VyoGesture::Type kind)
{
    // value gives null for an unknown kind and adds no entry.
    return made().value(kind);
}

void TestRecognizer::offer(VyoGesture::Type kind)
{
    if (offered().value(kind))
        return;
    offered().insert(kind, true);
    VyoGesture::setRecognizerFactory(kind, [kind]() -> QGestureRecognizer * {
        auto *recognizer = new TestRecognizer(kind);
        made().insert(kind, recognizer);
        return recognizer;
    });
}

void TestRecognizer::resetAll()
{
    // Records are cleared after the state calls, so whatever those calls log at once is wiped too.
    for (TestRecognizer *recognizer : qAsConst(made())) {
        recognizer->finishRecognition(nullptr, false);
        recognizer->setIdle();
        recognizer->gestureEvents.clear();
        recognizer->standDowns = 0;
        recognizer->resets = 0;
    }
}
