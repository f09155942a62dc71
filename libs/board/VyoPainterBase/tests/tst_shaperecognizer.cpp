/*
 * Tests how a pen stroke held still is turned into a clean shape. The tidying tests hand boxes and
 * triangles straight to the handler's static functions and need no board. The hold and recognition
 * tests draw on a TestBoard with the pen left down, and a HeldWaits made before drawing counts the
 * waits that the strokes start and runs the last one on demand, so nothing depends on real time.
 * Outcomes are read back through the fixed stroke id, through an observer of the controller's
 * records and through the board's events. The picture test instead ends its stroke and gives it to
 * a handler of its own.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataShapeRecognizer.h"
#include "VyoPainterBase/controller/operate/ShapeRecognizerHandler.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace VyoPainterBase;
using ShapeRecognition::ShapeRecoResult;

namespace {

// The id under which the strokes are begun. A recognised shape is found under it too, so one
// lookup serves before and after recognition.
const VyoXUuid kHeldStroke(1, 0, 0, 77);
// Below the numbers the controller hands out, so records it numbers never
// reach the running gesture.
const int kHeldGesture = 5;

// The first two box values are the same for each row and are not checked afterwards; the empty
// braces zero the rest of the result.
ShapeRecoResult box(double width, double height, double rotation)
{
    ShapeRecoResult result{};
    result.box = {100, 100, width, height, rotation};
    return result;
}

// Degrees run counter-clockwise as seen on screen. Since y grows downwards the sine is subtracted:
// 100 long at 90 degrees from (200, 200) gives (200, 100), straight above.
QPointF polar(const QPointF &from, double length, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return from + QPointF(length * std::cos(r), -length * std::sin(r));
}

// The sign depends on the order of the two outer points, so it is dropped and tests can compare
// plain degrees.
double angleAt(const QPointF &a, const QPointF &vertex, const QPointF &b)
{
    return std::abs(UBGeometryUtils::angleAtVertex(a, vertex, b));
}

// Draws the samples as one pen gesture left down.
void drawHeld(TestBoard &board, const QList<QPointF> &samples, int modifiers = 0)
{
    // Needs at least one sample. No end is sent here: the caller must end the gesture, before or
    // after running the wait, as its test requires.
    board.begin(kHeldGesture, ItemTypeTraceLine, samples.first(), 0, 0, kHeldStroke);
    // The modifiers go with the moves and not with the begin; the times rise by 20 a sample, so
    // sample 3 is stamped 60.
    for (int i = 1; i < samples.size(); ++i)
        board.move(kHeldGesture, samples.at(i), modifiers, 20 * i);
}

QList<QPointF> ellipseSamples(const QPointF &centre, double rx, double ry)
{
    QList<QPointF> samples;
    // Both 0 and 120 are included: 121 samples 3 degrees apart, the last on top of the first,
    // which closes the outline.
    for (int i = 0; i <= 120; ++i) {
        const double t = 2 * M_PI * i / 120;
        samples.append(centre + QPointF(rx * std::cos(t), ry * std::sin(t)));
    }
    return samples;
}

} // namespace

// A stroke held still becomes a clean shape: the hold, the picture the
// recogniser reads, its answer tidied, and drawn strokes recognised.
class TestShapeRecognizer : public QObject
{
    Q_OBJECT

private slots:
    void boxTidy_data();
    void boxTidy();
    void rightTriangleBecomesIsosceles();
    void isoscelesKeepsItsAngle();
    void nearEquilateralTurnsToSixty();
    void degenerateTriangleUnchanged();

    void holdStartsOnlyPastTheShakeRange();
    void penUpBeforeTheTick();
    void shiftStrokeIsNotRecognised();
    void strokeErasedBeforeTheTick();
    void strokePicture_data();
    void strokePicture();
    void hugeStrokeSkipped();
    void drawnStrokes_data();
    void drawnStrokes();
};

void TestShapeRecognizer::boxTidy_data()
{
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("tidyWidth");
    QTest::addColumn<double>("tidyHeight");
    QTest::addColumn<double>("tidyRotation");
    // A quarter turn is expressed by swapping the sides: 87 snaps to 90, and 100 x 60 at 90
    // becomes 60 x 100 at 0.
    QTest::newRow("87 snaps to 90: sides swap") << false << 100.0 << 60.0 << 87.0 << 60.0 << 100.0 << 0.0;
    QTest::newRow("33 to 35") << false << 100.0 << 60.0 << 33.0 << 100.0 << 60.0 << 35.0;
    // Close to an axis the snap reaches further than to the nearest 5 degrees, which would have
    // given -10 here.
    QTest::newRow("-8 to 0") << false << 100.0 << 60.0 << -8.0 << 100.0 << 60.0 << 0.0;
    QTest::newRow("178 to 0") << false << 100.0 << 60.0 << 178.0 << 100.0 << 60.0 << 0.0;
    // Sides that are nearly equal both take their mean, (100 + 105) / 2 = 102.5. The next row
    // shows that a square keeps its 45 degrees.
    QTest::newRow("square within 10 %") << false << 100.0 << 105.0 << 0.0 << 102.5 << 102.5 << 0.0;
    QTest::newRow("square keeps its turn") << false << 100.0 << 105.0 << 45.0 << 102.5 << 102.5 << 45.0;
    // A circle looks the same at any angle, so unlike the square it loses its rotation; both sides
    // become (100 + 108) / 2 = 104.
    QTest::newRow("near-circle") << true << 100.0 << 108.0 << 45.0 << 104.0 << 104.0 << 0.0;
    QTest::newRow("ellipse at 270") << true << 100.0 << 50.0 << 272.0 << 50.0 << 100.0 << 0.0;
    // Sides 100 and 120 are too far apart for a circle, and 20 degrees is too far from an axis, so
    // nothing changes.
    QTest::newRow("ellipse stays") << true << 100.0 << 120.0 << 20.0 << 100.0 << 120.0 << 20.0;
}

void TestShapeRecognizer::boxTidy()
{
    QFETCH(bool, ellipse);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, rotation);
    ShapeRecoResult result = box(width, height, rotation);
    // One body serves both functions; the row's flag picks which is called, and QTEST compares
    // with the named column of that row.
    ellipse ? ShapeRecognizerHandler::adjustEllipse(result) : ShapeRecognizerHandler::adjustRectangle(result);
    QTEST(result.box.width, "tidyWidth");
    QTEST(result.box.height, "tidyHeight");
    QTEST(result.box.rotation, "tidyRotation");
}

// The legs at pt2 are 100 and 110 long and 88 degrees apart. The corner stays in place, the legs
// take their mean of 105 and the angle opens to 90.
void TestShapeRecognizer::rightTriangleBecomesIsosceles()
{
    const QPointF pt2(200, 200);
    const QPointF pt1 = polar(pt2, 100, 0);
    const QPointF pt3 = polar(pt2, 110, 88);
    QPointF out1, out2, out3;
    ShapeRecognizerHandler::adjustTriangle(pt1, pt2, pt3, out1, out2, out3);
    QCOMPARE(out2, pt2);
    QVERIFY(std::abs(QLineF(out1, out2).length() - 105) < 1e-6);
    QVERIFY(std::abs(QLineF(out3, out2).length() - 105) < 1e-6);
    QVERIFY(std::abs(angleAt(out1, out2, out3) - 90) < 1e-4);
}

// The legs enclose 50 - 10 = 40 degrees, which is near neither 60 nor 90, so the angle is kept
// while both legs go to (100 + 105) / 2 = 102.5.
void TestShapeRecognizer::isoscelesKeepsItsAngle()
{
    const QPointF pt2(200, 200);
    const QPointF pt1 = polar(pt2, 100, 10);
    const QPointF pt3 = polar(pt2, 105, 50);
    QPointF out1, out2, out3;
    ShapeRecognizerHandler::adjustTriangle(pt1, pt2, pt3, out1, out2, out3);
    QCOMPARE(out2, pt2);
    QVERIFY(std::abs(QLineF(out1, out2).length() - 102.5) < 1e-6);
    QVERIFY(std::abs(QLineF(out3, out2).length() - 102.5) < 1e-6);
    QVERIFY(std::abs(angleAt(out1, out2, out3) - 40) < 1e-4);
}

void TestShapeRecognizer::nearEquilateralTurnsToSixty()
{
    // All ratios below 0.15; the smallest is at pt3, whose angle is 58.
    const QPointF pt3(300, 300);
    // The angle at pt3 is 120 - 62 = 58 degrees and the side opposite is about 97.5 long. Sides
    // 100 and 101 are the closest pair, so their common corner pt3 stays fixed and the other two
    // points move.
    const QPointF pt1 = polar(pt3, 100, 120);
    const QPointF pt2 = polar(pt3, 101, 62);
    QPointF out1, out2, out3;
    ShapeRecognizerHandler::adjustTriangle(pt1, pt2, pt3, out1, out2, out3);
    QCOMPARE(out3, pt3);
    QVERIFY(std::abs(QLineF(out1, out3).length() - QLineF(out2, out3).length()) < 1e-6);
    QVERIFY(std::abs(angleAt(out1, out3, out2) - 60) < 1e-4);
}

// The first two points are just 0.05 apart, too close to give a usable side. The outputs must
// still be filled, with the input points as they came.
void TestShapeRecognizer::degenerateTriangleUnchanged()
{
    const QPointF pt1(10, 10), pt2(10.05, 10), pt3(80, 90);
    QPointF out1, out2, out3;
    ShapeRecognizerHandler::adjustTriangle(pt1, pt2, pt3, out1, out2, out3);
    QCOMPARE(out1, pt1);
    QCOMPARE(out2, pt2);
    QCOMPARE(out3, pt3);
}

void TestShapeRecognizer::holdStartsOnlyPastTheShakeRange()
{
    TestBoard board;
    HeldWaits waits(board);
    // Distances are measured from here: the samples at (101, 101) and (100.5, 99) are about 1.4
    // and 1.1 away and start no wait, while (102.2, 100) is 2.2 away and does.
    board.controller().setRecognitionAnchor(QPointF(100, 100));
    drawHeld(board, {{100, 100}, {101, 101}, {100.5, 99}});
    QCOMPARE(waits.count(), 0);
    board.move(kHeldGesture, {102.2, 100}, 0, 100);
    QCOMPARE(waits.count(), 1);
    QCOMPARE(waits.lastMs(), ShapeRecognizerHandler::kDefaultTimeoutMs);
    // Within the range of the new anchor the count runs on; past it, anew.
    board.move(kHeldGesture, {103, 101}, 0, 120);
    // From the new anchor (102.2, 100) the point (103, 101) is about 1.3 away, so the running wait
    // is kept. The next one, (105, 101), is about 3 away and starts another.
    QCOMPARE(waits.count(), 1);
    board.move(kHeldGesture, {105, 101}, 0, 140);
    QCOMPARE(waits.count(), 2);
    board.end(kHeldGesture);
}

void TestShapeRecognizer::penUpBeforeTheTick()
{
    TestBoard board;
    HeldWaits waits(board);
    drawHeld(board, drawnOutline({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true));
    QVERIFY(waits.count() > 0);
    // The pen goes up first and the wait is run afterwards, so a late tick must leave the finished
    // stroke as it was drawn.
    board.end(kHeldGesture);
    waits.runLast();
    QCOMPARE(board.item(kHeldStroke)->getItemType(), int(ItemTypeTraceLine));
}

void TestShapeRecognizer::shiftStrokeIsNotRecognised()
{
    TestBoard board;
    HeldWaits waits(board);
    const QList<QPointF> square = drawnOutline({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true, 20);
    // The first two samples are drawn without Shift, the rest of the square with it, and the last
    // move without it again. Letting go of Shift before the tick does not make the stroke
    // eligible.
    drawHeld(board, square.mid(0, 2));
    for (const QPointF &corner : square.mid(2))
        board.move(kHeldGesture, corner, Qt::ShiftModifier, 1000);
    board.move(kHeldGesture, {52, 52}, 0, 2000);
    // The result is checked so that the test cannot pass merely because no wait was started.
    QVERIFY(waits.runLast());
    QCOMPARE(board.item(kHeldStroke)->getItemType(), int(ItemTypeTraceLine));
    board.end(kHeldGesture);
}

void TestShapeRecognizer::strokeErasedBeforeTheTick()
{
    TestBoard board;
    HeldWaits waits(board);
    int recognitions = 0;
    board.controller().setRecordObserver([&recognitions](const OperateDataBase &record) {
        recognitions += record.getOperateType() == OperateTypeShapeRecognizer ? 1 : 0;
    });
    drawHeld(board, drawnOutline({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true));
    // The item goes while its gesture is still running. The tick must then neither send a
    // recognition record nor bring the stroke back, and the later pen-up must cope with the
    // missing item.
    board.controller().removeItemsByIds({kHeldStroke});
    waits.runLast();
    QCOMPARE(recognitions, 0);
    QVERIFY(!board.item(kHeldStroke));
    board.end(kHeldGesture);
}

void TestShapeRecognizer::strokePicture_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("closed");
    // A board point in the middle of the gap between the loop's start (40, 60) and its end: y 75
    // for an end at 90, y 85 for one at 110.
    QTest::addColumn<QPoint>("inGap");
    // The outline is about 570 points long: an end 30 from the start lies
    // within 6 % of it, one 50 away (the outline 20 shorter) does not.
    QTest::newRow("closed within 6 %") << QPointF(40, 90) << true << QPoint(40, 75);
    QTest::newRow("open at a wider gap") << QPointF(40, 110) << false << QPoint(40, 85);
}

// A stroke from a loop's start round to an end near it: a closed one is
// joined up over the gap, an open one is drawn as it was made.
void TestShapeRecognizer::strokePicture()
{
    QFETCH(QPointF, end);
    QFETCH(bool, closed);
    QFETCH(QPoint, inGap);
    TestBoard board;
    QList<QPointF> loop = drawnOutline({{40, 60}, {240, 60}, {240, 160}, {40, 160}, end}, false);
    board.begin(kHeldGesture, ItemTypeTraceLine, loop.first(), 0, 0, kHeldStroke);
    for (int i = 1; i < loop.size(); ++i)
        board.move(kHeldGesture, loop.at(i), 0, 20 * i);
    board.end(kHeldGesture);
    ShapeRecognizerHandler handler(&board.view(), &board.controller());
    handler.setCurrentStroke(board.item(kHeldStroke), VyoXUuid(2, 0, 0, 2), VyoXUuid(2, 0, 0, 3));
    unsigned int height = 0, width = 0, bytesPerLine = 0;
    unsigned char *pixels = nullptr;
    int left = 0, top = 0;
    // Starts as the opposite of the expected answer, so a call that leaves it untouched fails.
    bool madeClosed = !closed;
    QVERIFY(handler.renderStrokeImage(3, height, width, pixels, bytesPerLine, left, top, madeClosed));
    // The caller owns the pixel array. Taking it over at once frees it even when a later check
    // returns early; the QImage below merely refers to it.
    const std::unique_ptr<unsigned char[]> owned(pixels);
    QCOMPARE(madeClosed, closed);
    // The loop is 200 x 100 with its corner at (40, 60). A margin of 50 on each side makes the
    // picture 300 x 200 with its corner at (-10, 10).
    QCOMPARE(width, 300u);
    QCOMPARE(height, 200u);
    QCOMPARE(left, -10);
    QCOMPARE(top, 10);
    // Rows may be padded, so the image must be built with this stride and not with width * 3.
    QVERIFY(bytesPerLine >= width * 3);
    // White on the stroke, black inside the loop; the gap white only when
    // it is joined.
    const QImage image(pixels, int(width), int(height), int(bytesPerLine), QImage::Format_RGB888);
    // Board points become pixels by subtracting the picture's corner: (240, 110) on the right side
    // is pixel (250, 100).
    QCOMPARE(image.pixelColor(240 - left, 110 - top), QColor(Qt::white));
    QCOMPARE(image.pixelColor(140 - left, 110 - top), QColor(Qt::black));
    QCOMPARE(image.pixelColor(inGap.x() - left, inGap.y() - top), QColor(closed ? Qt::white : Qt::black));

    // Without a stroke there is no picture.
    handler.setCurrentStroke(nullptr, VyoXUuid(), VyoXUuid());
    QVERIFY(!handler.renderStrokeImage(3, height, width, pixels, bytesPerLine, left, top, madeClosed));
}

void TestShapeRecognizer::hugeStrokeSkipped()
{
    TestBoard board;
    HeldWaits waits(board);
    // Ten more than the longer page side, so the square exceeds the page in both directions. The
    // wait still runs, and the stroke is passed over at the tick.
    const double side = qMax(board.view().getPageWidth(), board.view().getPageHeight()) + 10;
    drawHeld(board, drawnOutline({{0, 0}, {side, 0}, {side, side}, {0, side}}, true, 40));
    QVERIFY(waits.runLast());
    QCOMPARE(board.item(kHeldStroke)->getItemType(), int(ItemTypeTraceLine));
    board.end(kHeldGesture);
}

// ItemTypeTraceLine as the expected type means that the stroke is not recognised, as for the
// scribble and the star. The circle row is 200 x 192, near enough to equal to count as a circle.
void TestShapeRecognizer::drawnStrokes_data()
{
    QTest::addColumn<QList<QPointF>>("samples");
    QTest::addColumn<int>("itemType");
    QTest::newRow("line") << drawnOutline({{60, 80}, {300, 140}}, false) << int(ItemTypeSimpleLine);
    QTest::newRow("rectangle") << drawnOutline({{60, 80}, {300, 82}, {302, 200}, {61, 198}}, true)
                               << int(ItemTypeRectangle);
    QTest::newRow("ellipse") << ellipseSamples({200, 200}, 140, 70) << int(ItemTypeEllipse);
    QTest::newRow("circle") << ellipseSamples({200, 200}, 100, 96) << int(ItemTypeCircle);
    QTest::newRow("triangle") << drawnOutline({{100, 300}, {200, 90}, {320, 290}}, true) << int(ItemTypeTriangle);
    QTest::newRow("scribble") << drawnOutline({{60, 80}, {200, 300}, {90, 40}, {260, 260}, {70, 200}, {300, 90}},
                                              false)
                              << int(ItemTypeTraceLine);
    QTest::newRow("star") << drawnOutline({{200, 50}, {240, 160}, {350, 160}, {260, 220}, {300, 330}, {200, 260},
                                           {100, 330}, {140, 220}, {50, 160}, {160, 160}},
                                          true)
                          << int(ItemTypeTraceLine);
}

void TestShapeRecognizer::drawnStrokes()
{
    QFETCH(QList<QPointF>, samples);
    QFETCH(int, itemType);
    TestBoard board;
    HeldWaits waits(board);
    // Stays a trace line when no recognition record is sent, which is what the unrecognised rows
    // expect.
    int recognised = ItemTypeTraceLine;
    board.controller().setRecordObserver([&recognised](const OperateDataBase &record) {
        if (record.getOperateType() == OperateTypeShapeRecognizer)
            recognised = static_cast<const OperateDataShapeRecognizer &>(record).getShapeType();
    });
    drawHeld(board, samples);
    // The pen is still down here: the shape replaces the stroke in mid-gesture, and the end is
    // sent afterwards.
    QVERIFY(waits.runLast());
    QCOMPARE(recognised, itemType);
    // Triangles are drawn once the board has triangle items.
    if (itemType != ItemTypeTriangle)
        QCOMPARE(board.item(kHeldStroke)->getItemType(), itemType);
    board.end(kHeldGesture);
    if (itemType == ItemTypeTraceLine)
        return;
    // Other events may have been sent as well, so one matching event is enough.
    const auto events = board.events();
    QVERIFY(std::any_of(events.begin(), events.end(), [itemType](const auto &event) {
        return event.first == VyoEventShapeRecognized && event.second.value("itemType").toUInt() == uint(itemType);
    }));
}

OCUVI_TEST_CLASS(TestShapeRecognizer)
#include "tst_shaperecognizer.moc"
