/*
 * Checks the board's font and colour box through its public calls, with a test accessor for two
 * inner values, the number of sizes and the write-pad mark. The layout test takes its cases from a
 * table; the other tests build boxes of their own and read back colour, size and signals. Two of
 * them step through the entries as a write pad does: first the slider's stops, where there is a
 * slider, then the box's own buttons under one running mark, with -1 for no mark.
 */
#include "VyoBasicWidgets/FontBoxInRoom.h"
#include "VyoBasicWidgets/ToolBarWidgets/SliderBarWidget.h"

#include "FontBoxInRoomTestAccess.h"
#include "TestSuite.h"

#include <QAbstractButton>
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
    void writePadWalksSizesThenButtons();
    void writePadWithoutSizeControl();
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
    // Line style costs 37 pixels of height: 190 here against 153 for the pen without it.
    QTest::newRow("border") << true << false << true << false << false << QSize(137, 190) << 12 << 4;
    QTest::newRow("fill") << true << true << false << false << false << QSize(137, 120) << 13 << 0;
    QTest::newRow("text colour") << false << true << false << true << false << QSize(137, 90) << 12 << 0;
    QTest::newRow("pen without line style") << true << false << false << false << false << QSize(137, 153) << 12 << 4;
    // List and stops offer the same number of sizes, but the list form is 24 pixels taller, 144
    // against 120.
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
    QCOMPARE(FontBoxInRoomTestAccess::sizeCount(box), sizeCount);
    QCOMPARE(box.getColorGroup()->checkedId(), -1);
    // Colour ids run from 0, so 11 is the twelfth and last. The fill box with its 13 colours skips
    // this check.
    if (colours == 12)
        QCOMPARE(box.getColorGroup()->button(11)->toolTip(), QStringLiteral("Alt+V"));
    // The base's size group stays empty: sizes live in the size control.
    QCOMPARE(box.getSelectedSizeIndex(), -1);
}

void TestFontBoxInRoom::paletteLookup()
{
    FontBoxInRoom box(true, false, nullptr, true, false, true, true, false, false);
    QCOMPARE(box.getSelectedColorIndex(), -1);
    // Setting a colour looks it up in the palette and checks the button of that entry; the
    // write-pad test below finds the same colour at id 4.
    box.setSelectedColor(QColor("#F33B1F"));
    QCOMPARE(box.getSelectedColorIndex(), 4);
    // No palette entry: the choice stays.
    box.setSelectedColor(QColor(1, 2, 3));
    QCOMPARE(box.getSelectedColorIndex(), 4);
    box.setSelectedColor(QColor("#0097F0"));
    QCOMPARE(box.getSelectedColorIndex(), 9);
    // The 9 in the name is the colour index selected just above.
    QCOMPARE(box.getImages().first(), QStringLiteral(":/images/fontbox/chalk/chalk_off_0_9_0.svg"));
}

void TestFontBoxInRoom::sizeControl()
{
    FontBoxInRoom pen(true, false, nullptr, false, false, true, true, false, false);
    QSignalSpy changed(&pen, &VyoFontWidget::sizeChanged);
    pen.setSelectedSize(4);
    QCOMPARE(pen.getSelectedSize(), 4);
    // setSelectedSize takes 4 but drops 5 and keeps the old size, while setSize(9) does change it
    // and reads back as 8. None of these calls emits sizeChanged.
    pen.setSelectedSize(5);
    QCOMPARE(pen.getSelectedSize(), 4);
    pen.setSize(9);
    QCOMPARE(pen.getSelectedSize(), 8);
    QCOMPARE(changed.count(), 0);

    FontBoxInRoom text(false, false, nullptr, false, false, false, true, false, false);
    QSignalSpy allowed(&text, &VyoFontWidget::textFontSizeSettingChanged);
    text.onTextFontSettingChanged({12, 16, 20, 28, 40, 60}, 0);
    QCOMPARE(allowed.count(), 1);
    // For text, setSize takes a position in the list just set, not a font size: position 2 is 20.
    // The list therefore has to arrive first.
    text.setSize(2);
    QCOMPARE(text.getSelectedSize(), 20);
}

namespace {

bool marked(QAbstractButton *button)
{
    // A property that was never set gives an invalid QVariant, which reads as false, so an
    // unmarked button needs no setup.
    return button->property("current").toBool();
}

} // namespace

// The border box: four slider stops, then two line-style buttons, then
// twelve colours; a confirm on a colour acts as its click.
void TestFontBoxInRoom::writePadWalksSizesThenButtons()
{
    FontBoxInRoom box(true, false, nullptr, false, false, true, true, false, false);
    auto *slider = box.findChild<SliderBarWidget *>();
    QVERIFY(slider);
    // The line-style group is recognised by having two buttons, where the colours have twelve.
    // Another group of two in this box would make the pick ambiguous.
    QAbstractButton *solid = nullptr;
    for (QButtonGroup *group : box.findChildren<QButtonGroup *>())
        if (group->buttons().size() == 2)
            solid = group->button(0);
    QVERIFY(solid);
    // From no mark, four steps land on slider stop 3, the last one. The box's own mark stays at -1
    // meanwhile and becomes 0 with the fifth step.
    for (int step = 0; step < 4; ++step)
        box.nextWritePadSelect();
    QCOMPARE(slider->getCurrentWritePadSelect(), 3);
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(box), -1);
    box.nextWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(box), 0);
    QVERIFY(marked(solid));
    box.backWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(box), -1);
    QVERIFY(!marked(solid));
    QCOMPARE(slider->getCurrentWritePadSelect(), 3);

    // The first step leaves slider stop 3 for mark 0, and the seventh reaches mark 6. Marks 0 and
    // 1 are the line styles, so mark 6 is colour 6 - 2 = 4.
    for (int step = 0; step < 7; ++step)
        box.nextWritePadSelect();
    QAbstractButton *red = box.getColorGroup()->button(4);
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(box), 6);
    QVERIFY(marked(red));
    QStringList tracked;
    // The hook is static and holds a reference to a local list. It is cleared before the checks,
    // because a failing QCOMPARE returns at once and would leave the hook with a dead reference.
    VyoFontWidget::setTrackFunction([&tracked](QString a, QString b, QString c) { tracked << a << b << c; });
    QSignalSpy colour(&box, &VyoFontWidget::colorChanged);
    box.sureWritePadSelect();
    VyoFontWidget::setTrackFunction(nullptr);
    QCOMPARE(colour.count(), 1);
    QCOMPARE(box.getColorGroup()->checkedId(), 4);
    QCOMPARE(tracked, QStringList({QStringLiteral("标准"), QStringLiteral("画笔"), QStringLiteral("#F33B1F")}));

    // Twenty steps are more than there are entries left: the mark stops at 13, which is 2 line
    // styles plus colour 11, and does not wrap.
    for (int step = 0; step < 20; ++step)
        box.nextWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(box), 13);
    QVERIFY(marked(box.getColorGroup()->button(11)));
    box.resetWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(box), -1);
    QVERIFY(!marked(box.getColorGroup()->button(11)));
    QCOMPARE(slider->getCurrentWritePadSelect(), -1);
}

void TestFontBoxInRoom::writePadWithoutSizeControl()
{
    FontBoxInRoom fill(true, false, nullptr, false, true, false, true, false, false);
    // With no mark, back and confirm do nothing. Without slider and line styles, the first step
    // then marks colour 0.
    fill.backWritePadSelect();
    fill.sureWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(fill), -1);
    fill.nextWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(fill), 0);
    QVERIFY(marked(fill.getColorGroup()->button(0)));
    QSignalSpy colour(&fill, &VyoFontWidget::colorChanged);
    fill.sureWritePadSelect();
    QCOMPARE(colour.count(), 1);
    QCOMPARE(fill.getColorGroup()->checkedId(), 0);
    // Two steps back from the first entry must end at -1 and not count below it.
    fill.backWritePadSelect();
    fill.backWritePadSelect();
    QCOMPARE(FontBoxInRoomTestAccess::writePadMark(fill), -1);
    QVERIFY(!marked(fill.getColorGroup()->button(0)));
}

OCUVI_TEST_CLASS(TestFontBoxInRoom)
#include "tst_fontboxinroom.moc"
