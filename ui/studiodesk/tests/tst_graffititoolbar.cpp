// The drawing tool bar on studio-sized boards: binding on the first drawing
// action, the usage events of each tool, scene switches and deletions, the
// pointer releasing every view, the hot keys that arrive through the hub (the
// brush key pressed on the test display as a keyboard would).
// The test answers the bar's binding request as the studio page does, with
// the current scene's 1280 x 720 board view; strokes are fed to the board as
// its drawing gestures.
#include "BoardStrokes.h"
#include "TestSuite.h"
#include "XInputFaker.h"
#include "studiodesk/graffiti/DrawingStyleBox.h"
#include "studiodesk/graffiti/GraffitiToolbarWidget.h"
#include "studiodesk/graffiti/TextStyleBox.h"
#include "studiodesk/graffiti/drawingRubberBox.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "capture/CSaTrack.h"
#include "studiodesk/studiopage/StudioHotkeys.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "touch/VyoXGesturePoint.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

#include <QGraphicsItem>

#include <algorithm>
#include <memory>

// The view the drawing tool bar is bound to.
class GraffitiToolbarTestAccess
{
public:
    // The bar keeps these members private, so the tests read them through this class, which
    // changes nothing. A null result here means that no board is bound.
    static VyoPainterBase::VyoGraphicsViewBase *sceneView(const GraffitiToolbarWidget &bar) { return bar.m_pCurrentView; }
    // Counts registered scenes, bound or not: after a switch the scene left behind still counts
    // until it is removed or the pointer releases everything.
    static int registeredViewCount(const GraffitiToolbarWidget &bar) { return bar.m_mapSceneViews.size(); }
    static int currentTool(const GraffitiToolbarWidget &bar) { return bar.m_iCurrentTool; }
    static int checkedTool(const GraffitiToolbarWidget &bar) { return bar.m_iCheckedTool; }
    static bool isPointerMode(const GraffitiToolbarWidget &bar) { return bar.m_bIsPointerMode; }
};

namespace {

using VyoPainterBase::VyoGraphicsViewBase;

// One bar with two boards, plus spies on the shared tracking and hub objects. Members are
// destroyed in reverse order, so the spies go first, then the boards, then the bar, which
// therefore outlives boards it may still have registered. Every living bar hears the hub's
// signals, so two of these must not exist at the same time.
struct Studio
{
    Studio()
    {
        // Leaves room on the screen above the bar, where the text test expects the palette to
        // open.
        bar.move(200, 800);
        bar.show();
        for (auto &view : views) {
            // No parent is given, so the unique_ptr is the only owner and a test may destroy a
            // board early with reset().
            view = std::make_unique<VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
            view->resize(1280, 720);
            // Boards start out letting the mouse through, so a test can tell that binding cleared
            // the attribute and that the pointer set it again.
            view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            view->show();
        }
        // Sender and receiver live in the same thread, so this runs inside the bar's emit: the
        // board is registered before the bar's own code continues, and a single click can both
        // bind and choose a tool.
        QObject::connect(&bar, &GraffitiToolbarWidget::signalBindToolBarToPainter, &bar, [this] {
            ++binds;
            // Reads `current` at the time of the request, so a test that moves to another scene
            // must set it before the bar asks again.
            bar.registerSceneView(QStringLiteral("scene-%1").arg(current), views[current].get());
        });
    }
    QStringList tools() const { return BoardStrokes::drawingTools(events); }
    void stroke(VyoGraphicsViewBase &view) const { BoardStrokes::stroke(view); }
    static int shownItems(const VyoGraphicsViewBase &view) { return BoardStrokes::shownItems(view); }
    // The parameters are the signal's second argument. At least one event must have been recorded,
    // since last() on an empty list is invalid.
    EVENTPARAMS lastEvent() const { return events.last().at(1).value<EVENTPARAMS>(); }
    // Buttons are found in child order: 0 pointer, 1 brush, 2 text, 3 eraser, 4 clear, 5 undo. A
    // button inserted among them shifts the indexes used throughout the tests.
    QAbstractButton *button(int index) const { return bar.findChildren<QAbstractButton *>().at(index); }

    GraffitiToolbarWidget bar;
    std::unique_ptr<VyoGraphicsViewBase> views[2];
    int current = 0;
    int binds = 0;
    // The tracker is shared by the whole process, but the spy starts empty with each Studio, so
    // events of earlier tests are not counted.
    QSignalSpy events{CSaTrack::CreateInstance(), &CSaTrack::trackSignal};
    QSignalSpy enabled{BridgeConnector::getInstance(), &BridgeConnector::signalEnableGraffitiPainter};
};

} // namespace

// Tests that need a bar build their own Studio, so no tool, binding or event count carries over
// from one to the next.
class TestGraffitiToolbar : public QObject
{
    Q_OBJECT

private slots:
    void sixButtonsWithTips();
    void firstBrushClickBindsTheBoard();
    void textClickOpensTheBoxHotKeyDoesNot();
    void escapeClosesThePalette_data();
    void escapeClosesThePalette();
    void eraserFollowsSceneSwitches();
    void pointerReleasesEveryView();
    void clearAndUndoNeedABoard();
    void clearIsOneUndoableStep();
    void boardModeChecksTheButton();
    void brushHotKeyToggles();
    void trackedColourNames_data();
    void trackedColourNames();
};

void TestGraffitiToolbar::sixButtonsWithTips()
{
    Studio studio;
    // Six buttons of 36 pixels take 216 of the 238; the other 22 are left for gaps and margins.
    QCOMPARE(studio.bar.size(), QSize(238, 36));
    const QList<QAbstractButton *> buttons = studio.bar.findChildren<QAbstractButton *>();
    QCOMPARE(buttons.size(), 6);
    for (QAbstractButton *button : buttons)
        QCOMPARE(button->size(), QSize(36, 36));
    // The bar starts on the pointer, which is why the first drawing action has to ask for a board.
    QVERIFY(buttons.at(0)->isChecked());
    // A brush picture exists before any board was bound.
    QCOMPARE(studio.bar.brushBox()->getImages().value(0),
             QStringLiteral(":/newtoolbar/resources/newui/newtoolbar/chalk/chalk_on_4.svg"));
    // Building and showing the bar must not count as use of a tool.
    QVERIFY(studio.events.isEmpty());
}

// The binding picks width 4 and #F33B1F, so two "Brush" events go out: the
// registration's and the click's.
void TestGraffitiToolbar::firstBrushClickBindsTheBoard()
{
    Studio studio;
    QTest::mouseClick(studio.button(1), Qt::LeftButton);
    QCOMPARE(studio.binds, 1);
    QCOMPARE(studio.tools(), (QStringList{"Brush", "Brush"}));
    // The event reports the brush as "number 3" while the board itself gets a line width of 4,
    // checked below.
    QCOMPARE(studio.lastEvent().value("brush_size").toString(), QStringLiteral("number 3"));
    // This colour has no tracking name, so its code is sent in lower case; the text colour #FF0000
    // has one and goes out as "red".
    QCOMPARE(studio.lastEvent().value("brush_color").toString(), QStringLiteral("#f33b1f"));
    QCOMPARE(studio.lastEvent().value("brush_line_type").toString(), QStringLiteral("SolidLine"));
    // A brush event carries the text and eraser settings as well, so changing a default of either
    // tool breaks these checks too.
    QCOMPARE(studio.lastEvent().value("text_color").toString(), QStringLiteral("red"));
    QCOMPARE(studio.lastEvent().value("text_size").toString(), QStringLiteral("48"));
    QCOMPARE(studio.lastEvent().value("erase_size").toString(), QStringLiteral("number 1"));
    QCOMPARE(GraffitiToolbarTestAccess::sceneView(studio.bar), studio.views[0].get());
    // With the attribute cleared the board receives the mouse itself, without which nothing could
    // be drawn on it.
    QVERIFY(!studio.views[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(GraffitiToolbarTestAccess::currentTool(studio.bar), int(GraffitiToolbarWidget::ToolBrush));
    const VyoGraphicsViewBase &board = *studio.views[0];
    QCOMPARE(board.getCurrentPaintMode(), VyoPainterBase::PaintModeDraw);
    QCOMPARE(board.getLineParam().lineWidth(), 4);
    QCOMPARE(board.getLineParam().lineColor(), QColor("#F33B1F"));
    QCOMPARE(board.getLineParam().lineStyle(), VyoPainterBase::LineStyleSolid);
    QCOMPARE(board.getLineParam().lineType(), VyoPainterBase::ItemTypeTraceLine);
    // Painting is switched on once for the whole action, although two "Brush" events were sent.
    QCOMPARE(studio.enabled.count(), 1);
    QCOMPARE(studio.enabled.first().at(0).toBool(), true);
    // The board is already bound, so a second click must not ask for it again.
    QTest::mouseClick(studio.button(1), Qt::LeftButton);
    QCOMPARE(studio.binds, 1);
}

void TestGraffitiToolbar::textClickOpensTheBoxHotKeyDoesNot()
{
    {
        // The inner block destroys this bar before the second is built; otherwise both would
        // answer the hub signal below.
        Studio studio;
        QTest::mouseClick(studio.button(2), Qt::LeftButton);
        // "Brush" comes from the registration, which happens while the click is handled; "Text" is
        // the click's own event.
        QCOMPARE(studio.tools(), (QStringList{"Brush", "Text"}));
        QCOMPARE(studio.views[0]->getCurrentPaintMode(), VyoPainterBase::PaintModeText);
        QCOMPARE(studio.views[0]->getTextParam(), VyoPainterBase::TextParam(QColor("#FF0000"), 48));
        QVERIFY(studio.bar.textBox()->isVisible());
        // The palette has to end above the button's top edge on the screen, so that it does not
        // cover the button that opened it.
        QVERIFY(studio.bar.textBox()->geometry().bottom() < studio.button(2)->mapToGlobal(QPoint(0, 0)).y());
        QVERIFY(studio.button(2)->isChecked());
        // Clicking the chosen tool again leaves it checked: the buttons do not toggle off.
        QTest::mouseClick(studio.button(2), Qt::LeftButton);
        QVERIFY(studio.button(2)->isChecked());
        studio.bar.hideToolPopups();
        QVERIFY(!studio.bar.textBox()->isVisible());
    }
    Studio studio;
    // The hub takes the same path as the click, with the same binding and the same two events, but
    // leaves the palette closed.
    emit BridgeConnector::getInstance()->signalSwitchPainterText();
    QCOMPARE(studio.tools(), (QStringList{"Brush", "Text"}));
    QVERIFY(!studio.bar.textBox()->isVisible());
}

void TestGraffitiToolbar::escapeClosesThePalette_data()
{
    // The button index also picks the palette: button 1 uses boxes[0], button 3 uses boxes[2]. The
    // rows must keep to that order.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("tool");
    QTest::newRow("pen") << 1 << int(GraffitiToolbarWidget::ToolBrush);
    QTest::newRow("text") << 2 << int(GraffitiToolbarWidget::ToolText);
    QTest::newRow("eraser") << 3 << int(GraffitiToolbarWidget::ToolEraser);
}

// A tool's palette opens on the tool's click and takes the keyboard; Escape
// closes it with the tool still chosen.
void TestGraffitiToolbar::escapeClosesThePalette()
{
    QFETCH(int, button);
    QFETCH(int, tool);
    Studio studio;
    QWidget *const boxes[] = {studio.bar.brushBox(), studio.bar.textBox(), studio.bar.eraserBox()};
    QWidget *box = boxes[button - 1];
    QTest::mouseClick(studio.button(button), Qt::LeftButton);
    // Showing a window and giving it the focus depend on the window system, so both are waited
    // for, not checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), TestSuite::guardMs(5000));
    // The focus may rest on the palette itself or on a control inside it, and there may be none at
    // all while the window is still being activated.
    const auto boxHasFocus = [box] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == box || box->isAncestorOf(focus));
    };
    QTRY_VERIFY_WITH_TIMEOUT(boxHasFocus(), TestSuite::guardMs(5000));
    // Sent to whichever widget holds the focus, as a real key would be, so Escape must also work
    // from a control inside the palette. The wait above ensures that this widget is not null.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!box->isVisible());
    QCOMPARE(GraffitiToolbarTestAccess::currentTool(studio.bar), tool);
    QVERIFY(studio.button(button)->isChecked());
}

// In drawing mode a newly current scene is bound; in pointer mode it is not.
void TestGraffitiToolbar::eraserFollowsSceneSwitches()
{
    Studio studio;
    // Choosing the eraser through the hub binds the board as a click does, hence the leading
    // "Brush" event.
    emit BridgeConnector::getInstance()->signalSwitchPainterEraser();
    QCOMPARE(studio.tools(), (QStringList{"Brush", "Erase"}));
    QCOMPARE(studio.bar.eraserSize(), QSize(42, 63));
    QCOMPARE(studio.views[0]->getCurrentPaintMode(), VyoPainterBase::PaintModeErase);
    QCOMPARE(studio.views[0]->getEraserParam(), QSizeF(42, 63));
    // The argument picks a size step. Both sizes seen here keep a 2:3 shape: 42 x 63 at the start,
    // 92 x 138 for step 2.
    studio.bar.slotEraserChanged(2);
    QCOMPARE(studio.bar.eraserSize(), QSize(92, 138));
    QCOMPARE(studio.views[0]->getEraserParam(), QSizeF(92, 138));
    studio.current = 1;
    // Taken before the switch, because moving to another scene with the eraser in hand must not be
    // tracked as a new use of it.
    const int events = studio.events.count();
    studio.bar.attachToSceneView(QStringLiteral("scene-1"), studio.views[1].get());
    QCOMPARE(GraffitiToolbarTestAccess::sceneView(studio.bar), studio.views[1].get());
    QCOMPARE(studio.views[1]->getCurrentPaintMode(), VyoPainterBase::PaintModeErase);
    // The new board takes over the size chosen on the previous one, not the starting 42 x 63.
    QCOMPARE(studio.views[1]->getEraserParam(), QSizeF(92, 138));
    QCOMPARE(studio.events.count(), events);
    QCOMPARE(GraffitiToolbarTestAccess::registeredViewCount(studio.bar), 2);
    QCOMPARE(GraffitiToolbarTestAccess::currentTool(studio.bar), int(GraffitiToolbarWidget::ToolEraser));
    // Removing a scene that is not the current one only shortens the register; the bound board
    // stays.
    studio.bar.removeSceneView(QStringLiteral("scene-0"));
    QCOMPARE(GraffitiToolbarTestAccess::registeredViewCount(studio.bar), 1);
    QCOMPARE(GraffitiToolbarTestAccess::sceneView(studio.bar), studio.views[1].get());
    // The scene is no longer registered, so selecting it must leave the current board in place and
    // not clear it.
    studio.bar.selectSceneView(QStringLiteral("scene-0"));
    QCOMPARE(GraffitiToolbarTestAccess::sceneView(studio.bar), studio.views[1].get());

    studio.bar.slot_cursorBtnClicked();
    QCOMPARE(studio.views[1]->getCurrentPaintMode(), VyoPainterBase::PaintModeView);
    // Set by hand because scene-0 was removed before the pointer was chosen, so that release did
    // not cover it. The check below then shows that attaching in pointer mode leaves the attribute
    // alone.
    studio.views[0]->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const VyoPainterBase::PaintMode before = studio.views[0]->getCurrentPaintMode();
    studio.bar.attachToSceneView(QStringLiteral("scene-0"), studio.views[0].get());
    QVERIFY(!GraffitiToolbarTestAccess::sceneView(studio.bar));
    QVERIFY(studio.views[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(studio.views[0]->getCurrentPaintMode(), before);
}

void TestGraffitiToolbar::pointerReleasesEveryView()
{
    Studio studio;
    studio.bar.slot_chalkBtnClicked();
    studio.bar.registerSceneView(QStringLiteral("scene-1"), studio.views[1].get());
    // A null view under a known name neither adds an entry nor removes the existing one: the count
    // stays at 2.
    studio.bar.registerSceneView(QStringLiteral("scene-1"), nullptr);
    QCOMPARE(GraffitiToolbarTestAccess::registeredViewCount(studio.bar), 2);
    QTest::mouseClick(studio.button(0), Qt::LeftButton);
    QCOMPARE(studio.tools().last(), QStringLiteral("pointer"));
    QVERIFY(GraffitiToolbarTestAccess::isPointerMode(studio.bar));
    QCOMPARE(GraffitiToolbarTestAccess::registeredViewCount(studio.bar), 0);
    QVERIFY(!GraffitiToolbarTestAccess::sceneView(studio.bar));
    // Both boards must be released, not just the one the bar is bound to.
    for (const auto &view : studio.views) {
        QVERIFY(view->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(view->getCurrentPaintMode(), VyoPainterBase::PaintModeView);
    }
    QCOMPARE(studio.enabled.last().at(0).toBool(), false);
    QVERIFY(studio.button(0)->isChecked());
    // A view destroyed while registered is skipped.
    studio.bar.slot_chalkBtnClicked();
    studio.bar.registerSceneView(QStringLiteral("scene-1"), studio.views[1].get());
    studio.bar.registerSceneView(QStringLiteral("scene-0"), studio.views[0].get());
    // Deletes the board without calling removeSceneView(), so its entry is still registered when
    // the pointer is chosen. Checking scene-0 afterwards shows that the release still reaches the
    // boards that are left.
    studio.views[1].reset();
    studio.bar.slot_cursorBtnClicked();
    QCOMPARE(GraffitiToolbarTestAccess::registeredViewCount(studio.bar), 0);
    QVERIFY(studio.views[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Without a board the binding finds nothing: no change, no event.
void TestGraffitiToolbar::clearAndUndoNeedABoard()
{
    Studio studio;
    // Drops every receiver of the signal, including the Studio's answer. The spy has to be created
    // after this line, or it would be cut off as well.
    QObject::disconnect(&studio.bar, &GraffitiToolbarWidget::signalBindToolBarToPainter, nullptr, nullptr);
    QSignalSpy bound(&studio.bar, &GraffitiToolbarWidget::signalBindToolBarToPainter);
    emit BridgeConnector::getInstance()->signalExecutePainterUndo();
    emit BridgeConnector::getInstance()->signalClearPainter();
    // Two hub requests lead to one binding request between them, and nobody answers it.
    QCOMPARE(bound.count(), 1);
    QVERIFY(studio.tools().isEmpty());
    // Hot keys need a bound board too.
    emit BridgeConnector::getInstance()->signalWillPainterHotKeyActivated(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(studio.tools().isEmpty());
}

// From pointer mode the clear button binds the board first; the whole board
// goes in one delete, so one undo brings every stroke back. Both end on the
// brush without a "Brush" event of their own.
void TestGraffitiToolbar::clearIsOneUndoableStep()
{
    Studio studio;
    VyoGraphicsViewBase &board = *studio.views[0];
    // A board may show items of its own before anything is drawn, so the strokes are measured
    // against this count.
    const int empty = Studio::shownItems(board);
    QTest::mouseClick(studio.button(1), Qt::LeftButton);
    studio.stroke(board);
    studio.stroke(board);
    const int drawn = Studio::shownItems(board);
    // Only a lower bound, as a stroke may add more than one shown item.
    QVERIFY(drawn >= empty + 2);
    // Going to the pointer releases the board but must keep the drawing on it.
    QTest::mouseClick(studio.button(0), Qt::LeftButton);
    QCOMPARE(Studio::shownItems(board), drawn);

    QTest::mouseClick(studio.button(4), Qt::LeftButton);
    // The first bind came from the brush click, the second from the clear button after the pointer
    // had released the board.
    QCOMPARE(studio.binds, 2);
    QCOMPARE(Studio::shownItems(board), empty);
    QCOMPARE(board.getCurrentPaintMode(), VyoPainterBase::PaintModeDraw);
    QCOMPARE(GraffitiToolbarTestAccess::checkedTool(studio.bar), int(GraffitiToolbarWidget::ToolBrush));
    QVERIFY(studio.button(1)->isChecked());
    // The two "Brush" entries both belong to the first click; binding again for the clear adds
    // only "clean".
    QCOMPARE(studio.tools(), (QStringList{"Brush", "Brush", "pointer", "clean"}));

    QTest::mouseClick(studio.button(5), Qt::LeftButton);
    // A single undo has to restore the full count. If strokes were deleted one by one, only the
    // last of them would return.
    QCOMPARE(Studio::shownItems(board), drawn);
    QCOMPARE(studio.tools().last(), QStringLiteral("undo"));
    QCOMPARE(GraffitiToolbarTestAccess::checkedTool(studio.bar), int(GraffitiToolbarWidget::ToolBrush));
}

// The board's own mode changes choose the checked button while it is bound.
void TestGraffitiToolbar::boardModeChecksTheButton()
{
    Studio studio;
    QTest::mouseClick(studio.button(1), Qt::LeftButton);
    VyoGraphicsViewBase &board = *studio.views[0];
    // Erase and Select share the eraser button. Draw comes last so that the checks after the loop
    // find the brush checked and the eraser not.
    const struct
    {
        VyoPainterBase::PaintMode mode;
        int checked;
    } rows[] = {
        {VyoPainterBase::PaintModeText, GraffitiToolbarWidget::ToolText},
        {VyoPainterBase::PaintModeErase, GraffitiToolbarWidget::ToolEraser},
        {VyoPainterBase::PaintModeSelect, GraffitiToolbarWidget::ToolEraser},
        {VyoPainterBase::PaintModeDraw, GraffitiToolbarWidget::ToolBrush},
    };
    for (const auto &row : rows) {
        // Set on the board directly, without the bar, so the bar can only learn of it from the
        // board. It must follow at once, as nothing is waited for here.
        board.setCurrentPaintMode(row.mode);
        QCOMPARE(GraffitiToolbarTestAccess::checkedTool(studio.bar), row.checked);
    }
    QVERIFY(studio.button(1)->isChecked());
    QVERIFY(!studio.button(3)->isChecked());
    // Released boards no longer steer the bar.
    QTest::mouseClick(studio.button(0), Qt::LeftButton);
    // The board does change its mode, but the bar has let go of it and stays on the pointer.
    board.setCurrentPaintMode(VyoPainterBase::PaintModeText);
    QCOMPARE(GraffitiToolbarTestAccess::checkedTool(studio.bar), int(GraffitiToolbarWidget::ToolPointer));
}

void TestGraffitiToolbar::brushHotKeyToggles()
{
    Studio studio;
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The settings are shared by the process, so the user's key is kept and put back.
    const QString previousKey = settings->getBrushSetHotKey();
    // Not Ctrl+Alt: with function keys the server takes that for a console switch.
    settings->setBrushSetHotkey(QStringLiteral("Ctrl+Shift+F9"));
    // The hot keys belong to the controller the helper serves, as in the studio.
    QObject controller;
    StudioHotkeys hotkeys(&controller);
    hotkeys.setUp();
    // setUp() has already used the test key. Restoring comes before the first check, because a
    // failing QVERIFY returns at once and would leave the test key in the settings.
    settings->setBrushSetHotkey(previousKey);
    // If the key could not be registered, stop here and not after a long wait for a key press that
    // never arrives.
    QVERIFY(!hotkeys.failed().contains(SettingsDataManager::HOTKEY_BRUSH));
    XInputFaker keyboard;
    QVERIFY(keyboard.isValid());
    const auto pressBrushKey = [&keyboard] {
        keyboard.pressChord({QStringLiteral("Control_L"), QStringLiteral("Shift_L"), QStringLiteral("F9")});
    };
    pressBrushKey();
    // The key press travels through the X server and returns through the event loop, so the change
    // of mode has to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!GraffitiToolbarTestAccess::isPointerMode(studio.bar), TestSuite::guardMs(10000));
    QCOMPARE(studio.tools().last(), QStringLiteral("Brush"));
    // Sent straight through the hub, without the keyboard, so the result can be checked at once.
    emit BridgeConnector::getInstance()->signalWillPainterHotKeyActivated(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(studio.tools().last(), QStringLiteral("Text"));
    emit BridgeConnector::getInstance()->signalWillPainterHotKeyActivated(Qt::Key_T, Qt::ControlModifier
                                                                                     | Qt::ShiftModifier);
    // Ctrl+Shift+T must not count as Ctrl+T. The three events are "Brush" twice, from the binding
    // and the key, and then "Text".
    QCOMPARE(studio.tools().size(), 3);
    // The text tool is active now, yet the key leads to the pointer and not back to the brush: it
    // switches between drawing and not drawing, whichever tool is in use.
    pressBrushKey();
    QTRY_VERIFY_WITH_TIMEOUT(GraffitiToolbarTestAccess::isPointerMode(studio.bar), TestSuite::guardMs(10000));
    QCOMPARE(studio.tools().last(), QStringLiteral("pointer"));
    // With the pointer checked, an Alt colour key picks nothing.
    emit BridgeConnector::getInstance()->signalWillPainterHotKeyActivated(Qt::Key_A, Qt::AltModifier);
    // Still the three events from before plus "pointer".
    QCOMPARE(studio.tools().size(), 4);
}

void TestGraffitiToolbar::trackedColourNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tracked");
    QTest::newRow("red") << "#ff0000" << "red";
    QTest::newRow("blue") << "#0097f0" << "blue";
    QTest::newRow("white") << "#ffffff" << "white";
    QTest::newRow("yellow") << "#ffd400" << "yellow";
    QTest::newRow("black") << "#000000" << "black";
    QTest::newRow("orange") << "#ff6e00" << "orange";
    QTest::newRow("green") << "#98cd46" << "green";
    QTest::newRow("cyan-blue") << "#00d7d1" << "cyan-blue";
    // A colour without a name is passed through unchanged, so tracking still receives its code.
    QTest::newRow("other, as it is") << "#f33b1f" << "#f33b1f";
    // The comparison is case-sensitive: "#ff0000" becomes "red", but the same colour in upper case
    // does not. Callers need the lower-case form, which QColor::name() returns.
    QTest::newRow("upper case, as it is") << "#FF0000" << "#FF0000";
}

void TestGraffitiToolbar::trackedColourNames()
{
    QFETCH(QString, name);
    QFETCH(QString, tracked);
    // The function is static, so no bar or board is needed here.
    QCOMPARE(GraffitiToolbarWidget::colorNameForTrack(name), tracked);
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included below, after
// the class is complete.
OCUVI_TEST_CLASS(TestGraffitiToolbar)
#include "tst_graffititoolbar.moc"
