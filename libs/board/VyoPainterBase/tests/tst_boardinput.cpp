#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/InputMngr.h"
#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/view/VyoHackamoreRubberBandItem.h"
#include "VyoPainterBase/view/VyoRubberBandItem.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace VyoPainterBase;

using Items = QList<QPointer<BaseItemData>>;

namespace {

// What one input record carried, copied while it runs.
struct SeenRecord
{
    int type = 0;
    int stage = 0;
    int number = 0;
    bool valid = false;
    int itemType = -1;
    bool unconfirmed = false;
    QPointF pos;
    QSizeF size;
    int code = 0;
    int sourceKind = 0;
    bool confirmed = false;
};

// A shown 1280 x 720 board at scale 1 whose input records are kept, with
// the keyboard state the test sets.
class InputBoard
{
public:
    InputBoard()
    {
        board.view().resize(1280, 720);
        board.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
        board.view().setModifierSource([this] { return modifiers; });
        board.controller().setRecordObserver([this](const OperateDataBase &record) { records.append(copy(record)); });
    }

    InputMngr &input() { return *board.view().getInputMngr(); }
    VyoViewControl &control() { return *board.view().getViewControl(); }

    // A point of the given id at a scene point, from the given device.
    VyoXGesturePoint point(const QPointF &scene, VyoXGesturePoint::PointStatus status, quint64 id = 1,
                           VyoXGesturePoint::DeviceType device = VyoXGesturePoint::Mouse)
    {
        const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
        VyoXGesturePoint made(id, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
        made.setDeviceType(device);
        return made;
    }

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
    QList<SeenRecord> records;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

private:
    static SeenRecord copy(const OperateDataBase &record)
    {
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

VyoXUuid inputItem(int n) { return VyoXUuid(7, 0, 0, quint64(400 + n)); }

BaseItemData *placedLine(TestBoard &board, int n, const QPointF &from, const QPointF &to, quint32 lock = 0)
{
    auto *item = new ItemDataTraceline(ItemTypeTraceLine, inputItem(n), n, 4, Qt::black, {});
    item->startPoint(TestBoard::sample(from));
    item->addPoints({TestBoard::sample((from + to) / 2), TestBoard::sample(to)});
    item->updateGeometry();
    item->setElementStatus(lock);
    board.controller().addItemData(item);
    return item;
}

BaseItemData *placedText(TestBoard &board, int n, const QPointF &at, quint32 lock = 0)
{
    auto *text = new ItemDataText(ItemTypeText, inputItem(n), 10 + n, 18, Qt::blue, {});
    text->getItemView()->setGraphicsView(&board.view());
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
    in.input().mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start, 1, VyoXGesturePoint::Tablet));
    in.input().mouseMoveDraw(in.point({150, 120}, VyoXGesturePoint::Move, 1, VyoXGesturePoint::Tablet));
    in.input().mouseReleaseDraw(in.point({200, 140}, VyoXGesturePoint::End, 1, VyoXGesturePoint::Tablet));
    const auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 3);
    QCOMPARE(draws.first().itemType, int(ItemTypePressureLine));
    QCOMPARE(draws.first().pos, QPointF(100, 100));
    QCOMPARE(in.board.controller().itemsInRect(QRectF(90, 90, 120, 60), false).size(), 1);
    QCOMPARE(in.input().runningStrokeCount(), 0);
}

// Lifting one finger must not stop the strokes of the fingers still down.
void TestBoardInput::interleavedFingersKeepTheirStrokes()
{
    InputBoard in;
    InputMngr &input = in.input();
    input.mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start, 1, VyoXGesturePoint::Touch));
    input.mousePressDraw(in.point({100, 300}, VyoXGesturePoint::Start, 2, VyoXGesturePoint::Touch));
    for (int x = 120; x <= 200; x += 20) {
        input.mouseMoveDraw(in.point({double(x), 100}, VyoXGesturePoint::Move, 1, VyoXGesturePoint::Touch));
        input.mouseMoveDraw(in.point({double(x), 300}, VyoXGesturePoint::Move, 2, VyoXGesturePoint::Touch));
    }
    input.mouseReleaseDraw(in.point({200, 100}, VyoXGesturePoint::End, 1, VyoXGesturePoint::Touch));
    QVERIFY(!input.isPressed(1));
    QVERIFY(input.isPressed(2));
    for (int x = 220; x <= 300; x += 20)
        input.mouseMoveDraw(in.point({double(x), 300}, VyoXGesturePoint::Move, 2, VyoXGesturePoint::Touch));
    input.mouseReleaseDraw(in.point({300, 300}, VyoXGesturePoint::End, 2, VyoXGesturePoint::Touch));
    QCOMPARE(input.runningStrokeCount(), 0);

    const auto draws = in.recordsOf(OperateTypeDraw);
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
    input.mouseMoveDraw(in.point({110, 100}, VyoXGesturePoint::Move));
    QCOMPARE(in.recordsOf(OperateTypeDraw).size(), 2);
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
    input.mousePressDraw(in.point({100, 100}, VyoXGesturePoint::Start, 1, VyoXGesturePoint::Touch));
    input.mousePressDraw(in.point({100, 200}, VyoXGesturePoint::Start, 2, VyoXGesturePoint::Touch));
    input.mouseMoveDraw(in.point({150, 100}, VyoXGesturePoint::Move, 1, VyoXGesturePoint::Touch));
    input.mouseMoveDraw(in.point({150, 200}, VyoXGesturePoint::Move, 2, VyoXGesturePoint::Touch));
    in.records.clear();
    in.board.view().clearOperation();
    const auto draws = in.recordsOf(OperateTypeDraw);
    QCOMPARE(draws.size(), 2);
    for (const SeenRecord &record : draws) {
        QCOMPARE(record.stage, 2);
        QVERIFY(record.valid);
    }
    QVERIFY(draws.first().number != draws.last().number);
    QCOMPARE(input.runningStrokeCount(), 0);
    QCOMPARE(input.getCurrentOperation(), 0);
    // Both strokes are finished items on the board.
    QCOMPARE(in.board.controller().itemsInRect(QRectF(90, 90, 70, 120), false).size(), 2);
}

void TestBoardInput::eraserRecordsAndOutline_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("outlineStays");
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
    outside.setGlobalPos(outside.globalPos() - QPointF(30, 0));
    input.mouseMoveErase(outside);
    VyoXGesturePoint release = in.point({0, 30}, VyoXGesturePoint::End, 1, kind);
    release.setGlobalPos(release.globalPos() - QPointF(30, 0));
    input.mouseReleaseErase(release);
    const auto erases = in.recordsOf(OperateTypeEraser);
    QList<int> stages;
    for (const SeenRecord &record : erases)
        stages.append(record.stage);
    QCOMPARE(stages, (QList<int>{0, 1, 2}));
    QCOMPARE(erases.at(1).pos, QPointF(20, 20));
    QVERIFY(erases.last().confirmed);
    QVERIFY(erases.first().size.width() > 0);
    const QPointer<ItemViewEraser> outline = in.board.dataMngr().getEraserView();
    QVERIFY(outline);
    QCOMPARE(outline->isVisible(), outlineStays);
    const auto events = in.board.events();
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.first().first, int(VyoEventErase));
    QVERIFY(events.first().second.contains(QStringLiteral("timeStart")));
    QVERIFY(events.last().second.contains(QStringLiteral("timeEnd")));
    // A hover only moves the outline; a press then a cancelled end sends an
    // unconfirmed end once.
    in.records.clear();
    input.mouseMoveErase(in.point({300, 300}, VyoXGesturePoint::Move, 1, kind));
    QVERIFY(in.recordsOf(OperateTypeEraser).isEmpty());
    input.mousePressErase(in.point({300, 300}, VyoXGesturePoint::Start, 1, kind));
    input.finishErase(false);
    input.finishErase(false);
    const auto cancelled = in.recordsOf(OperateTypeEraser);
    QCOMPARE(cancelled.size(), 2);
    QVERIFY(!cancelled.last().confirmed);
    QVERIFY(!outline->isVisible());
}

void TestBoardInput::markPictures_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("right") << 200;
    QTest::newRow("wrong") << 201;
    QTest::newRow("half right") << 202;
}

void TestBoardInput::markPictures()
{
    QFETCH(int, kind);
    InputBoard in;
    in.input().mousePressMark(in.point({300, 200}, VyoXGesturePoint::Start), kind);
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
    QCOMPARE(in.input().getCurrentOperation(), int(OperateTypeInsertPixmap));
}

void TestBoardInput::taskStrokeRecords()
{
    InputBoard in;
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
    input.mousePressText(in.point(inside, VyoXGesturePoint::Start));
    input.mouseReleaseText(in.point(inside, VyoXGesturePoint::End));
    QCOMPARE(in.control().getSelectedItems(), Items{text});
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());

    in.control().clearSelection();
    const QPointF start = text->pos();
    input.mousePressText(in.point(inside, VyoXGesturePoint::Start));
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
    QCOMPARE(text->pos(), start + QPointF(40, 20));
    QCOMPARE(in.control().getSelectedItems(), Items{text});
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateIdle));
}

void TestBoardInput::lockedTextSelectedAtPress()
{
    InputBoard in;
    BaseItemData *text = placedText(in.board, 1, {200, 200}, 1);
    const QPointF inside = text->boundingRect().center();
    in.input().mousePressText(in.point(inside, VyoXGesturePoint::Start));
    QCOMPARE(in.control().getSelectedItems(), Items{text});
    in.input().mouseMoveText(in.point(inside + QPointF(30, 0), VyoXGesturePoint::Move));
    in.input().mouseReleaseText(in.point(inside + QPointF(30, 0), VyoXGesturePoint::End));
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());
    QCOMPARE(in.input().textItemAt(inside, false), nullptr);
    QCOMPARE(in.input().textItemAt(inside, true), text);
}

void TestBoardInput::rectangleBandSelectsWhatItCovers()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *b = placedLine(in.board, 2, {100, 200}, {200, 200});
    placedLine(in.board, 3, {600, 600}, {700, 600});
    InputMngr &input = in.input();
    input.selectPress(in.point({50, 50}, VyoXGesturePoint::Start), false);
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateBandPending));
    input.selectMove(in.point({100, 100}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({250, 250}, VyoXGesturePoint::Move), false);
    QVERIFY(in.control().getSelectedItems().isEmpty());
    QVERIFY(in.control().rectBand());
    QCOMPARE(in.control().rectBand()->zValue(), VyoViewControl::kBandZValue);
    input.selectRelease(in.point({250, 250}, VyoXGesturePoint::End), false);
    const Items selected = in.control().getSelectedItems();
    QCOMPARE(selected.size(), 2);
    QVERIFY(selected.contains(a) && selected.contains(b));
    QVERIFY(in.control().rectBand()->bandRect().isNull());
    QCOMPARE(in.board.events().last().first, int(VyoEventBandSelected));

    // A drag on a selected item moves the whole selection.
    const QPointF aStart = a->pos();
    const QPointF bStart = b->pos();
    input.selectPress(in.point({150, 100}, VyoXGesturePoint::Start), false);
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateMovePending));
    input.selectMove(in.point({160, 110}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({170, 130}, VyoXGesturePoint::Move), false);
    input.selectRelease(in.point({170, 130}, VyoXGesturePoint::End), false);
    QCOMPARE(a->pos(), aStart + QPointF(20, 30));
    QCOMPARE(b->pos(), bStart + QPointF(20, 30));
}

void TestBoardInput::ctrlBandTogglesAgainstTheSelection()
{
    InputBoard in;
    BaseItemData *before = placedLine(in.board, 1, {100, 100}, {200, 100});
    BaseItemData *added = placedLine(in.board, 2, {100, 200}, {200, 200});
    BaseItemData *kept = placedLine(in.board, 3, {600, 600}, {700, 600});
    in.control().setSelectedItems({before, kept}, true);
    in.modifiers = Qt::ControlModifier;
    InputMngr &input = in.input();
    input.selectPress(in.point({50, 50}, VyoXGesturePoint::Start), false);
    input.selectMove(in.point({100, 100}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({250, 250}, VyoXGesturePoint::Move), false);
    input.selectRelease(in.point({250, 250}, VyoXGesturePoint::End), false);
    const Items selected = in.control().getSelectedItems();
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
    input.selectPress(in.point({200, 100}, VyoXGesturePoint::Start), false);
    input.selectRelease(in.point({200, 100}, VyoXGesturePoint::End), false);
    QCOMPARE(in.control().getSelectedItems(), Items{locked});
    // Dragging from it draws a band and never moves it.
    input.selectPress(in.point({200, 100}, VyoXGesturePoint::Start), false);
    input.selectMove(in.point({220, 120}, VyoXGesturePoint::Move), false);
    input.selectMove(in.point({260, 140}, VyoXGesturePoint::Move), false);
    input.selectRelease(in.point({260, 140}, VyoXGesturePoint::End), false);
    QCOMPARE(locked->pos(), start);
    QVERIFY(in.recordsOf(OperateTypeMove).isEmpty());
}

void TestBoardInput::lassoSelectsAndGoesAway()
{
    InputBoard in;
    BaseItemData *inside = placedLine(in.board, 1, {150, 150}, {200, 150});
    placedLine(in.board, 2, {600, 600}, {700, 600});
    InputMngr &input = in.input();
    input.selectPress(in.point({100, 100}, VyoXGesturePoint::Start), true);
    QCOMPARE(in.control().getState(), int(VyoViewControl::StateLassoPending));
    QPointer<VyoHackamoreRubberBandItem> lasso = in.control().lassoBand();
    QVERIFY(lasso);
    for (const QPointF &p : {QPointF(300, 100), QPointF(300, 250), QPointF(100, 250)})
        input.selectMove(in.point(p, VyoXGesturePoint::Move), true);
    input.selectRelease(in.point({100, 200}, VyoXGesturePoint::End), true);
    QCOMPARE(in.control().getSelectedItems(), Items{inside});
    QCOMPARE(in.board.events().last().first, int(VyoEventLassoSelected));
    // Still drawn a moment, then gone.
    QVERIFY(lasso);
    QTRY_VERIFY_WITH_TIMEOUT(!lasso, TestSuite::guardMs(5000));
    // A rectangle band after a lasso and a lasso after a band each start
    // their own item.
    in.control().startBand({10, 10}, false);
    QVERIFY(in.control().rectBand());
    in.control().startBand({10, 10}, true);
    QVERIFY(!in.control().rectBand());
    QVERIFY(in.control().lassoBand());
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
    control.hideHandles(true);
    QCOMPARE(control.getSelectedItems(), Items{a});
    QVERIFY(control.isSelectionHidden());
    QCOMPARE(in.board.events().last().first, int(VyoEventBoxSelected));

    control.setSelectedItems({other}, true);
    control.startBand({50, 50}, false);
    control.moveBand({250, 150}, false);
    control.hideHandles(false);
    QTRY_VERIFY_WITH_TIMEOUT(!control.rectBand(), TestSuite::guardMs(5000));
    QCOMPARE(control.getSelectedItems(), Items{other});
}

void TestBoardInput::escapeClearsTheSelection()
{
    InputBoard in;
    BaseItemData *a = placedLine(in.board, 1, {100, 100}, {200, 100});
    in.control().setSelectedItems({a}, true);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    in.control().keyPressEvent(&other);
    QCOMPARE(in.control().getSelectedItems().size(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    in.control().keyPressEvent(&escape);
    QVERIFY(in.control().getSelectedItems().isEmpty());
}

OCUVI_TEST_CLASS(TestBoardInput)

#include "tst_boardinput.moc"
