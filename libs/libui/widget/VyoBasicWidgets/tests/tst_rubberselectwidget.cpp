/*
 * Checks two eraser pickers that share the rubberChanged signal and getRubberType(): a row of tool
 * buttons, and a panel with a slider and an optional clear button. The table-driven slots build a
 * fresh panel for the current row, drive it with clicks, enter and leave events or a string of pad
 * operations, then compare what was reported, which kind is held and whether the panel is still
 * open. Spies are attached right before the action, so setup is not counted. Kinds 0, 1 and 2 are
 * the sizes, and 3 is clear all.
 */
#include "VyoBasicWidgets/RubberSelectWidgetInRoom.h"
#include "VyoBasicWidgets/RubberSelectWidgetNormal.h"
#include "VyoBasicWidgets/ToolBarWidgets/SliderBarWidget.h"

#include "SignalValues.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// Qt Test runs the private slots as test functions and feeds each one from the slot of the same
// name plus _data, so such a pair has to be renamed together.
class TestRubberSelectWidget : public QObject
{
    Q_OBJECT

private slots:
    void normalStartsChecked_data();
    void normalStartsChecked();
    void normalPickCloses_data();
    void normalPickCloses();
    void leaveHide_data();
    void leaveHide();
    void inRoomNavigation_data();
    void inRoomNavigation();
    void inRoomSelectAndDrag();
};

namespace {

// Finds a button by its exact tool tip, the one handle the tests have on unnamed child buttons.
// Returns the first match or nullptr, and the panel keeps ownership.
QToolButton *buttonWithTip(QWidget &panel, const QString &tip)
{
    for (QToolButton *button : panel.findChildren<QToolButton *>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

} // namespace

// An empty "checked" text means that no button may start checked, which holds for clear all (3)
// and for a kind outside the range (-1).
void TestRubberSelectWidget::normalStartsChecked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("checked");
    QTest::newRow("small") << 0 << "Small";
    QTest::newRow("big") << 2 << "Big";
    QTest::newRow("clear all") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestRubberSelectWidget::normalStartsChecked()
{
    QFETCH(int, kind);
    QFETCH(QString, checked);
    RubberSelectWidgetNormal panel(kind, true, nullptr);
    QCOMPARE(panel.size(), QSize(136, 32));
    QStringList checkedTips;
    for (QToolButton *button : panel.findChildren<QToolButton *>()) {
        if (button->isChecked())
            checkedTips << button->toolTip();
    }
    // The whole list is compared, so a second checked button fails the row just as a missing one
    // does.
    QCOMPARE(checkedTips, checked.isEmpty() ? QStringList() : QStringList{checked});
    // The kind is kept as it was passed in: -1 comes back as -1 and is not clamped to a size.
    QCOMPARE(int(panel.getRubberType()), kind);
}

void TestRubberSelectWidget::normalPickCloses_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("kindAfter");
    QTest::newRow("the checked button again") << "Middle" << 1 << 1;
    QTest::newRow("another size") << "Big" << 2 << 2;
    // Clear all is an action and not a size: 3 is reported, but the panel still holds the kind 1
    // it was built with.
    QTest::newRow("clear all keeps the kind") << "Clear all" << 3 << 1;
}

void TestRubberSelectWidget::normalPickCloses()
{
    QFETCH(QString, tip);
    QFETCH(int, reported);
    QFETCH(int, kindAfter);
    RubberSelectWidgetNormal panel(1, true, nullptr);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy changed(&panel, &RubberSelectWidget::rubberChanged);
    QToolButton *button = buttonWithTip(panel, tip);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(reportedInts(changed), QList<int>{reported});
    QCOMPARE(int(panel.getRubberType()), kindAfter);
    QVERIFY(!panel.isVisible());
}

// Hiding on leave needs three things together: the option is on, an Enter came before the Leave,
// and the cursor is really outside. The last three rows each take one of them away.
void TestRubberSelectWidget::leaveHide_data()
{
    QTest::addColumn<bool>("leaveHide");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<bool>("cursorInside");
    QTest::addColumn<bool>("hides");
    QTest::newRow("enter then leave") << true << true << false << true;
    QTest::newRow("leave without enter") << true << false << false << false;
    QTest::newRow("cursor still inside") << true << true << true << false;
    QTest::newRow("leave-hide off") << false << true << false << false;
}

void TestRubberSelectWidget::leaveHide()
{
    QFETCH(bool, leaveHide);
    QFETCH(bool, entered);
    QFETCH(bool, cursorInside);
    QFETCH(bool, hides);
    RubberSelectWidgetNormal panel(0, false, nullptr);
    QCOMPARE(panel.size(), QSize(104, 32));
    panel.setLeaveHide(leaveHide);
    panel.move(200, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The panel looks at the real cursor position as well as the event, so the pointer has to be
    // moved too. (50, 16) lies inside the 104 x 32 panel.
    QCursor::setPos(cursorInside ? panel.mapToGlobal(QPoint(50, 16)) : QPoint(10, 10));
    // The platform may apply a cursor move late, so wait until the position reads back as intended
    // before sending events.
    QTRY_COMPARE(panel.rect().contains(panel.mapFromGlobal(QCursor::pos())), cursorInside);
    if (entered) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&panel, &enter);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    if (hides) {
        // The hide may come some time after the Leave, so poll for it. The long limit matters only
        // when the row fails.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isVisible(), 60000);
        return;
    }
    // Gives a delayed hide the chance to happen before the panel is declared still open.
    QTest::qWait(50);
    QVERIFY(panel.isVisible());
}

// In "ops", n is next, b back, s confirm and r reset. With a clear button the marks run clear,
// step 0, step 1, step 2, so "nnnns" confirms step 2; without it the first n lands on step 0.
void TestRubberSelectWidget::inRoomNavigation_data()
{
    QTest::addColumn<bool>("withClear");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<bool>("clearMarked");
    QTest::addColumn<int>("sliderMark");
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<bool>("open");
    QTest::newRow("next marks the clear button") << true << "n" << true << -1 << QList<int>{} << true;
    // Going back from step 0 marks the clear button, but the slider keeps its own mark at 0. That
    // is why one more next, in the row below, lands on step 1 and not on step 0 again.
    QTest::newRow("next, next, back") << true << "nnb" << true << 0 << QList<int>{} << true;
    QTest::newRow("next, next, back, next") << true << "nnbn" << false << 1 << QList<int>{} << true;
    QTest::newRow("back without a mark") << true << "b" << false << -1 << QList<int>{} << true;
    QTest::newRow("confirm without a mark") << true << "s" << false << -1 << QList<int>{} << true;
    QTest::newRow("confirm the clear button") << true << "ns" << false << -1 << QList<int>{3} << false;
    QTest::newRow("confirm a slider step") << true << "nnnns" << false << -1 << QList<int>{2} << false;
    QTest::newRow("reset") << true << "nnr" << false << -1 << QList<int>{} << true;
    QTest::newRow("no clear: next, next") << false << "nn" << false << 1 << QList<int>{} << true;
    // Without a clear button, confirming with no mark closes the panel and reports nothing; with
    // one, the same operation leaves it open.
    QTest::newRow("no clear: confirm without a mark closes") << false << "s" << false << -1 << QList<int>{}
                                                             << false;
    QTest::newRow("no clear: confirm a step") << false << "ns" << false << -1 << QList<int>{0} << false;
}

void TestRubberSelectWidget::inRoomNavigation()
{
    QFETCH(bool, withClear);
    QFETCH(QString, ops);
    QFETCH(bool, clearMarked);
    QFETCH(int, sliderMark);
    QFETCH(QList<int>, reports);
    QFETCH(bool, open);
    RubberSelectWidgetInRoom panel(1, withClear, QStringLiteral("Clear the board"), nullptr);
    QCOMPARE(panel.size(), withClear ? QSize(173, 40) : QSize(136, 40));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy changed(&panel, &RubberSelectWidget::rubberChanged);
    runWritePad(panel, ops);
    auto *slider = panel.findChild<SliderBarWidget *>();
    QVERIFY(slider);
    QToolButton *clear = buttonWithTip(panel, QStringLiteral("Clear the board"));
    QCOMPARE(clear != nullptr, withClear);
    if (clear)
        QCOMPARE(clear->property("current").toBool(), clearMarked);
    // After a confirm the mark reads -1 here, although a slider used alone keeps its mark when
    // confirmed.
    QCOMPARE(slider->getCurrentWritePadSelect(), sliderMark);
    QCOMPARE(reportedInts(changed), reports);
    QCOMPARE(panel.isVisible(), open);
}

// setSelect moves the slider quietly; kind 3 puts the knob on the last step;
// a released drag reports and keeps the panel open.
void TestRubberSelectWidget::inRoomSelectAndDrag()
{
    RubberSelectWidgetInRoom panel(BoardToolType::EraserAll, false, QString(), nullptr);
    auto *slider = panel.findChild<SliderBarWidget *>();
    QVERIFY(slider);
    QCOMPARE(slider->getCurrentIndex(), 2);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy changed(&panel, &RubberSelectWidget::rubberChanged);
    panel.setSelect(BoardToolType::EraserAll);
    QCOMPARE(slider->getCurrentIndex(), 2);
    panel.setSelect(BoardToolType::EraserSmall);
    QCOMPARE(slider->getCurrentIndex(), 0);
    QCOMPARE(changed.count(), 0);
    // setSelect moved the knob to step 0 but left the kind at the 3 given to the constructor. The
    // kind changes with the user's pick, below.
    QCOMPARE(int(panel.getRubberType()), 3);

    // x 62 is the middle of the 124 wide slider and so falls on step 1 of 0 to 2.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(62, 8));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(62, 8));
    QCOMPARE(reportedInts(changed), QList<int>{1});
    QCOMPARE(int(panel.getRubberType()), 1);
    QVERIFY(panel.isVisible());
}

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after the class
// definition.
OCUVI_TEST_CLASS(TestRubberSelectWidget)
#include "tst_rubberselectwidget.moc"
