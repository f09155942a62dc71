/*
 * Tests VyoFontWidget through TestPicker, a subclass that supplies the buttons the base class
 * works on. A click travels from a button through its group's idClicked signal to a slot of the
 * widget, which stores the pick, emits a change signal and calls the tracking function if one is
 * set. Setters called from code take a shorter way that skips tracking. Button ids serve as
 * indexes into the sizes, colours and shapes. The tracking function is static and shared by all
 * pickers, so cleanup() clears it after each test.
 */
#include "VyoBasicWidgets/VyoFontWidget.h"

#include "TestSuite.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <tuple>

namespace {

// A picker laid out by the test: shapes, sizes by mode, colour buttons and
// both line styles, all wired as a real box wires them.
class TestPicker : public VyoFontWidget
{
public:
    // The colour button count is 12 or 13 in these tests. The 13th button, id 12, stands for
    // transparent.
    TestPicker(bool chalk, int colourButtons, QWidget *parent = nullptr)
        : VyoFontWidget(chalk, QStringLiteral("test-images"), parent)
    {
        auto *layout = new QHBoxLayout(this);
        m_shapeGroup = new QButtonGroup(this);
        // This must remain the last button group created, because trackingTexts() finds it as the
        // last QButtonGroup child.
        m_lineStyleGroup = new QButtonGroup(this);
        m_isSupportLineStyle = true;
        m_showShortcutTips = true;
        // The id given to a button is its index in the matching list, so buttons have to be added
        // in list order.
        const auto add = [&](QButtonGroup *group, int id) {
            auto *button = new QToolButton(this);
            button->setCheckable(true);
            button->setFixedSize(10, 10);
            group->addButton(button, id);
            layout->addWidget(button);
        };
        for (int i = 0; i < 4; ++i)
            add(m_shapeGroup, i);
        // One button per size of the mode: four for chalk, six for text.
        for (int i = 0; i < int(getSizes().size()); ++i)
            add(getSizeGroup(), i);
        for (int i = 0; i < colourButtons; ++i)
            add(getColorGroup(), i);
        add(m_lineStyleGroup, 0);
        add(m_lineStyleGroup, 1);
        // Real boxes start on the solid line.
        m_lineStyleGroup->button(0)->setChecked(true);
        // idClicked follows clicks, not setChecked(), so checking a button from code does not run
        // these slots.
        connect(m_shapeGroup, &QButtonGroup::idClicked, this, &VyoFontWidget::onShapeButtonClicked);
        connect(getSizeGroup(), &QButtonGroup::idClicked, this, &VyoFontWidget::onSizeButtonClicked);
        connect(getColorGroup(), &QButtonGroup::idClicked, this, &VyoFontWidget::onColorButtonClicked);
        connect(m_lineStyleGroup, &QButtonGroup::idClicked, this, &VyoFontWidget::onLineStyleButtonClicked);
    }

    // Lets a test choose the image list; it has to be filled before setRelatedButton() is called.
    QStringList getImages() override { return images; }

    QStringList images;
};

using Track = std::tuple<QString, QString, QString>;

} // namespace

class TestVyoFontWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void modeDefaults_data();
    void modeDefaults();
    void trackingTexts_data();
    void trackingTexts();
    void programmaticSetEmitsWithoutTracking();
    void colourCycling_data();
    void colourCycling();
    void colourMarkAndReset();
    void imageFallbacks_data();
    void imageFallbacks();
    void textFontSettings();
    void silentSetters();
    void leaveHide_data();
    void leaveHide();
    void backgroundPressesConsumed();
};

void TestVyoFontWidget::cleanup()
{
    // Qt Test calls this after each test function and data row. The hooks capture local variables
    // by reference, so one left installed would point at variables that no longer exist.
    VyoFontWidget::setTrackFunction({});
}

void TestVyoFontWidget::modeDefaults_data()
{
    QTest::addColumn<bool>("chalk");
    QTest::addColumn<std::vector<int>>("sizes");
    QTest::addColumn<std::vector<int>>("actual");
    // Chalk has no separate list of actual sizes, while in text mode it starts equal to the sizes.
    QTest::newRow("chalk") << true << std::vector<int>{1, 2, 4, 8} << std::vector<int>{};
    QTest::newRow("text") << false << std::vector<int>{10, 14, 18, 24, 48, 64}
                          << std::vector<int>{10, 14, 18, 24, 48, 64};
}

void TestVyoFontWidget::modeDefaults()
{
    QFETCH(bool, chalk);
    QFETCH(std::vector<int>, sizes);
    QFETCH(std::vector<int>, actual);
    TestPicker picker(chalk, 12);
    QCOMPARE(picker.getSizes(), sizes);
    QCOMPARE(picker.getActualSizes(), actual);
    // With no size button checked the first size is still returned, 1 for chalk and 10 for text.
    // Colour has no such fallback and gives an invalid QColor.
    QCOMPARE(picker.getSelectedSize(), sizes.front());
    QCOMPARE(picker.getSelectedSizeIndex(), -1);
    QCOMPARE(picker.getSelectedColorIndex(), -1);
    QVERIFY(!picker.getSelectedColor().isValid());
    QCOMPARE(picker.getSelectedShape(), BoardToolType::Traceline);
    QCOMPARE(picker.getLineStyle(), BoardToolType::SolidLine);
    // One colour more than the 12 buttons, because the list also holds transparent.
    QCOMPARE(picker.getColors().size(), size_t(13));
    QCOMPARE(VyoFontWidget::getStoredTextColor(), QColor("#F33B1F"));
    QCOMPARE(VyoFontWidget::getStoredTextSize(), 10);
}

void TestVyoFontWidget::trackingTexts_data()
{
    QTest::addColumn<bool>("chalk");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("item");
    // Groups: 0 shape, 1 size, 2 colour, 3 line style.
    QTest::newRow("chalk colour 4") << true << 2 << 4 << "#F33B1F";
    // The same button as in the row above; only the tool text in the report changes.
    QTest::newRow("text colour 4") << false << 2 << 4 << "#F33B1F";
    QTest::newRow("colour name upper case") << true << 2 << 6 << "#F9BD10";
    QTest::newRow("shape straight line") << true << 0 << 1 << "直线";
    QTest::newRow("shape rectangle") << true << 0 << 3 << "矩形";
    // The number is the button id plus one, so id 5 reports 6 and not its size of 64.
    QTest::newRow("size by button id") << false << 1 << 5 << "6号大小";
    QTest::newRow("dotted line") << true << 3 << 1 << "虚线";
    QTest::newRow("solid line") << true << 3 << 0 << "实线";
}

void TestVyoFontWidget::trackingTexts()
{
    QFETCH(bool, chalk);
    QFETCH(int, group);
    QFETCH(int, id);
    QFETCH(QString, item);
    TestPicker picker(chalk, 12);
    QList<Track> reports;
    // Collects the three texts of each report. The list is captured by reference and must outlive
    // the hook.
    VyoFontWidget::setTrackFunction([&](QString a, QString b, QString c) { reports << Track(a, b, c); });
    // Indexed by the group column. The line style group is taken as the last child group, which
    // depends on the order of creation in TestPicker.
    QButtonGroup *groups[] = {picker.getShapeGroup(), picker.getSizeGroup(), picker.getColorGroup(),
                              picker.findChildren<QButtonGroup *>().last()};
    // String-based signals let one spy serve four different signals chosen at run time. The names
    // are not checked by the compiler, so a misspelt one would show only as a count of zero.
    const char *signalOf[] = {SIGNAL(shapeChanged()), SIGNAL(sizeChanged()), SIGNAL(colorChanged()),
                              SIGNAL(lineStyleChange())};
    QSignalSpy changed(&picker, signalOf[group]);
    // click() takes the same route as a user's click, through the group to the slot.
    groups[group]->button(id)->click();
    QCOMPARE(reports, QList<Track>{Track("标准", chalk ? "画笔" : "文字", item)});
    QCOMPARE(changed.count(), 1);

    // Without a hook the pick is only signalled.
    VyoFontWidget::setTrackFunction({});
    // The button is already checked and its group is exclusive, but clicking it again still emits
    // idClicked and so one more change signal.
    groups[group]->button(id)->click();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(changed.count(), 2);
}

// The setters announce a change with a signal but do not report it to the tracking function, which
// is kept for picks made by clicking.
void TestVyoFontWidget::programmaticSetEmitsWithoutTracking()
{
    TestPicker picker(true, 12);
    int reports = 0;
    VyoFontWidget::setTrackFunction([&](QString, QString, QString) { ++reports; });
    QSignalSpy colour(&picker, &VyoFontWidget::colorChanged);
    QSignalSpy size(&picker, &VyoFontWidget::sizeChanged);
    QSignalSpy shape(&picker, &VyoFontWidget::shapeChanged);
    picker.setColor(4);
    // The argument is an index: entry 2 of the chalk sizes 1, 2, 4, 8 is 4, as checked below.
    picker.setSize(2);
    picker.setShape(2);
    QCOMPARE(reports, 0);
    QCOMPARE(colour.count() + size.count() + shape.count(), 3);
    QCOMPARE(picker.getSelectedColor(), QColor("#F33B1F"));
    QCOMPARE(picker.getSelectedSize(), 4);
    QCOMPARE(picker.getSelectedShape(), BoardToolType::Ellipse);
    // A pick afterwards is tracked again.
    picker.onColorButtonClicked(5);
    QCOMPARE(reports, 1);
}

void TestVyoFontWidget::colourCycling_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("expected");
    // Going back from 0 would reach id 12, transparent, but lands on 11. Going forward does stop
    // at transparent, as the next row shows.
    QTest::newRow("back from 0 skips transparent") << 13 << 0 << false << 11;
    QTest::newRow("next from 11 reaches transparent") << 13 << 11 << true << 12;
    QTest::newRow("next from 11 wraps without it") << 12 << 11 << true << 0;
    QTest::newRow("next from 12 wraps") << 13 << 12 << true << 0;
    QTest::newRow("back from 5") << 12 << 5 << false << 4;
    // A start of -1 means that no button is checked. Forward then begins at 0, and back begins at
    // 11, again passing over transparent.
    QTest::newRow("next with none checked") << 12 << -1 << true << 0;
    QTest::newRow("back with none checked") << 13 << -1 << false << 11;
}

void TestVyoFontWidget::colourCycling()
{
    QFETCH(int, buttons);
    QFETCH(int, start);
    QFETCH(bool, next);
    QFETCH(int, expected);
    TestPicker picker(true, buttons);
    if (start >= 0)
        picker.setColor(start);
    // Created after the starting colour is set, so only the step itself is counted.
    QSignalSpy colour(&picker, &VyoFontWidget::colorChanged);
    next ? picker.setNextColor() : picker.setForwardColor();
    QCOMPARE(picker.getSelectedColorIndex(), expected);
    QCOMPARE(colour.count(), 1);
}

// The related button carries a 4 x 4 square of the current colour at its
// lower right; a reset leaves nothing checked and no square.
void TestVyoFontWidget::colourMarkAndReset()
{
    TestPicker picker(true, 12);
    QToolButton related;
    related.resize(40, 40);
    picker.setRelatedButton(&related, true);
    picker.setColor(4);
    // One pixel inside the square: in a 40 x 40 button without margins the right and bottom are
    // 39, which gives (37, 34).
    const QPoint mark(related.contentsRect().right() - 2, related.contentsRect().bottom() - 5);
    QCOMPARE(related.grab().toImage().pixelColor(mark), QColor("#F33B1F"));
    picker.resetColor();
    QCOMPARE(picker.getSelectedColorIndex(), -1);
    QVERIFY(related.grab().toImage().pixelColor(mark) != QColor("#F33B1F"));

    QToolButton unmarked;
    unmarked.resize(40, 40);
    picker.setRelatedButton(&unmarked, false);
    picker.setColor(4);
    // The button has the same size as the first, so the same point is where a square would have
    // been.
    QVERIFY(unmarked.grab().toImage().pixelColor(mark) != QColor("#F33B1F"));
}

void TestVyoFontWidget::imageFallbacks_data()
{
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<QStringList>("expected");
    // normal, hover, disabled, checked, checked-hover, checked-disabled
    QTest::newRow("two images") << QStringList{"a", "b"} << QStringList{"a", "a", "a", "b", "b", "a"};
    // An empty list still produces a rule for each state, with an empty url.
    QTest::newRow("none") << QStringList{} << QStringList{"", "", "", "", "", ""};
    // The images are given as normal, checked, disabled, hover, so the second and fourth change
    // places in the expected order. With only two images the second serves checked and
    // checked-hover, and the first serves the rest.
    QTest::newRow("six") << QStringList{"n", "c", "d", "h", "ch", "cd"}
                         << QStringList{"n", "h", "d", "c", "ch", "cd"};
}

void TestVyoFontWidget::imageFallbacks()
{
    QFETCH(QStringList, images);
    QFETCH(QStringList, expected);
    TestPicker picker(true, 12);
    picker.images = images;
    QPushButton related;
    // Qt takes margins as left, top, right, bottom, but a style sheet wants top, right, bottom,
    // left. So 1, 2, 3, 4 becomes 2px 3px 4px 1px.
    related.setContentsMargins(1, 2, 3, 4);
    picker.setRelatedButton(&related, false);
    // The whole sheet is compared as text, so even a changed space in the widget's sheet makes
    // this fail.
    const QString sheet =
        QStringLiteral("QPushButton{background: transparent; margin: 2px 3px 4px 1px; border-radius: 2px; "
                       "image:url(%1);}QPushButton:hover{image:url(%2);}QPushButton:disabled{image:url(%3);}"
                       "QPushButton:checked{image:url(%4);}QPushButton:checked:hover{image:url(%5);}"
                       "QPushButton:checked:disabled{image:url(%6);}")
            .arg(expected[0], expected[1], expected[2], expected[3], expected[4], expected[5]);
    QCOMPARE(related.styleSheet(), sheet);
}

void TestVyoFontWidget::textFontSettings()
{
    TestPicker picker(false, 12);
    picker.getSizeGroup()->button(5)->setToolTip(QStringLiteral("kept"));
    picker.getSizeGroup()->button(4)->setChecked(true);
    // Leaves out 14, the size of button 1, which is then expected to be hidden.
    picker.setActualSizes({10, 18, 24, 48, 64});
    QSignalSpy changed(&picker, &VyoFontWidget::textFontSizeSettingChanged);
    QSignalSpy size(&picker, &VyoFontWidget::sizeChanged);
    // Four sizes are passed, so buttons 4 and 5 keep their tool tips, and the preset "kept" proves
    // it. The checked button moves from 4 to 3, the last of the four.
    picker.onTextFontSettingChanged({10, 14, 18, 24}, 0);
    QStringList tips;
    QList<bool> hidden;
    for (int i = 0; i < 6; ++i) {
        tips << picker.getSizeGroup()->button(i)->toolTip();
        // isHidden() is used because the picker is not shown, and isVisible() would be false for
        // each button.
        hidden << picker.getSizeGroup()->button(i)->isHidden();
    }
    // The digit is the button id plus one. Hidden button 1 gets no tip, and its number is left
    // out, so 18 keeps Alt+3.
    QCOMPARE(tips, (QStringList{"Alt+1", "", "Alt+3", "Alt+4", "", "kept"}));
    QCOMPARE(hidden, (QList<bool>{false, true, false, false, false, false}));
    QCOMPARE(picker.getSelectedSizeIndex(), 3);
    QCOMPARE(changed.count(), 1);
    // The checked size has moved, yet only the settings signal is sent.
    QCOMPARE(size.count(), 0);
}

// The silent setters check a button or leave the state as it was.
void TestVyoFontWidget::silentSetters()
{
    TestPicker picker(true, 12);
    QSignalSpy colour(&picker, &VyoFontWidget::colorChanged);
    picker.setSelectedColor(QColor("#98CD46"));
    QCOMPARE(picker.getSelectedColorIndex(), 7);
    // A colour that is not in the list leaves button 7 checked.
    picker.setSelectedColor(QColor("#123456"));
    picker.setSelectedColor(Qt::transparent); // no 13th button here
    QCOMPARE(picker.getSelectedColorIndex(), 7);
    // Takes the size itself and not an index: 4 is entry 2 of 1, 2, 4, 8. The 3 tried next is no
    // entry and changes nothing.
    picker.setSelectedSize(4);
    QCOMPARE(picker.getSelectedSizeIndex(), 2);
    picker.setSelectedSize(3);
    QCOMPARE(picker.getSelectedSizeIndex(), 2);
    picker.setSelectedLineStyle(BoardToolType::DottedLine);
    QCOMPARE(picker.getLineStyle(), BoardToolType::DottedLine);
    picker.updateTool(BoardToolType::Rectangle);
    QCOMPARE(picker.getSelectedShapeIndex(), 3);
    // No button stands for a triangle, so the rectangle stays selected.
    picker.updateTool(BoardToolType::Triangle);
    QCOMPARE(picker.getSelectedShape(), BoardToolType::Rectangle);
    picker.setColor(99);
    QCOMPARE(picker.getSelectedColorIndex(), 7);
    // The one signal comes from setColor(99), which announces itself although no button has that
    // id and the selection stays at 7.
    QCOMPARE(colour.count(), 1);
}

void TestVyoFontWidget::leaveHide_data()
{
    QTest::addColumn<bool>("leaveHide");
    QTest::addColumn<bool>("cursorInside");
    QTest::addColumn<bool>("hides");
    // The picker hides only if leave-hide is on and the cursor is really outside; the other rows
    // each break one of these conditions.
    QTest::newRow("leave outside") << true << false << true;
    QTest::newRow("cursor still inside") << true << true << false;
    QTest::newRow("leave-hide off") << false << false << false;
}

void TestVyoFontWidget::leaveHide()
{
    QFETCH(bool, leaveHide);
    QFETCH(bool, cursorInside);
    QFETCH(bool, hides);
    TestPicker picker(true, 12);
    picker.setLeaveHide(leaveHide);
    // Keeps the picker clear of the point (10, 10), which is used as the outside position.
    picker.move(200, 200);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCursor::setPos(cursorInside ? picker.mapToGlobal(picker.rect().center()) : QPoint(10, 10));
    // A cursor move may take effect late, so the test waits until the position agrees with the row
    // before sending the event.
    QTRY_COMPARE(picker.rect().contains(picker.mapFromGlobal(QCursor::pos())), cursorInside);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&picker, &leave);
    if (hides) {
        // The hiding may be delayed. The long limit costs nothing when it works, since the wait
        // ends as soon as the picker is hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!picker.isVisible(), 60000);
        return;
    }
    // Gives a delayed hide 50 milliseconds to happen before the picker is checked to be still
    // there.
    QTest::qWait(50);
    QVERIFY(picker.isVisible());
}

namespace {

// Counts the presses that reach it. Qt passes a press that a child ignores on to its parent, so a
// rising count shows that the child let it through.
class PressRecorder : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

void TestVyoFontWidget::backgroundPressesConsumed()
{
    PressRecorder host;
    host.resize(400, 100);
    auto *picker = new TestPicker(true, 12, &host);
    // With leave-hide on, a stray leave event could hide the picker before the click.
    picker->setLeaveHide(false);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *background = picker;
    // Aimed at the picker itself and not at one of its buttons, which would take the press on
    // their own.
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(host.presses, 0);
    // Shows that the host does count a press of its own, so the zero above is not just a recorder
    // that fails to count.
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(399, 99));
    QCOMPARE(host.presses, 1);
}

OCUVI_TEST_CLASS(TestVyoFontWidget)
#include "tst_vyofontwidget.moc"
