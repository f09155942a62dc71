/*
 * Feeds the board made-up gesture points and mouse, key, focus and scroll events, then checks the
 * operation records, item positions, selection, cursors and host events that come out. InputBoard
 * shows a board, converts scene points to gesture points and copies the records its controller
 * reports into one list, which the tests read by type. In those records stage 0 opens an
 * operation, 1 continues it and 2 ends it, and one number ties the stages together. TestBoardInput
 * calls the input manager and the view control directly, TestBoardRouting mostly goes through the
 * view and its paint mode, and TestSelectionFrame covers the frame, its handles and resizing. A
 * gesture has to be fed in order, press first, because state is kept per touch id between the
 * calls.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoDataMngrTestAccess.h"
#include "VyoEraserMngrTestAccess.h"
#include "VyoViewControlTestAccess.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoBoardAudioPlayer.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/view/VyoHackamoreRubberBandItem.h"
#include "VyoPainterBase/view/VyoRubberBandItem.h"
#include "VyoPainterBase/view/VyoSelectedDataView.h"
#include "VyoPainterBase/view/VyoViewAnchor.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/view/VyoTextEdit.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"

#include <QKeyEvent>
#include <QScrollEvent>
#include <QTextCursor>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <limits>

using namespace VyoPainterBase;

using Items = QList<QPointer<BaseItemData>>;

namespace {

// What one input record carried, copied while it runs.
struct SeenRecord
{
    int type = 0;
    // 0 for the opening record, 1 for a move, 2 for the end.
    int stage = 0;
    // Equal in all records of one stroke or drag and different for two strokes that run at once,
    // so interleaved records can be sorted by it.
    int number = 0;
    bool valid = false;
    // Stays -1 unless the record is a draw record.
    int itemType = -1;
    bool unconfirmed = false;
    // Filled from draw, eraser and picture records; for a move or resize record it stays (0, 0),
    // so those tests look at the item's place instead.
    QPointF pos;
    // The eraser's size or the picture's; a draw record leaves it at the invalid default size.
    QSizeF size;
    int code = 0;
    int sourceKind = 0;
    // Read from eraser records alone: true after a real release, false when the erasing was
    // cancelled.
    bool confirmed = false;
};

// A shown 1280 x 720 board at scale 1 whose input records are kept, with
// the keyboard state the test sets.
class InputBoard
{
public:
    InputBoard()
    {
        // The window is sized and exposed before any point is made, because point() maps through
        // the viewport to the screen and needs a window that is in place.
        board.view().resize(1280, 720);
        board.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
        // The lambda reads the member at the time of the call, so a test can press or let go of a
        // key between two points of a gesture. It and the observer below hold this object's
        // address, so an InputBoard must stay where it was built.
        board.view().setModifierSource([this] { return modifiers; });
        // The observer gets a reference to a running record; its values are copied at once so that
        // nothing here depends on how long the record lives.
        board.controller().setRecordObserver([this](const OperateDataBase &record) { records.append(copy(record)); });
    }

    InputMngr &input() { return *board.view().getInputMngr(); }
    VyoViewControl &control() { return *board.view().getViewControl(); }

    // A point of the given id at a scene point, from the given device.
    VyoXGesturePoint point(const QPointF &scene, VyoXGesturePoint::PointStatus status, quint64 id = 1,
                           VyoXGesturePoint::DeviceType device = VyoXGesturePoint::Mouse)
    {
        // mapFromScene gives whole pixels, so a scene point with a fraction is rounded on the way.
        // Only the global position carries the place; a test that needs a point off the board or
        // without a finite place overwrites that one value.
        const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
        VyoXGesturePoint made(id, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
        made.setDeviceType(device);
        return made;
    }

    // One gesture through the board's point router: a press, moves and a
    // release at the scene points.
    void gesture(const QList<QPointF> &points, quint64 id = 1)
    {
        // The first point is the press, the last the release and those between are moves. Two
        // equal points therefore make a click, and four points make press, move, move, release. A
        // list of one point sends a press without a release and leaves the gesture open.
        for (int i = 0; i < points.size(); ++i) {
            const auto status = i == 0 ? VyoXGesturePoint::Start
                                       : (i == points.size() - 1 ? VyoXGesturePoint::End : VyoXGesturePoint::Move);
            board.view().drawGeometry(point(points.at(i), status, id));
        }
    }

    // The stages in the order in which the records came; an empty list means that no record of the
    // type ran since the list was last cleared.
    QList<int> stagesOf(int type) const
    {
        QList<int> stages;
        for (const SeenRecord &record : recordsOf(type))
            stages.append(record.stage);
        return stages;
    }

    // Returns copies, so a result taken earlier doesn't grow when more points are sent; tests that
    // go on with the gesture ask again.
    QList<SeenRecord> recordsOf(int type) const
    {
        QList<SeenRecord> kept;
        for (const SeenRecord &record : records) {
            if (record.type == type)
                kept.append(record);
        }
        return kept;
    }

    TestBoard board;
    // Grows over the whole test, setup included. Tests clear it when only the records of the next
    // step shall count.
    QList<SeenRecord> records;
    // Stands in for the keyboard: the board asks for this value through the modifier source, not
    // the real keys.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

private:
    static SeenRecord copy(const OperateDataBase &record)
    {
        // The common fields come first and are valid for any operation. The casts then add what
        // only one kind of record has, so a record of another kind, such as a move, keeps the
        // defaults in the rest.
        SeenRecord seen;
        seen.type = record.getOperateType();
        seen.stage = record.getOption();
        seen.number = record.getParams().number();
        seen.valid = record.getParams().isValid();
        if (const auto *draw = qobject_cast<const OperateDataDraw *>(&record)) {
            seen.itemType = draw->getItemType();
            seen.unconfirmed = draw->isUnconfirmed();
            seen.pos = draw->getSample().pos();
        } else if (const auto *eraser = qobject_cast<const OperateDataEraser *>(&record)) {
            seen.pos = eraser->getPosition();
            seen.size = eraser->getEraserSize();
            seen.confirmed = eraser->isConfirmed();
        } else if (const auto *picture = qobject_cast<const OperateDataInsertPixmap *>(&record)) {
            seen.pos = picture->getPos();
            seen.size = QSizeF(picture->getWidth(), picture->getHeight());
            seen.code = picture->getStampCode();
            seen.sourceKind = picture->getSourceKind();
        }
        return seen;
    }
};

// A fixed id per n, for example a last part of 401 for n = 1, so that a test can look an item up
// again after its pointer may have gone stale. Lines, boxes, texts and clips share this series;
// items on one board need different n.
VyoXUuid inputItem(int n) { return VyoXUuid(7, 0, 0, quint64(400 + n)); }

// Puts a finished stroke on the board without any pointer input, so that no draw record is made
// for it. The default lock of 0 leaves the item free; the tests pass 1 for a locked one.
BaseItemData *placedLine(TestBoard &board, int n, const QPointF &from, const QPointF &to, quint32 lock = 0)
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, inputItem(n), n, 4, Qt::black, {});
    item->startPoint(TestBoard::sample(from));
    // The halfway point makes it a stroke of three samples: from (100, 100) to (200, 100) it
    // passes (150, 100), where tests press to hit it.
    item->addPoints({TestBoard::sample((from + to) / 2), TestBoard::sample(to)});
    // The geometry is brought up to date after the last sample and before the item is handed over,
    // since tests use its rectangle straight away.
    item->updateGeometry();
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

// The text counterpart of placedLine. Its size depends on the font, so tests aim at the centre of
// its bounding rectangle instead of fixed coordinates.
BaseItemData *placedText(TestBoard &board, int n, const QPointF &at, quint32 lock = 0)
{
    auto *text = new ItemDataText(ItemTypeText, inputItem(n), 10 + n, 18, Qt::blue, {});
    // The view comes first; the place and the words are applied to a text that already has one.
    board.view().attachItemView(*text);
    text->applyTextParam(at);
    text->setText(QStringLiteral("Hello"));
    text->setElementStatus(lock);
    board.controller().addItemData(text);
    return text;
}

} // namespace

// Pointer input becomes operation records per touch id; the select tool's
// bands and drags become selections and moves.
class TestBoardInput : public QObject
{
    Q_OBJECT

private slots:
    void itemTypeChoice_data();
    void itemTypeChoice();
    void penDrawsAPressureLine();
    void interleavedFingersKeepTheirStrokes();
    void samePixelDroppedAndJumpLogged();
    void focusLossEndsRunningStrokes();
    void eraserRecordsAndOutline_data();
    void eraserRecordsAndOutline();
    void markPictures_data();
    void markPictures();
    void taskStrokeRecords();
    void textTapSelectsAndDragMoves();
    void lockedTextSelectedAtPress();
    void rectangleBandSelectsWhatItCovers();
    void ctrlBandTogglesAgainstTheSelection();
    void lockedItemPressSelectsIt();
    void ctrlDragMovesOneCopy_data();
    void ctrlDragMovesOneCopy();
    void lassoSelectsAndGoesAway();
    void outsideFinishAndCancel();
    void escapeClearsTheSelection();
};

void TestBoardInput::itemTypeChoice_data()
{
    QTest::addColumn<int>("lineType");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("pressureView");
    QTest::addColumn<int>("expected");
    // The rows fix the order of the rules. Alt is looked at first and turns a plain (0) or
    // pressure (10) line into a circle (2), even for a pen. Only then may a pen turn a plain line
    // into a pressure line, and Shift, a dashed style or a board without pressure view each
    // prevent that.
    const int alt = Qt::AltModifier;
    const int shift = Qt::ShiftModifier;
    const int mouse = VyoXGesturePoint::Mouse;
    const int pen = VyoXGesturePoint::Tablet;
    QTest::newRow("alt plain -> circle") << 0 << 0 << alt << mouse << true << 2;
    QTest::newRow("alt pressure -> circle") << 10 << 0 << alt << mouse << true << 2;
    QTest::newRow("alt rectangle stays") << 1 << 0 << alt << mouse << true << 1;
    QTest::newRow("alt pen -> circle first") << 0 << 0 << alt << pen << true << 2;
    QTest::newRow("pen plain -> pressure") << 0 << 0 << 0 << pen << true << 10;
    QTest::newRow("pen shift keeps plain") << 0 << 0 << shift << pen << true << 0;
    QTest::newRow("pen dashed keeps plain") << 0 << 1 << 0 << pen << true << 0;
    QTest::newRow("pen board without pressure") << 0 << 0 << 0 << pen << false << 0;
    QTest::newRow("mouse plain") << 0 << 0 << 0 << mouse << true << 0;
}

void TestBoardInput::itemTypeChoice()
{
    QFETCH(int, lineType);
    QFETCH(int, lineStyle);
    QFETCH(int, modifiers);
    QFETCH(int, device);
    QFETCH(bool, pressureView);
    QFETCH(int, expected);
    LineParam param;
    param.setLineType(ItemType(lineType));
    param.setLineStyle(VyoPainterBase::LineStyle(lineStyle));
    VyoXGesturePoint point;
    point.setDeviceType(VyoXGesturePoint::DeviceType(device));
    // Announced only for the circle rows: an expected message that doesn't come fails the test,
    // and so the log line is checked together with the choice.
    if (expected == ItemTypeCircle)
        QTest::ignoreMessage(QtInfoMsg, "draw circle when alt-key pressed");
    QCOMPARE(InputMngr::itemTypeFor(param, Qt::KeyboardModifiers(modifiers), pressureView, point), expected);
}

void TestBoardInput::penDrawsAPressureLine()
{
    InputBoard in;
    LineParam param;
    param.setLineType(ItemTypeTraceLine);
    in.board.view().setLineParam(param, false);
    // The tool is set to a plain trace line and the points come from a tablet, so the choice made
    // at the press must switch to a pressure line. The input manager is called directly, which
    // leaves the board's paint mode out of this test.
    in.input().mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start, 1, VyoXGesturePoint::Tablet));
    in.input().mouseMoveDraw(in.point({150, 120}, VyoXGesturePoint::Move, 1, VyoXGesturePoint::Tablet));
    in.input().mouseReleaseDraw(in.point({200, 140}, VyoXGesturePoint::End, 1, VyoXGesturePoint::Tablet));
    const auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 3);
    QCOMPARE(draws.first().itemType, int(ItemTypePressureLine));
    QCOMPARE(draws.first().pos, QPointF(100, 100));
    // The rectangle reaches from (90, 90) to (210, 150) and holds the whole stroke, so one item
    // found means that the three records built one line and not several.
    QCOMPARE(in.board.controller().itemsInRect(QRectF(90, 90, 120, 60), false).size(), 1);
    QCOMPARE(in.input().runningStrokeCount(), 0);
}

// Lifting one finger must not stop the strokes of the fingers still down.
void TestBoardInput::interleavedFingersKeepTheirStrokes()
{
    InputBoard in;
    InputMngr &input = in.input();
    // Both presses come before the first move, so two strokes are open under the ids 1 and 2.
    input.mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start, 1, VyoXGesturePoint::Touch));
    input.mousePressDraw(in.point({100, 300}, VyoXGesturePoint::Start, 2, VyoXGesturePoint::Touch));
    // x runs over 120, 140, 160, 180 and 200: five moves for each finger, taking turns.
    for (int x = 120; x <= 200; x += 20) {
        input.mouseMoveDraw(in.point({double(x), 100}, VyoXGesturePoint::Move, 1, VyoXGesturePoint::Touch));
        input.mouseMoveDraw(in.point({double(x), 300}, VyoXGesturePoint::Move, 2, VyoXGesturePoint::Touch));
    }
    input.mouseReleaseDraw(in.point({200, 100}, VyoXGesturePoint::End, 1, VyoXGesturePoint::Touch));
    QVERIFY(!input.isPressed(1));
    QVERIFY(input.isPressed(2));
    // Five more moves, 220 to 300, for the finger still down. With the five before the lift that
    // makes the ten counted below.
    for (int x = 220; x <= 300; x += 20)
        input.mouseMoveDraw(in.point({double(x), 300}, VyoXGesturePoint::Move, 2, VyoXGesturePoint::Touch));
    input.mouseReleaseDraw(in.point({300, 300}, VyoXGesturePoint::End, 2, VyoXGesturePoint::Touch));
    QCOMPARE(input.runningStrokeCount(), 0);

    const auto draws = in.recordsOf(OperateTypeDraw);
    // Sorted by record number rather than touch id, which the records don't carry here. The map is
    // ordered by key, so first() is the stroke with the lower number, that of the finger pressed
    // first.
    QMap<int, QList<int>> stagesByNumber;
    for (const SeenRecord &record : draws) {
        QVERIFY(record.valid);
        stagesByNumber[record.number].append(record.stage);
    }
    QCOMPARE(stagesByNumber.size(), 2);
    const QList<int> first = stagesByNumber.first();
    const QList<int> second = stagesByNumber.last();
    QCOMPARE(first.count(1), 5);
    // Every move of the second finger is sent, also after the first lifted.
    QCOMPARE(second.count(1), 10);
    QCOMPARE(first.last(), 2);
    QCOMPARE(second.last(), 2);
    const Items upper = in.board.controller().itemsInRect(QRectF(90, 90, 120, 20), false);
    // This rectangle starts at x 280, which the second finger reached only after the first was
    // lifted. An item found here shows that the later moves also went into the drawn line, not
    // just into records.
    const Items lower = in.board.controller().itemsInRect(QRectF(280, 290, 30, 20), false);
    QCOMPARE(upper.size(), 1);
    QCOMPARE(lower.size(), 1);
    QVERIFY(upper.first() != lower.first());
}

void TestBoardInput::samePixelDroppedAndJumpLogged()
{
    InputBoard in;
    InputMngr &input = in.input();
    input.mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start));
    input.mouseMoveDraw(in.point({110, 100}, VyoXGesturePoint::Move));
    // The same pixel again adds no record: the count stays at two, the press and the first move.
    input.mouseMoveDraw(in.point({110, 100}, VyoXGesturePoint::Move));
    QCOMPARE(in.recordsOf(OperateTypeDraw).size(), 2);
    // The next move jumps 70 units, from x 110 to 180. Such a jump is reported in the log, but the
    // point is still sent, as the third record shows.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^exception draw point : previousPt"));
    input.mouseMoveDraw(in.point({180, 100}, VyoXGesturePoint::Move));
    const auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 3);
    QCOMPARE(draws.last().pos, QPointF(180, 100));
    input.mouseReleaseDraw(in.point({180, 100}, VyoXGesturePoint::End));
}

void TestBoardInput::focusLossEndsRunningStrokes()
{
    InputBoard in;
    InputMngr &input = in.input();
    // Two strokes are left open on purpose: no release is ever sent for them.
    input.mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start, 1, VyoXGesturePoint::Touch));
    input.mousePressDraw(in.point({100, 200}, VyoXGesturePoint::Start, 2, VyoXGesturePoint::Touch));
    input.mouseMoveDraw(in.point({150, 100}, VyoXGesturePoint::Move, 1, VyoXGesturePoint::Touch));
    input.mouseMoveDraw(in.point({150, 200}, VyoXGesturePoint::Move, 2, VyoXGesturePoint::Touch));
    // Cleared so that the list holds nothing but what clearOperation itself sends.
    in.records.clear();
    in.board.view().clearOperation();
    const auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 2);
    for (const SeenRecord &record : draws) {
        QCOMPARE(record.stage, 2);
        QVERIFY(record.valid);
    }
    // Different numbers show that each stroke got its own end, not one stroke two of them.
    QVERIFY(draws.first().number != draws.last().number);
    QCOMPARE(input.runningStrokeCount(), 0);
    // With nothing running the current operation reads 0; compare the mark test, where it keeps
    // its value after the release.
    QCOMPARE(input.getCurrentOperation(), 0);
    // Both strokes are finished items on the board.
    QCOMPARE(in.board.controller().itemsInRect(QRectF(90, 90, 70, 120), false).size(), 2);
}

void TestBoardInput::eraserRecordsAndOutline_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("outlineStays");
    // After the release the outline stays for devices that can hover, and goes for a finger, which
    // has no position once it is lifted.
    QTest::newRow("mouse") << int(VyoXGesturePoint::Mouse) << true;
    QTest::newRow("pen") << int(VyoXGesturePoint::Tablet) << true;
    QTest::newRow("finger") << int(VyoXGesturePoint::Touch) << false;
}

void TestBoardInput::eraserRecordsAndOutline()
{
    QFETCH(int, device);
    QFETCH(bool, outlineStays);
    InputBoard in;
    InputMngr &input = in.input();
    const auto kind = VyoXGesturePoint::DeviceType(device);
    input.mousePressErase(in.point({50, 50}, VyoXGesturePoint::Start, 1, kind));
    input.mouseMoveErase(in.point({20, 20}, VyoXGesturePoint::Move, 1, kind));
    // Left of the board's origin: not sent.
    VyoXGesturePoint outside = in.point({0, 20}, VyoXGesturePoint::Move, 1, kind);
    // Moves the point 30 pixels to the left on the screen, from scene x 0 to outside the board.
    outside.setGlobalPos(outside.globalPos() - QPointF(30, 0));
    input.mouseMoveErase(outside);
    VyoXGesturePoint release = in.point({0, 30}, VyoXGesturePoint::End, 1, kind);
    release.setGlobalPos(release.globalPos() - QPointF(30, 0));
    // The release is off the board as well, yet it must end the erasing: of the points outside
    // only the move is dropped, which gives the stages 0, 1, 2.
    input.mouseReleaseErase(release);
    const auto erases = in.recordsOf(OperateTypeEraser);
    QList<int> stages;
    for (const SeenRecord &record : erases)
        stages.append(record.stage);
    QCOMPARE(stages, (QList<int>{0, 1, 2}));
    QCOMPARE(erases.at(1).pos, QPointF(20, 20));
    QVERIFY(erases.last().confirmed);
    QVERIFY(erases.first().size.width() > 0);
    // Held in a guarded pointer because the same outline is looked at again after the second
    // gesture; if it were deleted, the check would see null.
    const QPointer<ItemViewEraser> outline = VyoEraserMngrTestAccess::outline(*in.board.controller().getEraserMngr());
    QVERIFY(outline);
    QCOMPARE(outline->isVisible(), outlineStays);
    // The host hears of erasing twice per gesture, at the start and at the end, and not for the
    // moves between.
    const auto events = in.board.events();
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.first().first, int(VyoEventErase));
    QVERIFY(events.first().second.contains(QStringLiteral("timeStart")));
    QVERIFY(events.last().second.contains(QStringLiteral("timeEnd")));
    // A hover only moves the outline; a press then a cancelled end sends an
    // unconfirmed end once.
    in.records.clear();
    // No press is open at this point, so a move is a hover and must not send a record.
    input.mouseMoveErase(in.point({300, 300}, VyoXGesturePoint::Move, 1, kind));
    QVERIFY(in.recordsOf(OperateTypeEraser).isEmpty());
    input.mousePressErase(in.point({300, 300}, VyoXGesturePoint::Start, 1, kind));
    input.finishErase(false);
    // The second call finds no erasing under way and sends nothing, so the list holds the press
    // and one end.
    input.finishErase(false);
    const auto cancelled = in.recordsOf(OperateTypeEraser);
    QCOMPARE(cancelled.size(), 2);
    QVERIFY(!cancelled.last().confirmed);
    // A cancelled end hides the outline for all three devices, unlike the release above, which
    // leaves it for mouse and pen.
    QVERIFY(!outline->isVisible());
}

void TestBoardInput::markPictures_data()
{
    QTest::addColumn<int>("kind");
    // The numbers are the stamp codes that the press is given and that must come back in the
    // record.
    QTest::newRow("right") << 200;
    QTest::newRow("wrong") << 201;
    QTest::newRow("half right") << 202;
}

void TestBoardInput::markPictures()
{
    QFETCH(int, kind);
    InputBoard in;
    // The press point is the middle of the picture: 12 less each way gives (288, 188), and 12 + 1
    // + 12 pixels make its size of 25.
    in.input().mousePressMark(in.point({300, 200}, VyoXGesturePoint::Start), kind);
    // A move while marking is only remembered. It makes no record, so the press is followed
    // directly by the end, with stages 0 and 2.
    in.input().rememberPoint(in.point({305, 200}, VyoXGesturePoint::Move));
    in.input().mouseReleaseMark(in.point({305, 200}, VyoXGesturePoint::End));
    const auto marks = in.recordsOf(OperateTypeInsertPixmap);
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks.first().stage, 0);
    QCOMPARE(marks.first().pos, QPointF(288, 188));
    QCOMPARE(marks.first().size, QSizeF(25, 25));
    QCOMPARE(marks.first().code, kind);
    QCOMPARE(marks.first().sourceKind, 4);
    QCOMPARE(marks.last().stage, 2);
    QCOMPARE(marks.last().number, marks.first().number);
    // The operation still reads as a picture insert after the release; it isn't reset to 0 here.
    QCOMPARE(in.input().getCurrentOperation(), int(OperateTypeInsertPixmap));
}

void TestBoardInput::taskStrokeRecords()
{
    InputBoard in;
    // Only the press has a method of its own. It fixes the item type of the stroke, and the
    // ordinary draw calls then carry it on under the same number.
    in.input().mousePressTaskStroke(in.point({100, 100}, VyoXGesturePoint::Start));
    in.input().mouseMoveDraw(in.point({140, 110}, VyoXGesturePoint::Move));
    in.input().mouseReleaseDraw(in.point({160, 120}, VyoXGesturePoint::End));
    const auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 3);
    QCOMPARE(draws.first().itemType, int(ItemTypeTaskGood));
    QCOMPARE(draws.at(1).number, draws.first().number);
    QCOMPARE(draws.last().stage, 2);
}

void TestBoardInput::textTapSelectsAndDragMoves()
{
    InputBoard in;
    BaseItemData *text = placedText(in.board, 1, {200, 200});
    const QPointF inside = text->boundingRect().center();
    InputMngr &input = in.input();
    // Press and release on one pixel are a tap: the text is selected and no move record is made.
    input.mousePressText(in.point(inside, VyoXGesturePoint::Start));
    input.mouseReleaseText(in.point(inside, VyoXGesturePoint::End));
    QCOMPARE(in.control().getSelectedItems(), Items{text});
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());

    // The drag has to start on a text that isn't selected, to show that it needs no tap
    // beforehand.
    in.control().clearSelection();
    const QPointF start = text->pos();
    input.mousePressText(in.point(inside, VyoXGesturePoint::Start));
    // The moves lie (10, 5), (20, 10) and (30, 15) from the press, and the release (40, 20). The
    // first move opens the operation, so three moves give the stages 0, 1, 1 and the release gives
    // 2.
    for (int step = 1; step <= 3; ++step)
        input.mouseMoveText(in.point(inside + QPointF(10 * step, 5 * step), VyoXGesturePoint::Move));
    input.mouseReleaseText(in.point(inside + QPointF(40, 20), VyoXGesturePoint::End));
    const auto moves = in.recordsOf(OperateTypeMove);
    QList<int> stages;
    for (const SeenRecord &record : moves) {
        stages.append(record.stage);
        QCOMPARE(record.number, moves.first().number);
    }
    QCOMPARE(stages, (QList<int>{0, 1, 1, 2}));
    // The text has gone the full way from press to release. The distance of the first move isn't
    // lost, although that move is the one that starts the drag.
    QCOMPARE(text->pos(), start + QPointF(40, 20));
    QCOMPARE(in.control().getSelectedItems(), Items{text});
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateIdle));
}

void TestBoardInput::lockedTextSelectedAtPress()
{
    InputBoard in;
    BaseItemData *text = placedText(in.board, 1, {200, 200}, 1);
    const QPointF inside = text->boundingRect().center();
    // A locked text can't be dragged, so there is no need to wait for the release to tell a tap
    // from a drag: the press selects it.
    in.input().mousePressText(in.point(inside, VyoXGesturePoint::Start));
    QCOMPARE(in.control().getSelectedItems(), Items{text});
    in.input().mouseMoveText(in.point(inside + QPointF(30, 0), VyoXGesturePoint::Move));
    in.input().mouseReleaseText(in.point(inside + QPointF(30, 0), VyoXGesturePoint::End));
    // Thirty units of movement on the locked text leave no move record.
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());
    // The second argument says whether locked texts count as hits.
    QCOMPARE(in.input().textItemAt(inside, false), nullptr);
    QCOMPARE(in.input().textItemAt(inside, true), text);
}

void TestBoardInput::rectangleBandSelectsWhatItCovers()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *b = placedLine(in.board, 2, {100, 200}, {200, 200});
    // Lies far outside the band and must not turn up in the selection.
    placedLine(in.board, 3, {600, 600}, {700, 600});
    InputMngr &input = in.input();
    input.selectPress(in.point({50, 50}, VyoXGesturePoint::Start), false);
    // The press alone creates only a pending state; the band is drawn from the moves.
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateBandPending));
    // The band grows to (250, 250) and covers both lines, but the selection stays empty until the
    // release.
    input.selectMove(in.point({100, 100}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({250, 250}, VyoXGesturePoint::Move), false);
    QVERIFY(in.control().getSelectedItems().isEmpty());
    QVERIFY(VyoViewControlTestAccess::rectBand(in.control()));
    QCOMPARE(VyoViewControlTestAccess::rectBand(in.control())->zValue(), VyoViewControl::kBandZValue);
    input.selectRelease(in.point({250, 250}, VyoXGesturePoint::End), false);
    const Items selected = in.control().getSelectedItems();
    QCOMPARE(selected.size(), 2);
    QVERIFY(selected.contains(a) && selected.contains(b));
    // The band item itself is still there after the release, with its rectangle emptied, so a null
    // rectangle is the sign that no band is shown.
    QVERIFY(VyoViewControlTestAccess::rectBand(in.control())->bandRect().isNull());
    QCOMPARE(in.board.events().last().first, int(VyoEventBandSelected));

    // A drag on a selected item moves the whole selection.
    const QPointF aStart = a->pos();
    const QPointF bStart = b->pos();
    // The point lies on the first line, which is selected now, so the press prepares a move and
    // not another band.
    input.selectPress(in.point({150, 100}, VyoXGesturePoint::Start), false);
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateMovePending));
    input.selectMove(in.point({160, 110}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({170, 130}, VyoXGesturePoint::Move), false);
    input.selectRelease(in.point({170, 130}, VyoXGesturePoint::End), false);
    // The release is (20, 30) from the press. The second line moves by the same amount although
    // the pointer never touched it.
    QCOMPARE(a->pos(), aStart + QPointF(20, 30));
    QCOMPARE(b->pos(), bStart + QPointF(20, 30));
}

void TestBoardInput::ctrlBandTogglesAgainstTheSelection()
{
    InputBoard in;
    BaseItemData *before = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *added = placedLine(in.board, 2, {100, 200}, {200, 200});
    BaseItemData *kept = placedLine(in.board, 3, {600, 600}, {700, 600});
    // One selected line will lie inside the band and one outside it, to tell toggling from
    // replacing.
    in.control().setSelectedItems({before, kept}, true);
    in.modifiers = Qt::ControlModifier;
    InputMngr &input = in.input();
    input.selectPress(in.point({50, 50}, VyoXGesturePoint::Start), false);
    input.selectMove(in.point({100, 100}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({250, 250}, VyoXGesturePoint::Move), false);
    input.selectRelease(in.point({250, 250}, VyoXGesturePoint::End), false);
    const Items selected = in.control().getSelectedItems();
    // Inside the band the selected line drops out and the unselected one comes in; the line
    // outside keeps its place. A plain band would have given the two lines it covers.
    QCOMPARE(selected.size(), 2);
    QVERIFY(selected.contains(kept) && selected.contains(added));
    QVERIFY(!selected.contains(before));
}

void TestBoardInput::lockedItemPressSelectsIt()
{
    InputBoard in;
    BaseItemData *locked = placedLine(in.board, 1, {100, 100}, {300, 100}, 1);
    const QPointF start = locked->pos();
    InputMngr &input = in.input();
    // A press and release on the locked line selects it like any other item.
    input.selectPress(in.point({200, 100}, VyoXGesturePoint::Start), false);
    input.selectRelease(in.point({200, 100}, VyoXGesturePoint::End), false);
    QCOMPARE(in.control().getSelectedItems(), Items{locked});
    // Dragging from it draws a band and never moves it.
    input.selectPress(in.point({200, 100}, VyoXGesturePoint::Start), false);
    input.selectMove(in.point({220, 120}, VyoXGesturePoint::Move), false);
    // Two moves, which would be enough to start moving an unlocked item.
    input.selectMove(in.point({260, 140}, VyoXGesturePoint::Move), false);
    input.selectRelease(in.point({260, 140}, VyoXGesturePoint::End), false);
    QCOMPARE(locked->pos(), start);
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());
}

void TestBoardInput::ctrlDragMovesOneCopy_data()
{
    QTest::addColumn<int>("ctrlAtStep");
    QTest::addColumn<double>("originalMoved");
    QTest::addColumn<double>("copyMoved");
    // Press at x 200, steps of 20 to 280, Ctrl let go for 300 and held
    // again for 320, release at 320.
    QTest::newRow("held at the press") << 0 << 0.0 << 100.0;
    QTest::newRow("held from the first step") << 1 << 0.0 << 100.0;
    QTest::newRow("pressed midway") << 3 << 60.0 << 120.0;
}

// The running move ends where Ctrl comes; the copy made there is what the
// rest of the drag moves; one gesture copies once.
void TestBoardInput::ctrlDragMovesOneCopy()
{
    QFETCH(int, ctrlAtStep);
    QFETCH(double, originalMoved);
    QFETCH(double, copyMoved);
    InputBoard in;
    BaseItemData *line = placedLine(in.board, 1, {100, 100}, {300, 100});
    in.control().setSelectedItems({line}, true);
    const QPointF start = line->pos();
    InputMngr &input = in.input();
    // Set before the press, because the row for step 0 needs Ctrl to be down already at that
    // moment.
    in.modifiers = ctrlAtStep == 0 ? Qt::ControlModifier : Qt::NoModifier;
    input.selectPress(in.point({200, 100}, VyoXGesturePoint::Start), false);
    for (int step = 1; step <= 6; ++step) {
        // At step 5 Ctrl is up and at step 6 it is down again. The second time must not make
        // another copy within the same gesture.
        in.modifiers = step >= ctrlAtStep && step != 5 ? Qt::ControlModifier : Qt::NoModifier;
        input.selectMove(in.point({200.0 + 20 * step, 100}, VyoXGesturePoint::Move), false);
    }
    input.selectRelease(in.point({320, 100}, VyoXGesturePoint::End), false);

    QCOMPARE(in.recordsOf(OperateTypeCopyItem).size(), 1);
    // The original and one copy; a second copy at step 6 would make it three.
    QCOMPARE(in.board.dataMngr().getBlackBoardItemCount(), quint64(2));
    QCOMPARE(line->pos(), start + QPointF(originalMoved, 0));
    const Items selected = in.control().getSelectedItems();
    QCOMPARE(selected.size(), 1);
    // The selection passes from the original to the copy, which is why the rest of the drag moves
    // the copy alone.
    QVERIFY(selected.first() != line);
    QCOMPARE(selected.first()->pos(), start + QPointF(copyMoved, 0));
}

void TestBoardInput::lassoSelectsAndGoesAway()
{
    InputBoard in;
    BaseItemData *inside = placedLine(in.board, 1, {150, 150}, {200, 150});
    placedLine(in.board, 2, {600, 600}, {700, 600});
    InputMngr &input = in.input();
    // The last argument chooses the lasso instead of the rectangle band. It has to be the same for
    // press, moves and release of one gesture.
    input.selectPress(in.point({100, 100}, VyoXGesturePoint::Start), true);
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateLassoPending));
    // The guarded pointer turns null when the lasso item is deleted, which the wait below relies
    // on.
    QPointer<VyoHackamoreRubberBandItem> lasso = VyoViewControlTestAccess::lassoBand(in.control());
    QVERIFY(lasso);
    // The path goes round the line at y 150 and ends at (100, 200), back on its left side.
    for (const QPointF &p : {QPointF(300, 100), QPointF(300, 250), QPointF(100, 250)})
        input.selectMove(in.point(p, VyoXGesturePoint::Move), true);
    input.selectRelease(in.point({100, 200}, VyoXGesturePoint::End), true);
    QCOMPARE(in.control().getSelectedItems(), Items{inside});
    QCOMPARE(in.board.events().last().first, int(VyoEventLassoSelected));
    // Still drawn a moment, then gone.
    QVERIFY(lasso);
    // The removal needs the event loop, so the check polls up to a guard time instead of looking
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(!lasso, TestSuite::guardMs(5000));
    // A rectangle band after a lasso and a lasso after a band each start
    // their own item.
    in.control().startBand({10, 10}, false);
    QVERIFY(VyoViewControlTestAccess::rectBand(in.control()));
    in.control().startBand({10, 10}, true);
    // Starting a lasso takes away the rectangle band, so there are never both at this point.
    QVERIFY(!VyoViewControlTestAccess::rectBand(in.control()));
    QVERIFY(VyoViewControlTestAccess::lassoBand(in.control()));
}

// The two-finger box select lays a band and finishes or cancels it.
void TestBoardInput::outsideFinishAndCancel()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *other = placedLine(in.board, 2, {600, 600}, {700, 600});
    VyoViewControl &control = in.control();
    control.startBand({50, 50}, false);
    control.moveBand({250, 150}, false);
    // True finishes the band: what it covers is selected, but the selection is hidden, and the
    // host gets the event for a box rather than that for a band.
    control.hideHandles(true);
    QCOMPARE(control.getSelectedItems(), Items{a});
    QVERIFY(control.isSelectionHidden());
    QCOMPARE(in.board.events().last().first, int(VyoEventBoxSelected));

    control.setSelectedItems({other}, true);
    control.startBand({50, 50}, false);
    control.moveBand({250, 150}, false);
    // False cancels: the band covers the first line again, yet the selection made before it stays
    // as it was.
    control.hideHandles(false);
    QTRY_VERIFY_WITH_TIMEOUT(!VyoViewControlTestAccess::rectBand(control), TestSuite::guardMs(5000));
    QCOMPARE(control.getSelectedItems(), Items{other});
}

void TestBoardInput::escapeClearsTheSelection()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    in.control().setSelectedItems({a}, true);
    // Any key but Escape shows the difference first: the selection must survive it.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    in.control().keyPressEvent(&other);
    QCOMPARE(in.control().getSelectedItems().size(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    in.control().keyPressEvent(&escape);
    QVERIFY(in.control().getSelectedItems().isEmpty());
}

OCUVI_TEST_CLASS(TestBoardInput)

// The board's point router: each paint mode's outcome of one gesture, and
// the points it drops or repairs.
class TestBoardRouting : public QObject
{
    Q_OBJECT

private slots:
    void routingTable_data();
    void routingTable();
    void offBoardAndNonFinitePoints();
    void hiddenSelectionPressClearsIt();
    void withoutAuthorityNothingHappens();
    void textModeOpensTheEditor();
    void clickOutsideEndsATypedText();
    void doubleClickEditsInSelectAndTextModes_data();
    void doubleClickEditsInSelectAndTextModes();
    void viewModeLeftClickAsksForTheAudio_data();
    void viewModeLeftClickAsksForTheAudio();
    void tappedAudioPlaysOnlyOutOfAClass_data();
    void tappedAudioPlaysOnlyOutOfAClass();
    void hoverCursor_data();
    void hoverCursor();
    void keysAndFocusReachTheInput();
    void deleteKeysDeleteTheSelection_data();
    void deleteKeysDeleteTheSelection();
    void scrollTurnsByItsShare_data();
    void scrollTurnsByItsShare();
};

namespace {

// Press, two moves and a release over a stroke from (350, 330) to (390, 330);
// the release is at the last move's pixel.
const QList<QPointF> kRoutedGesture{{300, 300}, {400, 300}, {420, 365}, {420, 365}};

// A host's players of audio items, writing what they are asked into one
// list.
class TapAudioPlayer : public VyoBoardAudioPlayer
{
public:
    // The player writes into a list it doesn't own, so the list has to outlive it. Several players
    // share one list, and this keeps the order of calls across clips visible.
    explicit TapAudioPlayer(QStringList &calls)
        : m_calls(calls)
    {
    }
    void stopPlay() override { m_calls.append(QStringLiteral("stop")); }
    void startPlay() override { m_calls.append(QStringLiteral("start")); }
    void pausePlay() override { m_calls.append(QStringLiteral("pause")); }
    // The address itself is written down, so the list shows which clip the following calls belong
    // to.
    void setAudioUrl(const QString &url) override { m_calls.append(url); }
    qint64 playedPosition() const override { return 0; }

private:
    QStringList &m_calls;
};

class TapPlayerMngr : public VyoInterfaceMngr
{
public:
    // All players made here report into this list; the test reads it through its pointer to the
    // manager.
    QStringList calls;

protected:
    VyoBoardAudioPlayer *creatBoardAudioPlayer() override { return new TapAudioPlayer(calls); }
};

// Puts an audio clip of 256 x 84 on the board whose file id comes from n, f-5 for 5. With an
// address the clip can be played at once; with an empty one it knows only its file id.
ItemDataAudio *tapAudio(TestBoard &board, int n, const QPointF &at, const QString &url)
{
    auto *clip = new ItemDataAudio(ItemTypeAudio, inputItem(n), 3, 1, Qt::black, {});
    clip->setMediaInfo(at, 256, 84, 75, "a.mp3", 0, ItemDataAudio::kSourceKindJson,
                       QStringLiteral(R"({"homework":{"fileID":"f-%1"}})").arg(n).toUtf8());
    board.view().attachItemView(*clip);
    board.controller().addItemData(clip);
    // Set last, when the clip has its view and is in the board's store.
    if (!url.isEmpty())
        clip->setSource(url, QStringLiteral("a.mp3"), 75);
    return clip;
}

} // namespace

void TestBoardRouting::routingTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("recordType");
    QTest::addColumn<QList<int>>("stages");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("strokeStays");
    QTest::addColumn<int>("markCode");
    const QList<int> none;
    // Press, two moves and a release. The release falls on the pixel of the last move and still
    // gives its stage 2: repeated pixels are dropped for moves, not for the end.
    const QList<int> stroke{0, 1, 1, 2};
    QTest::newRow("0 view only") << 0 << 0 << none << false << true << 0;
    // The band from (300, 300) to (420, 365) contains the line from (350, 330) to (390, 330), so
    // the line gets selected and no record is made.
    QTest::newRow("1 rectangle band") << 1 << 0 << none << true << true << 0;
    QTest::newRow("2 pen stroke") << 2 << int(OperateTypeDraw) << stroke << false << true << 0;
    // The one row in which the placed line disappears: the gesture passes close enough for the
    // eraser to remove it.
    QTest::newRow("4 eraser") << 4 << int(OperateTypeEraser) << QList<int>{0, 1, 1, 2} << false << false << 0;
    QTest::newRow("5 nothing") << 5 << 0 << none << false << true << 0;
    QTest::newRow("6 points remembered") << 6 << 0 << none << false << true << 0;
    QTest::newRow("7 nothing") << 7 << 0 << none << false << true << 0;
    QTest::newRow("8 lasso") << 8 << 0 << none << true << true << 0;
    // A mark has no move records, so the same four points give only the opening and the end.
    QTest::newRow("9 right mark") << 9 << int(OperateTypeInsertPixmap) << QList<int>{0, 2} << false << true << 200;
    QTest::newRow("10 wrong mark") << 10 << int(OperateTypeInsertPixmap) << QList<int>{0, 2} << false << true << 201;
    QTest::newRow("11 half mark") << 11 << int(OperateTypeInsertPixmap) << QList<int>{0, 2} << false << true << 202;
    QTest::newRow("12 stamp stroke") << 12 << int(OperateTypeDraw) << stroke << false << true << 0;
}

void TestBoardRouting::routingTable()
{
    QFETCH(int, mode);
    QFETCH(int, recordType);
    QFETCH(QList<int>, stages);
    QFETCH(bool, selects);
    QFETCH(bool, strokeStays);
    QFETCH(int, markCode);
    InputBoard in;
    BaseItemData *line = placedLine(in.board, 1, {350, 330}, {390, 330});
    in.board.view().setCurrentPaintMode(PaintMode(mode));
    // Setting up may have run records of its own; the table is about the gesture alone.
    in.records.clear();
    in.gesture(kRoutedGesture);
    const QList<int> recordTypes{OperateTypeDraw, OperateTypeEraser, OperateTypeInsertPixmap, OperateTypeMove};
    // The types that a row doesn't name must stay empty, so a mode that sends something extra
    // fails as well.
    for (int type : recordTypes)
        QCOMPARE(in.stagesOf(type), type == recordType ? stages : QList<int>());
    QCOMPARE(in.control().getSelectedItems() == Items{line}, selects);
    // Looked up by id, because after the eraser row the pointer may no longer be valid.
    QCOMPARE(bool(in.board.controller().getItemData(inputItem(1))), strokeStays);
    if (markCode) {
        const SeenRecord mark = in.recordsOf(OperateTypeInsertPixmap).first();
        QCOMPARE(mark.code, markCode);
        // The picture is centred on the press, (300, 300) less 12 each way, and so starts at (288,
        // 288); the later points don't shift it.
        QCOMPARE(mark.pos, kRoutedGesture.first() - QPointF(12, 12));
        QCOMPARE(mark.size, QSizeF(25, 25));
    }
    if (recordType == OperateTypeDraw) {
        const SeenRecord first = in.recordsOf(OperateTypeDraw).first();
        // Mode 12 draws through the ordinary stroke records too and differs from mode 2 in the
        // item type.
        QCOMPARE(first.itemType, mode == 12 ? int(ItemTypeTaskGood) : int(ItemTypeTraceLine));
        QCOMPARE(first.pos, kRoutedGesture.first());
    }
}

void TestBoardRouting::offBoardAndNonFinitePoints()
{
    InputBoard in;
    in.board.view().setCurrentPaintMode(PaintModeDraw);
    VyoGraphicsViewBase &view = in.board.view();
    view.drawGeometry(in.point({100, 100}, VyoXGesturePoint::Start));
    view.drawGeometry(in.point({150, 100}, VyoXGesturePoint::Move));
    VyoXGesturePoint offBoard = in.point({0, 100}, VyoXGesturePoint::Move);
    // Forty pixels left of the board's edge: a move out here is dropped, but the stroke stays
    // open.
    offBoard.setGlobalPos(offBoard.globalPos() - QPointF(40, 0));
    view.drawGeometry(offBoard);
    VyoXGesturePoint broken = in.point({160, 100}, VyoXGesturePoint::Move);
    // A place that isn't a number can't be mapped to the scene; the move has to be dropped before
    // it reaches the stroke.
    broken.setGlobalPos(QPointF(qQNaN(), 10));
    view.drawGeometry(broken);
    broken.setGlobalPos(QPointF(std::numeric_limits<double>::infinity(), 10));
    // The same for a press: an infinite place must neither open a second stroke nor disturb the
    // one running.
    broken.setStatus(VyoXGesturePoint::Start);
    view.drawGeometry(broken);
    QCOMPARE(in.stagesOf(OperateTypeDraw), (QList<int>{0, 1}));
    // A release without a finite place ends the stroke at its last sample.
    VyoXGesturePoint release = in.point({160, 100}, VyoXGesturePoint::End);
    // The end can't be dropped like the points above, or the stroke would stay open for ever. It
    // closes under the same number, which leaves no stroke running.
    release.setGlobalPos(QPointF(qQNaN(), qQNaN()));
    view.drawGeometry(release);
    QCOMPARE(in.stagesOf(OperateTypeDraw), (QList<int>{0, 1, 2}));
    QCOMPARE(in.recordsOf(OperateTypeDraw).last().number, in.recordsOf(OperateTypeDraw).first().number);
    QCOMPARE(in.input().runningStrokeCount(), 0);

    // A release off the board still ends a stroke.
    in.records.clear();
    // A second touch id, so that nothing kept for the first one can help this stroke along.
    view.drawGeometry(in.point({200, 200}, VyoXGesturePoint::Start, 2));
    view.drawGeometry(in.point({250, 200}, VyoXGesturePoint::Move, 2));
    VyoXGesturePoint outside = in.point({0, 200}, VyoXGesturePoint::End, 2);
    outside.setGlobalPos(outside.globalPos() - QPointF(60, 0));
    view.drawGeometry(outside);
    QCOMPARE(in.stagesOf(OperateTypeDraw), (QList<int>{0, 1, 2}));
    QCOMPARE(in.input().runningStrokeCount(), 0);
}

void TestBoardRouting::hiddenSelectionPressClearsIt()
{
    InputBoard in;
    BaseItemData *line = placedLine(in.board, 1, {100, 100}, {200, 100});
    VyoGraphicsViewBase &view = in.board.view();
    view.setCurrentPaintMode(PaintModeDraw);
    in.control().setSelectedItems({line}, true);
    // Selected and then hidden: this is the state in which a press counts first as a wish to clear
    // the selection.
    in.control().setSelectionHidden(true);
    // A thin-pen tap that stays within 5 units stays unconfirmed to its end.
    auto thin = [&in](const QPointF &at, VyoXGesturePoint::PointStatus status) {
        VyoXGesturePoint point = in.point(at, status);
        point.setIsThin(true);
        return point;
    };
    view.drawGeometry(thin({500, 500}, VyoXGesturePoint::Start));
    // The press alone has cleared and unhidden the selection; it doesn't wait for the release.
    QVERIFY(in.control().getSelectedItems().isEmpty());
    QVERIFY(!in.control().isSelectionHidden());
    // (503, 502) is about 3.6 units from the press, inside the limit of 5. The records are sent
    // all the same, but marked as unconfirmed.
    view.drawGeometry(thin({503, 502}, VyoXGesturePoint::Move));
    view.drawGeometry(thin({503, 502}, VyoXGesturePoint::End));
    auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 3);
    for (const SeenRecord &record : draws)
        QVERIFY(record.unconfirmed);

    // A stroke that leaves the circle is confirmed from that move on.
    in.records.clear();
    // The first tap cleared the selection, so the hidden one has to be set up again for the second
    // case.
    in.control().setSelectedItems({line}, true);
    in.control().setSelectionHidden(true);
    view.drawGeometry(thin({500, 500}, VyoXGesturePoint::Start));
    // Ten units away, outside the circle. The press record has already gone out as unconfirmed and
    // stays so; the move and the end are confirmed.
    view.drawGeometry(thin({510, 500}, VyoXGesturePoint::Move));
    view.drawGeometry(thin({520, 500}, VyoXGesturePoint::End));
    draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 3);
    QVERIFY(draws.at(0).unconfirmed);
    QVERIFY(!draws.at(1).unconfirmed);
    QVERIFY(!draws.at(2).unconfirmed);
}

void TestBoardRouting::withoutAuthorityNothingHappens()
{
    InputBoard in;
    in.board.view().setCurrentPaintMode(PaintModeDraw);
    // Comes after the mode is set, so the missing authority has to win over the pen: no records at
    // all, and the arrow instead of the cross that a pen shows on hover.
    in.board.view().setAuthority(false);
    in.gesture(kRoutedGesture);
    QVERIFY(in.records.isEmpty());
    QCOMPARE(in.board.view().viewport()->cursor().shape(), Qt::ArrowCursor);
}

void TestBoardRouting::textModeOpensTheEditor()
{
    InputBoard in;
    VyoGraphicsViewBase &view = in.board.view();
    view.setCurrentPaintMode(PaintModeText);
    // Two equal points are a click, which opens the editor at that place.
    in.gesture({{300, 300}, {300, 300}});
    QVERIFY(view.isEditingText());
    const QPointer<VyoTextEdit> editor = in.input().getTextEdit();
    // Asked a little to the right of the click, so that the point lies inside the box and not on
    // its edge.
    QVERIFY(editor && editor->containsScenePoint(QPointF(302, 300)));
    // A press elsewhere ends the edit (an empty text leaves nothing) and
    // opens no other box; the next press does.
    in.gesture({{800, 500}, {800, 500}});
    QVERIFY(!view.isEditingText());
    in.gesture({{800, 500}, {800, 500}});
    QVERIFY(view.isEditingText());
    // Ending the operation from outside closes an open editor as well, without a further press.
    view.clearOperation();
    QVERIFY(!view.isEditingText());
}

// Through the mouse, as the presenter writes: the click outside a typed
// text commits it and leaves the board without an editor; while it is
// typed, the board's picture for the outputs carries the text, not the
// editor's frame.
void TestBoardRouting::clickOutsideEndsATypedText()
{
    InputBoard in;
    VyoGraphicsViewBase &view = in.board.view();
    view.setCurrentPaintMode(PaintModeText);
    // Goes through the widget's own mouse events, where most of the other tests hand finished
    // points to the board.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(300, 300)));
    const QPointer<VyoTextEdit> editor = in.input().getTextEdit();
    QVERIFY(editor && editor->isEditing());
    // textCursor() returns a copy. The text goes into the document through it, and it is set back
    // so that the editor's caret stands behind the new words.
    QTextCursor caret = editor->textCursor();
    caret.insertText(QStringLiteral("Hello"));
    editor->setTextCursor(caret);
    view.viewport()->repaint();

    const QImage output = view.getRealTimeImage();
    // The frame is taken in viewport pixels and then used to index the output picture, so the
    // picture must have the viewport's pixel grid.
    const QRect frame = view.mapFromScene(editor->sceneBoundingRect()).boundingRect();
    QVERIFY(!output.isNull());
    // Counts the columns in which one of the two topmost pixel rows isn't fully transparent. Four
    // pixels are left out at either end to stay clear of the corners; a drawn frame line would
    // show in these rows.
    int framePixels = 0;
    for (int x = frame.left() + 4; x < frame.right() - 4; ++x)
        framePixels += qAlpha(output.pixel(x, frame.top())) + qAlpha(output.pixel(x, frame.top() + 1)) > 0 ? 1 : 0;
    QCOMPARE(framePixels, 0);
    int textPixels = 0;
    // Two pixels are left out all round, so that a frame line can't be mistaken for letters.
    for (int y = frame.top() + 2; y < frame.bottom() - 2; ++y)
        for (int x = frame.left() + 2; x < frame.right() - 2; ++x)
            textPixels += qAlpha(output.pixel(x, y)) > 0 ? 1 : 0;
    // Without this check an empty picture would pass the frame test above. The limit is low
    // because the number of pixels depends on the font.
    QVERIFY(textPixels > 20);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(900, 600)));
    QVERIFY(!view.isEditingText());
    // The editor object still exists here; what counts is that it is no longer in a scene.
    QVERIFY(!editor->scene());
    // The click that ends the edit must not open a new box at its own place.
    const auto texts = view.scene()->items(QPointF(900, 600));
    QVERIFY(std::none_of(texts.begin(), texts.end(), [](QGraphicsItem *item) { return dynamic_cast<VyoTextEdit *>(item); }));
    int written = 0;
    for (QGraphicsItem *item : view.scene()->items())
        if (auto *text = dynamic_cast<ItemViewText *>(item); text && text->toPlainText() == QStringLiteral("Hello"))
            ++written;
    // Exactly one: none would mean the text was lost, two that it was committed twice.
    QCOMPARE(written, 1);
}

void TestBoardRouting::doubleClickEditsInSelectAndTextModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("edits");
    // Select and text mode edit on a double click; lasso and pen don't, although the text lies
    // under the pointer in all four rows.
    QTest::newRow("select") << int(PaintModeSelect) << true;
    QTest::newRow("text") << int(PaintModeText) << true;
    QTest::newRow("lasso") << int(PaintModeSelectSecond) << false;
    QTest::newRow("pen") << int(PaintModeDraw) << false;
}

void TestBoardRouting::doubleClickEditsInSelectAndTextModes()
{
    QFETCH(int, mode);
    QFETCH(bool, edits);
    InputBoard in;
    BaseItemData *text = placedText(in.board, 1, {200, 200});
    VyoGraphicsViewBase &view = in.board.view();
    view.setCurrentPaintMode(PaintMode(mode));
    // The text is placed in the scene while the mouse helpers want viewport pixels.
    const QPoint at = view.mapFromScene(text->boundingRect().center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(view.isEditingText(), edits);
    // The editor must carry the id of the text that was hit, which shows that it edits this item
    // and hasn't opened a new one.
    if (edits)
        QCOMPARE(in.input().getTextEdit()->getItemId(), text->getId());
}

void TestBoardRouting::viewModeLeftClickAsksForTheAudio_data()
{
    QTest::addColumn<bool>("inClassRoom");
    QTest::newRow("in a class") << true;
    QTest::newRow("out of a class") << false;
}

void TestBoardRouting::viewModeLeftClickAsksForTheAudio()
{
    QFETCH(bool, inClassRoom);
    InputBoard in;
    auto *clip = new ItemDataAudio(ItemTypeAudio, inputItem(5), 3, 1, Qt::black, {});
    // The clip covers x 100 to 356 and y 100 to 184, so the click at (150, 140) is on it. It gets
    // a file id but no address, which is why the host is asked out of a class too.
    clip->setMediaInfo({100, 100}, 256, 84, 75, "a.mp3", 0, ItemDataAudio::kSourceKindJson,
                       R"({"homework":{"fileID":"f-1"}})");
    in.board.controller().addItemData(clip);
    VyoGraphicsViewBase &view = in.board.view();
    // A board counts as in a class until it is told otherwise.
    QVERIFY(view.getInClassRoom());
    view.setInClassRoom(inClassRoom);
    QSignalSpy asked(&view, &VyoPainter::requestHomeworkFile);
    const QPoint on = view.mapFromScene(QPointF(150, 140));
    // The right button goes first, while the signal list is empty, to show that it asks for
    // nothing.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, on);
    QVERIFY(asked.isEmpty());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, on);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("f-1"));
    // Only a clip played here becomes the current one.
    QCOMPARE(VyoDataMngrTestAccess::getCurrentMediaItem(in.board.dataMngr()),
        QPointer<BaseItemData>(inClassRoom ? nullptr : clip));
    // Asking for a file is no board operation and leaves no record.
    QVERIFY(in.records.isEmpty());
    // Off the clip nothing is asked.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(900, 600)));
    QCOMPARE(asked.size(), 1);
}

void TestBoardRouting::tappedAudioPlaysOnlyOutOfAClass_data()
{
    QTest::addColumn<bool>("inClassRoom");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("played");
    // Clip 5 is tapped once and clip 6 three times. In a class each tap asks the host, which gives
    // f-5, f-6, f-6, f-6. Out of it the first tap loads and starts 5, the second stops 5 and loads
    // and starts 6, the third stops 6 and the fourth starts it again without loading its address a
    // second time.
    const QString first = QStringLiteral("https://host/5.mp3");
    const QString second = QStringLiteral("https://host/6.mp3");
    QTest::newRow("in a class the host is asked")
        << true << QStringList{"f-5", "f-6", "f-6", "f-6"} << QStringList{};
    // The second clip stops the first; tapped again it stops; a picture
    // above it does not hide it.
    QTest::newRow("out of a class it plays here")
        << false << QStringList{}
        << QStringList{first, "start", "stop", second, "start", "stop", "start"};
}

void TestBoardRouting::tappedAudioPlaysOnlyOutOfAClass()
{
    QFETCH(bool, inClassRoom);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, played);
    InputBoard in;
    VyoGraphicsViewBase &view = in.board.view();
    auto *players = new TapPlayerMngr;
    // Installed before the clips are made, so that their players come from this manager.
    view.setInterfaceMngr(players);
    view.setInClassRoom(inClassRoom);
    tapAudio(in.board, 5, {100, 100}, QStringLiteral("https://host/5.mp3"));
    ItemDataAudio *second = tapAudio(in.board, 6, {600, 100}, QStringLiteral("https://host/6.mp3"));
    // The line runs from x 620 to 800 at y 140, across the taps at 650 and 700, and is raised
    // above the clip. The taps must find the clip beneath it.
    BaseItemData *above = placedLine(in.board, 7, {620, 140}, {800, 140});
    above->setZValue(50);
    QSignalSpy requests(&view, &VyoPainter::requestHomeworkFile);
    VyoDataMngr &store = in.board.dataMngr();
    // The store is called directly; the way from a mouse click to it is covered by the test
    // before.
    for (const QPointF &tap : {QPointF(150, 140), QPointF(650, 140), QPointF(650, 140), QPointF(700, 140)})
        store.playMediaAt(tap);

    QStringList askedIds;
    for (const QList<QVariant> &request : qAsConst(requests))
        askedIds.append(request.first().toString());
    QCOMPARE(askedIds, asked);
    QCOMPARE(players->calls, played);
    // In a class no clip becomes the current one; outside it is the last one tapped.
    QCOMPARE(VyoDataMngrTestAccess::getCurrentMediaItem(store), QPointer<BaseItemData>(inClassRoom ? nullptr : second));
}

void TestBoardRouting::hoverCursor_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("overItem");
    QTest::addColumn<int>("shape");
    QTest::newRow("pen") << int(PaintModeDraw) << false << int(Qt::CrossCursor);
    QTest::newRow("eraser") << int(PaintModeErase) << false << int(Qt::BlankCursor);
    // Both select rows expect a bitmap cursor, so the shape alone can't tell them apart; the hot
    // spot does that in the test.
    QTest::newRow("select, empty") << int(PaintModeSelect) << false << int(Qt::BitmapCursor);
    QTest::newRow("select, on an item") << int(PaintModeSelect) << true << int(Qt::BitmapCursor);
    QTest::newRow("text, empty") << int(PaintModeText) << false << int(Qt::IBeamCursor);
    QTest::newRow("text, on a text") << int(PaintModeText) << true << int(Qt::BitmapCursor);
    QTest::newRow("view") << int(PaintModeView) << false << int(Qt::ArrowCursor);
    QTest::newRow("mark") << int(PaintModeMarkRight) << false << int(Qt::PointingHandCursor);
}

void TestBoardRouting::hoverCursor()
{
    QFETCH(int, mode);
    QFETCH(bool, overItem);
    QFETCH(int, shape);
    InputBoard in;
    BaseItemData *text = placedText(in.board, 1, {200, 200});
    VyoGraphicsViewBase &view = in.board.view();
    view.setCurrentPaintMode(PaintMode(mode));
    // The text is on the board in all rows; only the rows for an item point at it, the others at
    // an empty place.
    const QPointF at = overItem ? text->boundingRect().center() : QPointF(800, 500);
    // A move without a press before it is a hover: it sets the cursor and starts nothing.
    view.drawGeometry(in.point(at, VyoXGesturePoint::Move));
    const QCursor cursor = view.viewport()->cursor();
    QCOMPARE(int(cursor.shape()), shape);
    // The board's own pictures, told apart by their hot spots: the move
    // picture over an item, the select arrow elsewhere.
    if (shape == Qt::BitmapCursor)
        QCOMPARE(cursor.hotSpot(), overItem ? QPoint(14, 14) : QPoint(6, 1));
}

void TestBoardRouting::keysAndFocusReachTheInput()
{
    InputBoard in;
    BaseItemData *line = placedLine(in.board, 1, {100, 100}, {200, 100});
    VyoGraphicsViewBase &view = in.board.view();
    in.control().setSelectedItems({line}, true);
    // Sent to the view and not to the control, so the way between them is tested too.
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(in.control().getSelectedItems().isEmpty());

    // Focus loss in the middle of a stroke ends it.
    view.setCurrentPaintMode(PaintModeDraw);
    in.records.clear();
    view.drawGeometry(in.point({300, 300}, VyoXGesturePoint::Start));
    view.drawGeometry(in.point({340, 300}, VyoXGesturePoint::Move));
    // Built and sent by hand, because a real loss of focus depends on the window system. sendEvent
    // delivers it before it returns, so the records can be read on the next line.
    QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&view, &lost);
    QCOMPARE(in.stagesOf(OperateTypeDraw), (QList<int>{0, 1, 2}));
    QCOMPARE(in.input().runningStrokeCount(), 0);
    // The stroke is over but the pen is still the tool, so its cross stays.
    QCOMPARE(int(view.viewport()->cursor().shape()), int(Qt::CrossCursor));
}

void TestBoardRouting::deleteKeysDeleteTheSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("left");
    // The last column is the number of items left of two: 0 when the key deletes, 2 when it
    // doesn't.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << 0;
    QTest::newRow("delete") << int(Qt::Key_Delete) << false << 0;
    QTest::newRow("other key") << int(Qt::Key_X) << false << 2;
    QTest::newRow("backspace while editing") << int(Qt::Key_Backspace) << true << 2;
    QTest::newRow("delete while editing") << int(Qt::Key_Delete) << true << 2;
}

// The selection goes in one undoable step; while a text is edited the key
// belongs to the editor.
void TestBoardRouting::deleteKeysDeleteTheSelection()
{
    QFETCH(int, key);
    QFETCH(bool, editing);
    QFETCH(int, left);
    InputBoard in;
    VyoGraphicsViewBase &view = in.board.view();
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *b = placedLine(in.board, 2, {100, 300}, {200, 300});
    if (editing) {
        view.setCurrentPaintMode(PaintModeText);
        // Opens the editor at an empty place, well away from both lines.
        in.gesture({{700, 500}, {700, 500}});
        QVERIFY(view.isEditingText());
    } else {
        view.setCurrentPaintMode(PaintModeSelect);
    }
    // Selected last, after the mode change and the click, so that neither can alter the selection
    // the key acts on.
    in.control().setSelectedItems({a, b}, true);
    QTest::keyClick(&view, Qt::Key(key));
    QCOMPARE(in.board.dataMngr().collectViewControlItems().size(), left);
    if (left == 0) {
        QCOMPARE(view.getSelectedItemCount(), 0);
        // One undo has to bring back both lines; if each had been deleted in a step of its own,
        // one would still be missing.
        view.slotUndo();
        QCOMPARE(in.board.dataMngr().collectViewControlItems().size(), 2);
    }
}

void TestBoardRouting::scrollTurnsByItsShare_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("turn");
    // A share of 0.25 is turned by in full, while a half turns by a tenth only, in either
    // direction.
    QTest::newRow("a quarter") << 0.25 << 0.25;
    QTest::newRow("half down: a tenth") << 0.5 << 0.1;
    QTest::newRow("half up: a tenth back") << -0.5 << -0.1;
}

void TestBoardRouting::scrollTurnsByItsShare()
{
    QFETCH(double, share);
    QFETCH(double, turn);
    VyoGraphicsViewBase view(nullptr, 1280, 720, 3, 0, false, 0);
    // Starts on page 1, so that the row that goes back has a page before it to turn to.
    view.turnToPage(1.0, false, true);
    const double before = view.getCurrentTargetPageIndex();
    QCOMPARE(before, 1.0);
    // The scroll position is measured in the page as shown: a share of 0.25 lies a quarter of the
    // shown height below its top.
    const QRectF shown = view.transform().mapRect(view.sceneRect());
    QScrollEvent scroll(QPointF(0, shown.top() + share * shown.height()), QPointF(), QScrollEvent::ScrollUpdated);
    QCoreApplication::sendEvent(view.viewport(), &scroll);
    // Compared with a small tolerance, since the page index is the sum of floating point steps.
    QVERIFY(qAbs(view.getCurrentTargetPageIndex() - (before + turn)) < 1e-9);
}

OCUVI_TEST_CLASS(TestBoardRouting)


// The frame around the selection: locked and unlocked sets, shape groups,
// where a press may start a move, and the controller keeping it current.
class TestSelectionFrame : public QObject
{
    Q_OBJECT

private slots:
    void lockedAndUnlockedSets();
    void shapeGroupEntries();
    void controlFramesTheSelection();
    void pressWhileDragOpenEndsIt();
    void handlesOfASingleEntry();
    void cornerDragResizesThroughSizeRecords();
    void resetEndsARunningResize();
    void clampedCorner_data();
    void clampedCorner();
};

namespace {

// The rectangle that the frame must report for a set of items: their union, widened by the frame's
// margin on each side.
QRectF grown(const QRectF &rect)
{
    const double m = VyoSelectedDataView::kFrameMargin;
    return rect.adjusted(-m, -m, m, m);
}

// Where the selection's menu is anchored: on the items' own rectangle, without the margin.
QPointF bottomCentre(const QRectF &rect) { return {rect.center().x(), rect.bottom()}; }

} // namespace

void TestSelectionFrame::lockedAndUnlockedSets()
{
    InputBoard in;
    BaseItemData *free = placedLine(in.board, 1, {100, 100}, {200, 150});
    BaseItemData *locked = placedLine(in.board, 2, {150, 120}, {300, 200}, 1);
    BaseItemData *locked2 = placedLine(in.board, 3, {500, 500}, {600, 550}, 1);
    BaseItemData *outside = placedLine(in.board, 4, {800, 100}, {900, 100});
    // Taken once as reference values. By the strokes' points the free line spans (100, 100) to
    // (200, 150) and the locked one (150, 120) to (300, 200), so they overlap in a corner, which
    // the mixed case needs.
    const QRectF U = free->boundingRect();
    const QRectF L = locked->boundingRect();
    // A frame of its own, outside any scene, to test its rules without the control that normally
    // feeds it.
    VyoSelectedDataView frame;
    QCOMPARE(frame.zValue(), VyoSelectedDataView::kFrameZValue);

    // Empty: a 3 by 3 square on the origin.
    QCOMPARE(frame.boundingRect(), QRectF(-1.5, -1.5, 3, 3));
    QCOMPARE(frame.menuAnchorPoint(), QPointF());
    QVERIFY(frame.getItems().isEmpty());
    // The square applies here as well: (1, 1) lies within 1.5 of the origin and (2, 2) doesn't. A
    // caller must check for an empty selection itself before it trusts this answer.
    QVERIFY(frame.canStartMoveAt({1, 1}));
    QVERIFY(!frame.canStartMoveAt({2, 2}));

    // Locked only: framed, never a move inside, the band around it is.
    frame.setItems({locked});
    QCOMPARE(frame.getItems(), Items{locked});
    QCOMPARE(frame.boundingRect(), grown(L));
    QVERIFY(!frame.canStartMoveAt(L.center()));
    // One unit outside the corner, between the items' rectangle and the frame around it.
    QVERIFY(frame.canStartMoveAt(L.topLeft() - QPointF(1, 1)));
    QCOMPARE(frame.menuAnchorPoint(), bottomCentre(L));

    // Mixed: the unlocked items are the active set and the frame; the
    // locked union refuses a press even inside the unlocked one.
    frame.setItems({free, locked, nullptr});
    // The null entry is skipped, and the locked line isn't listed while an unlocked one is there.
    QCOMPARE(frame.getItems(), Items{free});
    QCOMPARE(frame.getItemIds(), QList<VyoXUuid>{free->getId()});
    QCOMPARE(frame.boundingRect(), grown(U));
    // Makes sure that the point really lies in both rectangles; otherwise the refusal below would
    // prove nothing.
    QVERIFY(U.contains(QPointF(175, 135)) && L.contains(QPointF(175, 135)));
    QVERIFY(!frame.canStartMoveAt({175, 135}));
    QVERIFY(frame.canStartMoveAt({120, 110}));
    QVERIFY(frame.unlockedRectContains({120, 110}));
    QCOMPARE(frame.menuAnchorPoint(), bottomCentre(U));
    // The locked line counts here although getItems leaves it out, so the two methods answer
    // different questions.
    QVERIFY(frame.containsAnyItem({outside, locked}));
    QVERIFY(!frame.containsAnyItem({outside}));
    QVERIFY(!frame.containsAnyItem({}));

    // One rectangle per locked item only while a band is dragged.
    frame.setItemsKeepingLockedRects({locked, locked2});
    QCOMPARE(frame.lockedRectsUnion(), L.united(locked2->boundingRect()));
    // Setting the same items the plain way drops the separate rectangles again.
    frame.setItems({locked, locked2});
    QVERIFY(frame.lockedRectsUnion().isNull());

    // Refreshing an unselected item changes nothing.
    frame.setItems({free, locked});
    QVERIFY(!frame.refreshItems({outside}));
    QVERIFY(!frame.refreshItems({}));
    QCOMPARE(frame.getItems(), Items{free});
    // True means that one of the given items belongs to the frame; the set itself isn't changed by
    // it.
    QVERIFY(frame.refreshItems({free}));
    QCOMPARE(frame.getItems(), Items{free});

    // Removing unlocked entries leaves the locked ones active.
    frame.removeUnlockedItems({free, locked});
    QCOMPARE(frame.unlockedCount(), 0);
    QCOMPARE(frame.getItems(), Items{locked});

    // An item deleted while selected reads as gone.
    frame.setItems({free, outside});
    // The item goes away behind the frame's back. The frame isn't told, so it must notice by
    // itself that its entry is gone.
    in.board.controller().getDataMngr()->removeItem(outside->getId(), true);
    QCOMPARE(frame.getItems(), Items{free});
}

void TestSelectionFrame::shapeGroupEntries()
{
    InputBoard in;
    BaseItemData *s1 = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *s2 = placedLine(in.board, 2, {200, 100}, {150, 200});
    BaseItemData *lonely = placedLine(in.board, 3, {400, 400}, {500, 400});
    // The groups live on the stack and aren't given to the board, which isn't needed for a test of
    // the frame.
    ItemDataShapeGroup group(ItemTypeShapeGroup, inputItem(10), 10, 4, Qt::black);
    group.setItems({s1, s2});
    // A group without members that a stroke still points to. The link is set from the stroke's
    // side only, so the group doesn't know of it.
    ItemDataShapeGroup empty(ItemTypeShapeGroup, inputItem(11), 11, 4, Qt::black);
    lonely->setShapeGroup(&empty);
    lonely->setInShapeGroup(true);

    VyoSelectedDataView frame;
    frame.setItems({s1, s2, lonely});
    // Both strokes are one entry; a stroke of a group without members none.
    QCOMPARE(frame.getItems(), Items{&group});
    // The expanded list gives the strokes back in place of their group.
    QCOMPARE(frame.getItemsExpanded(), (Items{s1, s2}));
    QCOMPARE(frame.boundingRect(), grown(s1->boundingRect().united(s2->boundingRect())));
    // A member is found through its group's entry.
    QVERIFY(frame.containsAnyItem({s2}));
    QVERIFY(!frame.containsAnyItem({lonely}));
    // A group passed in is stored as itself.
    frame.setItems({&group});
    QCOMPARE(frame.getItemIds(), QList<VyoXUuid>{group.getId()});
}

void TestSelectionFrame::controlFramesTheSelection()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *locked = placedLine(in.board, 2, {400, 100}, {500, 100}, 1);
    VyoViewControl &control = in.control();
    control.setSelectedItems({a}, true);
    // The frame is created by the control; it is fetched after a selection has been made.
    const QPointer<VyoSelectedDataView> frame = VyoViewControlTestAccess::selectionView(control);
    QVERIFY(frame);
    // The cast gives both sides the same type, which QCOMPARE asks for.
    QCOMPARE(frame->scene(), static_cast<QGraphicsScene *>(in.board.view().scene()));
    QVERIFY(frame->isVisible());
    QCOMPARE(control.selectionRect(), grown(a->boundingRect()));
    // The band around the frame starts a move, but is not inside it.
    const QPointF band = a->boundingRect().topLeft() - QPointF(1, 1);
    // The two questions differ in the margin: a press in it may start a move, but it isn't a hit
    // on the selected items.
    QVERIFY(control.hasOperate(band));
    QVERIFY(!control.isPointInSelection(band));
    QVERIFY(control.isPointInSelection(a->boundingRect().center()));

    // A rectangle band frames what it covers while dragged; the selection
    // is made at the release.
    InputMngr &input = in.input();
    input.selectPress(in.point({50, 50}, VyoXGesturePoint::Start), false);
    // The band grows from (50, 50) to (550, 150) and takes in both lines.
    input.selectMove(in.point({100, 100}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({550, 150}, VyoXGesturePoint::Move), false);
    QVERIFY(control.getSelectedItems().isEmpty());
    // The free line is the active entry, and the locked one is shown by its own rectangle, which
    // exists only during the drag.
    QCOMPARE(frame->getItems(), Items{a});
    QCOMPARE(frame->lockedRectsUnion(), locked->boundingRect());
    QVERIFY(frame->isVisible());
    input.selectRelease(in.point({550, 150}, VyoXGesturePoint::End), false);
    QCOMPARE(control.getSelectedItems().size(), 2);
    QVERIFY(frame->lockedRectsUnion().isNull());

    // Empty or hidden selections show no frame and offer no move.
    control.setSelectionHidden(true);
    QVERIFY(!frame->isVisible());
    control.setSelectionHidden(false);
    QVERIFY(frame->isVisible());
    control.clearSelection();
    QVERIFY(!frame->isVisible());
    QVERIFY(control.selectionRect().isNull());
    // The empty frame alone would accept the origin because of its small square; the control has
    // to refuse it, as nothing is selected.
    QVERIFY(!control.hasOperate({0, 0}));
    // A reset removes the frame item itself, while clearing the selection only hides it.
    control.reset();
    QVERIFY(!VyoViewControlTestAccess::selectionView(control));
}

// A press that comes while a drag is open (its release was lost) ends the
// drag at its last point first.
void TestSelectionFrame::pressWhileDragOpenEndsIt()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    const QPointF start = a->pos();
    VyoViewControl &control = in.control();
    // Starts on a line that wasn't selected before: press, then two moves, and deliberately no
    // release.
    control.onPress(in.point({150, 100}, VyoXGesturePoint::Start), false);
    control.onMove(in.point({160, 110}, VyoXGesturePoint::Move), false);
    control.onMove(in.point({170, 120}, VyoXGesturePoint::Move), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateMoving));
    // The new press first sends the missing end of the old move and then begins its own gesture at
    // an empty place, hence the pending band.
    control.onPress(in.point({700, 600}, VyoXGesturePoint::Start), false);
    const auto moves = in.recordsOf(OperateTypeMove);
    QCOMPARE(in.stagesOf(OperateTypeMove), (QList<int>{0, 1, 2}));
    QCOMPARE(moves.last().number, moves.first().number);
    // The line stands 20 by 20 from its start, where the second move left it; the place of the new
    // press, far away, has no influence.
    QCOMPARE(a->pos(), start + QPointF(20, 20));
    QCOMPARE(control.getState(), int(VyoViewControl::StateBandPending));
    control.onRelease(in.point({700, 600}, VyoXGesturePoint::End), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateIdle));
}



namespace {

// A rectangle is given by two opposite corners. Its pen is 2 wide, so the drawn outline reaches 1
// beyond them.
BaseItemData *placedBox(TestBoard &board, int n, const QPointF &from, const QPointF &to, quint32 lock = 0)
{
    auto *box = new ItemDataRectangle(ItemTypeRectangle, inputItem(n), n, 2, Qt::black, {});
    box->startPoint(TestBoard::sample(from));
    box->addPoints({TestBoard::sample(to)});
    box->updateGeometry();
    box->setElementStatus(lock);
    board.controller().addItemData(box);
    return box;
}

} // namespace

void TestSelectionFrame::handlesOfASingleEntry()
{
    InputBoard in;
    BaseItemData *box = placedBox(in.board, 1, {100, 100}, {300, 200});
    BaseItemData *other = placedBox(in.board, 2, {500, 300}, {600, 400});
    BaseItemData *locked = placedBox(in.board, 3, {700, 100}, {800, 200}, 1);
    VyoViewControl &control = in.control();
    control.setSelectedItems({box}, true);
    const QPointer<VyoViewAnchor> handles = control.anchor();
    QVERIFY(handles);
    QCOMPARE(handles->zValue(), VyoViewAnchor::kAnchorZValue);
    // A map from handle number to square, kept as a copy: its places are used further down, when
    // the handles themselves are gone.
    const QMap<int, QRectF> squares = handles->handleRects();
    QCOMPARE(squares.size(), 4);
    // 32 pixels on screen at scale 1, one code per corner in key order.
    const QList<int> codes{1, 3, 5, 7};
    int n = 0;
    for (const QRectF &square : squares) {
        QCOMPARE(square.size(), QSizeF(32, 32));
        // Starts at a value that no corner has, so a hit test that forgets to write the code is
        // noticed.
        int code = -1;
        QVERIFY(handles->hitTestHandle(square.center(), code));
        QCOMPARE(code, codes.at(n++));
        QVERIFY(control.hitTestAnchor(square.center()));
    }
    // The rotate button sits on the frame's top edge.
    QVERIFY(handles->isRotateButtonShown());
    QVERIFY(control.isPointOnAnchor(handles->rotateButtonRect().center()));
    QCOMPARE(handles->rotateButtonRect().bottom(), control.selectionRect().top());

    // Two entries, a locked one or nothing: no squares, and no stale area.
    for (const Items &selection : {Items{box, other}, Items{locked}, Items{}}) {
        control.setSelectedItems(selection, true);
        QVERIFY(handles->handleRects().isEmpty());
        QVERIFY(handles->boundingRect().isNull());
        // Asks at the place where a handle used to be; a hit here would let a press start a resize
        // without a visible handle.
        QVERIFY(!control.hitTestAnchor(squares.first().center()));
    }
}

void TestSelectionFrame::cornerDragResizesThroughSizeRecords()
{
    InputBoard in;
    BaseItemData *box = placedBox(in.board, 1, {100, 100}, {300, 200});
    VyoViewControl &control = in.control();
    control.setSelectedItems({box}, true);
    const QMap<int, QRectF> squares = control.anchor()->handleRects();
    QVERIFY(squares.contains(2));
    // Handle 2 is the bottom right corner, so the top left one stays fixed during the drag.
    const QPointF corner = squares.value(2).center();
    control.onPress(in.point(corner, VyoXGesturePoint::Start), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateResizePending));
    // Press, two moves and the release give the stages 0, 1, 1, 2 as in a move, and the pending
    // state sends nothing until the first of these moves.
    control.onMove(in.point(corner + QPointF(20, 10), VyoXGesturePoint::Move), false);
    control.onMove(in.point(corner + QPointF(50, 25), VyoXGesturePoint::Move), false);
    control.onRelease(in.point(corner + QPointF(50, 25), VyoXGesturePoint::End), false);
    QCOMPARE(in.stagesOf(OperateTypeChangeSize), (QList<int>{0, 1, 1, 2}));
    const auto sizes = in.recordsOf(OperateTypeChangeSize);
    QCOMPARE(sizes.last().number, sizes.first().number);
    // The handle lies at the edge of the selection, so the press could also have meant a move;
    // none may run.
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());
    // Scaled about the fixed corner, proportions kept.
    const QRectF after = QPolygonF(box->getScenePoints()).boundingRect();
    QVERIFY(qAbs(after.left() - 100) < 0.5 && qAbs(after.top() - 100) < 0.5);
    // The pointer is the new corner: it grabbed the square 1 outside the box.
    QVERIFY(qAbs(after.width() - 252) < 0.5);
    QVERIFY(qFuzzyCompare(after.width(), 2 * after.height()));
    // The frame follows the new size.
    QVERIFY(control.selectionRect().contains(after));

    // A release while the resize is pending runs nothing.
    const int count = in.recordsOf(OperateTypeChangeSize).size();
    // The handles have followed the new size, so the place is asked for again; the old corner
    // would miss.
    const QPointF moved = control.anchor()->handleRects().value(2).center();
    control.onPress(in.point(moved, VyoXGesturePoint::Start), false);
    control.onRelease(in.point(moved, VyoXGesturePoint::End), false);
    QCOMPARE(in.recordsOf(OperateTypeChangeSize).size(), count);
    QCOMPARE(control.getState(), int(VyoViewControl::StateIdle));
}

// A board cleared mid-drag still offers the resize to the undo history.
void TestSelectionFrame::resetEndsARunningResize()
{
    InputBoard in;
    BaseItemData *box = placedBox(in.board, 1, {100, 100}, {300, 200});
    VyoViewControl &control = in.control();
    control.setSelectedItems({box}, true);
    const QPointF corner = control.anchor()->handleRects().value(2).center();
    control.onPress(in.point(corner, VyoXGesturePoint::Start), false);
    // One move is enough to pass from the pending state to a running resize, which has sent its
    // stages 0 and 1.
    control.onMove(in.point(corner + QPointF(20, 10), VyoXGesturePoint::Move), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateResizing));
    // The reset has to send the closing record itself, because the release never comes. Without
    // that end the resize would remain half done in the records.
    control.reset();
    QCOMPARE(in.stagesOf(OperateTypeChangeSize), (QList<int>{0, 1, 2}));
    QCOMPARE(control.getState(), int(VyoViewControl::StateIdle));
}

void TestSelectionFrame::clampedCorner_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<QPointF>("expected");
    // The opposite corner is (200, 200), the minimum 16.
    QTest::newRow("top-left past it") << 0 << QPointF(250, 260) << QPointF(184, 184);
    // x 190 is only 10 from the corner and still passes unchanged: the minimum takes effect once
    // the corner is crossed, not when the pointer merely comes close.
    QTest::newRow("top-left short of it") << 0 << QPointF(190, 150) << QPointF(190, 150);
    QTest::newRow("top-right past it") << 1 << QPointF(150, 260) << QPointF(216, 184);
    QTest::newRow("bottom-right past it") << 2 << QPointF(150, 150) << QPointF(216, 216);
    QTest::newRow("bottom-left past it") << 3 << QPointF(250, 150) << QPointF(184, 216);
    // A number outside 0 to 3 belongs to no corner, so the point comes back as it was.
    QTest::newRow("other handle") << 4 << QPointF(250, 150) << QPointF(250, 150);
}

void TestSelectionFrame::clampedCorner()
{
    QFETCH(int, handle);
    QFETCH(QPointF, drag);
    QFETCH(QPointF, expected);
    // A pure calculation from its arguments, so it needs neither a board nor a selection.
    QCOMPARE(VyoViewAnchor::clampDragPoint(drag, handle, {200, 200}, 16), expected);
}

OCUVI_TEST_CLASS(TestSelectionFrame)

#include "tst_boardinput.moc"
