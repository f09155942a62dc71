#include "VyoBasicWidgets/FontBoxInRoom.h"

#include "TestSuite.h"

#include <QButtonGroup>
#include <QSignalSpy>
#include <QtTest>

// The board's font and colour box: its four layouts, its size control and
// the palette lookup the board's chalk cursor uses.
class TestFontBoxInRoom : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void paletteLookup();
    void sizeControl();
};

void TestFontBoxInRoom::layouts_data()
{
    QTest::addColumn<bool>("isChalk");
    QTest::addColumn<bool>("colorOnly");
    QTest::addColumn<bool>("showLineStyle");
    QTest::addColumn<bool>("compactColors");
    QTest::addColumn<bool>("useFontSizeList");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("sizeCount");
    QTest::newRow("border") << true << false << true << false << false << QSize(137, 190) << 12 << 4;
    QTest::newRow("fill") << true << true << false << false << false << QSize(137, 120) << 13 << 0;
    QTest::newRow("text colour") << false << true << false << true << false << QSize(137, 90) << 12 << 0;
    QTest::newRow("pen without line style") << true << false << false << false << false << QSize(137, 153) << 12 << 4;
    QTest::newRow("text with list") << false << false << false << false << true << QSize(137, 144) << 12 << 6;
    QTest::newRow("text with stops") << false << false << false << false << false << QSize(137, 120) << 12 << 6;
}

void TestFontBoxInRoom::layouts()
{
    QFETCH(bool, isChalk);
    QFETCH(bool, colorOnly);
    QFETCH(bool, showLineStyle);
    QFETCH(bool, compactColors);
    QFETCH(bool, useFontSizeList);
    QFETCH(QSize, size);
    QFETCH(int, colours);
    QFETCH(int, sizeCount);
    FontBoxInRoom box(isChalk, true, nullptr, false, colorOnly, showLineStyle, true, compactColors, useFontSizeList);
    QCOMPARE(box.size(), size);
    QCOMPARE(box.getColorGroup()->buttons().size(), colours);
    QCOMPARE(box.getSizeCount(), sizeCount);
    QCOMPARE(box.getColorGroup()->checkedId(), -1);
    if (colours == 12)
        QCOMPARE(box.getColorGroup()->button(11)->toolTip(), QStringLiteral("Alt+V"));
    // The base's size group stays empty: sizes live in the size control.
    QCOMPARE(box.getSelectedSizeIndex(), -1);
}

void TestFontBoxInRoom::paletteLookup()
{
    FontBoxInRoom box(true, false, nullptr, true, false, true, true, false, false);
    QCOMPARE(box.getSelectedColorIndex(), -1);
    box.setSelectedColor(QColor("#F33B1F"));
    QCOMPARE(box.getSelectedColorIndex(), 4);
    // No palette entry: the choice stays.
    box.setSelectedColor(QColor(1, 2, 3));
    QCOMPARE(box.getSelectedColorIndex(), 4);
    box.setSelectedColor(QColor("#0097F0"));
    QCOMPARE(box.getSelectedColorIndex(), 9);
    QCOMPARE(box.getImages().first(), QStringLiteral(":/images/fontbox/chalk/chalk_off_0_9_0.svg"));
}

void TestFontBoxInRoom::sizeControl()
{
    FontBoxInRoom pen(true, false, nullptr, false, false, true, true, false, false);
    QSignalSpy changed(&pen, &VyoFontWidget::sizeChanged);
    pen.setSelectedSize(4);
    QCOMPARE(pen.getSelectedSize(), 4);
    pen.setSelectedSize(5);
    QCOMPARE(pen.getSelectedSize(), 4);
    pen.setSize(9);
    QCOMPARE(pen.getSelectedSize(), 8);
    QCOMPARE(changed.count(), 0);

    FontBoxInRoom text(false, false, nullptr, false, false, false, true, false, false);
    QSignalSpy allowed(&text, &VyoFontWidget::textFontSizeSettingChanged);
    text.onTextFontSettingChanged({12, 16, 20, 28, 40, 60}, 0);
    QCOMPARE(allowed.count(), 1);
    text.setSize(2);
    QCOMPARE(text.getSelectedSize(), 20);
}

OCUVI_TEST_CLASS(TestFontBoxInRoom)
#include "tst_fontboxinroom.moc"
