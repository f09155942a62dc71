/*
 * Checks how touch contacts are classified by distance, direction, count and size, and how
 * recognisers working at the same time give way to one another. The classifiers are static and
 * convert contact sizes through a millimetres-per-pixel factor that is kept between calls, so the
 * size tests set a screen diagonal, measure with an event and only then build contacts. The second
 * half drives TestRecognizer objects, one for each gesture kind, through started, triggered and
 * ended, and reads back the events they recorded. Those objects and the settings are shared by the
 * whole process, so cleanup() puts them back after each test.
 */
#include "hardware/DisplayDetector.h"
#include "touch/Gesture/VyoGestureRecognizer.h"
#include "touch/VyoTouch.h"

#include "EdidFixture.h"
#include "MessageCapture.h"
#include "TestRecognizer.h"
#include "TestSuite.h"

#include <QGesture>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTouchDevice>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <memory>

class TestRecognizerBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void onePoint_data();
    void onePoint();
    void twoPoints_data();
    void twoPoints();
    void manyPoints();
    void millimetresPerPixel();
    void contactSizesOnABoardDisplay();
    void triggerTellsTheOthersToStandDown();
    void cancelAllReachesEveryTarget();
    void newSequenceResetsTheTriggeredKind();
    void onlyTheCurrentStrokesObjectsFinishIt();

private:
    // The three devices separate the cases of the measurement: a touch screen that reports contact
    // areas, one that does not, and a pad that does but is no screen.
    QTouchDevice *m_areaScreen = nullptr;
    QTouchDevice *m_pointScreen = nullptr;
    QTouchDevice *m_touchPad = nullptr;
};

using Recognizer = VyoGestureRecognizer;
// A QTest column of this type travels in a QVariant, which needs the enum declared as a metatype
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(VyoGestureRecognizer::RecognizedType)

namespace {

// A point has a start and a current position because the classifiers judge the way between them.
// Left out, the diameters are QSizeF(), that is -1 by -1, which stands for a contact of unknown
// size.
QTouchEvent::TouchPoint touchPoint(const QPointF &start, const QPointF &current, const QSizeF &diameters = QSizeF())
{
    QTouchEvent::TouchPoint point(1);
    point.setStartScreenPos(start);
    point.setScreenPos(current);
    point.setEllipseDiameters(diameters);
    return point;
}

// Feeds a single press through updateMillimetresPerPixel(), the step that sets the factor all
// later size checks use. The position matters as well as the device, since a point outside the
// screens leaves the factor as it was.
void measureOn(QTouchDevice *device, const QPointF &at)
{
    QTouchEvent::TouchPoint point = touchPoint(at, at);
    point.setState(Qt::TouchPointPressed);
    QTouchEvent event(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {point});
    Recognizer::updateMillimetresPerPixel(&event);
}

// A contact of the given millimetres at the present factor.
QSizeF contactMm(qreal width, qreal height)
{
    // Needs a measured factor: after measuring on a device without areas it is 0 and the division
    // has no usable result. At 0.75 mm per pixel a 30 mm contact is 40 px.
    const double factor = Recognizer::millimetresPerPixel();
    return QSizeF(width / factor, height / factor);
}

QPointF screenCentre()
{
    return QGuiApplication::primaryScreen()->geometry().center();
}

// Works out the factor independently of the tested code. The width of a screen is its diagonal
// divided by sqrt(1 + ratio * ratio): 65 inches are 1651 mm, which at 1920 by 1080 gives a width
// of about 1439 mm and, at a pixel ratio of 1, about 0.75 mm per pixel.
double expectedFactorForDiagonal(int inches)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The cast comes before the division; in whole numbers 1080 / 1920 would be 0 and the diagonal
    // would pass for the width.
    const double ratio = double(screen->size().height()) / screen->size().width();
    return inches * 25.4 / std::sqrt(1 + ratio * ratio) / screen->size().width() / screen->devicePixelRatio();
}

}

void TestRecognizerBase::initTestCase()
{
    // The kinds used below are offered once for the whole run; the tests then grab them on their
    // widgets and fetch the recognisers with TestRecognizer::of().
    for (VyoGesture::Type kind : {VyoGesture::PainterMouse, VyoGesture::PainterEraser, VyoGesture::TwoFingerScale,
                                  VyoGesture::OneTwoFingerScroll, VyoGesture::OneTwoFingerVScroll})
        TestRecognizer::offer(kind);
    m_areaScreen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    m_areaScreen->setCapabilities(QTouchDevice::Position | QTouchDevice::Area);
    // Left without the Area capability on purpose; measuring on this screen is expected to set the
    // factor to 0.
    m_pointScreen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    m_touchPad = QTest::createTouchDevice(QTouchDevice::TouchPad);
    m_touchPad->setCapabilities(QTouchDevice::Position | QTouchDevice::Area);
}

void TestRecognizerBase::cleanup()
{
    // Recorded events, the diagonal and the thin-touch switch would otherwise carry over into the
    // next test. A diagonal of 0 means that none is set.
    TestRecognizer::resetAll();
    VyoTouch::instance()->setTouchScreenSize(0);
    Recognizer::setThinTouchEnabled(false);
}

void TestRecognizerBase::onePoint_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("scroller");
    QTest::addColumn<bool>("ignoreScroll");
    QTest::addColumn<Recognizer::RecognizedType>("expected");

    const int none = VyoGesture::Unknown;
    const int scroll = VyoGesture::OneTwoFingerScroll;
    const int vertical = VyoGesture::OneTwoFingerVScroll;
    // Every move starts at (500, 500).
    QTest::newRow("14 px both ways") << QPointF(514, 486) << none << false << Recognizer::Undecided;
    // 15 px along one axis is enough. The row before moves 14 px on both axes, 19.8 px in a
    // straight line, and stays undecided, so the axes are judged one by one and not by the length
    // of the move.
    QTest::newRow("15 px across") << QPointF(515, 500) << none << false << Recognizer::OnePointMove;
    QTest::newRow("15 px down") << QPointF(500, 515) << none << false << Recognizer::OnePointMove;
    QTest::newRow("15 px left") << QPointF(485, 500) << none << false << Recognizer::OnePointMove;
    // On a target that grabbed the plain scroller even a move straight across counts as
    // VerticalMove, so the result is about scrolling and not about the real direction. The 15 px
    // threshold still holds, as the 14 px row shows.
    QTest::newRow("scroller, across") << QPointF(530, 500) << scroll << false << Recognizer::VerticalMove;
    // With ignoreScroll the grab has no effect and the same move is an ordinary one-finger move.
    QTest::newRow("scroller ignored") << QPointF(530, 500) << scroll << true << Recognizer::OnePointMove;
    QTest::newRow("scroller, 14 px") << QPointF(514, 500) << scroll << false << Recognizer::Undecided;
    QTest::newRow("vertical scroller, up") << QPointF(500, 470) << vertical << false << Recognizer::VerticalMove;
    QTest::newRow("vertical scroller, across") << QPointF(530, 500) << vertical << false << Recognizer::OnePointMove;
    // The exact diagonals pin down which sector owns its border. Angles run counter-clockwise from
    // the right with y growing downwards, so (+30, -30) is 45 degrees. 45 and 225 fall outside the
    // vertical sectors while 135 and 315 fall inside: each sector leaves out its lower border and
    // takes in its upper one.
    QTest::newRow("vertical scroller, 45 degrees") << QPointF(530, 470) << vertical << false
                                                   << Recognizer::OnePointMove;
    QTest::newRow("vertical scroller, 135 degrees") << QPointF(470, 470) << vertical << false
                                                    << Recognizer::VerticalMove;
    QTest::newRow("vertical scroller, 225 degrees") << QPointF(470, 530) << vertical << false
                                                    << Recognizer::OnePointMove;
    QTest::newRow("vertical scroller, 315 degrees") << QPointF(530, 530) << vertical << false
                                                    << Recognizer::VerticalMove;
    QTest::newRow("vertical scroller ignored") << QPointF(500, 470) << vertical << true << Recognizer::OnePointMove;
}

void TestRecognizerBase::onePoint()
{
    QFETCH(QPointF, to);
    QFETCH(int, scroller);
    QFETCH(bool, ignoreScroll);
    QFETCH(Recognizer::RecognizedType, expected);

    QWidget target;
    // The grab is what turns the target into a scroller. The widget lives for one row only, so no
    // grab reaches the next row.
    if (scroller != VyoGesture::Unknown)
        QVERIFY(VyoGesture::grab(&target, VyoGesture::Type(scroller)));
    QCOMPARE(Recognizer::recognizedOnePoint(touchPoint(QPointF(500, 500), to), &target, ignoreScroll), expected);
}

void TestRecognizerBase::twoPoints_data()
{
    QTest::addColumn<QPointF>("firstTo");
    QTest::addColumn<QPointF>("secondTo");
    QTest::addColumn<Recognizer::RecognizedType>("expected");
    // The first finger starts at (100, 500), the second at (300, 500).
    QTest::newRow("both right 30") << QPointF(130, 500) << QPointF(330, 500) << Recognizer::HorizontalMove;
    QTest::newRow("both left 30") << QPointF(70, 500) << QPointF(270, 500) << Recognizer::HorizontalMove;
    // When one finger moves 30 px, the other has to follow by at least 9 px for a common move; the
    // next two rows fall short with 8 and 5 px and stay undecided.
    QTest::newRow("30 and 9 right") << QPointF(130, 500) << QPointF(309, 500) << Recognizer::HorizontalMove;
    QTest::newRow("30 and 8 right") << QPointF(130, 500) << QPointF(308, 500) << Recognizer::Undecided;
    QTest::newRow("30 and 5 right") << QPointF(130, 500) << QPointF(305, 500) << Recognizer::Undecided;
    QTest::newRow("both up 30") << QPointF(100, 470) << QPointF(300, 470) << Recognizer::VerticalMove;
    // The fingers move in opposite directions and the span grows from 200 to 260 px, so this is
    // scaling although each finger moved as far as in the common moves above.
    QTest::newRow("spread apart") << QPointF(70, 500) << QPointF(330, 500) << Recognizer::TwoPointScale;
    // One pixel short of a scale: the span shrinks from 200 to 171 px, a change of 29, and the
    // second finger did not move at all.
    QTest::newRow("pinched 29") << QPointF(129, 500) << QPointF(300, 500) << Recognizer::Undecided;
    // The first finger moved too little to judge a direction; the span grew by 30.
    QTest::newRow("short move, span 30") << QPointF(100, 476) << QPointF(306, 500) << Recognizer::TwoPointScale;
}

void TestRecognizerBase::twoPoints()
{
    QFETCH(QPointF, firstTo);
    QFETCH(QPointF, secondTo);
    QFETCH(Recognizer::RecognizedType, expected);
    QCOMPARE(Recognizer::recognizedTwoPoints(touchPoint(QPointF(100, 500), firstTo),
                                             touchPoint(QPointF(300, 500), secondTo)),
             expected);
}

void TestRecognizerBase::manyPoints()
{
    // The diagonal has to be set before measuring, and the measuring has to come before
    // contactMm(), which divides by the factor.
    VyoTouch::instance()->setTouchScreenSize(65);
    measureOn(m_areaScreen, screenCentre());
    const QTouchEvent::TouchPoint finger = touchPoint(QPointF(10, 10), QPointF(10, 10), contactMm(10, 10));
    const QTouchEvent::TouchPoint palm = touchPoint(QPointF(10, 10), QPointF(10, 10), contactMm(40, 30));
    QCOMPARE(Recognizer::recognizedMultiPoints({finger, finger, finger}), Recognizer::Undecided);
    // The fourth contact makes the difference: three fingers are still undecided.
    QCOMPARE(Recognizer::recognizedMultiPoints({finger, finger, finger, finger}), Recognizer::ManyPoints);
    // Size goes before number. Three fingers alone are undecided, yet one palm among them settles
    // the result, wherever it stands in the list.
    QCOMPARE(Recognizer::recognizedMultiPoints({finger, palm, finger}), Recognizer::LargeContact);
    QCOMPARE(Recognizer::recognizedTwoPoints(finger, palm), Recognizer::LargeContact);
    // A large contact is recognised without a target widget, so null is accepted here.
    QCOMPARE(Recognizer::recognizedOnePoint(palm, nullptr, false), Recognizer::LargeContact);
}

void TestRecognizerBase::millimetresPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    VyoTouch::instance()->setTouchScreenSize(65);
    measureOn(m_areaScreen, screenCentre());
    const double factor = expectedFactorForDiagonal(65);
    // The two factors are computed along different routes and may differ in the last bits, hence
    // the fuzzy comparison.
    QVERIFY(qFuzzyCompare(Recognizer::millimetresPerPixel(), factor));
    // One side over the 28 mm limit is enough, whichever it is. A contact of 27 by 27 mm is not
    // large even though its diagonal is about 38 mm, so the sides are compared and not the
    // diagonal.
    QVERIFY(Recognizer::isLargeContact(touchPoint({}, {}, QSizeF(29 / factor, 10 / factor))));
    QVERIFY(Recognizer::isLargeContact(touchPoint({}, {}, QSizeF(10 / factor, 29 / factor))));
    QVERIFY(!Recognizer::isLargeContact(touchPoint({}, {}, QSizeF(27 / factor, 27 / factor))));

    // Without a set diagonal the screen's own physical width counts.
    VyoTouch::instance()->setTouchScreenSize(0);
    // A changed diagonal takes effect only with the next measurement, so the press has to be
    // repeated.
    measureOn(m_areaScreen, screenCentre());
    const double physical = screen->physicalSize().width() / screen->size().width() / screen->devicePixelRatio();
    QVERIFY(qFuzzyCompare(Recognizer::millimetresPerPixel(), physical));

    // A touch pad, no points, or a point off every screen keep the factor.
    VyoTouch::instance()->setTouchScreenSize(65);
    // The diagonal is back at 65 inches but the expected factor is still the physical one. Had one
    // of these three events been measured, the factor would have moved to the 65-inch value.
    measureOn(m_touchPad, screenCentre());
    QVERIFY(qFuzzyCompare(Recognizer::millimetresPerPixel(), physical));
    QTouchEvent empty(QEvent::TouchBegin, m_areaScreen, Qt::NoModifier, Qt::TouchPointPressed, {});
    Recognizer::updateMillimetresPerPixel(&empty);
    measureOn(m_areaScreen, QPointF(-5000, -5000));
    QVERIFY(qFuzzyCompare(Recognizer::millimetresPerPixel(), physical));

    // A screen without contact areas measures nothing: no contact is large.
    measureOn(m_pointScreen, screenCentre());
    // Against 0 the relative tolerance of QCOMPARE shrinks to nothing, so only an exact 0 passes.
    QCOMPARE(Recognizer::millimetresPerPixel(), 0.0);
    QVERIFY(!Recognizer::isLargeContact(touchPoint({}, {}, QSizeF(5000, 5000))));
    // Switched on so that the answer of the next check does not come from the switch being off.
    Recognizer::setThinTouchEnabled(true);
    QVERIFY(!Recognizer::isThinContact(touchPoint({}, {}, QSizeF(1, 1))));
}

// Runs twice: the parent process checks the limits without a board display, then starts this same
// test in a child, which skips that branch and checks the limits with one. The shared detector is
// pointed at another folder only in the child, so the tests that follow in the parent do not see
// the fake display.
void TestRecognizerBase::contactSizesOnABoardDisplay()
{
    VyoTouch::instance()->setTouchScreenSize(65);
    measureOn(m_areaScreen, screenCentre());
    const QTouchEvent::TouchPoint thirtyMm = touchPoint({}, {}, contactMm(30, 30));
    const QTouchEvent::TouchPoint threeMm = touchPoint({}, {}, contactMm(3, 10));
    if (!TestSuite::inChild()) {
        // No display of the vendor: 28 mm is the limit and nothing is thin.
        QVERIFY(Recognizer::isLargeContact(thirtyMm));
        Recognizer::setThinTouchEnabled(true);
        QVERIFY(!Recognizer::isThinContact(threeMm));
        // The class and the test are named as strings, so renaming either means changing them here
        // too.
        QVERIFY_CHILD(TestSuite::runInChild("TestRecognizerBase", "contactSizesOnABoardDisplay"));
        return;
    }
    QTemporaryDir drm;
    // The connector with its display data has to be in the folder before the detector is pointed
    // at it.
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-HDMI-A-1"),
                                        EdidFixture::edid(EdidFixture::vendorId, QStringLiteral("WK310"))));
    DisplayDetector::shared().setConnectorFolder(drm.path());

    // With the board display the limit for large contacts is higher: 30 mm, large in the parent,
    // no longer is, while 71 mm on one side still is.
    QVERIFY(!Recognizer::isLargeContact(thirtyMm));
    QVERIFY(Recognizer::isLargeContact(touchPoint({}, {}, contactMm(71, 20))));
    // Thin contacts need both the display and the switch. The parent had only the switch, this
    // line has only the display, and the next check has both.
    QVERIFY(!Recognizer::isThinContact(threeMm));
    Recognizer::setThinTouchEnabled(true);
    QVERIFY(Recognizer::isThinContact(threeMm));
    // The narrower side decides, whichever it is: 10 by 3 mm is thin and 4 by 4 mm is not.
    QVERIFY(Recognizer::isThinContact(touchPoint({}, {}, contactMm(10, 3))));
    QVERIFY(!Recognizer::isThinContact(touchPoint({}, {}, contactMm(4, 4))));
    // An unknown size is -1 by -1, which would lie under any upper limit and must not pass for a
    // thin contact.
    QVERIFY(!Recognizer::isThinContact(touchPoint({}, {}, QSizeF())));
}

// Three recognisers share one widget: two have started, one has not. When one triggers, the
// started one has to stand down and the idle one may not begin, until the triggered gesture is
// gone.
void TestRecognizerBase::triggerTellsTheOthersToStandDown()
{
    QWidget widget;
    for (VyoGesture::Type kind : {VyoGesture::PainterMouse, VyoGesture::PainterEraser, VyoGesture::TwoFingerScale})
        QVERIFY(VyoGesture::grab(&widget, kind));
    TestRecognizer *stroke = TestRecognizer::of(VyoGesture::PainterMouse);
    TestRecognizer *eraser = TestRecognizer::of(VyoGesture::PainterEraser);
    TestRecognizer *scale = TestRecognizer::of(VyoGesture::TwoFingerScale);

    QVERIFY(stroke->canBegin());
    stroke->setStartedOn(&widget);
    // A stroke that has merely started does not block others; both run side by side until one of
    // them triggers.
    QVERIFY(eraser->canBegin());
    eraser->setStartedOn(&widget);
    QVERIFY(stroke->isActiveOn(&widget) && eraser->isActiveOn(&widget));

    MessageCapture log;
    // Held by pointer so that the test can destroy the gesture in mid-course and watch what
    // follows.
    auto gesture = std::make_unique<QGesture>();
    eraser->setTriggeredOn(&widget, gesture.get());
    QCOMPARE(log.count(QStringLiteral("[gesture.cpp] triggered")), 1);
    QCOMPARE(log.count(QStringLiteral("PainterEraser")), 1);
    const QPair<int, QObject *> told{VyoGesture::PainterEraser, &widget};
    // The event names the kind that triggered and the widget. Both recognisers receive it, the
    // sender included, but only the other one stands down and ends.
    QCOMPARE(stroke->gestureEvents, (QList<QPair<int, QObject *>>{told}));
    QCOMPARE(stroke->standDowns, 1);
    QVERIFY(stroke->isEnded());
    QCOMPARE(eraser->gestureEvents, (QList<QPair<int, QObject *>>{told}));
    QCOMPARE(eraser->standDowns, 0);
    QVERIFY(eraser->isTriggered());
    // The recogniser for scaling never started and is held back all the same.
    QVERIFY(!stroke->canBegin() && !scale->canBegin());
    QVERIFY(stroke->isOtherTriggered() && !eraser->isOtherTriggered());

    // The triggered gesture goes: its recogniser finishes and the others may begin.
    gesture.reset();
    // Nothing but the destruction of the gesture object has happened here, and that alone ends its
    // recogniser and lifts the block.
    QVERIFY(eraser->isEnded());
    QVERIFY(stroke->canBegin() && scale->canBegin() && eraser->canBegin());

    // Finishing emptied the list of targets: a cancel reaches no one.
    stroke->gestureEvents.clear();
    // The record was cleared just before, so an event found in it now could come only from this
    // cancel. The cancel is logged even when it has no target.
    VyoGesture::cancelAllGesture(&widget, QStringLiteral("empty"));
    QVERIFY(stroke->gestureEvents.isEmpty());
    QCOMPARE(log.count(QStringLiteral("Cacel all gesture on")), 1);
}

// The cancel is called with one widget but has to reach the recogniser working on an unrelated
// window as well. Each receives kind 0 together with its own target, not with the widget passed to
// the call.
void TestRecognizerBase::cancelAllReachesEveryTarget()
{
    QWidget window;
    auto *first = new QWidget(&window);
    QWidget second;
    QVERIFY(VyoGesture::grab(first, VyoGesture::PainterMouse));
    QVERIFY(VyoGesture::grab(&second, VyoGesture::PainterEraser));
    TestRecognizer *stroke = TestRecognizer::of(VyoGesture::PainterMouse);
    TestRecognizer *eraser = TestRecognizer::of(VyoGesture::PainterEraser);
    stroke->setStartedOn(first);
    eraser->setStartedOn(&second);

    MessageCapture log;
    VyoGesture::cancelAllGesture(first, QStringLiteral("touch locked"));
    QCOMPARE(log.count(QStringLiteral("Cacel all gesture on")), 1);
    QCOMPARE(log.count(QStringLiteral("touch locked")), 1);
    // The first widget has a parent, and the log names it.
    QCOMPARE(log.count(QStringLiteral("target's parent: ")), 1);
    QCOMPARE(stroke->gestureEvents, (QList<QPair<int, QObject *>>{{0, first}}));
    QCOMPARE(eraser->gestureEvents, (QList<QPair<int, QObject *>>{{0, &second}}));
    QVERIFY(stroke->isEnded() && eraser->isEnded());
}

void TestRecognizerBase::newSequenceResetsTheTriggeredKind()
{
    QWidget widget;
    QVERIFY(VyoGesture::grab(&widget, VyoGesture::PainterMouse));
    QVERIFY(VyoGesture::grab(&widget, VyoGesture::TwoFingerScale));
    TestRecognizer *stroke = TestRecognizer::of(VyoGesture::PainterMouse);
    TestRecognizer *scale = TestRecognizer::of(VyoGesture::TwoFingerScale);

    // Nothing triggered: nothing is sent.
    stroke->setStartedOn(&widget);
    // Started is not enough: with no triggered gesture the call leaves the running stroke alone.
    Recognizer::resetTriggeredGesture();
    QCOMPARE(stroke->resets, 0);
    QVERIFY(stroke->isStarted());

    QGesture gesture;
    stroke->setTriggeredOn(&widget, &gesture);
    QVERIFY(!scale->canBegin());
    Recognizer::resetTriggeredGesture();
    // The reset goes to the recogniser that triggered and to no other; the block on the others
    // falls with it.
    QCOMPARE(stroke->resets, 1);
    QCOMPARE(scale->resets, 0);
    QVERIFY(stroke->isEnded());
    QVERIFY(scale->canBegin());
}

void TestRecognizerBase::onlyTheCurrentStrokesObjectsFinishIt()
{
    // Keeps the kind grabbed throughout the test, while the widgets the strokes work on are
    // destroyed one after the other.
    QWidget holder;
    QVERIFY(VyoGesture::grab(&holder, VyoGesture::PainterMouse));
    TestRecognizer *stroke = TestRecognizer::of(VyoGesture::PainterMouse);
    auto earlier = std::make_unique<QWidget>();
    auto current = std::make_unique<QWidget>();
    auto earlierGesture = std::make_unique<QGesture>();
    stroke->setStartedOn(earlier.get());
    stroke->setTriggeredOn(earlier.get(), earlierGesture.get());
    // Ends the first stroke while its widget and gesture still exist. Their later destruction
    // therefore falls into the time of the second stroke.
    stroke->reset(earlierGesture.get());
    QVERIFY(stroke->canBegin());
    stroke->setStartedOn(current.get());

    // What the earlier stroke worked on goes; the current stroke runs on.
    earlier.reset();
    earlierGesture.reset();
    // Two objects of the finished stroke have just been destroyed. If that still counted, the
    // running stroke would be cut off halfway.
    QVERIFY(stroke->isActiveOn(current.get()));
    // The same event on the current widget does end the stroke, and the recogniser lets go of the
    // pointer, so no dangling target remains.
    current.reset();
    QVERIFY(stroke->isEnded());
    QCOMPARE(stroke->target(), nullptr);
}

// The class is declared in a source file, so its moc output has to be included after it; without
// that the Q_OBJECT members would be missing at link time.
OCUVI_TEST_CLASS(TestRecognizerBase)
#include "tst_recognizerbase.moc"
