/*
 * Works the selection handles of a shown board and checks what a resize, a move or a tap leaves
 * behind. HandlesBoard turns scene points into gestures for the view control, while its observer
 * copies each record that the controller reports; a test acts first and then filters those copies
 * by type, next to the board's usage events and the markers in the scene. Size records and
 * equal-sides marker records are separate operations that interleave during a drag, each with
 * stage 0 for the start, 1 for a step and 2 for the end. An item has to be added and selected
 * before its handles can be grabbed.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/controller/operate/OPerateContorLine.h"
#include "VyoPainterBase/model/operate/OperateDataChangeSize.h"
#include "VyoPainterBase/model/operate/OperateDataContorLine.h"
#include "VyoPainterBase/view/VyoSelectedDataView.h"
#include "VyoPainterBase/view/VyoViewAnchor.h"
#include "VyoPainterBase/view/VyoViewContourLineView.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

#include <limits>

using namespace VyoPainterBase;

namespace {

// Each n gives its own id, so two items of one test must not share an n.
VyoXUuid handleItem(int n) { return VyoXUuid(8, 0, 0, quint64(600 + n)); }

// What a size or marker record carried while it ran.
struct HandleRecord
{
    // Type, stage and number are filled for each record; the size list and the item stay empty
    // unless the record is of the matching kind.
    int type = 0;
    int stage = 0;
    int number = 0;
    // Copied out, since the observer gets the record by reference and cannot count on it after the
    // call.
    QList<SizeEntry> sizes;
    // Weak, so a kept record reads null instead of dangling once its item is deleted.
    QPointer<BaseItemData> item;
};

// A shown board at scale 1 whose size and marker records are kept.
class HandlesBoard
{
public:
    HandlesBoard()
    {
        board.view().resize(1280, 720);
        board.view().show();
        // Gestures are sent with global positions taken from this window, so it has to be on
        // screen before the first one.
        QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
        // Fixes the modifiers at none, so that a key held down on the test machine cannot change a
        // drag.
        board.view().setModifierSource([] { return Qt::KeyboardModifiers(); });
        board.controller().setRecordObserver([this](const OperateDataBase &record) {
            // Appended whatever the type, in the order the records arrive;
            // squareResizeShowsTheMarker relies on that order when it reads index 0 and 1.
            HandleRecord seen{record.getOperateType(), record.getOption(), record.getParams().number(), {}, {}};
            // The casts give null for any other kind of record, which then keeps its defaults.
            if (const auto *size = qobject_cast<const OperateDataChangeSize *>(&record))
                seen.sizes = size->getEntries();
            if (const auto *marker = qobject_cast<const OperateDataContorLine *>(&record))
                seen.item = marker->getItem();
            records.append(seen);
        });
    }

    VyoViewControl &control() { return *board.view().getViewControl(); }

    VyoXGesturePoint point(const QPointF &scene, VyoXGesturePoint::PointStatus status)
    {
        // From scene to viewport to screen. mapFromScene gives whole pixels, so a fractional scene
        // point is rounded on the way.
        const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
        return VyoXGesturePoint(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
    }

    // Press at the first point, move through the others, release at the last.
    void drag(const QList<QPointF> &points)
    {
        // The list must not be empty. A single point makes a tap, a press and a release with no
        // move between; three points make two moves, the second at the place of the release.
        control().onPress(point(points.first(), VyoXGesturePoint::Start), false);
        for (int i = 1; i < points.size(); ++i)
            control().onMove(point(points.at(i), VyoXGesturePoint::Move), false);
        control().onRelease(point(points.last(), VyoXGesturePoint::End), false);
    }

    QList<HandleRecord> recordsOf(int type) const
    {
        // Keeps the order of arrival, which lets stagesOf compare whole sequences such as 0, 1, 1,
        // 2.
        QList<HandleRecord> kept;
        for (const HandleRecord &record : records) {
            if (record.type == type)
                kept.append(record);
        }
        return kept;
    }

    QList<int> stagesOf(int type) const
    {
        QList<int> stages;
        for (const HandleRecord &record : recordsOf(type))
            stages.append(record.stage);
        return stages;
    }

    QList<QMap<QString, QVariant>> eventsOf(int kind) const
    {
        // An event is a pair of kind and values; only the values are returned, oldest first as the
        // board lists them.
        QList<QMap<QString, QVariant>> kept;
        for (const auto &event : board.events()) {
            if (event.first == kind)
                kept.append(event.second);
        }
        return kept;
    }

    QList<VyoViewContourLineView *> markers()
    {
        QList<VyoViewContourLineView *> found;
        for (QGraphicsItem *item : board.view().scene()->items()) {
            // QGraphicsItem is no QObject, so qobject_cast cannot be used to pick the markers out.
            if (auto *marker = dynamic_cast<VyoViewContourLineView *>(item))
                found.append(marker);
        }
        return found;
    }

    TestBoard board;
    QList<HandleRecord> records;
};

BaseItemData *handlesBox(TestBoard &board, int n, const QPointF &from, const QPointF &to)
{
    // Builds the rectangle directly from two opposite corners, without the drawing tool and its
    // operations. The geometry is updated before the item is added, so the controller receives it
    // with its bounds in place.
    auto *box = new ItemDataRectangle(ItemTypeRectangle, handleItem(n), n, 2, Qt::black, {});
    box->startPoint(TestBoard::sample(from));
    box->addPoints({TestBoard::sample(to)});
    box->updateGeometry();
    board.controller().addItemData(box);
    return box;
}

ItemDataPixmap *handlesPicture(TestBoard &board, int n, const QRectF &rect)
{
    auto *picture = new ItemDataPixmap(ItemTypePixmap, handleItem(n), n, 0, Qt::black, {});
    // A picture gets its place as corner, width and height instead of samples, and it too updates
    // its geometry before it is added.
    picture->setGeometry(rect.topLeft(), rect.width(), rect.height());
    picture->updateGeometry();
    board.controller().addItemData(picture);
    return picture;
}

QRectF pictureRect(const BaseItemData *picture)
{
    // Read from the first scene point and the stored size, so the test sees the picture's own
    // data. Without points the corner falls back to (0, 0).
    return QRectF(picture->getScenePoints().value(0), QSizeF(picture->getBoundWidth(), picture->getBoundHeight()));
}

} // namespace

// Each test builds its own HandlesBoard, so records and events start without leftovers from
// another test or data row.
class TestSelectionHandles : public QObject
{
    Q_OBJECT

private slots:
    void pictureResizesByItsRect_data();
    void pictureResizesByItsRect();
    void squareResizeShowsTheMarker();
    void drawnSquareShowsTheMarker_data();
    void drawnSquareShowsTheMarker();
    void markerTicksAtZoom_data();
    void markerTicksAtZoom();
    void shapeGroupDragGoesToTheShapeKit();
    void tapWhileAudioPlaysShowsTheTip();
    void dragsHideTheHandles();
    void handleArt();
    void brokenSamplesAreDropped();
};

void TestSelectionHandles::pictureResizesByItsRect_data()
{
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<bool>("grows");
    // The bottom-right corner of a 200 x 100 picture at (100, 100).
    QTest::newRow("outwards") << QPointF(60, 40) << true;
    // Past the fixed top-left corner: clamped 40 beyond it, never turned
    // inside out.
    QTest::newRow("past the opposite corner") << QPointF(-400, -300) << false;
}

void TestSelectionHandles::pictureResizesByItsRect()
{
    QFETCH(QPointF, drag);
    QFETCH(bool, grows);
    HandlesBoard in;
    ItemDataPixmap *picture = handlesPicture(in.board, 1, QRectF(100, 100, 200, 100));
    in.control().setSelectedItems({picture}, true);
    // Index 2 is the bottom-right handle. value() gives an empty rectangle when there is none, and
    // the comparison with (300, 200) then fails.
    const QPointF corner = in.control().anchor()->handleRects().value(2).center();
    QCOMPARE(corner, QPointF(300, 200));
    in.drag({corner, corner + drag / 2, corner + drag});

    // The press gives stage 0, each of the two moves a 1 and the release the 2.
    QCOMPARE(in.stagesOf(OperateTypeChangeSize), (QList<int>{0, 1, 1, 2}));
    // Position and size as two samples, stage 0 the rect it started with.
    const QList<HandleRecord> sizes = in.recordsOf(OperateTypeChangeSize);
    const SizeEntry first = sizes.first().sizes.value(0);
    QCOMPARE(first.itemType, int(ItemTypePixmap));
    QCOMPARE(first.points.size(), 2);
    QCOMPARE(first.points.at(0).pos(), QPointF(100, 100));
    // The second sample is a size, 200 wide and 100 high, not a position.
    QCOMPARE(first.points.at(1).pos(), QPointF(200, 100));
    const QRectF after = pictureRect(picture);
    QCOMPARE(after.topLeft(), QPointF(100, 100));
    // The picture started at 2 to 1 and must keep that ratio in both rows, though neither drag
    // follows it.
    QVERIFY(qAbs(after.width() - 2 * after.height()) < 0.01);
    QCOMPARE(after.width() > 200, grows);
    // The ratio alone would also accept a flipped picture, such as -200 by -100.
    QVERIFY(after.width() > 0 && after.height() > 0);
    // One usage event for the item resize, none for the marker (pictures
    // have none).
    const auto resized = in.eventsOf(VyoEventItemResize);
    QCOMPARE(resized.size(), 1);
    QCOMPARE(resized.first().value(QStringLiteral("itemType")).toInt(), int(ItemTypePixmap));
    QVERIFY(in.recordsOf(OperateTypeContorLine).isEmpty());
}

void TestSelectionHandles::squareResizeShowsTheMarker()
{
    HandlesBoard in;
    BaseItemData *box = handlesBox(in.board, 1, {100, 100}, {200, 200});
    in.control().setSelectedItems({box}, true);
    const QPointF corner = in.control().anchor()->handleRects().value(2).center();
    // Sent step by step instead of with drag(), because the marker has to be looked at between the
    // move and the release.
    in.control().onPress(in.point(corner, VyoXGesturePoint::Start), false);
    in.control().onMove(in.point(corner + QPointF(30, 30), VyoXGesturePoint::Move), false);
    // It measures the square as the step left it.
    const QRectF bounds = box->boundingRect();
    // The side was about 100 and the pointer moved 30, so anything above 120 shows that the step
    // took effect.
    QVERIFY(bounds.width() > 120);
    // The square keeps its sides equal, so the marker stands beside it.
    const QList<VyoViewContourLineView *> shown = in.markers();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->target(), QPointer<BaseItemData>(box));
    // At scale 1 the marker adds a strip of 9 above and one of 9 on the right. Bounds from (100,
    // 100) to (230, 230) would give a marker from (100, 91) to (239, 230).
    QCOMPARE(shown.first()->boundingRect(), bounds.adjusted(0, -9, 9, 0));
    in.control().onRelease(in.point(corner + QPointF(30, 30), VyoXGesturePoint::End), false);
    QVERIFY(in.markers().isEmpty());

    // The marker's own operation, stages 0, 1, 2, runs after each size step
    // under a second id.
    QCOMPARE(in.stagesOf(OperateTypeContorLine), (QList<int>{0, 1, 2}));
    const QList<HandleRecord> markers = in.recordsOf(OperateTypeContorLine);
    const QList<HandleRecord> sizes = in.recordsOf(OperateTypeChangeSize);
    QCOMPARE(markers.last().number, markers.first().number);
    QVERIFY(markers.first().number != sizes.first().number);
    QCOMPARE(markers.first().item, QPointer<BaseItemData>(box));
    // The size step comes first and the marker second, so the marker finds the new sides when it
    // measures.
    QCOMPARE(in.records.at(0).type, int(OperateTypeChangeSize));
    QCOMPARE(in.records.at(1).type, int(OperateTypeContorLine));
}

void TestSelectionHandles::drawnSquareShowsTheMarker_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("marked");
    QTest::newRow("square") << QSizeF(100, 100) << true;
    // The sides differ by 0.00005 and still count as equal; in the next row they differ by 0.001
    // and do not.
    QTest::newRow("within a ten-thousandth") << QSizeF(100, 100.00005) << true;
    QTest::newRow("a thousandth apart") << QSizeF(100, 100.001) << false;
    // Equal sides are not enough: a square of 10 gets no marker.
    QTest::newRow("too small") << QSizeF(10, 10) << false;
}

// The marker's own records: shown while the sides are equal, gone at the end.
void TestSelectionHandles::drawnSquareShowsTheMarker()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, marked);
    HandlesBoard in;
    const QPointF from(300, 300);
    BaseItemData *box = handlesBox(in.board, 1, from, from + QPointF(size.width(), size.height()));
    VyoController &controller = in.board.controller();
    OperateDataContorLine start(OperateParams(40), 0);
    // Only the start names the item. The end below carries just the same operation number, 40, and
    // stage 2, and that must be enough to remove the marker.
    start.setItem(box);
    controller.executeOperate(start);
    QCOMPARE(in.markers().size(), marked ? 1 : 0);
    OperateDataContorLine end(OperateParams(40), 2);
    controller.executeOperate(end);
    QVERIFY(in.markers().isEmpty());

    // Drawn with the rectangle tool, the square is marked until its end.
    in.board.begin(20, ItemTypeRectangle, {600, 300});
    // 50 by 30 at first, then 100 by 100 at the next move, so the marker has to come up in the
    // middle of the drawing.
    in.board.move(20, {650, 330});
    in.board.move(20, {700, 400});
    QCOMPARE(in.markers().size(), 1);
    in.board.end(20);
    QVERIFY(in.markers().isEmpty());
}

void TestSelectionHandles::markerTicksAtZoom_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("tick");
    QTest::addColumn<int>("pen");
    QTest::addColumn<double>("widthTick");
    // The ticks keep their size on screen: 9 / 2 = 4.5 and 8 / 2 = 4 here, 9 / 0.5 = 18 and 8 /
    // 0.5 = 16 below. The pen is a whole number, and Qt draws a pen of width 0 as a one-pixel line
    // at any zoom.
    QTest::newRow("zoomed in") << 2.0 << 4.5 << 0 << 4.0;
    QTest::newRow("zoomed out") << 0.5 << 18.0 << 2 << 16.0;
}

void TestSelectionHandles::markerTicksAtZoom()
{
    QFETCH(double, scale);
    QFETCH(double, tick);
    QFETCH(int, pen);
    QFETCH(double, widthTick);
    HandlesBoard in;
    BaseItemData *box = handlesBox(in.board, 1, {100, 100}, {200, 200});
    in.board.view().scale = scale;
    VyoViewContourLineView marker(box, &in.board.view(), in.board.view().getBoardScene());
    // A new marker has no bounds until updateContour measures its target.
    QVERIFY(marker.boundingRect().isNull());
    marker.updateContour();
    QCOMPARE(marker.tickLength(), tick);
    QCOMPARE(marker.penWidth(), pen);
    const QVector<QLineF> lines = marker.tickLines();
    // The order of the lines matters: 0 to 2 belong to the width, with the spanning line at 2, and
    // 3 to 5 to the height, with the spanning line at 5.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0).length(), widthTick);
    QCOMPARE(lines.at(3).length(), tick);
    // The width line spans the strip above, the height line the strip right.
    QVERIFY(lines.at(2).y1() < box->boundingRect().top());
    QVERIFY(lines.at(5).x1() > box->boundingRect().right());
    // Gone target: null rectangle, nothing drawn.
    delete box;
    // The marker watches the box without owning it, so the update has to notice that it is gone
    // before measuring anything.
    marker.updateContour();
    QVERIFY(marker.boundingRect().isNull());
    QVERIFY(marker.tickLines().isEmpty());
}

void TestSelectionHandles::shapeGroupDragGoesToTheShapeKit()
{
    HandlesBoard in;
    auto *stroke = new ItemDataTraceline(ItemTypeTraceLine, handleItem(1), 1, 2, Qt::black, {});
    stroke->startPoint(TestBoard::sample({100, 100}));
    stroke->addPoints({TestBoard::sample({300, 100}), TestBoard::sample({300, 300})});
    stroke->updateGeometry();
    in.board.controller().addItemData(stroke);
    auto *group = new ItemDataShapeGroup(ItemTypeShapeGroup, handleItem(2), 2, 2, Qt::black);
    // The key points lie on the three corners of the stroke, which becomes the group's only
    // member.
    const QVector<ContourPoint> keys{ContourPoint(1, 100, 100, 0), ContourPoint(1, 300, 100, 1),
                                     ContourPoint(1, 300, 300, 2)};
    group->setShapeInfo(2300, 0, 0, 200, 200, 0, keys);
    group->setItems({stroke});
    in.board.controller().addItemData(group);
    in.control().setSelectedItems({stroke}, true);
    const QPointer<VyoViewAnchor> handles = in.control().anchor();
    // The stroke was selected, yet the handles belong to the group around it.
    QCOMPARE(handles->currentItem(), QPointer<BaseItemData>(group));
    QVERIFY(!handles->handleRects().isEmpty());
    const QRectF square = handles->handleRects().first();
    // Starts at -1, so that the 0 found below proves the hit test wrote the handle's index.
    int code = -1;
    QVERIFY(handles->hitTestHandle(square.center(), code));
    QCOMPARE(code, 0);

    in.drag({square.center(), square.center() + QPointF(40, 40)});
    // The shape kit makes the commands: no size record, the marker's runs.
    QVERIFY(in.recordsOf(OperateTypeChangeSize).isEmpty());
    QCOMPARE(in.stagesOf(OperateTypeContorLine), (QList<int>{0, 1, 2}));
    const auto resized = in.eventsOf(VyoEventShapeResize);
    QCOMPARE(resized.size(), 1);
    QCOMPARE(resized.first().value(QStringLiteral("shapeCode")).toInt(), 2300);
    // One drag is reported once, as a shape resize and not as an item resize as well.
    QVERIFY(in.eventsOf(VyoEventItemResize).isEmpty());

    // The dragged key point moves, kind and index kept; the others stay.
    const QVector<ContourPoint> moved = VyoViewAnchor::movedKeyPoints(keys, 1, {340, 60});
    QCOMPARE(moved.at(1).x(), 340.0);
    QCOMPARE(moved.at(1).y(), 60.0);
    QCOMPARE(moved.at(1).kind(), 1);
    QCOMPARE(moved.at(1).index(), 1);
    QCOMPARE(moved.at(0).x(), 100.0);
    QCOMPARE(moved.at(2).y(), 300.0);
}

void TestSelectionHandles::tapWhileAudioPlaysShowsTheTip()
{
    HandlesBoard in;
    BaseItemData *a = handlesBox(in.board, 1, {100, 100}, {200, 200});
    BaseItemData *b = handlesBox(in.board, 2, {400, 100}, {500, 200});
    QSignalSpy tips(&in.board.view(), &VyoPainter::clickOnItemShowTips);
    in.control().setSelectedItems({a}, true);
    in.board.view().setHomeSoundRecodPlay(true);
    // One point makes a tap. It lies on the top edge of b, halfway between its corners.
    in.drag({{450, 100}});
    QCOMPARE(tips.size(), 1);
    QCOMPARE(tips.first().first().toInt(), int(ItemTypeAudio));
    // The tap on b cleared the selection of a but did not select b, because the sound was still
    // playing.
    QVERIFY(in.control().getSelectedItems().isEmpty());

    in.board.view().setHomeSoundRecodPlay(false);
    in.drag({{450, 100}});
    // Still one tip in total: the same tap now selects b instead of showing another.
    QCOMPARE(tips.size(), 1);
    QCOMPARE(in.control().getSelectedItems(), QList<QPointer<BaseItemData>>{b});
}

void TestSelectionHandles::dragsHideTheHandles()
{
    HandlesBoard in;
    BaseItemData *box = handlesBox(in.board, 1, {100, 100}, {300, 200});
    VyoViewControl &control = in.control();
    control.setSelectedItems({box}, true);
    const QPointer<VyoViewAnchor> handles = control.anchor();
    QVERIFY(handles->isVisible());
    // The press lies inside the selected box and off its corners, so the move drags the item
    // instead of resizing it.
    control.onPress(in.point({200, 150}, VyoXGesturePoint::Start), false);
    control.onMove(in.point({240, 170}, VyoXGesturePoint::Move), false);
    QCOMPARE(control.getState(), int(VyoViewControl::StateMoving));
    QVERIFY(!handles->isVisible());
    control.onRelease(in.point({240, 170}, VyoXGesturePoint::End), false);
    QVERIFY(handles->isVisible());

    // The collected area covers the handles before and after, and without
    // repaint the controller has nothing pending.
    const QRectF before = handles->sceneBoundingRect();
    // Far from the first box, so an area around these handles cannot contain the old ones by
    // chance.
    BaseItemData *other = handlesBox(in.board, 2, {600, 400}, {700, 500});
    control.setSelectedItems({other}, false);
    QRectF area;
    control.updateMenuAndHandles(area, false);
    QVERIFY(area.contains(handles->sceneBoundingRect()));
    // The area came in null, so it holds only the present handles.
    QVERIFY(!area.contains(before));
    // An area that comes in filled is extended, not replaced: the old rectangle must still be
    // inside afterwards.
    area = before;
    control.updateMenuAndHandles(area, false);
    QVERIFY(area.contains(before) && area.contains(handles->sceneBoundingRect()));
    // With nothing selected there is nothing to show.
    control.setSelectedItems({}, true);
    // Asking for visible handles must not bring back those of the last selection.
    control.setHandlesVisible(true);
    QVERIFY(handles->boundingRect().isNull());
}

void TestSelectionHandles::handleArt()
{
    // An image that is missing from the resources or cannot be parsed gives an invalid renderer,
    // and the path in the message tells which one.
    for (const char *path : {":/images/blackboard/controlcorner.svg", ":/images/blackboard/shapegroupcorner.svg",
                             ":/images/blackboard/rotatebutton.svg"})
        QVERIFY2(QSvgRenderer(QString::fromLatin1(path)).isValid(), path);
    HandlesBoard in;
    BaseItemData *box = handlesBox(in.board, 1, {100, 100}, {300, 200});
    in.control().setSelectedItems({box}, true);
    const QPointer<VyoViewAnchor> handles = in.control().anchor();
    // No offset is set on the painter, so the handles' own coordinates are the pixels: corners
    // from (100, 100) to (300, 200) fit into 400 x 300. The clear background makes any alpha above
    // 0 a sign of drawing.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    handles->paint(&painter, nullptr, nullptr);
    painter.end();
    // The corner art is drawn on each handle's centre.
    for (const QRectF &square : handles->handleRects())
        QVERIFY(qAlpha(image.pixel(square.center().toPoint())) > 0);
}

void TestSelectionHandles::brokenSamplesAreDropped()
{
    HandlesBoard in;
    BaseItemData *broken = handlesBox(in.board, 1, {100, 100}, {300, 200});
    // The same box as the first one, 300 lower, which serves as the measure for a resize without
    // broken steps.
    BaseItemData *clean = handlesBox(in.board, 2, {100, 400}, {300, 500});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QPointF shift(0, 300);
    for (BaseItemData *box : {broken, clean}) {
        in.control().setSelectedItems({box}, true);
        const QPointer<VyoViewAnchor> handles = in.control().anchor();
        const QPointF corner = handles->handleRects().value(2).center();
        // Calls the anchor directly, because gestures pass through whole pixels and could not
        // carry a NaN or an infinity.
        handles->startResize(corner);
        if (box == broken) {
            // One bad coordinate is enough to drop a step, be it x or y, although the other is an
            // ordinary number.
            handles->moveResize({nan, 250});
            handles->moveResize({400, inf});
        }
        handles->endResize(corner + QPointF(40, 20));
    }
    // The broken steps reached nothing: both boxes end alike.
    QCOMPARE(in.stagesOf(OperateTypeChangeSize), (QList<int>{0, 2, 0, 2}));
    const QVector<QPointF> a = broken->getScenePoints();
    const QVector<QPointF> b = clean->getScenePoints();
    // Compared first so that the index below is valid in both lists. A NaN in any point would fail
    // the check in the loop too, since no comparison with NaN is true.
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        QVERIFY((a.at(i) + shift - b.at(i)).manhattanLength() < 0.01);
}

OCUVI_TEST_CLASS(TestSelectionHandles)

#include "tst_selectionhandles.moc"
