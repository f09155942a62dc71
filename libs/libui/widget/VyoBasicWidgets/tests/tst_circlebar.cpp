/*
 * Drives the whole circle menu from outside: it clicks buttons, emits the signals of the child
 * widgets and sends mouse events, then compares the reported clicks, the current model, the
 * checked tools and the geometry of the sectors. Nearly all tests start from a Bar, which sets the
 * circle type so that buttons can be looked up by tool name. Child widgets are found by object
 * name, so renaming one of those objects breaks the tests. The private layout and button state are
 * read through the two test access classes.
 */
#include "VyoBasicWidgets/AdvanceWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/ChatNumberWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/CircleBarWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/ShrinkCircleWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/ToolCircleWidget.h"

#include "CircleBarTestAccess.h"
#include "SectorToolButtonTestAccess.h"
#include "SignalValues.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QtMath>
#include <QtTest>


class TestCircleBar : public QObject
{
    Q_OBJECT

private slots:
    void fileClickReportsDriveThenFile();
    void modelSwitches_data();
    void modelSwitches();
    void innerRingClickByMouse();
    void fileSourcesByType();
    void shrinkFormOpensChat();
    void activeToolFollowsCheckedDrawingTool();
    void ringLayout_data();
    void ringLayout();
    void iconOffsets();
    void switchButtonTakesTheSector();
    void chalkButtonFollowsThePen();
    void chatBadge();
    void buildsAndClearsEveryType();
};

namespace {

using Spy = QSignalSpy;

// Turns each emission into flag and name, so a checked File reads as 1:File. The list keeps the
// order of emission, and comparing it checks the order as well as the content.
QStringList clickedNames(const Spy &spy)
{
    QStringList names;
    for (const QList<QVariant> &args : spy)
        names << QStringLiteral("%1:%2").arg(args.at(0).toBool() ? 1 : 0).arg(args.at(1).toString());
    return names;
}

// Owns the widget by value, so pointers obtained from button() are valid only as long as the Bar
// is.
struct Bar
{
    explicit Bar(int type = CIRCLE_FULL, double scale = 1.0)
        : widget(scale, nullptr)
    {
        widget.setCircleType(CIRCLEBAR_TYPE(type));
    }
    // An unknown name gives a null pointer, which some tests use to prove that a tool has no
    // button.
    VyoSectorToolButton *button(const QString &name) { return widget.buttons().value(name); }
    CircleBarWidget widget;
};

// The point in the middle of a button's sector, in the bar's coordinates.
QPoint sectorMiddle(const CircleBarWidget &bar, const VyoSectorToolButton *button)
{
    // Angles run counter-clockwise from the right, while y grows downwards in a widget, hence the
    // minus before the sine. A sector centred on 270 degrees between radii 20 and 60 gives (0,
    // 40), straight below the centre.
    const double a = qDegreesToRadians(button->startAngle() + (button->endAngle() - button->startAngle()) / 2);
    const double r = (SectorToolButtonTestAccess::innerRadius(*button) + button->outerRadius()) / 2;
    return bar.rect().center() + QPoint(int(r * std::cos(a)), int(-r * std::sin(a)));
}

} // namespace

void TestCircleBar::fileClickReportsDriveThenFile()
{
    Bar bar;
    Spy clicked(&bar.widget, &CircleBarWidget::onClicked);
    bar.button(QStringLiteral("File"))->click(true);
    // One click on File has to be reported twice, with CloudDisk first and both as checked.
    QCOMPARE(clickedNames(clicked), (QStringList{QStringLiteral("1:CloudDisk"), QStringLiteral("1:File")}));
}

void TestCircleBar::modelSwitches_data()
{
    // c NAME clicks the button on, a NAME reports it checked, m N sets model N.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("model");
    QTest::newRow("chalk opens the pen pop-out") << "c Chalk" << int(MODEL_CHALK);
    QTest::newRow("chalk again returns") << "c Chalk c Chalk" << int(MODEL_NORMAL);
    QTest::newRow("rubber opens the eraser") << "c Rubber" << int(MODEL_RUBBER);
    QTest::newRow("rubber again returns") << "c Rubber c Rubber" << int(MODEL_NORMAL);
    QTest::newRow("undo opens the redo panel") << "c Replace" << int(MODEL_ADVANCE);
    QTest::newRow("select returns") << "c Chalk c Select" << int(MODEL_NORMAL);
    QTest::newRow("text reported opens the tool ring") << "a Text" << int(MODEL_TOOL);
    // These rows set a model by number first, because the result of a reported tool depends on the
    // model it arrives in: Chalk ends the folded form, replaces the eraser, but leaves an open
    // tool ring alone.
    QTest::newRow("chalk reported while folded") << "m 6 a Chalk" << int(MODEL_NORMAL);
    QTest::newRow("chalk reported while erasing") << "c Rubber a Chalk" << int(MODEL_CHALK);
    QTest::newRow("chalk reported keeps the tool ring") << "m 5 a Chalk" << int(MODEL_TOOL);
}

void TestCircleBar::modelSwitches()
{
    QFETCH(QString, steps);
    QFETCH(int, model);
    Bar bar;
    // The pop-outs are judged by isVisible() below, which stays false for a child as long as its
    // window is not shown.
    bar.widget.show();
    const QStringList words = steps.split(QLatin1Char(' '));
    // Takes the words in pairs: c Chalk c Select makes two steps, at i 0 and 2. A last word
    // without a partner is skipped, and a letter other than c or a is handled as m.
    for (int i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == QLatin1String("c"))
            bar.button(words[i + 1])->click(true);
        else if (words[i] == QLatin1String("a"))
            bar.widget.setActionChecked(words[i + 1], true);
        else
            bar.widget.setModel(CIRCLEBAR_MODEL(words[i + 1].toInt()));
    }
    QCOMPARE(int(bar.widget.getModel()), model);
    // Each of the four lines checks both ways: the pop-out is open in its own model and closed in
    // the others. For the pen it is the colour sector inside the font sector that counts.
    QCOMPARE(bar.widget.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"))->isVisible(), model == MODEL_TOOL);
    QCOMPARE(bar.widget.findChild<VyoFontSector *>(QStringLiteral("fontSector"))->findChild<VyoColorSector *>(QStringLiteral("colorSector"))->isVisible(), model == MODEL_CHALK);
    QCOMPARE(bar.widget.findChild<AdvanceWidget *>(QStringLiteral("advanceWidget"))->isVisible(), model == MODEL_ADVANCE);
    QCOMPARE(bar.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->isVisible(), model == MODEL_SHRINK);
    // The same model again changes only the pop-outs' faces.
    bar.widget.setModel(CIRCLEBAR_MODEL(model));
    QCOMPARE(int(bar.widget.getModel()), model);
}

void TestCircleBar::innerRingClickByMouse()
{
    Bar bar;
    bar.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar.widget));
    Spy clicked(&bar.widget, &CircleBarWidget::onClicked);
    QWidget *ring = bar.widget.findChild<QWidget *>(QStringLiteral("inCircle"));
    // The events go straight to the ring, so the point has to be translated from the bar's
    // coordinates into the ring's own.
    const QPoint at = ring->mapFrom(&bar.widget, sectorMiddle(bar.widget, bar.button(QStringLiteral("Select"))));
    sendMouse(ring, QEvent::MouseButtonPress, at);
    sendMouse(ring, QEvent::MouseButtonRelease, at);
    // Press and release at one point must add up to a single report, and the tool must end up
    // checked and active.
    QCOMPARE(clickedNames(clicked), QStringList{QStringLiteral("1:Select")});
    QVERIFY(bar.button(QStringLiteral("Select"))->isChecked());
    QCOMPARE(bar.widget.findChild<InCircleWidget *>(QStringLiteral("inCircle"))->activeSelectButton(), QStringLiteral("Select"));
}

void TestCircleBar::fileSourcesByType()
{
    Bar bar;
    Spy clicked(&bar.widget, &CircleBarWidget::onClicked);
    // Emits the child's own signal in place of a choice by the user. The number picks the reported
    // name: 0 gives CloudDisk, 1 LoadImage and 5 LoadImage_.
    emit bar.widget.findChild<FileCircleWidget *>(QStringLiteral("fileCircle"))->openFile(0, true);
    emit bar.widget.findChild<FileCircleWidget *>(QStringLiteral("fileCircle"))->openFile(1, true);
    emit bar.widget.findChild<FileCircleWidget *>(QStringLiteral("fileCircle"))->openFile(5, true);
    QCOMPARE(clickedNames(clicked), (QStringList{QStringLiteral("1:CloudDisk"), QStringLiteral("1:LoadImage"),
                                                 QStringLiteral("1:LoadImage_")}));
}

void TestCircleBar::shrinkFormOpensChat()
{
    Bar bar;
    bar.widget.show();
    bar.widget.setModel(MODEL_SHRINK);
    Spy clicked(&bar.widget, &CircleBarWidget::onClicked);
    Spy track(&bar.widget, &CircleBarWidget::trackSignal);
    // Unfolding with true has to do three things: report Chat as clicked, leave its button checked
    // and return the bar to the normal model.
    emit bar.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->showToolbar(true);
    QCOMPARE(clickedNames(clicked), QStringList{QStringLiteral("1:Chat")});
    QVERIFY(bar.button(QStringLiteral("Chat"))->isChecked());
    QCOMPARE(track.first().at(1).toString(), QStringLiteral("恢复圆盘大小"));
    QCOMPARE(int(bar.widget.getModel()), int(MODEL_NORMAL));
    // With Chat disabled, the same signal must not report a second click, so the count stays at 1.
    bar.button(QStringLiteral("Chat"))->setEnabled(false);
    bar.widget.setModel(MODEL_SHRINK);
    emit bar.widget.findChild<ShrinkCircleWidget *>(QStringLiteral("shrinkWidget"))->showToolbar(true);
    QCOMPARE(clicked.count(), 1);
}

void TestCircleBar::activeToolFollowsCheckedDrawingTool()
{
    Bar bar;
    bar.widget.updateActiveSelectButton();
    // With no drawing tool checked, both rings answer with the text null, not with an empty
    // string.
    QCOMPARE(bar.widget.findChild<InCircleWidget *>(QStringLiteral("inCircle"))->activeSelectButton(), QStringLiteral("null"));
    QCOMPARE(bar.widget.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"))->activeSelectButton(), QStringLiteral("null"));
    bar.widget.setActionChecked(QStringLiteral("Rubber"), true);
    QCOMPARE(bar.widget.findChild<InCircleWidget *>(QStringLiteral("inCircle"))->activeSelectButton(), QStringLiteral("Rubber"));
    // Checks the button directly, so the rings learn of it only from the update call that follows.
    // That call must also uncheck Rubber, since one drawing tool is active at a time.
    bar.button(QStringLiteral("Chalk"))->changeChecked(true);
    bar.widget.updateActiveSelectButton(QStringLiteral("Chalk"));
    QCOMPARE(bar.widget.findChild<InCircleWidget *>(QStringLiteral("inCircle"))->activeSelectButton(), QStringLiteral("Chalk"));
    QVERIFY(!bar.button(QStringLiteral("Rubber"))->isChecked());
    // Roster is not a checked drawing tool, so naming it must leave Chalk as the active one.
    bar.widget.updateActiveSelectButton(QStringLiteral("Roster"));
    QCOMPARE(bar.widget.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"))->activeSelectButton(), QStringLiteral("Chalk"));
}

void TestCircleBar::ringLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("inner");
    QTest::addColumn<double>("outer");
    const double seventh = 360.0 / 7;
    QTest::newRow("0 left 1") << 0 << "Roster" << 90.0 << 45.0 << 60.0 << 105.0;
    QTest::newRow("0 left 2") << 0 << "Chat" << 135.0 << 45.0 << 60.0 << 105.0;
    QTest::newRow("0 left 3") << 0 << "MaterialLibrary" << 180.0 << 45.0 << 60.0 << 105.0;
    // The three left sectors of 45 degrees start at 90, so the bottom one starts at 90 + 3 * 45 =
    // 225 and, being 90 wide, ends at 315 where the right side begins.
    QTest::newRow("0 bottom") << 0 << "Sharing" << 225.0 << 90.0 << 60.0 << 105.0;
    QTest::newRow("0 right 1") << 0 << "Text" << 315.0 << 45.0 << 60.0 << 105.0;
    // Start angles are not wrapped at 360: the third right sector starts at 315 + 2 * 45 = 405 and
    // ends at 450, a full turn after the first left one started.
    QTest::newRow("0 right 3") << 0 << "ScanImage" << 405.0 << 45.0 << 60.0 << 105.0;
    // The first of seven inner sectors is centred on 270: each is about 51.43 degrees wide, so it
    // starts near 244.29, and the seventh starts six widths later.
    QTest::newRow("0 inside 1") << 0 << "MiniToolbox" << 270 - seventh / 2 << seventh << 20.0 << 60.0;
    QTest::newRow("0 inside 7") << 0 << "Replace" << 270 - seventh / 2 + 6 * seventh << seventh << 20.0 << 60.0;
    QTest::newRow("0 advance has no sector") << 0 << "Advance" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("3 inside from 225") << 3 << "Note" << 225.0 << 90.0 << 20.0 << 60.0;
    // Four inner sectors of 90 degrees from 225 on put the fourth at 225 + 3 * 90 = 495.
    QTest::newRow("3 inside 4") << 3 << "Handup" << 495.0 << 90.0 << 20.0 << 60.0;
    QTest::newRow("9 right alone, without bottom") << 9 << "Text" << 270.0 << 180.0 << 60.0 << 105.0;
}

void TestCircleBar::ringLayout()
{
    QFETCH(int, type);
    QFETCH(QString, tool);
    QFETCH(double, start);
    QFETCH(double, width);
    QFETCH(double, inner);
    QFETCH(double, outer);
    Bar bar(type);
    const CircleBarLayout &layout = CircleBarTestAccess::layout(bar.widget);
    // qFuzzyCompare does not work when one side is 0, as in the Advance row, so 1 is added to both
    // sides.
    QVERIFY(qFuzzyCompare(1 + layout.startAngle(tool), 1 + start));
    QVERIFY(qFuzzyCompare(1 + layout.perAngle(tool), 1 + width));
    QCOMPARE(layout.insideRadius(tool), inner);
    QCOMPARE(layout.outsideRadius(tool), outer);
    VyoSectorToolButton *sector = bar.button(tool);
    QVERIFY(sector);
    QVERIFY(qFuzzyCompare(1 + sector->startAngle(), 1 + start));
    // Advance has a button in the bar but no place on the tool ring. Without a width there is no
    // path to test, so the row ends here.
    if (width == 0) {
        QVERIFY(!bar.widget.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"))->buttons().contains(tool));
        return;
    }
    // Outer sectors leave a one-degree gap after them; inner ones do not.
    const double r = (inner + outer) / 2;
    const auto at = [r](double degrees) {
        // The path is tested with points around (0, 0), so the sector path is laid out around the
        // centre of the circle, not the corner of the widget.
        const double a = qDegreesToRadians(degrees);
        return QPointF(r * std::cos(a), -r * std::sin(a));
    };
    QVERIFY(sector->path().contains(at(start + width / 2)));
    // Half a degree before the end falls into the gap of an outer sector but still inside an inner
    // one. Roster spans 90 to 135, so 134.5 must be outside its path.
    QCOMPARE(sector->path().contains(at(start + width - 0.5)), outer == 60.0);
    QCOMPARE(layout.textColor(tool), QColor(outer == 105.0 ? QStringLiteral("#808080") : QStringLiteral("#6D6D6D")));
}

void TestCircleBar::iconOffsets()
{
    Bar bar(CIRCLE_FULL, 1.5);
    QCOMPARE(CircleBarTestAccess::layout(bar.widget).buttonOffset(QStringLiteral("Chat"), CIRCLE_FULL), QPoint(-6, 9));
    // The offset depends on the circle type as well as the tool: with the inner type the same tool
    // is not shifted.
    QCOMPARE(CircleBarTestAccess::layout(bar.widget).buttonOffset(QStringLiteral("Chat"), CIRCLE_INNER), QPoint(0, 0));
    QCOMPARE(bar.button(QStringLiteral("Chat"))->offset(), QPointF(-6, 9));
    QCOMPARE(bar.widget.outCircleStartAngle(), 0.0);
    const QMap<QString, QString> selections = CircleBarTestAccess::layout(bar.widget).moreSelectImages();
    QCOMPARE(selections.value(QStringLiteral("Chat")), QStringLiteral(":/images/CircleBar/moreCircle/left_circle3_1_3_2.svg"));
    // The paths are built from parts, so each one is checked against the resources in the program,
    // and a wrong one is named in the failure message.
    for (const QString &image : selections)
        QVERIFY2(QFile::exists(image), qPrintable(image));
}

void TestCircleBar::switchButtonTakesTheSector()
{
    Bar bar;
    // A QPointer turns null when its object is destroyed, which is how the test sees that the
    // switch deletes the old button at once.
    QPointer<VyoSectorToolButton> roster = bar.button(QStringLiteral("Roster"));
    // When the tool to be replaced is not in the bar, no button may be made for the new one.
    bar.widget.switchButton(QStringLiteral("Missing"), QStringLiteral("Note"));
    QVERIFY(!bar.button(QStringLiteral("Note")));
    bar.widget.switchButton(QStringLiteral("Roster"), QStringLiteral("Note"));
    QVERIFY(roster.isNull());
    VyoSectorToolButton *note = bar.button(QStringLiteral("Note"));
    QVERIFY(note);
    QCOMPARE(note->startAngle(), 90.0);
    QCOMPARE(note->description(), QStringLiteral("Note"));
    // Enabled as the sector's old tool was.
    QVERIFY(note->isEnabled());
    // The ring keeps a button list of its own, so the new name must appear there and the old one
    // must be gone, besides the change in the bar.
    QVERIFY(bar.widget.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"))->buttons().contains(QStringLiteral("Note")));
    QVERIFY(!bar.widget.findChild<ToolCircleWidget *>(QStringLiteral("toolCircle"))->buttons().contains(QStringLiteral("Roster")));
    Spy clicked(&bar.widget, &CircleBarWidget::onClicked);
    note->click(true);
    QCOMPARE(clickedNames(clicked), QStringList{QStringLiteral("1:Note")});
    // A rebuild undoes the switch.
    bar.widget.updateButtons();
    QVERIFY(bar.button(QStringLiteral("Roster")));
    QVERIFY(!bar.button(QStringLiteral("Note")));
}

void TestCircleBar::chalkButtonFollowsThePen()
{
    Bar bar;
    VyoSectorToolButton *chalk = bar.button(QStringLiteral("Chalk"));
    // Before any change the button already shows the images the pen sector holds for its unchecked
    // look.
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*chalk),
             bar.widget.findChild<VyoFontSector *>(QStringLiteral("fontSector"))->chalkNormalImages());
    Spy styled(&bar.widget, &CircleBarWidget::fontStyleChanged);
    // Colours count from 0 while the image names count from 1, so index 3 leads to the images
    // ending in 4. The change is announced exactly once.
    bar.widget.onFontColorChange(3);
    QCOMPARE(styled.count(), 1);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*chalk).first(),
             QStringLiteral(":/images/CircleBar/font/chalk/chalk_normal_4.svg"));
    // Checking the button swaps to the other image set but must keep the chosen colour.
    chalk->changeChecked(true);
    QCOMPARE(SectorToolButtonTestAccess::currentImages(*chalk).first(),
             QStringLiteral(":/images/CircleBar/font/chalk/chalk_4.svg"));
    QCOMPARE(bar.widget.getBrushTool().color, 0xF9BD10);
    // A bar whose circle type was never set must still return a usable pen, white and of size 1.
    CircleBarWidget bare(1.0, nullptr);
    QCOMPARE(bare.getBrushTool().color, 0xFFFFFF);
    QCOMPARE(bare.getBrushTool().size, 1);
}

void TestCircleBar::chatBadge()
{
    Bar bar;
    bar.widget.show();
    ChatNumberWidget *badge = bar.widget.findChild<ChatNumberWidget *>(QStringLiteral("chatNumberWidget"));
    // The text is updated even while the badge cannot be seen.
    bar.widget.chatCountChange(5);
    QCOMPARE(badge->text(), QStringLiteral("5"));
    // Chat sits on the tool ring: the badge shows only while it is open.
    QVERIFY(!badge->isVisible());
    bar.widget.setModel(MODEL_TOOL);
    // The count is sent once more after the ring opens, and the badge is checked only after that
    // call.
    bar.widget.chatCountChange(5);
    QVERIFY(badge->isVisible());
    VyoSectorToolButton *chat = bar.button(QStringLiteral("Chat"));
    // Half of the 45 degree sector is 22.5, so for Chat the direction is 135 + 22.5 = 157.5
    // degrees. With rho 85.5 the corner comes to (-78, -32) from the middle of the bar, after
    // int() cuts off the fractions.
    const double m = qDegreesToRadians(chat->startAngle() + 22.5);
    const double rho = 22.5 + 60 + 3;
    const QPoint corner = bar.widget.rect().center() + QPoint(int(rho * std::cos(m)), int(-rho * std::sin(m)));
    // QRect::bottomLeft() returns the last row inside the rectangle, one pixel above the corner
    // the badge is placed by, hence the 1 taken off y.
    QCOMPARE(badge->geometry().bottomLeft(), corner - QPoint(0, 1));
    bar.widget.chatCountChange(0);
    QVERIFY(!badge->isVisible());
    // A disabled Chat takes no counts: 7 is sent, yet the badge stays at 0.
    chat->setEnabled(false);
    bar.widget.chatCountChange(7);
    QCOMPARE(badge->getCount(), 0);
}

void TestCircleBar::buildsAndClearsEveryType()
{
    for (int type : {0, 1, 2, 3, 4, 5, 9, -1}) {
        Bar bar(type);
        QVERIFY(!bar.widget.buttons().isEmpty());
        // The map holds guarded pointers, so a null entry would mean a button was deleted but left
        // in the list.
        for (const QPointer<VyoSectorToolButton> &made : bar.widget.buttons())
            QVERIFY(made);
        // The widths are twice the outer radii seen in ringLayout(): 2 * 60 = 120 for the inner
        // ring and 2 * 105 = 210 for the tool ring.
        QCOMPARE(bar.widget.getToolbarRect().width(), type == 3 || type == 5 ? 120 : 210);
        bar.widget.clearButtons();
        QVERIFY(bar.widget.buttons().isEmpty());
        // After clearing, the names lead to no button, and Nothing is not a tool at all. These
        // calls have no result to compare: they must simply return without touching a deleted
        // button.
        bar.widget.setActionChecked(QStringLiteral("Chalk"), true);
        bar.widget.setActionEnable(QStringLiteral("Nothing"), false);
        bar.widget.chatCountChange(3);
    }
}

OCUVI_TEST_CLASS(TestCircleBar)
#include "tst_circlebar.moc"
