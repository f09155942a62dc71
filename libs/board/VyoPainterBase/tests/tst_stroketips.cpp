#include "TestSuite.h"
#include "VyoPainterBase/model/utils/StrokeTipBuilders.h"

#include <QtTest>

#include <functional>

using namespace VyoPainterBase;

// The tapering tips of fast strokes, their outlines split at sharp turns and
// the changed rectangle.
class TestStrokeTips : public QObject
{
    Q_OBJECT

private slots:
    void tips_data();
    void tips();
    void samplers();
    void outlineSplitsOnlyAtSharpTurns();
    void changedRectangle();
};

namespace {

using TipBuilder = std::function<QPainterPath(const QPointF &, const QVector<QPointF> &, const QPointF &, int, double)>;

// Whether two fills cover the same points of a grid over both.
bool sameTipFill(const QPainterPath &a, const QPainterPath &b)
{
    const QRectF area = a.boundingRect().united(b.boundingRect());
    for (double x = area.left(); x <= area.right(); x += 0.25)
        for (double y = area.top(); y <= area.bottom(); y += 0.25)
            if (a.contains(QPointF(x, y)) != b.contains(QPointF(x, y)))
                return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(TipBuilder)

void TestStrokeTips::tips_data()
{
    QTest::addColumn<TipBuilder>("build");
    QTest::addColumn<QVector<QPointF>>("tip");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QRectF>("bounds"); // null: an empty path
    const TipBuilder curved = curvedTipPath;
    const TipBuilder straight = straightTipPath;
    // Pen 3, end scale 0.25 along the x axis from (0, 0) to (20, 0): count
    // 21 gives 22 samples; the first is already one step thinner than 3, the
    // end cap has exactly 0.75.
    const double firstHalf = (3.0 - 2.25 / 22.0) / 2.0;
    const QRectF along(-firstHalf, -firstHalf, 20.375 + firstHalf, 2 * firstHalf);
    for (const auto &kind : {std::make_pair("curved", curved), std::make_pair("straight", straight)}) {
        const QString name = QString::fromLatin1(kind.first);
        QTest::newRow(qPrintable(name + ", one tip point on the line"))
            << kind.second << QVector<QPointF>{{10, 0}} << QPointF(20, 0) << along;
        QTest::newRow(qPrintable(name + ", no tip points")) << kind.second << QVector<QPointF>{} << QPointF(20, 0)
                                                            << QRectF();
        QTest::newRow(qPrintable(name + ", start on end")) << kind.second << QVector<QPointF>{{10, 0}} << QPointF(0, 0)
                                                           << QRectF();
        QTest::newRow(qPrintable(name + ", every point on the start"))
            << kind.second << QVector<QPointF>{{0, 0}, {0, 0}, {0, 0}} << QPointF(0, 0) << QRectF();
        // A jump of 5000 would need 4000 samples or more: left out.
        QTest::newRow(qPrintable(name + ", huge jump")) << kind.second << QVector<QPointF>{{2500, 0}}
                                                        << QPointF(5000, 0) << QRectF();
    }
}

void TestStrokeTips::tips()
{
    QFETCH(TipBuilder, build);
    QFETCH(QVector<QPointF>, tip);
    QFETCH(QPointF, end);
    QFETCH(QRectF, bounds);
    const QPainterPath path = build(QPointF(0, 0), tip, end, 3, 0.25);
    if (bounds.isNull()) {
        QVERIFY(path.isEmpty());
        return;
    }
    const QRectF got = path.boundingRect();
    QVERIFY2(std::fabs(got.left() - bounds.left()) < 1e-3 && std::fabs(got.right() - bounds.right()) < 1e-3 &&
                 std::fabs(got.top() - bounds.top()) < 1e-3 && std::fabs(got.bottom() - bounds.bottom()) < 1e-3,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.right()).arg(got.bottom())));
}

void TestStrokeTips::samplers()
{
    QVERIFY(sampleLinePoints(QPointF(0, 0), QPointF(8, 0), 1).isEmpty());
    QCOMPARE(sampleLinePoints(QPointF(0, 0), QPointF(8, 0), 4),
             (QList<QPointF>{{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}}));
    // Even steps along the whole polyline, across its corner.
    QCOMPARE(samplePolylinePoints(QPointF(0, 0), QPointF(4, 0), QPointF(4, 4), 4),
             (QList<QPointF>{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}}));
    QVERIFY(samplePolylinePoints(QPointF(0, 0), QPointF(4, 0), QPointF(4, 4), 0).isEmpty());
}

void TestStrokeTips::outlineSplitsOnlyAtSharpTurns()
{
    // A hairpin: out along x and back just below.
    const QList<WidthPoint> hairpin = {{{0, 0}, 1}, {{10, 0}, 1}, {{20, 0}, 1}, {{10, 1}, 1}, {{0, 1}, 1}};
    const QPainterPath split = UBGeometryUtils::widthPolylinePath(hairpin.mid(0, 3))
                                   .united(UBGeometryUtils::widthPolylinePath(hairpin.mid(2, 2)))
                                   .united(UBGeometryUtils::widthPolylinePath(hairpin.mid(3, 2)));
    QVERIFY(sameTipFill(segmentedOutlinePath(hairpin), split));

    // A turn of exactly 90 degrees keeps one outline.
    const QList<WidthPoint> corner = {{{0, 0}, 2}, {{10, 0}, 2}, {{10, 10}, 2}};
    QVERIFY(sameTipFill(segmentedOutlinePath(corner), UBGeometryUtils::widthPolylinePath(corner)));
    QCOMPARE(segmentedOutlinePath(corner).fillRule(), Qt::WindingFill);
}

void TestStrokeTips::changedRectangle()
{
    QVERIFY(pointsBoundingRect({}).isNull());
    QCOMPARE(pointsBoundingRect({QPointF(3, 4)}), QRectF(3, 4, 1, 1));
    QCOMPARE(pointsBoundingRect({QPointF(3, 4), QPointF(-1, 10), QPointF(5, 6)}), QRectF(-1, 4, 7, 7));
}

OCUVI_TEST_CLASS(TestStrokeTips)
#include "tst_stroketips.moc"
