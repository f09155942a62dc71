/*
 * Exercises the text size box and the list it opens through write-pad steps, keyboard shortcuts
 * and mouse presses. The box keeps a current index and a separate write-pad mark; a confirm or a
 * press on a row sets the index, checks the row and reports the position through sigClickIndex.
 * The other tests cover an index outside the list, a refilled and an empty list, and who deletes
 * the popup.
 */
#include "VyoBasicWidgets/FontItem.h"
#include "VyoBasicWidgets/FontSizeSelector.h"
#include "VyoBasicWidgets/FontSizeWidget.h"

#include "SignalValues.h"
#include "TestSuite.h"

#include <QLayout>
#include <QtTest>

class TestFontSizeWidget : public QObject
{
    Q_OBJECT

private slots:
    void writePadNavigation_data();
    void writePadNavigation();
    void shortcutsReachTheBox();
    void pickInTheList();
    void pressOpensAndCloses_data();
    void pressOpensAndCloses();
    void indexOutsideTheList();
    void refilledList();
    void emptyList();
    void parentlessPopupDeletedWithTheBox();
};

namespace {

const std::vector<int> kTextSizes = {10, 14, 18, 24, 48, 64};

// Gives the position of the first checked row, not its size value, or -1 when no row is checked.
int checkedRow(FontSizeSelector *list)
{
    const std::vector<FontItem *> rows = list->items();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[i]->isChecked())
            return i;
    }
    return -1;
}

} // namespace

void TestFontSizeWidget::writePadNavigation_data()
{
    // The letters stand for calls, as the row names show: n next, b back, s confirm, r reset. In
    // nnns the mark goes from -1 to 0, 1, 2, and the confirm reports 2.
    QTest::addColumn<QString>("ops");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("reports");
    QTest::newRow("back without a mark") << "b" << -1 << 0 << QList<int>{};
    // Back stops at entry 0 and does not return to no mark; reset does that.
    QTest::newRow("back at the first entry") << "nb" << 0 << 0 << QList<int>{};
    QTest::newRow("next stops at the end") << "nnnnnnnn" << 5 << 0 << QList<int>{};
    QTest::newRow("confirm without a mark") << "s" << -1 << 0 << QList<int>{};
    QTest::newRow("confirm keeps the mark") << "nnns" << 2 << 2 << QList<int>{2};
    QTest::newRow("reset") << "nnr" << -1 << 0 << QList<int>{};
}

void TestFontSizeWidget::writePadNavigation()
{
    QFETCH(QString, ops);
    QFETCH(int, mark);
    QFETCH(int, current);
    QFETCH(QList<int>, reports);
    QWidget host;
    FontSizeWidget box(&host, kTextSizes, true);
    QSignalSpy picked(&box, &FontSizeWidget::sigClickIndex);
    runWritePad(box, ops);
    QCOMPARE(box.getCurrentWritePadSelect(), mark);
    QCOMPARE(box.getCurrentIndex(), current);
    QCOMPARE(reportedInts(picked), reports);
    // Index 0 is current from the start, but no row is checked until an entry is confirmed.
    QCOMPARE(checkedRow(box.popup()), reports.isEmpty() ? -1 : current);
    QVERIFY(!box.popup()->isVisible());
}

void TestFontSizeWidget::shortcutsReachTheBox()
{
    QWidget window;
    auto *box = new FontSizeWidget(&window, kTextSizes, false);
    // After this the window is the box's parent, so it also deletes the box made with new.
    box->setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Shortcuts fire in the active window, so the keys must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy picked(box, &FontSizeWidget::sigClickIndex);
    // A confirm without a mark reports nothing, so the single 0 shows that Ctrl+K marked the first
    // entry and Ctrl+Alt+T confirmed it.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(reportedInts(picked), QList<int>{0});
}

// A press on a row moves the check, reports once with the list position and hides the list.
void TestFontSizeWidget::pickInTheList()
{
    QWidget host;
    host.show();
    FontSizeWidget box(&host, kTextSizes, true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy picked(&box, &FontSizeWidget::sigClickIndex);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(80, 20));
    FontSizeSelector *list = box.popup();
    QTRY_VERIFY(list->isVisible());
    // The list opens at a fixed corner, (38, 40) in box coordinates, not at the press point (80,
    // 20).
    QCOMPARE(list->pos(), box.mapToGlobal(QPoint(38, 40)));
    QTest::mouseClick(list->items()[4], Qt::LeftButton);
    QCOMPARE(reportedInts(picked), QList<int>{4});
    QCOMPARE(box.getCurrentIndex(), 4);
    QCOMPARE(checkedRow(list), 4);
    QVERIFY(!list->isVisible());
}

void TestFontSizeWidget::pressOpensAndCloses_data()
{
    QTest::addColumn<QPoint>("second");
    QTest::newRow("on the box") << QPoint(60, 20);
    QTest::newRow("on the icon") << QPoint(15, 20);
}

void TestFontSizeWidget::pressOpensAndCloses()
{
    QFETCH(QPoint, second);
    QWidget host;
    FontSizeWidget box(&host, kTextSizes, false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 20));
    QVERIFY(box.popup()->isVisible());
    // The test never shows the host itself, so the first press has to bring it up.
    QVERIFY(host.isVisible());
    QTest::mouseClick(&box, Qt::LeftButton, {}, second);
    QVERIFY(!box.popup()->isVisible());
}

namespace {

// The number painted in the box, as the pixels of the text area.
QImage textArea(FontSizeWidget &box)
{
    // grab() paints the widget into a pixmap even when it is not on screen, so callers need no
    // show().
    return box.grab().toImage().copy(46, 8, 24, 24);
}

} // namespace

void TestFontSizeWidget::indexOutsideTheList()
{
    QWidget host;
    FontSizeWidget box(&host, kTextSizes, true);
    QSignalSpy picked(&box, &FontSizeWidget::sigClickIndex);
    const QImage withNumber = textArea(box);
    // Six sizes have positions 0 to 5, so 6 is the first one outside. It blanks the number just as
    // -1 does, and neither call sends a report.
    box.setCurrenIndex(6);
    QCOMPARE(checkedRow(box.popup()), -1);
    const QImage blank = textArea(box);
    QVERIFY(blank != withNumber);
    box.setCurrenIndex(-1);
    QCOMPARE(textArea(box), blank);
    QCOMPARE(picked.count(), 0);
}

void TestFontSizeWidget::refilledList()
{
    FontSizeSelector list(nullptr, true);
    list.setOptionalValues({10, 14, 18});
    QPointer<FontItem> first = list.items()[0];
    list.setOptionalValues({24, 48});
    // A QPointer turns null when its object dies. No event loop runs in between, so the refill has
    // to delete the old rows at once, not through deleteLater().
    QVERIFY(first.isNull());
    QCOMPARE(int(list.items().size()), 2);
    QCOMPARE(list.items()[1]->getValue(), 48);
    QCOMPARE(list.items()[1]->accessibleName(), QStringLiteral("48"));
    QCOMPARE(list.layout()->contentsMargins(), QMargins(0, 6, 0, 6));
    QCOMPARE(list.findChildren<FontItem *>().size(), 2);
    // Margins of 6 above and below plus 28 for each row: two rows give 68. An empty list keeps
    // just the 12.
    QCOMPARE(list.height(), 12 + 28 * 2);
    QCOMPARE(list.width(), 84);
}

void TestFontSizeWidget::emptyList()
{
    QWidget host;
    FontSizeWidget box(&host, {}, false);
    QCOMPARE(box.popup()->height(), 12);
    QVERIFY(box.popup()->items().empty());
    FontSizeWidget numbered(&host, kTextSizes, false);
    // Index -1 blanks the number, which gives the picture that a box without sizes has to match.
    numbered.setCurrenIndex(-1);
    QCOMPARE(textArea(box), textArea(numbered));
}

void TestFontSizeWidget::parentlessPopupDeletedWithTheBox()
{
    QPointer<FontSizeSelector> list;
    {
        FontSizeWidget box(nullptr, kTextSizes, true);
        // A popup without a parent has no other owner, so the box must delete it in its own
        // destructor or the pointer stays set.
        list = box.popup();
        QVERIFY(list);
    }
    QVERIFY(list.isNull());

    // With a parent, the parent keeps it.
    QWidget host;
    {
        FontSizeWidget box(&host, kTextSizes, true);
        list = box.popup();
    }
    QVERIFY(!list.isNull());
}

OCUVI_TEST_CLASS(TestFontSizeWidget)
#include "tst_fontsizewidget.moc"
