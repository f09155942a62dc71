/*
 * Drives the rings of the circle bar with mouse and touch events: the inner ring, the tool and
 * file rings, the eraser pieces, the hand-up button and the folded shrink form. Points are worked
 * out from a radius and an angle, so a test presses the middle of a named sector without fixed
 * pixels. The events go to a ring, which finds the sector, changes its button and emits a signal,
 * and the tests then compare those signals, the buttons' checked state and the bar's model. Small
 * access classes read internal state that no signal shows. Some pieces are also built alone,
 * without a bar.
 */
#include "VyoBasicWidgets/CircleBarWidget/CircleBarWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/HandupHandler.h"
#include "VyoBasicWidgets/CircleBarWidget/HandupToolButton.h"
#include "VyoBasicWidgets/CircleBarWidget/RubberClearWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/RubberExtend.h"
#include "VyoBasicWidgets/CircleBarWidget/RubberSizeSector.h"
#include "VyoBasicWidgets/CircleBarWidget/SectorPattern.h"
#include "VyoBasicWidgets/CircleBarWidget/ShrinkCircleWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/ToolCircleWidget.h"

#include "SectorToolButtonTestAccess.h"
#include "ShrinkCircleTestAccess.h"
#include "SignalValues.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QPainter>
#include <QSvgRenderer>
#include <QTouchEvent>
#include <QtMath>
#include <QtTest>

class TestCircleRings : public QObject
{
    Q_OBJECT

private slots:
    void innerHighlightImages();
    void innerPressAndClick();
    void innerCentreAndDrag();
    void innerIgnoresSynthesizedPressAndEmptyTouch();
    void innerTouchPresses();
    void activeToolStack();
    void toolRingReleases();
    void fileRingByType_data();
    void fileRingByType();
    void fileRingClicks();
    void handUpLowersAfterThreeSeconds();
    void handUpOnTheRing();
    void eraserSizesAndClear();
    void eraserWithoutClear();
    void shrinkForms_data();
    void shrinkForms();
    void shrinkReleases();
    void shrinkPaints();
};

// The hand-up handler a ring was given, if any, and the button its press is on.
class RingWidgetTestAccess
{
public:
    static HandupHandler *handupHandler(const RingWidget &ring) { return ring.m_handupHandler; }
    static QString pressedButton(const RingWidget &ring) { return ring.m_pressedButton; }
};

// Reads the raised state kept in the handler itself, so it can be compared with what the
// handupState signal has reported.
class HandupHandlerTestAccess
{
public:
    static bool isHandUp(const HandupHandler &handler) { return handler.m_handUp; }
};

// The inner ring's highlighted button and the stack of buttons that were.
class InCircleTestAccess
{
public:
    static QString activeButton(const InCircleWidget &inner) { return inner.m_activeButton; }
    static QStringList activeButtons(const InCircleWidget &inner) { return inner.m_activeButtons; }
};

namespace {

// Angles run counterclockwise from the right, as in mathematics, while y grows downwards in a
// widget, hence the minus. On a ring 308 square, radius 80 at 90 degrees gives (154, 74) and at
// -40 degrees gives (215, 205), with fractions cut off.
QPoint ringAt(const QWidget *ring, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPoint(ring->width() / 2 + int(radius * std::cos(a)), ring->height() / 2 - int(radius * std::sin(a)));
}

// Takes the middle of both the radii and the angles. Radii 60 and 105 give 82.5, and a sector from
// 118 to 163 degrees gives 140.5, well away from the sector's borders.
QPoint middleOf(const QWidget *ring, const VyoSectorToolButton *button)
{
    return ringAt(ring, (SectorToolButtonTestAccess::innerRadius(*button) + button->outerRadius()) / 2,
                  button->startAngle() + (button->endAngle() - button->startAngle()) / 2);
}

// Sends no move between the two events. Press and release can be different points, which is how
// the tests slide from one sector to another.
void clickRing(QWidget *ring, const QPoint &press, const QPoint &release)
{
    sendMouse(ring, QEvent::MouseButtonPress, press);
    sendMouse(ring, QEvent::MouseButtonRelease, release);
}

// A bar already set to a type and shown. The type is a plain int so that data rows can pass their
// number directly.
struct ShownBar
{
    explicit ShownBar(int type = CIRCLE_FULL)
    {
        bar.setCircleType(CIRCLEBAR_TYPE(type));
        bar.show();
    }
    // Gives null for a name that the bar's type does not have, so a test must ask for a button
    // which that type provides.
    VyoSectorToolButton *button(const QString &name) { return bar.buttons().value(name); }
    CircleBarWidget bar{1.0, nullptr};
};

} // namespace

void TestCircleRings::innerHighlightImages()
{
    // Sector 7 has a picture drawn for its own place and needs no turn, while sector 4 uses its
    // plain picture turned by -180 degrees.
    const InCircleWidget::Highlight seventh = InCircleWidget::highlightFor(7, 2, 2);
    QCOMPARE(seventh.image, QStringLiteral(":/images/CircleBar/incircle/inside_circleSelect7_3.svg"));
    QCOMPARE(seventh.rotation, 0.0);
    const InCircleWidget::Highlight fourth = InCircleWidget::highlightFor(4, 2, 2);
    QCOMPARE(fourth.image, QStringLiteral(":/images/CircleBar/incircle/inside_circleSelect4.svg"));
    QCOMPARE(fourth.rotation, -180.0);
    // A missing name keeps its sector number but not its turn.
    QCOMPARE(InCircleWidget::highlightFor(4, 3, 2).rotation, -180.0);
    QVERIFY(QSvgRenderer(fourth.image).isValid());

    ShownBar shown;
    InCircleWidget *inner = shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"));
    shown.bar.setActionChecked(QStringLiteral("Select"), true);
    // Painted to an image so that pixels can be compared. Both samples are taken 10 pixels below
    // their sector's middle, and just their relative brightness counts, not an exact colour.
    const QImage image = paintedWidget(*inner);
    const QPoint select = middleOf(inner, shown.button(QStringLiteral("Select")));
    const QPoint none = middleOf(inner, shown.button(QStringLiteral("None")));
    // The active sector is lit; the others keep the ring's dark.
    QVERIFY(qGray(image.pixel(select + QPoint(0, 10))) > qGray(image.pixel(none + QPoint(0, 10))));
}

// A name is emitted when press and release fall on the same sector. The press alone is remembered
// as the pressed button; the release checks it and lets the bar change its model.
void TestCircleRings::innerPressAndClick()
{
    ShownBar shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.bar));
    InCircleWidget *inner = shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"));
    QSignalSpy named(inner, &InCircleWidget::mouseInInCircle);
    VyoSectorToolButton *rubber = shown.button(QStringLiteral("Rubber"));
    sendMouse(inner, QEvent::MouseButtonPress, middleOf(inner, rubber));
    QCOMPARE(RingWidgetTestAccess::pressedButton(*inner), QStringLiteral("Rubber"));
    sendMouse(inner, QEvent::MouseButtonRelease, middleOf(inner, rubber));
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.first().at(0).toString(), QStringLiteral("Rubber"));
    QVERIFY(rubber->isChecked());
    QCOMPARE(int(shown.bar.getModel()), int(MODEL_RUBBER));
    // Press on one sector, release on another: no name.
    clickRing(inner, middleOf(inner, shown.button(QStringLiteral("None"))),
              middleOf(inner, shown.button(QStringLiteral("Select"))));
    QCOMPARE(named.count(), 1);
    // Undo is momentary: it clicks and is unchecked again.
    QSignalSpy clicked(&shown.bar, &CircleBarWidget::onClicked);
    clickRing(inner, middleOf(inner, shown.button(QStringLiteral("Replace"))),
              middleOf(inner, shown.button(QStringLiteral("Replace"))));
    // The button's name is the second argument of onClicked.
    QCOMPARE(clicked.last().at(1).toString(), QStringLiteral("Replace"));
    QVERIFY(!shown.button(QStringLiteral("Replace"))->isChecked());
}

void TestCircleRings::innerCentreAndDrag()
{
    ShownBar shown;
    InCircleWidget *inner = shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"));
    QSignalSpy centre(inner, &InCircleWidget::changeCircleShow);
    QSignalSpy named(inner, &InCircleWidget::mouseInInCircle);
    const QPoint middle(inner->width() / 2, inner->height() / 2);
    // The centre belongs to no sector. A click there asks the bar to change its circle, which here
    // opens the tool ring.
    clickRing(inner, middle, middle);
    QCOMPARE(centre.count(), 1);
    QCOMPARE(int(shown.bar.getModel()), int(MODEL_TOOL));
    // Also while the ring is hidden.
    inner->setWidgetShow(false);
    // No press is sent first: a lone release on the centre is enough, even with the ring hidden,
    // so a folded bar can be opened again.
    sendMouse(inner, QEvent::MouseButtonRelease, middle);
    QCOMPARE(centre.count(), 2);
    inner->setWidgetShow(true);
    // A release that ends a drag clicks nothing.
    VyoSectorToolButton *select = shown.button(QStringLiteral("Select"));
    sendMouse(inner, QEvent::MouseButtonPress, middleOf(inner, select));
    // Set between press and release, as a drag would do it. The release still emits the signal,
    // but with an empty name, and the button stays unchecked.
    inner->setMoved(true);
    sendMouse(inner, QEvent::MouseButtonRelease, middleOf(inner, select));
    QCOMPARE(named.last().at(0).toString(), QString());
    QVERIFY(!select->isChecked());
}

// A press that the system made from a touch must not count, because innerTouchPresses shows the
// touch itself doing the pressing. The same spot would otherwise be pressed twice.
void TestCircleRings::innerIgnoresSynthesizedPressAndEmptyTouch()
{
    ShownBar shown;
    InCircleWidget *inner = shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"));
    const QPoint at = middleOf(inner, shown.button(QStringLiteral("Select")));
    QMouseEvent synthesized(QEvent::MouseButtonPress, at, inner->mapToGlobal(at), inner->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, Qt::MouseEventSynthesizedBySystem);
    QApplication::sendEvent(inner, &synthesized);
    QVERIFY(RingWidgetTestAccess::pressedButton(*inner).isEmpty());
    // A touch event can come without touch points. It must be accepted and press nothing, so the
    // ring may not read a first point without looking.
    QTouchEvent empty(QEvent::TouchBegin);
    QVERIFY(QApplication::sendEvent(inner, &empty));
    QVERIFY(RingWidgetTestAccess::pressedButton(*inner).isEmpty());
}

void TestCircleRings::innerTouchPresses()
{
    ShownBar shown;
    shown.bar.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.bar));
    InCircleWidget *inner = shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"));
    QTouchDevice *device = QTest::createTouchDevice();
    const QPoint at = middleOf(inner, shown.button(QStringLiteral("Select")));
    // Sends one touch point in the ring's own coordinates and returns whether the event was
    // accepted.
    const auto touch = [&](QEvent::Type type, Qt::TouchPointState state) {
        QTouchEvent::TouchPoint point(0);
        point.setPos(at);
        point.setState(state);
        QTouchEvent event(type, device, Qt::NoModifier, state, {point});
        return QApplication::sendEvent(inner, &event);
    };
    QVERIFY(touch(QEvent::TouchBegin, Qt::TouchPointPressed));
    QCOMPARE(RingWidgetTestAccess::pressedButton(*inner), QStringLiteral("Select"));
    QVERIFY(touch(QEvent::TouchEnd, Qt::TouchPointReleased));
    // Touch end does not clear the press; the system's mouse release does.
    QCOMPARE(RingWidgetTestAccess::pressedButton(*inner), QStringLiteral("Select"));
    // The finishing mouse release clears the press and performs the click, so a tap needs both
    // halves: the touch to press and the mouse event to release.
    sendMouse(inner, QEvent::MouseButtonRelease, at);
    QVERIFY(RingWidgetTestAccess::pressedButton(*inner).isEmpty());
    QVERIFY(shown.button(QStringLiteral("Select"))->isChecked());
}

// The inner ring highlights the last tool checked and remembers the earlier ones, so that
// unchecking a tool returns to the one before it. The buttons are changed directly here, which
// shows that the stack follows their checked state and not the mouse.
void TestCircleRings::activeToolStack()
{
    ShownBar shown;
    InCircleWidget *inner = shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"));
    // Chalk is on the stack from the start, before it has been checked.
    QCOMPARE(InCircleTestAccess::activeButtons(*inner), QStringList{QStringLiteral("Chalk")});
    shown.button(QStringLiteral("Chalk"))->changeChecked(true);
    shown.button(QStringLiteral("Select"))->changeChecked(true);
    QCOMPARE(InCircleTestAccess::activeButton(*inner), QStringLiteral("Select"));
    // Checking Chalk did not add it a second time. The list holds two names with the newest last,
    // and unchecking Select makes Chalk the active one again.
    QCOMPARE(InCircleTestAccess::activeButtons(*inner), (QStringList{QStringLiteral("Chalk"), QStringLiteral("Select")}));
    shown.button(QStringLiteral("Select"))->changeChecked(false);
    QCOMPARE(InCircleTestAccess::activeButton(*inner), QStringLiteral("Chalk"));
    shown.button(QStringLiteral("Chalk"))->changeChecked(false);
    QVERIFY(InCircleTestAccess::activeButton(*inner).isEmpty());
    // Momentary buttons never enter the stack.
    shown.button(QStringLiteral("Replace"))->changeChecked(true);
    QVERIFY(!InCircleTestAccess::activeButtons(*inner).contains(QStringLiteral("Replace")));
    // Without Chalk on the inner ring nothing is tracked.
    ShownBar inside(CIRCLE_INNER);
    inside.button(QStringLiteral("Roster"))->changeChecked(true);
    QVERIFY(InCircleTestAccess::activeButton(*inside.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"))).isEmpty());
}

void TestCircleRings::toolRingReleases()
{
    ShownBar shown;
    // The tool ring is visible in this model, and its buttons are pressed on the ring itself.
    shown.bar.setModel(MODEL_TOOL);
    ToolCircleWidget *ring = shown.bar.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"));
    QVERIFY(ring->isVisible());
    QSignalSpy named(ring, &ToolCircleWidget::mouseInToolCircle);
    VyoSectorToolButton *roster = shown.button(QStringLiteral("Roster"));
    VyoSectorToolButton *chat = shown.button(QStringLiteral("Chat"));
    clickRing(ring, middleOf(ring, roster), middleOf(ring, roster));
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.first().at(0).toString(), QStringLiteral("Roster"));
    QVERIFY(roster->isChecked());
    // Pressed on one and released on another: the other clicks, no name.
    clickRing(ring, middleOf(ring, roster), middleOf(ring, chat));
    QCOMPARE(named.count(), 1);
    QVERIFY(chat->isChecked());
    // After a drag the release emits an empty name, which raises the count to 2, and Chat keeps
    // the state it had.
    ring->setMoved(true);
    clickRing(ring, middleOf(ring, chat), middleOf(ring, chat));
    QCOMPARE(named.count(), 2);
    QCOMPARE(named.last().at(0).toString(), QString());
    QVERIFY(chat->isChecked());

    // A ring without buttons must cope with a click in its band: nothing is emitted, and the pixel
    // there stays fully transparent.
    ToolCircleWidget empty(105, 60, 150, 1.0, nullptr);
    empty.show();
    QSignalSpy none(&empty, &ToolCircleWidget::mouseInToolCircle);
    clickRing(&empty, ringAt(&empty, 80, 90), ringAt(&empty, 80, 90));
    QCOMPARE(none.count(), 0);
    QCOMPARE(qAlpha(paintedWidget(empty).pixel(ringAt(&empty, 80, 90))), 0);
}

// The ring shares 90 degrees among its buttons, so two buttons get 45 each and a single one gets
// 90. The names are listed in sorted order, with capitals before small letters.
void TestCircleRings::fileRingByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<double>("per");
    QTest::newRow("type 0: drive and local file") << 0 << QStringList{"CloudDisk", "OpenFile"} << 45.0;
    QTest::newRow("type 2: drive and local image") << 2 << QStringList{"CloudDisk", "openImage"} << 45.0;
    QTest::newRow("type 3: the drive alone") << 3 << QStringList{"CloudDisk"} << 90.0;
}

void TestCircleRings::fileRingByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, buttons);
    QFETCH(double, per);
    ShownBar shown(type);
    FileCircleWidget *files = shown.bar.findChild<FileCircleWidget *>(QStringLiteral("fileCircle"));
    QCOMPARE(files->buttons().keys(), buttons);
    QCOMPARE(files->perAngle(), per);
    const VyoSectorToolButton *drive = files->buttons().value(QStringLiteral("CloudDisk"));
    QCOMPARE(drive->startAngle(), 118.0);
    // With two buttons the drive's sector runs from 118 to 163 degrees, and alone it runs to 208.
    QCOMPARE(drive->endAngle(), 118.0 + per);
    // Only the sector from 120 to 210 degrees takes input.
    QVERIFY(files->mask().contains(ringAt(files, 80, 150)));
    QVERIFY(!files->mask().contains(ringAt(files, 80, 230)));
    QVERIFY(!files->mask().contains(ringAt(files, 40, 150)));
    QVERIFY(!files->isVisible());
}

void TestCircleRings::fileRingClicks()
{
    ShownBar shown;
    shown.bar.setModel(MODEL_FILE);
    FileCircleWidget *files = shown.bar.findChild<FileCircleWidget *>(QStringLiteral("fileCircle"));
    files->show();
    QSignalSpy opened(files, &FileCircleWidget::openFile);
    VyoSectorToolButton *drive = files->buttons().value(QStringLiteral("CloudDisk"));
    clickRing(files, middleOf(files, drive), middleOf(files, drive));
    QCOMPARE(opened.count(), 1);
    // The first argument is 0 for the drive and 1 for the local file; the second is the checked
    // state. The drive is a toggle, so the second click reports false.
    QCOMPARE(opened.first(), (QList<QVariant>{0, true}));
    QVERIFY(!files->isVisible());
    // A click closes the ring, so it has to be shown again before each further one.
    files->show();
    clickRing(files, middleOf(files, drive), middleOf(files, drive));
    QCOMPARE(opened.last(), (QList<QVariant>{0, false}));
    // The local file is reported once the circle has closed.
    files->show();
    VyoSectorToolButton *local = files->buttons().value(QStringLiteral("OpenFile"));
    clickRing(files, middleOf(files, local), middleOf(files, local));
    QVERIFY(!files->isVisible());
    // The count is still 2 although the ring is already hidden. The report arrives later, while
    // events are processed, which is why the next check polls.
    QCOMPARE(opened.count(), 2);
    QTRY_COMPARE(opened.count(), 3);
    QCOMPARE(opened.last(), (QList<QVariant>{1, true}));
    // The local file reports true but does not stay checked, so each click on it is a new request
    // and not a toggle.
    QVERIFY(!local->isChecked());
    files->show();
    files->setMoved(true);
    clickRing(files, middleOf(files, drive), middleOf(files, drive));
    // Unlike the inner and tool rings, this one emits nothing at all after a drag.
    QCOMPARE(opened.count(), 3);
    files->setActionEnable(QStringLiteral("OpenFile"), false);
    QVERIFY(!local->isEnabled());
}

void TestCircleRings::handUpLowersAfterThreeSeconds()
{
    // Declared first, so it is destroyed last. The handler and buttons live on the stack with this
    // parent and must remove themselves from it before it goes, or it would delete them too.
    QWidget owner;
    HandupHandler handler(&owner);
    HandupToolButton button(QStringLiteral("Handup"), 0, 90, SectorPattern::ringSector(105, 60, 0, 90), 1.0, true,
                            &owner);
    button.setRadii(60, 105);
    handler.setButton(&button);
    QSignalSpy state(&handler, &HandupHandler::handupState);
    auto *lower = handler.findChild<QTimer *>(QStringLiteral("handupLowerTimer"));
    QCOMPARE(lower->interval(), 3000);
    // Relative to the ring's centre, with y growing downwards. (55, -55) is about 77.8 away at 45
    // degrees, so it lies between the radii 60 and 105 and inside the sector from 0 to 90.
    const QPoint inside(55, -55);
    // The events carry an empty position because forwardEvent is given the point separately.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The press raises the hand and reports 1. The release does not lower it but starts the
    // countdown of 3000 ms.
    handler.forwardEvent(&press, inside);
    QCOMPARE(reportedInts(state), QList<int>{1});
    QVERIFY(button.isChecked());
    handler.forwardEvent(&release, inside);
    QVERIFY(lower->isActive());
    // Pressed again during the countdown: up again, the countdown stops.
    handler.forwardEvent(&press, inside);
    QVERIFY(!lower->isActive());
    handler.forwardEvent(&release, inside);
    // Plays the end of the countdown without waiting. The reports are 1 for the first press, 1
    // again for the press during the countdown, and 0 now.
    QMetaObject::invokeMethod(lower, "timeout");
    QCOMPARE(reportedInts(state), (QList<int>{1, 1, 0}));
    QVERIFY(!button.isChecked());
    QVERIFY(!HandupHandlerTestAccess::isHandUp(handler));
    // A release outside the button is not passed on.
    handler.forwardEvent(&press, inside);
    // The mirrored point lies at 225 degrees, outside the sector. The countdown does not start, so
    // the hand stays up until releaseButton lowers it and reports 0.
    handler.forwardEvent(&release, QPoint(-55, 55));
    QVERIFY(!lower->isActive());
    handler.releaseButton();
    QCOMPARE(reportedInts(state).last(), 0);
    // A new button during a countdown shows checked at once.
    handler.forwardEvent(&press, inside);
    handler.forwardEvent(&release, inside);
    HandupToolButton next(QStringLiteral("Handup"), 0, 90, SectorPattern::ringSector(105, 60, 0, 90), 1.0, true,
                          &owner);
    // Replaces the button while the hand is still up, as happens when a ring is built again. The
    // raised state and the running countdown belong to the handler and carry over to the new
    // button.
    handler.setButton(&next);
    QVERIFY(next.isChecked());
    QVERIFY(lower->isActive());
    // With hand-up off the button ignores everything.
    HandupToolButton off(QStringLiteral("Handup"), 0, 90, SectorPattern::ringSector(105, 60, 0, 90), 1.0, false,
                         &owner);
    QSignalSpy up(&off, &HandupToolButton::handup);
    // Goes straight to the button, past the handler, so that the button's own flag is what refuses
    // the press.
    off.processEvent(&press);
    QCOMPARE(up.count(), 0);
    QVERIFY(!off.isChecked());
}

void TestCircleRings::handUpOnTheRing()
{
    ShownBar shown(CIRCLE_HANDUP);
    // The hand-up button must be of its own class and not a plain sector button. The cast gives
    // null otherwise.
    QVERIFY(qobject_cast<HandupToolButton *>(shown.button(QStringLiteral("Handup"))));
    ToolCircleWidget *ring = shown.bar.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"));
    // One handler belongs to the bar and is given to the ring that holds the button. Here that is
    // the tool ring, so the inner ring has none.
    QCOMPARE(RingWidgetTestAccess::handupHandler(*ring), shown.bar.findChild<HandupHandler *>(QStringLiteral("handupHandler")));
    QVERIFY(!RingWidgetTestAccess::handupHandler(*shown.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"))));
    shown.bar.setModel(MODEL_TOOL);
    QSignalSpy state(&shown.bar, &CircleBarWidget::changeHandUpState);
    QSignalSpy clicked(&shown.bar, &CircleBarWidget::onClicked);
    VyoSectorToolButton *handup = shown.button(QStringLiteral("Handup"));
    sendMouse(ring, QEvent::MouseButtonPress, middleOf(ring, handup));
    // The state changes on the press, not on the release as with the other buttons.
    QCOMPARE(reportedInts(state), QList<int>{1});
    sendMouse(ring, QEvent::MouseButtonRelease, middleOf(ring, handup));
    // The hand stays up on release; the ring never clicks the button.
    QVERIFY(handup->isChecked());
    QCOMPARE(clicked.count(), 0);
    const auto *handler = shown.bar.findChild<HandupHandler *>(QStringLiteral("handupHandler"));
    QVERIFY(handler->findChild<QTimer *>(QStringLiteral("handupLowerTimer"))->isActive());
    // The inner ring of types 3 and 5 carries it instead.
    ShownBar inside(CIRCLE_INNER);
    QCOMPARE(RingWidgetTestAccess::handupHandler(*inside.bar.findChild<InCircleWidget *>(QStringLiteral("inCircle"))), inside.bar.findChild<HandupHandler *>(QStringLiteral("handupHandler")));
}

// Follows the eraser from the two pieces to the bar. The size sector reports 0 to 2 and the clear
// sector 3, all through rubberChanged, and each of them also sends one tracking signal.
void TestCircleRings::eraserSizesAndClear()
{
    ShownBar shown;
    shown.bar.setModel(MODEL_RUBBER);
    RubberCircleWidget *eraser = shown.bar.findChild<RubberCircleWidget *>(QStringLiteral("rubberCircle"));
    QVERIFY(eraser->clearWidget());
    QSignalSpy changed(&shown.bar, &CircleBarWidget::rubberChanged);
    QSignalSpy track(&shown.bar, &CircleBarWidget::trackDrawingMenuSignal);
    RubberSizeSector *sizes = eraser->findChild<RubberSizeSector *>(QStringLiteral("sizeSector"));
    // The middle size is selected at first, so a click on another one is needed to see a change.
    QCOMPARE(sizes->index(), 1);
    clickRing(sizes, ringAt(sizes, 80, 75), ringAt(sizes, 80, 75));
    QCOMPARE(reportedInts(changed), QList<int>{0});
    QCOMPARE(track.count(), 1);
    QCOMPARE(track.first(), (QList<QVariant>{QStringLiteral("圆盘"), QStringLiteral("橡皮"), QString()}));
    // One degree past the last click falls outside the size sector, which ends at 75 degrees, so
    // nothing is reported.
    clickRing(sizes, ringAt(sizes, 80, 76), ringAt(sizes, 80, 76));
    QCOMPARE(changed.count(), 1);
    clickRing(sizes, ringAt(sizes, 80, 10), ringAt(sizes, 80, 10));
    QCOMPARE(reportedInts(changed), (QList<int>{0, 2}));
    // The clear sector: press anywhere on it, release anywhere.
    RubberClearWidget *clear = eraser->clearWidget();
    VyoSectorToolButton *clearButton = clear->findChild<VyoSectorToolButton *>(QStringLiteral("clearButton"));
    sendMouse(clear, QEvent::MouseButtonPress, ringAt(clear, 80, -40));
    QVERIFY(clearButton->isChecked());
    // The corner (0, 0) is far off the sector, yet the press made before is completed: the clear
    // is reported as 3 and the button is unchecked.
    sendMouse(clear, QEvent::MouseButtonRelease, QPoint(0, 0));
    QCOMPARE(reportedInts(changed), (QList<int>{0, 2, 3}));
    QCOMPARE(track.count(), 3);
    QVERIFY(!clearButton->isChecked());
    // With x = 1 every piece is 308 square and the clear button spans 65 to 105.
    QCOMPARE(clear->size(), QSize(308, 308));
    // The point is relative to the centre. Radius 66 at -40 degrees gives (50, 42) after rounding
    // down, about 65.3 away and so just inside. Radius 63 gives (48, 40), about 62.5 away and
    // outside.
    QVERIFY(clearButton->contains(QPoint(int(66 * std::cos(qDegreesToRadians(-40.0))),
                                         int(-66 * std::sin(qDegreesToRadians(-40.0))))));
    QVERIFY(!clearButton->contains(QPoint(int(63 * std::cos(qDegreesToRadians(-40.0))),
                                          int(-63 * std::sin(qDegreesToRadians(-40.0))))));
}

// Without a clear sector, clearWidget gives null, so callers must check it. The mask has to match
// the form shown, since it decides which points take input: the size sector when expanded, the tab
// alone otherwise.
void TestCircleRings::eraserWithoutClear()
{
    ShownBar shown(CIRCLE_NOTE);
    RubberCircleWidget *eraser = shown.bar.findChild<RubberCircleWidget *>(QStringLiteral("rubberCircle"));
    QVERIFY(!eraser->clearWidget());
    eraser->showExpanded();
    QVERIFY(eraser->mask().contains(ringAt(eraser, 80, 45)));
    QVERIFY(!eraser->mask().contains(ringAt(eraser, 80, -40)));
    eraser->showExtendOnly();
    QVERIFY(eraser->mask().contains(ringAt(eraser, 65, -40)));
    QVERIFY(!eraser->mask().contains(ringAt(eraser, 80, 45)));
    QSignalSpy open(eraser, &RubberCircleWidget::showRubberWidget);
    RubberExtend *tab = eraser->findChild<RubberExtend *>(QStringLiteral("extendTab"));
    // The moved flag suppresses the tab's click and is reset by hand here; a lone release is then
    // enough to open the eraser.
    eraser->setMoved(true);
    sendMouse(tab, QEvent::MouseButtonRelease, ringAt(eraser, 65, -40));
    QCOMPARE(open.count(), 0);
    eraser->setMoved(false);
    sendMouse(tab, QEvent::MouseButtonRelease, ringAt(eraser, 65, -40));
    QCOMPARE(open.count(), 1);
    QCOMPARE(int(shown.bar.getModel()), int(MODEL_RUBBER));
}

// The points test the mask of each form. (100, 32) is outside when folded and inside as a capsule,
// while the corners stay outside because the ends are round. Docked, the outer corner (1, 1) is
// inside, as the form is flat against the edge.
void TestCircleRings::shrinkForms_data()
{
    QTest::addColumn<int>("form");   // 0 folded, 1 capsule, 2 docked left, 3 docked right
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("chatIcon");
    QTest::addColumn<QList<QPoint>>("inside");
    QTest::addColumn<QList<QPoint>>("outside");
    QTest::newRow("folded") << 0 << 60 << QRect(72, 23, 18, 18) << QList<QPoint>{{32, 32}}
                            << QList<QPoint>{{100, 32}, {1, 1}};
    QTest::newRow("capsule") << 1 << 108 << QRect(72, 23, 18, 18) << QList<QPoint>{{32, 32}, {100, 32}}
                             << QList<QPoint>{{1, 1}, {113, 1}};
    QTest::newRow("docked left") << 2 << 40 << QRect(9, 13, 18, 18) << QList<QPoint>{{1, 1}, {37, 43}}
                                 << QList<QPoint>{{39, 20}, {10, 44}};
    // The icon is mirrored within the 40 wide form: 9 pixels before it and 13 after it on the left
    // edge, and 13 before and 9 after on the right.
    QTest::newRow("docked right") << 3 << 40 << QRect(13, 13, 18, 18) << QList<QPoint>{{1, 1}}
                                  << QList<QPoint>{{39, 20}};
}

void TestCircleRings::shrinkForms()
{
    QFETCH(int, form);
    QFETCH(int, width);
    QFETCH(QRect, chatIcon);
    QFETCH(QList<QPoint>, inside);
    QFETCH(QList<QPoint>, outside);
    QWidget parent;
    parent.resize(308, 308);
    ShrinkCircleWidget shrink(30, 1.0, &parent);
    // The widget has one size for all its forms. What changes is the mask, the reported width and
    // the place of the icon.
    QCOMPARE(shrink.size(), QSize(114, 64));
    QVERIFY(shrink.isHidden());
    if (form == 1)
        shrink.setDetailShow(true);
    // The second argument of setBorder is 1 for left and 2 for right.
    if (form >= 2)
        shrink.setBorder(true, form == 2 ? 1 : 2);
    QCOMPARE(shrink.shrinkWidth(), width);
    QCOMPARE(shrink.chatIconRect(), chatIcon);
    for (const QPoint &p : inside)
        QVERIFY2(shrink.mask().contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : outside)
        QVERIFY2(!shrink.mask().contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // On the right the form moves itself to 308 - 36 = 272 within its parent.
    if (form == 3)
        QCOMPARE(shrink.x(), 308 - 36);
    shrink.moveCentreTo(QPoint(100, 100));
    // The centre is 31 pixels from the corner on both axes, in whichever form the row has chosen.
    QCOMPARE(shrink.pos(), QPoint(69, 69));
}

void TestCircleRings::shrinkReleases()
{
    ShrinkCircleWidget shrink(30, 1.0, nullptr);
    QSignalSpy unfold(&shrink, &ShrinkCircleWidget::showToolbar);
    // Unread messages open the capsule without a call of setDetailShow.
    shrink.setChatCount(3);
    QVERIFY(ShrinkCircleTestAccess::isDetailShown(shrink));
    clickRing(&shrink, QPoint(30, 30), QPoint(30, 30));
    clickRing(&shrink, QPoint(90, 30), QPoint(90, 30));
    // The disc at (30, 30) reports false and the detail part at (90, 30) reports true, so one
    // signal tells which part was clicked.
    QCOMPARE(reportedInts(unfold), (QList<int>{0, 1}));
    shrink.setMoved(true);
    clickRing(&shrink, QPoint(90, 30), QPoint(90, 30));
    QCOMPARE(unfold.count(), 2);
    shrink.setMoved(false);
    // The release after docking is swallowed once, unless pressed first.
    shrink.setBorder(true, 1);
    // A drag that docks the form ends with a release that was never meant as a click, so the first
    // one is dropped. The second one counts and brings the total to 3.
    sendMouse(&shrink, QEvent::MouseButtonRelease, QPoint(10, 10));
    QCOMPARE(unfold.count(), 2);
    sendMouse(&shrink, QEvent::MouseButtonRelease, QPoint(10, 10));
    QCOMPARE(reportedInts(unfold).last(), 1);
    shrink.setBorder(true, 1);
    clickRing(&shrink, QPoint(10, 10), QPoint(10, 10));
    QCOMPARE(unfold.count(), 4);
    shrink.setChatCount(0);
    // Having no unread messages does not close the capsule by itself; it stays open until the
    // detail is switched off.
    QVERIFY(ShrinkCircleTestAccess::isDetailShown(shrink));
    shrink.setDetailShow(false);
    QVERIFY(!ShrinkCircleTestAccess::isDetailShown(shrink));
}

void TestCircleRings::shrinkPaints()
{
    QWidget parent;
    parent.resize(308, 308);
    ShrinkCircleWidget shrink(30, 1.0, &parent);
    shrink.setDetailShow(true);
    shrink.setDetailImages({QStringLiteral(":/images/CircleBar/font/color_2.svg")});
    // No chat count is set yet, so the picture is what fills the box, and its colour is found at
    // the middle.
    QImage image = paintedWidget(shrink);
    // The capsule shows the tool's picture in its chat-icon box.
    QCOMPARE(image.pixelColor(shrink.chatIconRect().center()).name(), QStringLiteral("#f33b1f"));
    // Unread messages take the box over from the picture.
    shrink.setChatCount(4);
    image = paintedWidget(shrink);
    QVERIFY(image.pixelColor(shrink.chatIconRect().center()).name() != QStringLiteral("#f33b1f"));
    // Docked with neither chat nor pictures: the unfold arrow.
    shrink.setChatCount(0);
    shrink.setDetailImages({});
    shrink.setBorder(true, 1);
    image = paintedWidget(shrink);
    const QRect box = shrink.chatIconRect();
    // Searches the box for its brightest pixel, so the arrow's exact shape does not matter. Pixels
    // that are not nearly opaque count as 0, so a see-through background cannot pass for the
    // arrow.
    int lightest = 0;
    // QRect's bottom and right are the last pixels inside it, hence the comparison with <=.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            lightest = std::max(lightest, qAlpha(image.pixel(x, y)) > 200 ? qGray(image.pixel(x, y)) : 0);
    QVERIFY(lightest > 200);
}

OCUVI_TEST_CLASS(TestCircleRings)
#include "tst_circlerings.moc"
