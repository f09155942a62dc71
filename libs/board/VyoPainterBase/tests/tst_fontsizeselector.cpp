/*
 * Checks a pop-up list of font sizes: setSizes builds a row for each size, setCurrentSize checks
 * the matching row, and a click on a row reports its size and hides the pop-up. The tests read the
 * rows as child widgets, the height the selector asks for, and single pixels of a grabbed picture.
 * Sizes are set before the current one, as only an existing row can be checked.
 */
#include "TestSuite.h"
#include "VyoPainterBase/view/VyoFontItem.h"
#include "VyoPainterBase/view/VyoFontSizeSelector.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QList<VyoFontItem *> rows(const VyoFontSizeSelector &selector)
{
    // Rows are found as direct children, and the tests index them in setSizes order. Old rows have
    // to leave the selector within setSizes, since no event loop runs before they are counted.
    return selector.findChildren<VyoFontItem *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The font size pop-up of the board's item menus: its rows, current size,
// click and looks.
class TestFontSizeSelector : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheSizes();
    void currentSize();
    void clickReportsAndHides();
    void marginPressesAreKept();
    void looks_data();
    void looks();
};

void TestFontSizeSelector::rowsFollowTheSizes()
{
    QWidget view;
    VyoFontSizeSelector selector(&view, true);
    QCOMPARE(selector.width(), 52);
    selector.setSizes({});
    QVERIFY(rows(selector).isEmpty());
    QCOMPARE(selector.sizeHint().height(), 12);
    selector.setSizes({10, 12, 14, 16, 18});
    // The height is 12 of margin, 28 for each row and 4 between rows: 12 + 5 * 28 + 4 * 4 = 168,
    // and 200 for six rows.
    QCOMPARE(selector.sizeHint().height(), 168);
    selector.setSizes({20, 24, 28, 32, 48, 60});
    QCOMPARE(selector.sizeHint().height(), 200);
    QStringList names;
    for (VyoFontItem *row : rows(selector)) {
        QCOMPARE(row->size(), row->accessibleName().toInt());
        // The row's own size() returns the font size and hides the widget's, hence the qualified
        // call.
        QCOMPARE(row->QWidget::size(), QSize(52, 28));
        names << row->accessibleName();
    }
    QCOMPARE(names, QStringList({"20", "24", "28", "32", "48", "60"}));
    // A repeated size keeps both rows.
    selector.setSizes({20, 20});
    QCOMPARE(rows(selector).size(), 2);
}

void TestFontSizeSelector::currentSize()
{
    VyoFontSizeSelector selector(nullptr, true);
    selector.setSizes({20, 24, 48});
    // Neither 36 nor 30 is in the list. 36 checks the 48 row, but 30 checks none although 24 is
    // only 6 away, so sizes are not simply rounded to the nearest row.
    selector.setCurrentSize(36);
    for (VyoFontItem *row : rows(selector))
        QCOMPARE(row->isChecked(), row->size() == 48);
    selector.setCurrentSize(30);
    for (VyoFontItem *row : rows(selector))
        QVERIFY(!row->isChecked());
}

void TestFontSizeSelector::clickReportsAndHides()
{
    QWidget view;
    view.resize(300, 300);
    VyoFontSizeSelector selector(&view, false);
    selector.setSizes({12, 16, 20});
    selector.setCurrentSize(12);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    selector.show();
    QSignalSpy picked(&selector, &VyoFontSizeSelector::clickValue);
    VyoFontItem *row = rows(selector).at(1);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toInt(), 16);
    QVERIFY(selector.isHidden());
    // The click only reports 16; the check mark stays on 12 until setCurrentSize is called again.
    QVERIFY(!row->isChecked());
    QVERIFY(rows(selector).at(0)->isChecked());
    // A hidden selector ignores releases.
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(picked.count(), 1);
}

void TestFontSizeSelector::marginPressesAreKept()
{
    QWidget view;
    VyoFontSizeSelector selector(&view, true);
    selector.setSizes({12, 16});
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A new mouse event starts out accepted, so it is ignored first to make acceptance mean
    // something. The point (2, 2) lies in the 6 pixel margin above the first row.
    press.ignore();
    QCoreApplication::sendEvent(&selector, &press);
    QVERIFY(!press.isAccepted());
    // Once it filters its own events, the selector consumes the same press, so sendEvent returns
    // true.
    selector.installEventFilter(&selector);
    QMouseEvent again(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    again.ignore();
    QVERIFY(QCoreApplication::sendEvent(&selector, &again));
    QVERIFY(again.isAccepted());
}

void TestFontSizeSelector::looks_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("current");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::newRow("dark") << true << QColor(50, 50, 50) << QColor(76, 76, 76) << Qt::ArrowCursor;
    QTest::newRow("light") << false << QColor(Qt::white) << QColor(244, 246, 248) << Qt::PointingHandCursor;
}

void TestFontSizeSelector::looks()
{
    QFETCH(bool, dark);
    QFETCH(QColor, background);
    QFETCH(QColor, current);
    QFETCH(Qt::CursorShape, cursor);
    VyoFontSizeSelector selector(nullptr, dark);
    selector.setSizes({12, 16});
    selector.setCurrentSize(16);
    // The selector is not shown here, so its size and layout are applied by hand before pixels are
    // read.
    selector.resize(selector.sizeHint());
    selector.layout()->activate();
    QCOMPARE(selector.cursor().shape(), cursor);
    const QImage picture = selector.grab().toImage();
    QCOMPARE(picture.pixelColor(26, 3), background);
    // The second row starts at 6 + 28 + 4.
    QCOMPARE(picture.pixelColor(3, 40), current);
    // The first row starts at y 6, so this point is inside it; not being current, it shows the
    // plain background.
    QCOMPARE(picture.pixelColor(3, 8), background);
}

OCUVI_TEST_CLASS(TestFontSizeSelector)
#include "tst_fontsizeselector.moc"
