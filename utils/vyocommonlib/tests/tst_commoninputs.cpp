// The small input controls: the read-only combo box, the one-combination
// key sequence edit, the bidirectional slider's line, the click slider and
// the step bar, driven with real mouse and key events.
#include "widgets/CustomBidirectionSlider.h"
#include "widgets/CustomKeySequenceEdit.h"
#include "widgets/CustomSlider.h"
#include "widgets/CustomSliderBarWidget.h"
#include "widgets/HorizontalSlider.h"
#include "widgets/NewHorizontalSlider.h"
#include "widgets/customcombox.h"

#include "TestSuite.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QColor kLineColour(255, 0, 0);

// The margins let slightly blended pixels pass, but not an edge mixed half with white: (255, 128,
// 128) fails on green and blue.
bool isLineColour(const QColor &colour)
{
    return colour.red() > 200 && colour.green() < 90 && colour.blue() < 90;
}

// The first and last column of the coloured line on the slider's middle row;
// (-1, -1) when none is drawn.
QPair<int, int> lineSpan(QWidget *slider)
{
    const QImage picture = slider->grab().toImage();
    const int row = picture.height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        // Other colours are skipped rather than ending the scan, so a gap in the line would not
        // shorten the span.
        if (!isLineColour(picture.pixelColor(x, row)))
            continue;
        // Set once, at the leftmost match, while last is overwritten by each further one. A line
        // one pixel wide gives the same column twice.
        if (first < 0)
            first = x;
        last = x;
    }
    return {first, last};
}

// The view exists whether or not the list is open; only its visibility tells the two apart.
bool popupShown(customcombox &combo)
{
    return combo.view()->isVisible();
}

// A window holding the control, shown and exposed.
template <typename Control>
struct Shown
{
    // The arguments after size go to the control's constructor as they are. The parent is set
    // afterwards, so controls with different constructor signatures can share this holder.
    template <typename... Args>
    explicit Shown(const QSize &size, Args &&...args)
    {
        // 20 px of margin on each side, matching the control's position at (20, 20). A control of
        // width 0 still gets a window 40 px wide.
        window.resize(size.width() + 40, size.height() + 40);
        control = new Control(std::forward<Args>(args)...);
        // From here on the window owns the control and deletes it. This comes before show(), which
        // then shows the child along with the window.
        control->setParent(&window);
        control->setGeometry(QRect(QPoint(20, 20), size));
        window.show();
    }
    // Left to the test, because QVERIFY has to stand in the test function itself to end it when
    // the window does not appear.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }

    QWidget window;
    // Not owned through this pointer; it is valid as long as the holder lives.
    Control *control = nullptr;
};

// Both skinned sliders, 0 to 100: the first style 206 px wide with a 14 px
// handle, the second 142 px wide with a 10 px one.
std::unique_ptr<QWidget> skinSliderWindow(bool newStyle, SkinSliderBase *&slider)
{
    // The window owns the slider handed back through the reference, so the caller has to keep the
    // returned pointer for as long as it uses the slider.
    auto window = std::make_unique<QWidget>();
    window->resize(260, 60);
    if (newStyle)
        slider = new NewHorizontalSlider(QSize(142, 10), QSize(10, 10), false, window.get());
    else
        slider = new HorizontalSlider(window.get());
    slider->move(20, 20);
    slider->setRange(0, 100);
    // Only shown, not waited for: tests that send mouse events wait for exposure themselves, while
    // the test of plain values does not need to.
    window->show();
    return window;
}

} // namespace

// There is no shared fixture: each test builds its own control, so no state passes from one test
// or row to the next.
class TestCommonInputs : public QObject
{
    Q_OBJECT

private slots:
    void comboOpensFromTheField();
    void comboSwallowsRightPressesAndMenus();
    void comboKeepsTheStartInView();
    void comboListKeepsItsGap();
    void keySequenceKeepsOneCombination();
    void keySequenceBackspaceAndPlaceholder();
    void keySequenceRenamedEdit();
    void bidirectionLine_data();
    void bidirectionLine();
    void bidirectionWheel();
    void clickValue_data();
    void clickValue();
    void stepBarHits_data();
    void stepBarHits();
    void stepBarDragAndCount();
    void stepBarDots();
    void skinSliderValues_data();
    void skinSliderValues();
    void skinSliderClicks_data();
    void skinSliderClicks();
    void skinSliderDrag_data();
    void skinSliderDrag();
};

void TestCommonInputs::comboOpensFromTheField()
{
    Shown<customcombox> shown(QSize(200, 30));
    customcombox &combo = *shown.control;
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    QVERIFY(shown.exposed());
    QLineEdit *field = combo.lineEdit();
    QVERIFY(field->isReadOnly());
    // The click goes to the inner line edit and not to the combo box, since the edit covers the
    // text part and receives the mouse there.
    const auto clickField = [field] {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field->height() / 2));
    };

    clickField();
    QTRY_VERIFY(popupShown(combo));
    // The open list takes the press on the field and closes.
    clickField();
    QTRY_VERIFY(!popupShown(combo));
    // Looks again after a pause, so that a list that closes and then opens once more from the same
    // click is caught.
    QTest::qWait(150);
    QVERIFY(!popupShown(combo));

    clickField();
    QTRY_VERIFY(popupShown(combo));
    // A press right after the list closed (a pick, Escape) does not reopen it.
    combo.hidePopup();
    QTRY_VERIFY(!popupShown(combo));
    // Sent with no pause after the list has gone; the following 50 ms give a delayed opening time
    // to show itself.
    clickField();
    QTest::qWait(50);
    QVERIFY(!popupShown(combo));
    // With the 50 ms above, about 150 ms have passed since the ignored click; by then a click has
    // to open the list again.
    QTest::qWait(100);
    clickField();
    QTRY_VERIFY(popupShown(combo));
    combo.hidePopup();
    QTRY_VERIFY(!popupShown(combo));

    combo.setEnabled(false);
    // Waits out the time in which a click after closing is ignored, so that only the disabled
    // state can keep the list shut.
    QTest::qWait(150);
    clickField();
    QTest::qWait(50);
    QVERIFY(!popupShown(combo));
}

void TestCommonInputs::comboSwallowsRightPressesAndMenus()
{
    Shown<customcombox> shown(QSize(200, 30));
    customcombox &combo = *shown.control;
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
    QVERIFY(shown.exposed());
    QLineEdit *field = combo.lineEdit();
    // With this policy Qt does not hand the menu event to the edit but leaves it to the parent.
    QCOMPARE(field->contextMenuPolicy(), Qt::NoContextMenu);

    QTest::mouseClick(field, Qt::RightButton, Qt::NoModifier, QPoint(10, field->height() / 2));
    QTest::qWait(50);
    QVERIFY(!popupShown(combo));

    // A menu asked for directly is swallowed: without that the edit's own
    // menu would open and block here.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), field->mapToGlobal(QPoint(10, 10)));
    // sendEvent() returns true only if the event was taken, here before the edit's own handling.
    QVERIFY(QApplication::sendEvent(field, &menu));
    QVERIFY(!QApplication::activePopupWidget());
}

void TestCommonInputs::comboKeepsTheStartInView()
{
    // At 80 px the long entry cannot fit, so the position of the cursor decides which part of the
    // text is visible.
    Shown<customcombox> shown(QSize(80, 30));
    customcombox &combo = *shown.control;
    combo.addItem(QStringLiteral("A rather long entry that does not fit into the box"));
    QVERIFY(shown.exposed());
    QLineEdit *field = combo.lineEdit();
    field->selectAll();
    // Puts the cursor at the far end, which scrolls the start of the text out of view; the mouse
    // move then has to bring it back.
    field->setCursorPosition(field->text().size());
    QTest::mouseMove(field, QPoint(5, 5));
    QCOMPARE(field->cursorPosition(), 0);
    QVERIFY(!field->hasSelectedText());
}

void TestCommonInputs::comboListKeepsItsGap()
{
    Shown<customcombox> shown(QSize(200, 30));
    customcombox &combo = *shown.control;
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two")});
    combo.setSpacingBetweenComboxAndPopupWidget(10);
    QVERIFY(shown.exposed());
    combo.showPopup();
    QTRY_VERIFY(popupShown(combo));
    const int boxBottom = combo.mapToGlobal(QPoint(0, combo.height() - 1)).y();
    // The view sits inside a popup window of its own. The geometry of that window is in screen
    // coordinates and includes the popup's frame.
    const QRect list = combo.view()->window()->geometry();
    // The sum below holds only for a list under the box; if there were no room and it opened
    // above, this check would say so.
    QVERIFY2(list.top() > boxBottom, "the list opens below the box here");
    // boxBottom is the last row of the box itself. With it at 529 the list starts at 540, leaving
    // the ten rows 530 to 539 free.
    QCOMPARE(list.top(), boxBottom + 1 + 10);
    combo.hidePopup();
}

void TestCommonInputs::keySequenceKeepsOneCombination()
{
    CustomKeySequenceEdit edit(nullptr, QStringLiteral("Press keys"));
    QSignalSpy finished(&edit, &QKeySequenceEdit::editingFinished);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+A")));
    // A plain QKeySequenceEdit would append this to give Ctrl+A, Ctrl+B; here the second
    // combination replaces the first.
    QTest::keyClick(&edit, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+B")));
    // One signal for each combination, and at once: the test never waits for the delay after which
    // QKeySequenceEdit normally finishes.
    QCOMPARE(finished.count(), 2);

    // A modifier on its own on the way to a combination changes nothing.
    QTest::keyPress(&edit, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(&edit, Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+B")));
    QCOMPARE(finished.count(), 2);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(edit.keySequence(), QKeySequence(QStringLiteral("Shift+Alt+C")));
    // Compares the number of combinations as well: Shift, Alt and C together count as one.
    QCOMPARE(edit.keySequence().count(), 1);
    QCOMPARE(finished.count(), 3);
}

void TestCommonInputs::keySequenceBackspaceAndPlaceholder()
{
    CustomKeySequenceEdit edit(QKeySequence(QStringLiteral("Ctrl+K")), nullptr, QStringLiteral("Press keys"));
    // QKeySequenceEdit shows its text in a child line edit, and the placeholder can only be read
    // there.
    auto *inner = edit.findChild<QLineEdit *>();
    QVERIFY(inner);
    QCOMPARE(inner->placeholderText(), QStringLiteral("Press keys"));
    QSignalSpy finished(&edit, &QKeySequenceEdit::editingFinished);
    // Backspace empties the edit instead of being recorded as a shortcut, and this counts as a
    // finished edit.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(edit.keySequence().isEmpty());
    QCOMPARE(inner->placeholderText(), QStringLiteral("Press keys"));
    QCOMPARE(finished.count(), 1);

    edit.setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
    // Wiped by hand so that the check below can pass only if setting an empty sequence writes the
    // placeholder again.
    inner->setPlaceholderText(QString());
    edit.setKeySequence(QKeySequence());
    QCOMPARE(inner->placeholderText(), QStringLiteral("Press keys"));
}

void TestCommonInputs::keySequenceRenamedEdit()
{
    CustomKeySequenceEdit edit(nullptr, QStringLiteral("Press keys"));
    // Renames the inner edit. The three setters below are called after this on purpose: they have
    // to reach the edit under its new name too.
    edit.setCustomObjectName(QStringLiteral("hotKeyEdit"));
    auto *inner = edit.findChild<QLineEdit *>(QStringLiteral("hotKeyEdit"));
    QVERIFY(inner);
    edit.setPlaceHolderText(QStringLiteral("Other"));
    // The size arrives as the edit's minimum size, so a layout may still make it larger.
    edit.setEditSize(QSize(120, 28));
    edit.setNoContextMenu(true);
    QCOMPARE(inner->placeholderText(), QStringLiteral("Other"));
    QCOMPARE(inner->minimumSize(), QSize(120, 28));
    QCOMPARE(inner->contextMenuPolicy(), Qt::NoContextMenu);
    // Clearing brings back the constructor's placeholder, not the one set later.
    edit.clear();
    QCOMPARE(inner->placeholderText(), QStringLiteral("Press keys"));
}

void TestCommonInputs::bidirectionLine_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("from");   // the line's ends, before its square caps; -1: no line
    QTest::addColumn<int>("to");
    // 300 px wide, -50 to 50: the tick at 150, the handle 18 wide.
    QTest::newRow("middle") << -50 << 50 << 0 << -1 << -1;
    // The handle's left edge travels 300 - 18 = 282 px. At value 1 it stands at 51 / 100 * 282 =
    // 143, so the handle covers 143 to 161 and with it the tick.
    QTest::newRow("one step right, handle over the tick") << -50 << 50 << 1 << -1 << -1;
    QTest::newRow("one step left, handle over the tick") << -50 << 50 << -1 << -1 << -1;
    // The line runs from the tick to the near edge of the handle, which is its left edge at 282.
    QTest::newRow("maximum") << -50 << 50 << 50 << 150 << 282;
    // The handle covers 0 to 18, so the line starts at its right edge.
    QTest::newRow("minimum") << -50 << 50 << -50 << 18 << 150;
    // 70 of 100 steps give 0.7 * 282 = 197.4, hence 197.
    QTest::newRow("20 right") << -50 << 50 << 20 << 150 << 197;
    QTest::newRow("empty range") << 5 << 5 << 5 << -1 << -1;
    // QSlider turns a maximum below the minimum into the minimum, so this becomes the range 10 to
    // 10 and is as empty as the row above.
    QTest::newRow("reversed range") << 10 << -10 << 0 << -1 << -1;
}

void TestCommonInputs::bidirectionLine()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, from);
    QFETCH(int, to);
    CustomBidirectionSlider slider(5, 18, kLineColour);
    slider.resize(300, 30);
    // Set before the value, which would otherwise be cut to the slider's default range.
    slider.setRange(minimum, maximum);
    slider.setValue(value);
    const QPair<int, int> span = lineSpan(&slider);
    if (from < 0) {
        QCOMPARE(span, qMakePair(-1, -1));
        return;
    }
    // A 5 px pen's square caps reach 2.5 px past each end.
    QVERIFY2(qAbs(span.first - (from - 2)) <= 1, qPrintable(QString::number(span.first)));
    QVERIFY2(qAbs(span.second - (to + 2)) <= 1, qPrintable(QString::number(span.second)));
}

// An ignored turn is left for the parent (a scroll area scrolls with it).
void TestCommonInputs::bidirectionWheel()
{
    CustomBidirectionSlider slider(5, 18, kLineColour);
    slider.resize(300, 30);
    slider.setRange(-50, 50);
    const QPoint at(150, 15);
    const auto turn = [&] {
        // An angle of -120 is one notch of an ordinary mouse wheel towards the user. No pixel
        // distance is given.
        QWheelEvent wheel(at, slider.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
        return wheel.isAccepted();
    };
    QVERIFY(!turn());
    // 0 lies in the new range, so it is still the starting value; the ignored turn must not have
    // changed it.
    QCOMPARE(slider.value(), 0);
    slider.enableWheel(true);
    QVERIFY(turn());
    // Only a change is asked for, since the size of a step depends on the system's scroll
    // settings.
    QVERIFY(slider.value() != 0);
}

void TestCommonInputs::clickValue_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("releaseX");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");   // -1: no signal
    QTest::newRow("left edge") << 0 << 0 << 200 << int(Qt::LeftButton) << 0;
    // The release lands past the right edge; the pressed slider still takes it.
    QTest::newRow("right edge") << 199 << 200 << 200 << int(Qt::LeftButton) << 100;
    QTest::newRow("middle") << 100 << 100 << 200 << int(Qt::LeftButton) << 50;
    // The release decides the value: 104 / 200 * 100 = 52, where the press at 100 would give 50.
    QTest::newRow("4 px apart") << 100 << 104 << 200 << int(Qt::LeftButton) << 52;
    // One pixel further and the press and release are no longer taken as a click, so no value is
    // sent.
    QTest::newRow("5 px apart") << 100 << 105 << 200 << int(Qt::LeftButton) << -1;
    QTest::newRow("right button") << 100 << 100 << 200 << int(Qt::RightButton) << -1;
    // Nothing to measure the click against.
    QTest::newRow("no width") << 0 << 0 << 0 << int(Qt::LeftButton) << -1;
}

void TestCommonInputs::clickValue()
{
    QFETCH(int, pressX);
    QFETCH(int, releaseX);
    QFETCH(int, width);
    QFETCH(int, button);
    QFETCH(int, value);
    Shown<CustomSlider> shown(QSize(width, 20), Qt::Horizontal);
    CustomSlider &slider = *shown.control;
    slider.setRange(0, 100);
    QVERIFY(shown.exposed());
    QSignalSpy clicks(&slider, &CustomSlider::signalClickValue);
    // A slider without width takes no synthesised spontaneous press: sent directly.
    const auto send = [&slider, button](QEvent::Type type, int x) {
        const QPoint pos(x, 10);
        // A press event lists its own button among those held; a release no longer does.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButton(button) : Qt::NoButton;
        QMouseEvent event(type, pos, slider.mapToGlobal(pos), Qt::MouseButton(button), held, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &event);
    };
    if (width > 0) {
        // Sent through the window like real input; the slider that took the press also gets the
        // release beyond its edge.
        QTest::mousePress(&slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(pressX, 10));
        QTest::mouseRelease(&slider, Qt::MouseButton(button), Qt::NoModifier, QPoint(releaseX, 10));
    } else {
        send(QEvent::MouseButtonPress, pressX);
        send(QEvent::MouseButtonRelease, releaseX);
    }
    // Checks the count first, so that the signal's argument is read only when there is one.
    QCOMPARE(clicks.count(), value < 0 ? 0 : 1);
    if (value >= 0)
        QCOMPARE(clicks.at(0).at(0).toInt(), value);
}

void TestCommonInputs::stepBarHits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("index");
    // Two steps over 117 px: 0 takes x up to 59, 1 from 59 on (the first match wins).
    QTest::newRow("2: left end") << 2 << 0 << 0;
    // 59 belongs to both halves; the first step that matches takes it.
    QTest::newRow("2: x 59") << 2 << 59 << 0;
    QTest::newRow("2: x 60") << 2 << 60 << 1;
    QTest::newRow("2: right end") << 2 << 116 << 1;
    // Four steps: 39 px apart, boundaries at 20, 59 and 98.
    QTest::newRow("4: x 20") << 4 << 20 << 0;
    // The three gaps are 117 / 3 = 39 px wide and the borders lie half way between two steps, at
    // 19.5, 58.5 and 97.5; the rows test the pixels on both sides of each.
    QTest::newRow("4: x 21") << 4 << 21 << 1;
    QTest::newRow("4: x 59") << 4 << 59 << 1;
    QTest::newRow("4: x 60") << 4 << 60 << 2;
    QTest::newRow("4: x 98") << 4 << 98 << 2;
    QTest::newRow("4: x 99") << 4 << 99 << 3;
}

void TestCommonInputs::stepBarHits()
{
    QFETCH(int, count);
    QFETCH(int, x);
    QFETCH(int, index);
    Shown<CustomSliderBarWidget> shown(QSize(117, 12));
    CustomSliderBarWidget &bar = *shown.control;
    bar.setCount(count);
    QVERIFY(shown.exposed());
    QSignalSpy finished(&bar, &CustomSliderBarWidget::selectFinish);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, 6));
    QCOMPARE(bar.getCurrentIndex(), index);
    // The press already selects the step, but the signal comes with the release, so one click
    // gives one signal.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), index);
}

void TestCommonInputs::stepBarDragAndCount()
{
    Shown<CustomSliderBarWidget> shown(QSize(117, 12));
    CustomSliderBarWidget &bar = *shown.control;
    bar.setCount(4);
    QVERIFY(shown.exposed());
    QSignalSpy finished(&bar, &CustomSliderBarWidget::selectFinish);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // 50 lies between the boundaries 20 and 59, which is step 1; 110 is past 98, which is step 3.
    // The index follows the pointer before the button is let go.
    QTest::mouseMove(&bar, QPoint(50, 6));
    QCOMPARE(bar.getCurrentIndex(), 1);
    QTest::mouseMove(&bar, QPoint(110, 6));
    QCOMPARE(bar.getCurrentIndex(), 3);
    // Passing over steps is not a finished choice, so nothing is sent until the release.
    QCOMPARE(finished.count(), 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(110, 6));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 3);
    // A release reports even when nothing changed.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(110, 6));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.at(1).at(0).toInt(), 3);

    // Has to be registered before the call that logs it. The test also fails if the message does
    // not come, so the refusal itself is checked.
    QTest::ignoreMessage(QtInfoMsg, "error,set current count: 1");
    bar.setCount(1);
    // A refused count leaves the old one in place: a bar needs at least two steps.
    QCOMPARE(bar.getCount(), 4);
    QTest::ignoreMessage(QtInfoMsg, "error,set current count: -3");
    bar.setCount(-3);
    QCOMPARE(bar.getCount(), 4);
}

void TestCommonInputs::stepBarDots()
{
    // The colours the bar gives to dots up to the current step and to those after it.
    const QColor passed(QStringLiteral("#454A6C"));
    const QColor ahead(QStringLiteral("#B9BAC4"));
    CustomSliderBarWidget bar;
    // With two steps the dots lie at x 8 and 109; the handle covers the current one.
    bar.setCurrenIndex(0);
    QImage picture = bar.grab().toImage();
    QCOMPARE(picture.pixelColor(109, 6), ahead);
    // The pixel belongs to the handle here, which has the same colour as a passed dot.
    QCOMPARE(picture.pixelColor(8, 6), passed);
    bar.setCurrenIndex(1);
    picture = bar.grab().toImage();
    QCOMPARE(picture.pixelColor(8, 6), passed);
    // With the handle gone to the right end, x 20 lies on the track beyond the first dot and no
    // longer shows the dot colour.
    QVERIFY(picture.pixelColor(20, 6) != passed);
    // Past the end: every dot active, the handle beyond the last dot.
    bar.setCount(4);
    // Index 5 is beyond the last one, 3, and is taken without being cut back, so no dot counts as
    // ahead.
    bar.setCurrenIndex(5);
    picture = bar.grab().toImage();
    // Four dots spread over the bar, 33 px apart: 8, 41, 74, 107.
    for (int x : {8, 41, 74, 107})
        QCOMPARE(picture.pixelColor(x, 6), passed);
}

// Also supplies the rows of skinSliderDrag().
void TestCommonInputs::skinSliderValues_data()
{
    QTest::addColumn<bool>("newStyle");
    QTest::newRow("first style") << false;
    QTest::newRow("second style") << true;
}

// The same value is no change; one outside the range arrives at its end.
void TestCommonInputs::skinSliderValues()
{
    QFETCH(bool, newStyle);
    SkinSliderBase *slider = nullptr;
    // Has to stay in scope to the end of the test, because destroying the window destroys the
    // slider.
    const auto window = skinSliderWindow(newStyle, slider);
    QSignalSpy changes(slider, &SkinSliderBase::valueChanged);
    // The slider starts at 0, so this sets what is already there.
    slider->setValue(0);
    QCOMPARE(changes.count(), 0);
    slider->setValue(140);
    // The slider stands at 100 after the call above, so going to 0 is a real change and gives the
    // second signal.
    slider->setValue(-5);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 100);
    QCOMPARE(changes.at(1).at(0).toInt(), 0);
}

void TestCommonInputs::skinSliderClicks_data()
{
    QTest::addColumn<bool>("newStyle");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("value");
    // 192 px of track for 100 steps: value 50 sits at 7 + 96.
    QTest::newRow("first style, 103") << false << 103 << 50;
    // (205 - 7) / 192 is a little over 1, so the result is held at the maximum.
    QTest::newRow("first style, past the end") << false << 205 << 100;
    // One pixel past the start of the track is 1 / 192 * 100 = 0.52, which rounds up to 1.
    QTest::newRow("first style, half a step up") << false << 8 << 1;
    // The second style has 142 - 10 = 132 px of track that starts at 5: (71 - 5) / 132 = 0.5.
    QTest::newRow("second style, the middle") << true << 71 << 50;
    // Four pixels before the track would be a negative value and is held at 0.
    QTest::newRow("second style, before the track") << true << 1 << 0;
}

// A click off the handle puts it there: a new value, but no move.
void TestCommonInputs::skinSliderClicks()
{
    QFETCH(bool, newStyle);
    QFETCH(int, x);
    QFETCH(int, value);
    SkinSliderBase *slider = nullptr;
    const auto window = skinSliderWindow(newStyle, slider);
    // Starts at the far end, so the click does not land on the handle and the value has to change.
    // It is done before the spy is attached.
    slider->setValue(value == 100 ? 0 : 100);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy moves(slider, &SkinSliderBase::sliderMoved);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, slider->height() / 2));
    QCOMPARE(slider->value(), value);
    // sliderMoved is kept for dragging; code that listens only to it does not hear of a click.
    QCOMPARE(moves.count(), 0);
}

void TestCommonInputs::skinSliderDrag_data()
{
    skinSliderValues_data();
}

// Every step on the way is a change and a move; the end of the drag is
// reported once.
void TestCommonInputs::skinSliderDrag()
{
    QFETCH(bool, newStyle);
    SkinSliderBase *slider = nullptr;
    const auto window = skinSliderWindow(newStyle, slider);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Paints at once instead of waiting for the event loop, so the press comes after the handle
    // has been drawn at value 0.
    slider->repaint();
    QSignalSpy changes(slider, &SkinSliderBase::valueChanged);
    QSignalSpy moves(slider, &SkinSliderBase::sliderMoved);
    QSignalSpy moving(slider, &SkinSliderBase::sliderMoving);
    // The centre of the handle at value 0: half of 10 px in the second style, half of 14 px in the
    // first.
    const QPoint handle(newStyle ? 5 : 7, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    // 10 px are about 5 steps on the 192 px track and 7 on the 132 px one, so each of the three
    // moves changes the value.
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(slider, handle + QPoint(10 * step, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle + QPoint(30, 0));
    QVERIFY(slider->value() > 0);
    // Each change during the drag goes with one move signal, in contrast to the click above.
    QCOMPARE(moves.count(), changes.count());
    QVERIFY(changes.count() >= 3);
    // The last report has to be false, so that a listener knows the drag is over.
    QCOMPARE(moving.last().at(0).toBool(), false);
}

// As a class with Q_OBJECT in a .cpp file, it needs its moc output included below.
OCUVI_TEST_CLASS(TestCommonInputs)
#include "tst_commoninputs.moc"
