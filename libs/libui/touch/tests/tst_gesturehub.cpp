/*
 * Checks which gesture kinds a widget holds after grabs and ungrabs, which destination is recorded
 * for them, and what remains when a widget dies. The test recognisers are offered once and shared
 * by all tests, so cleanup resets them after each one. Several tests compare two views of the same
 * state: the hub's own record, read through grabbedTypes, grabbed and grabbedList, and what Qt
 * delivers, found by sending a probe event in kindsQtDelivers. A grab that is recorded but does
 * not reach Qt, or the reverse, is noticed that way.
 */
#include "touch/Gesture/VyoGesture.h"

#include "MessageCapture.h"
#include "TestRecognizer.h"
#include "TestSuite.h"

#include <QGesture>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>

class TestGestureHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void conflictGroups_data();
    void conflictGroups();
    void regrabRecordsTheNewDestination();
    void refusedKinds_data();
    void refusedKinds();
    void factoriesOnlyForSingleKinds();
    void grabbedNothing();
    void scrollerGrabs();
    void destinationDestroyed();
    void sourceDestroyedDuringAGesture();
};

using Kinds = QList<VyoGesture::Type>;
// Test columns store values through Qt's meta-type system, which needs this declaration for the
// flags type.
Q_DECLARE_METATYPE(VyoGesture::Types)

namespace {

// Every kind a hub test grabs gets a test recogniser.
const Kinds hubKinds = {VyoGesture::Mouse,
                        VyoGesture::PainterEraser,
                        VyoGesture::PainterMouse,
                        VyoGesture::TwoFingerHScroll,
                        VyoGesture::TwoFingerVScroll,
                        VyoGesture::TwoFingerScroll,
                        VyoGesture::OneTwoFingerHScroll,
                        VyoGesture::OneTwoFingerVScroll,
                        VyoGesture::OneTwoFingerScroll,
                        VyoGesture::TwoFingerScale};

// Which test recognisers a probe event sent to widget reaches: the kinds Qt
// delivers to it.
VyoGesture::Types kindsQtDelivers(QWidget *widget)
{
    // Events left from an earlier probe would count as reached, hence the reset. sendEvent returns
    // once the event is handled, so the recognisers can be read right after it.
    TestRecognizer::resetAll();
    VyoGestureEvent probe(widget, VyoGesture::Unknown);
    QCoreApplication::sendEvent(widget, &probe);
    VyoGesture::Types reached;
    for (VyoGesture::Type kind : hubKinds) {
        TestRecognizer *recognizer = TestRecognizer::of(kind);
        if (recognizer && !recognizer->gestureEvents.isEmpty())
            reached |= kind;
    }
    return reached;
}

}

void TestGestureHub::initTestCase()
{
    // This has to come before the first grab, because a kind that is already registered refuses a
    // new factory.
    for (VyoGesture::Type kind : hubKinds)
        TestRecognizer::offer(kind);
}

void TestGestureHub::cleanup()
{
    TestRecognizer::resetAll();
}

void TestGestureHub::conflictGroups_data()
{
    QTest::addColumn<Kinds>("grabs");
    QTest::addColumn<VyoGesture::Types>("held");
    using G = VyoGesture;
    // A single kind is wrapped in Types because a row value must have exactly the column's type,
    // and a bare enumerator has another one.
    QTest::newRow("one-or-two-finger H drops two-finger H")
        << Kinds{G::TwoFingerHScroll, G::OneTwoFingerHScroll} << G::Types(G::OneTwoFingerHScroll);
    QTest::newRow("H and V live together") << Kinds{G::TwoFingerHScroll, G::TwoFingerVScroll}
                                           << (G::TwoFingerHScroll | G::TwoFingerVScroll);
    // TwoFingerScroll covers both directions but drops only horizontal rivals when it is grabbed,
    // so the vertical kind held before stays.
    QTest::newRow("a kind of both groups is judged as H") << Kinds{G::TwoFingerVScroll, G::TwoFingerScroll}
                                                          << (G::TwoFingerVScroll | G::TwoFingerScroll);
    // By the same rule the held set goes from V to V and TwoFingerScroll, then to V and
    // OneTwoFingerScroll. The last grab is judged as V and drops both, since a kind of both groups
    // can be dropped from either side.
    QTest::newRow("four grabs end with one")
        << Kinds{G::TwoFingerVScroll, G::TwoFingerScroll, G::OneTwoFingerScroll, G::OneTwoFingerVScroll}
        << G::Types(G::OneTwoFingerVScroll);
    // These two exclude each other in both orders, and the later grab wins.
    QTest::newRow("mouse drops painter mouse") << Kinds{G::PainterMouse, G::Mouse} << G::Types(G::Mouse);
    QTest::newRow("painter mouse drops mouse") << Kinds{G::Mouse, G::PainterMouse} << G::Types(G::PainterMouse);
    QTest::newRow("kinds outside the groups stay")
        << Kinds{G::PainterEraser, G::TwoFingerScale, G::PainterMouse, G::Mouse}
        << (G::PainterEraser | G::TwoFingerScale | G::Mouse);
}

void TestGestureHub::conflictGroups()
{
    QFETCH(Kinds, grabs);
    QFETCH(VyoGesture::Types, held);

    QWidget widget;
    for (VyoGesture::Type kind : grabs)
        QVERIFY(VyoGesture::grab(&widget, kind));
    QCOMPARE(VyoGesture::grabbedTypes(&widget), held);
    QCOMPARE(kindsQtDelivers(&widget), held);
    // Qt sends touch events to a widget only if it has this attribute, so grab has to set it.
    QVERIFY(widget.testAttribute(Qt::WA_AcceptTouchEvents));
    for (VyoGesture::Type kind : hubKinds) {
        QCOMPARE(VyoGesture::grabbed(&widget, kind), held.testFlag(kind));
        // CustomGesture is the answer for a kind without a registered recogniser, so a held kind
        // must have another number.
        if (held.testFlag(kind))
            QVERIFY(VyoGesture::type(kind) != Qt::CustomGesture);
    }
    QVERIFY(VyoGesture::grabbedList().contains(&widget));
}

void TestGestureHub::regrabRecordsTheNewDestination()
{
    QWidget source;
    QWidget proxy;
    QVERIFY(VyoGesture::grab(&source, VyoGesture::PainterEraser));
    QVERIFY(VyoGesture::grabbed(&source, VyoGesture::PainterEraser, &source));

    // The capture starts after the first grab, so the count concerns the second alone: a change of
    // destination must not be logged.
    MessageCapture log;
    QVERIFY(VyoGesture::grab(&source, VyoGesture::PainterEraser, &proxy));
    QCOMPARE(log.count(QStringLiteral("grab gesture")), 0);
    QVERIFY(VyoGesture::grabbed(&source, VyoGesture::PainterEraser, &proxy));
    QVERIFY(!VyoGesture::grabbed(&source, VyoGesture::PainterEraser, &source));
    QCOMPARE(kindsQtDelivers(&source), VyoGesture::Types(VyoGesture::PainterEraser));

    // Moved to the proxy and back, as the board moves its eraser.
    VyoGesture::ungrab(&source, VyoGesture::PainterEraser);
    QVERIFY(!VyoGesture::grabbed(&source, VyoGesture::PainterEraser));
    // The source leaves the list with its last kind. Qt has to stop delivering too, or the
    // recogniser would still see the source's events.
    QVERIFY(!VyoGesture::grabbedList().contains(&source));
    QCOMPARE(kindsQtDelivers(&source), VyoGesture::Types());
    QVERIFY(VyoGesture::grab(&proxy, VyoGesture::PainterEraser));
    QCOMPARE(kindsQtDelivers(&proxy), VyoGesture::Types(VyoGesture::PainterEraser));
}

void TestGestureHub::refusedKinds_data()
{
    // The kind travels as int because a combination or the unused bit is no single enumerator of
    // Type.
    QTest::addColumn<int>("kind");
    QTest::newRow("long press") << int(VyoGesture::MouseLongPress);
    QTest::newRow("unknown") << int(VyoGesture::Unknown);
    QTest::newRow("mask") << int(VyoGesture::MaskMouse);
    QTest::newRow("combination") << int(VyoGesture::PainterEraser | VyoGesture::TwoFingerScale);
    QTest::newRow("unused bit") << 0x80000;
    // Every kind has a recogniser now; one whose factory makes none stands in.
    QTest::newRow("factory makes no recogniser") << int(VyoGesture::OneTwoFingerHSwipe);
}

void TestGestureHub::refusedKinds()
{
    QFETCH(int, kind);
    // This kind is not among hubKinds, so changing its factory does not disturb the other tests.
    if (kind == VyoGesture::OneTwoFingerHSwipe)
        VyoGesture::setRecognizerFactory(VyoGesture::OneTwoFingerHSwipe, []() -> QGestureRecognizer * { return nullptr; });
    QWidget widget;
    QVERIFY(VyoGesture::grab(&widget, VyoGesture::PainterEraser));

    // Captured after the valid grab, so that the one message counted comes from the refused one.
    MessageCapture log;
    QVERIFY(!VyoGesture::grab(&widget, VyoGesture::Type(kind)));
    QCOMPARE(log.count(QStringLiteral("Unkown VyoGesture Type: ")), 1);
    QCOMPARE(VyoGesture::grabbedTypes(&widget), VyoGesture::Types(VyoGesture::PainterEraser));
    QCOMPARE(VyoGesture::type(VyoGesture::Type(kind)), Qt::CustomGesture);
    // Qt numbers the custom gestures it registers above this value, so it can stand for "not
    // registered".
    QCOMPARE(int(Qt::CustomGesture), 256);
}

void TestGestureHub::factoriesOnlyForSingleKinds()
{
    const auto factory = []() -> QGestureRecognizer * { return new TestRecognizer(VyoGesture::MaskMouse); };
    QVERIFY(!VyoGesture::setRecognizerFactory(VyoGesture::MaskMouse, factory));
    QVERIFY(!VyoGesture::setRecognizerFactory(VyoGesture::MouseLongPress, factory));
    QVERIFY(!VyoGesture::setRecognizerFactory(VyoGesture::Unknown, factory));
    // A kind already registered keeps its recogniser.
    QWidget widget;
    QVERIFY(VyoGesture::grab(&widget, VyoGesture::PainterMouse));
    // The number is taken before the factory is offered and compared after it. If it changed,
    // widgets that had grabbed the kind under the old number would be cut off.
    const Qt::GestureType registered = VyoGesture::type(VyoGesture::PainterMouse);
    QVERIFY(!VyoGesture::setRecognizerFactory(VyoGesture::PainterMouse, factory));
    QCOMPARE(VyoGesture::type(VyoGesture::PainterMouse), registered);
    QVERIFY(registered != Qt::CustomGesture);
}

void TestGestureHub::grabbedNothing()
{
    QWidget widget;
    // Asking for Unknown asks whether nothing at all is held: true for a new widget, false after
    // the first grab, true again after the last ungrab.
    QVERIFY(VyoGesture::grabbed(&widget, VyoGesture::Unknown));
    QVERIFY(VyoGesture::grab(&widget, VyoGesture::Mouse));
    QVERIFY(!VyoGesture::grabbed(&widget, VyoGesture::Unknown));
    VyoGesture::ungrab(&widget, VyoGesture::Mouse);
    QVERIFY(VyoGesture::grabbed(&widget, VyoGesture::Unknown));
    // Ungrabbing what is not held changes nothing.
    VyoGesture::ungrab(&widget, VyoGesture::Mouse);
    VyoGesture::ungrab(&widget, VyoGesture::TwoFingerCefScroll);
    QVERIFY(VyoGesture::grabbed(&widget, VyoGesture::Unknown));
}

void TestGestureHub::scrollerGrabs()
{
    QWidget twoFinger;
    QVERIFY(VyoGesture::grabScroller(&twoFinger, false));
    QCOMPARE(VyoGesture::grabbedTypes(&twoFinger), VyoGesture::Types(VyoGesture::TwoFingerScroll));
    QWidget oneOrTwo;
    // With true the Mouse kind is grabbed as well. It lies outside the scroll groups, so neither
    // grab drops the other.
    QVERIFY(VyoGesture::grabScroller(&oneOrTwo, true));
    QCOMPARE(VyoGesture::grabbedTypes(&oneOrTwo), VyoGesture::OneTwoFingerScroll | VyoGesture::Mouse);
    QCOMPARE(kindsQtDelivers(&oneOrTwo), VyoGesture::OneTwoFingerScroll | VyoGesture::Mouse);
}

void TestGestureHub::destinationDestroyed()
{
    QWidget source;
    auto destination = std::make_unique<QWidget>();
    QVERIFY(VyoGesture::grab(&source, VyoGesture::TwoFingerScale, destination.get()));
    QVERIFY(VyoGesture::grab(&source, VyoGesture::PainterEraser, destination.get()));
    QVERIFY(VyoGesture::grabbed(&source, VyoGesture::TwoFingerScale, destination.get()));
    // The destination dies here at once. The grabs belong to the source and must survive; just the
    // recorded destination goes, here for two kinds that shared it.
    destination.reset();
    QCOMPARE(VyoGesture::grabbedTypes(&source), VyoGesture::TwoFingerScale | VyoGesture::PainterEraser);
    QVERIFY(VyoGesture::grabbedList().contains(&source));
    QCOMPARE(kindsQtDelivers(&source), VyoGesture::TwoFingerScale | VyoGesture::PainterEraser);
    // No destination is recorded any more: a new one is.
    QWidget second;
    QVERIFY(VyoGesture::grab(&source, VyoGesture::TwoFingerScale, &second));
    QVERIFY(VyoGesture::grabbed(&source, VyoGesture::TwoFingerScale, &second));
}

void TestGestureHub::sourceDestroyedDuringAGesture()
{
    auto source = std::make_unique<QWidget>();
    QWidget destination;
    QWidget other;
    QVERIFY(VyoGesture::grab(source.get(), VyoGesture::PainterMouse, &destination));
    QVERIFY(VyoGesture::grab(source.get(), VyoGesture::PainterEraser));
    QVERIFY(VyoGesture::grab(&other, VyoGesture::PainterEraser));
    TestRecognizer *stroke = TestRecognizer::of(VyoGesture::PainterMouse);
    TestRecognizer *eraser = TestRecognizer::of(VyoGesture::PainterEraser);
    QVERIFY(stroke && eraser);
    // Plays the start of a stroke by hand, with the source as its target. From then on a
    // recogniser of another kind may not begin.
    QVERIFY(stroke->canBegin());
    stroke->setStartedOn(source.get());
    QGesture gesture;
    stroke->setTriggeredOn(source.get(), &gesture);
    QVERIFY(!eraser->canBegin());

    // Kept as a bare address for the lookups below; after the reset it must not be dereferenced.
    QObject *gone = source.get();
    source.reset();
    QVERIFY(!VyoGesture::grabbedList().contains(gone));
    QCOMPARE(VyoGesture::grabbedTypes(gone), VyoGesture::Types());
    QVERIFY(!VyoGesture::grabbed(gone, VyoGesture::PainterMouse, &destination));
    // The death of the source has to end the running stroke, which would otherwise go on blocking
    // the other kinds.
    QVERIFY(stroke->isEnded());
    QCOMPARE(stroke->target(), nullptr);
    // The stroke finished, so another kind may begin again.
    QVERIFY(eraser->canBegin());
    // This widget shares the eraser recogniser with the source, so its grab must outlive the
    // source's.
    QVERIFY(VyoGesture::grabbedList().contains(&other));
    QCOMPARE(kindsQtDelivers(&other), VyoGesture::Types(VyoGesture::PainterEraser));
}

OCUVI_TEST_CLASS(TestGestureHub)
#include "tst_gesturehub.moc"
