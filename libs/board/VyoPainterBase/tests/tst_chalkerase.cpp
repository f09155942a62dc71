/*
 * Builds chalk strokes by hand, runs ItemDataChalk::eraseByPath over them with rectangular
 * erasers, and checks the returned pieces and the flag set through the last argument. The rows of
 * cuts_data feed cuts, which compares scene positions point by point; the other tests look at
 * identity, stacking, style, rotation and refused calls. The tests take ownership of the pieces
 * they unpack, and the controller is declared first so that it outlives the stroke and its pieces.
 */
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"

#include <QtTest>

#include <memory>

using namespace VyoPainterBase;

using PointLists = QVector<QVector<QPointF>>;
Q_DECLARE_METATYPE(PointLists)

namespace {

// Expected cut points are multiples of this step, but the fixed coordinates in the rows only fit a
// step between 9.4 and 10 units: a 9.4 segment must go unprobed and a 10 unit one must be probed.
// Changing the constant beyond that range means reworking the rows.
const double kStep = ItemDataChalk::kEraseStep;

// The list must not be empty, because the first sample opens the stroke. With a single sample,
// addPoints simply receives an empty list.
std::unique_ptr<ItemDataChalk> chalkStroke(const QVector<QPointF> &points)
{
    auto chalk = std::make_unique<ItemDataChalk>(ItemTypeChalk, VyoXUuid(1, 0, 0, 1), 1, 2, Qt::white,
                                                 QVector<qreal>{});
    chalk->startPoint(VyoXTabletPoint(points.first(), 0, QPointF()));
    QVector<VyoXTabletPoint> rest;
    for (int index = 1; index < points.size(); ++index)
        rest.append(VyoXTabletPoint(points.at(index), 0, QPointF()));
    chalk->addPoints(rest);
    chalk->updateGeometry();
    return chalk;
}

// Both ends are included: 0 to 40 in steps of 5 gives nine points. The step must be positive or
// the loop does not end.
QVector<QPointF> evenlyAlong(double fromX, double toX, double step)
{
    QVector<QPointF> points;
    // The small slack keeps the last point when repeated addition lands a hair above toX.
    for (double x = fromX; x <= toX + 1e-9; x += step)
        points.append(QPointF(x, 0));
    return points;
}

QPainterPath eraserOver(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// Order and count must match; each pair may lie up to 1e-6 apart, which absorbs rounding from the
// scene mapping.
bool samePoints(const QVector<QPointF> &actual, const QVector<QPointF> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int index = 0; index < actual.size(); ++index) {
        if (QLineF(actual.at(index), expected.at(index)).length() > 1e-6)
            return false;
    }
    return true;
}

} // namespace

// The eraser cuts a chalk stroke into the strokes that lie outside it.
class TestChalkErase : public QObject
{
    Q_OBJECT

private slots:
    void cuts_data();
    void cuts();
    void piecesAreNewItemsOnTop();
    void rotationStaysBehind();
    void nothingWithoutEraserOrController();
};

// An empty piece list is ambiguous: the stroke was either missed or wiped out completely. The
// erased column tells the two apart.
void TestChalkErase::cuts_data()
{
    QTest::addColumn<QVector<QPointF>>("stroke");
    QTest::addColumn<QRectF>("eraser");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<PointLists>("pieces");

    QTest::newRow("one sample under the eraser") << QVector<QPointF>{{50, 50}} << QRectF(40, 40, 20, 20) << true
                                                  << PointLists{};
    QTest::newRow("one sample outside") << QVector<QPointF>{{50, 50}} << QRectF(0, 0, 20, 20) << false
                                        << PointLists{};
    QTest::newRow("eraser misses") << evenlyAlong(0, 100, 5) << QRectF(0, 50, 100, 20) << false << PointLists{};
    // Both samples lie outside and 9 units is too short to be probed, so the eraser at 3 to 5 goes
    // unnoticed and the stroke stays whole.
    QTest::newRow("eraser grazes between samples") << QVector<QPointF>{{0, 0}, {9, 0}} << QRectF(3, -1, 2, 2)
                                                    << false << PointLists{};
    QTest::newRow("eraser covers") << evenlyAlong(0, 100, 5) << QRectF(-10, -10, 130, 20) << true << PointLists{};
    // Samples 45, 50 and 55 fall inside 42 to 58. With samples 5 apart nothing is probed, so the
    // pieces end at 40 and resume at 60, the nearest samples outside.
    QTest::newRow("crossing in the middle") << evenlyAlong(0, 100, 5) << QRectF(42, -10, 16, 20) << true
                                            << PointLists{evenlyAlong(0, 40, 5), evenlyAlong(60, 100, 5)};
    QTest::newRow("end under the eraser") << evenlyAlong(0, 100, 5) << QRectF(72, -10, 60, 20) << true
                                          << PointLists{evenlyAlong(0, 70, 5)};
    // The sample at 9.4 is erased and no probe lies before it, so the piece shrinks to the lone
    // sample at 0.
    QTest::newRow("9.4 units are not probed") << QVector<QPointF>{{0, 0}, {9.4, 0}} << QRectF(5, -10, 30, 20)
                                              << true << PointLists{{{0, 0}}};
    // A piece that ends on a probe keeps the first probe inside the eraser, not the last one
    // outside. Here the first step lies before 12 and the second, at about 19, is already inside,
    // yet it closes the piece.
    QTest::newRow("20 units probed at 2L") << QVector<QPointF>{{0, 0}, {20, 0}} << QRectF(12, -10, 30, 20) << true
                                           << PointLists{{{0, 0}, {2 * kStep, 0}}};
    QTest::newRow("20 units probed at L") << QVector<QPointF>{{0, 0}, {20, 0}} << QRectF(5, -10, 30, 20) << true
                                          << PointLists{{{0, 0}, {kStep, 0}}};
    // Probes four and five, about 38 and 47, are inside 30 to 50. The left piece closes on the
    // fourth, and the right one opens on the sixth, at about 57, the first one outside again.
    QTest::newRow("long segment through the eraser")
        << QVector<QPointF>{{0, 0}, {100, 0}} << QRectF(30, -10, 20, 20) << true
        << PointLists{{{0, 0}, {4 * kStep, 0}}, {{6 * kStep, 0}, {100, 0}}};
    // Samples 10 and 60 are both erased, so the middle segment leaves nothing. Probes in the two
    // outer segments supply the cut ends, the right one being measured from 60 and not from the
    // stroke's start.
    QTest::newRow("long segment inside the eraser") << QVector<QPointF>{{0, 0}, {10, 0}, {60, 0}, {70, 0}}
                                                    << QRectF(5, -10, 60, 20) << true
                                                    << PointLists{{{0, 0}, {kStep, 0}}, {{60 + kStep, 0}, {70, 0}}};
}

void TestChalkErase::cuts()
{
    QFETCH(QVector<QPointF>, stroke);
    QFETCH(QRectF, eraser);
    QFETCH(PointLists, pieces);
    QFETCH(bool, erased);
    VyoController controller;
    auto chalk = chalkStroke(stroke);

    // Starts as the opposite of the expected value, so the check fails if eraseByPath leaves the
    // flag unwritten.
    bool cut = !erased;
    const QList<QPointer<BaseItemData>> made = chalk->eraseByPath(&controller, eraserOver(eraser), cut);
    QCOMPARE(cut, erased);
    QCOMPARE(made.size(), pieces.size());
    for (int index = 0; index < made.size(); ++index) {
        // The list holds only QPointers, which do not own; wrapping each piece here deletes it at
        // the end of the pass.
        std::unique_ptr<BaseItemData> piece(made.at(index).data());
        QVERIFY(piece);
        QVERIFY2(samePoints(piece->getScenePoints(), pieces.at(index)), qPrintable(QString::number(index)));
    }
}

void TestChalkErase::piecesAreNewItemsOnTop()
{
    VyoController controller;
    // Taken before the cut as a baseline: the two pieces must receive the next two values, in
    // stroke order.
    const int top = controller.nextTopZValue();
    auto chalk = chalkStroke(evenlyAlong(0, 100, 5));
    // Status and dash pattern are set explicitly so that the loop below can show that they carry
    // over to both pieces.
    chalk->setElementStatus(BaseItemData::IgnoreBrushTip);
    chalk->setDashPattern({4, 4});

    bool erased = false;
    const QList<QPointer<BaseItemData>> made = chalk->eraseByPath(&controller, eraserOver(QRectF(42, -10, 16, 20)),
                                                                  erased);
    QCOMPARE(made.size(), 2);
    std::unique_ptr<BaseItemData> left(made.at(0).data());
    std::unique_ptr<BaseItemData> right(made.at(1).data());
    QCOMPARE(left->getZValue(), top + 1);
    QCOMPARE(right->getZValue(), top + 2);
    QVERIFY(left->getId() != chalk->getId() && right->getId() != chalk->getId() && left->getId() != right->getId());
    for (const BaseItemData *piece : {left.get(), right.get()}) {
        QCOMPARE(piece->getItemType(), int(ItemTypeChalk));
        QCOMPARE(piece->getLineWidth(), 2);
        QCOMPARE(piece->getLineColor(), QColor(Qt::white));
        QCOMPARE(piece->getDashPattern(), (QVector<qreal>{4, 4}));
        QCOMPARE(piece->getElementStatus(), quint32(BaseItemData::IgnoreBrushTip));
        QVERIFY(piece->isModified());
        QVERIFY(piece->getItemView());
    }
}

// The cut follows the stroke as the board shows it; the pieces hold those
// positions and no rotation of their own.
void TestChalkErase::rotationStaysBehind()
{
    VyoController controller;
    auto chalk = chalkStroke(evenlyAlong(0, 100, 5));
    // The stroke turns about its middle, (50, 0), so it runs along x = 50 with y from -50 to 50.
    // The eraser spans y -8 to 8 and takes the samples at -5, 0 and 5, leaving 10 units or more on
    // either side.
    chalk->setRotation(90);

    bool erased = false;
    const QList<QPointer<BaseItemData>> made = chalk->eraseByPath(&controller, eraserOver(QRectF(40, -8, 20, 16)),
                                                                  erased);
    QVERIFY(erased);
    QCOMPARE(made.size(), 2);
    for (const QPointer<BaseItemData> &madePiece : made) {
        std::unique_ptr<BaseItemData> piece(madePiece.data());
        // The points already include the turn; a rotation kept on the piece would apply it twice.
        QCOMPARE(piece->getRotation(), 0.0);
        for (const QPointF &point : piece->getScenePoints()) {
            QVERIFY2(std::abs(point.x() - 50) < 1e-6, qPrintable(QString::number(point.x())));
            QVERIFY(std::abs(point.y()) >= 10 - 1e-6);
        }
    }
}

void TestChalkErase::nothingWithoutEraserOrController()
{
    VyoController controller;
    auto chalk = chalkStroke(evenlyAlong(0, 100, 5));
    // Set to true before both calls, so that a refused call has to reset it.
    bool erased = true;
    QVERIFY(chalk->eraseByPath(&controller, QPainterPath(), erased).isEmpty());
    QVERIFY(!erased);
    erased = true;
    // The same eraser cuts this stroke in two elsewhere, so only the null controller can account
    // for the empty result.
    QVERIFY(chalk->eraseByPath(nullptr, eraserOver(QRectF(42, -10, 16, 20)), erased).isEmpty());
    QVERIFY(!erased);
}

OCUVI_TEST_CLASS(TestChalkErase)

#include "tst_chalkerase.moc"
