/*
 * Checks the starting values, copying and moving of the small records behind the circle bar, and
 * the ownership and hover rules of DelegateClickItem. The objects are built directly in each test,
 * with no window shown and no state shared.
 */
#include "VyoBasicWidgets/CircleBarWidget/BoardBrushTool.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarButtonConfig.h"
#include "VyoBasicWidgets/CircleBarWidget/DelegateClickItem.h"
#include "VyoBasicWidgets/CircleBarWidget/ToolButtonConfig.h"

#include "TestSuite.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestToolRecords : public QObject
{
    Q_OBJECT

private slots:
    void recordDefaultsAndCopies();
    void clickItemDefaults();
    void clickItemOwnsItsButton();
};

void TestToolRecords::recordDefaultsAndCopies()
{
    const BoardBrushTool pen;
    QCOMPARE(int(pen.shape), 0);
    QCOMPARE(pen.size, 1);
    QCOMPARE(pen.color, 0xFFFFFF);
    QCOMPARE(int(pen.lineStyle), 0);
    // Differs from pen in size, so the assignment below has something to overwrite.
    BoardBrushTool copy(BoardToolType::Ellipse, 8, 0xF33B1F, BoardToolType::DottedLine);
    copy = pen;
    QCOMPARE(copy.size, 1);
    QCOMPARE(int(copy.shape), 0);

    const CircleBarButtonConfig empty;
    QVERIFY(empty.name.isEmpty() && empty.images.isEmpty() && empty.text.isEmpty());
    QCOMPARE(empty.index, 0);
    QVERIFY(!empty.isMomentary && !empty.isKeepChecked);
    CircleBarButtonConfig row(QStringLiteral("Chalk"), {QStringLiteral("a"), QStringLiteral("b")},
                              QStringLiteral("Brush"), 2, false, true);
    // The source row is not read again after the move; only the target's values are certain.
    const CircleBarButtonConfig moved = std::move(row);
    QCOMPARE(moved.name, QStringLiteral("Chalk"));
    QCOMPARE(moved.images.size(), 2);
    QCOMPARE(moved.index, 2);
    QVERIFY(moved.isKeepChecked);

    const ToolButtonConfig tool(QStringLiteral("Laser"), {QStringLiteral("n")}, QStringLiteral("Laser Pointer"));
    ToolButtonConfig other;
    QVERIFY(other.name.isEmpty() && other.images.isEmpty() && other.text.isEmpty());
    other = tool;
    QCOMPARE(other.text, QStringLiteral("Laser Pointer"));
}

void TestToolRecords::clickItemDefaults()
{
    DelegateClickItem area;
    QVERIFY(!area.isButton());
    QVERIFY(area.isVisible());
    QVERIFY(!area.getIsCheck());
    QVERIFY(area.rect().isNull());
    QCOMPARE(area.cursor().shape(), Qt::BlankCursor);
    area.setJustShowOnHover(true);
    // Without a button the setting is refused. The item built around a QPushButton below accepts
    // the same call.
    QVERIFY(!area.isJustShowOnHover());
    area.setCursor(Qt::PointingHandCursor);
    QCOMPARE(area.cursor().shape(), Qt::PointingHandCursor);
    area.unsetCursor();
    // Unsetting goes back to the blank cursor, not to the usual arrow.
    QCOMPARE(area.cursor().shape(), Qt::BlankCursor);

    // The item takes over the button, so nothing here deletes it.
    DelegateClickItem button(new QPushButton(QStringLiteral("Open")), nullptr);
    QVERIFY(button.isButton());
    button.setJustShowOnHover(true);
    QVERIFY(button.isJustShowOnHover());
}

void TestToolRecords::clickItemOwnsItsButton()
{
    QPointer<QPushButton> button = new QPushButton;
    // Deleting the item must delete the button at once, since the QPointer is checked with no
    // event loop in between.
    delete new DelegateClickItem(button, nullptr);
    QVERIFY(button.isNull());
}

OCUVI_TEST_CLASS(TestToolRecords)
#include "tst_toolrecords.moc"
