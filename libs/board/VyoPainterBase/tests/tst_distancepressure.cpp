/*
 * Checks how distance-pressure strokes turn samples into widths and outline pieces, first on the
 * builder alone and then on whole stroke items. A builder is configured, fed samples one at a
 * time, and hands its outline to a line; a recording line keeps those pieces for comparison.
 * Samples persist between calls, so a case that reuses a builder resets it before starting another
 * stroke. The item cases go on to painting, batched input, erasing and invalid samples. Expected
 * widths are mostly the pen width of 10 times a scale.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/utils/DistancePressureBuilder.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"

#include <QGraphicsItem>
#include <QtTest>

#include <cmath>
#include <limits>

namespace Vpb = VyoPainterBase;

namespace {

// Keeps what a builder hands its stroke.
class RecordingLine : public Vpb::ItemDataLine
{
public:
    RecordingLine()
        : Vpb::ItemDataLine(Vpb::ItemTypePressureLine, Vpb::VyoXUuid(1, 0, 0, 5), 1, 10, Qt::black, {})
    {
    }
    void truncateOutline(unsigned index) override { truncations.append(index); }
    void addOutlinePolygon(int index, const QVector<QPointF> &polygon, double widthScale) override
    {
        polygons.append({index, polygon});
        scales.append(widthScale);
    }
    // The width scale is dropped for paths, but the flag is kept: the cases below see true for
    // filled outlines and false for a fixed-width centre line.
    void addOutlinePath(int index, double widthScale, bool flag, const QPainterPath &path) override
    {
        Q_UNUSED(widthScale)
        paths.append({index, path});
        flags.append(flag);
    }
    QList<unsigned> truncations;
    QList<QPair<int, QVector<QPointF>>> polygons;
    QList<double> scales;
    QList<QPair<int, QPainterPath>> paths;
    QList<bool> flags;
};

// The configuration the stroke items give: pen width 10, polygon outlines,
// change limit and speed off unless a row asks.
Vpb::VYOBezierConfig itemConfig()
{
    // Starts from the defaults, so what is not set here, such as the first point's scale, keeps
    // its default value. Start-width fixing is off too, as it would change earlier widths when
    // later samples arrive.
    Vpb::VYOBezierConfig config = Vpb::defaultBezierConfig();
    config.penWidth = 10;
    config.lineWidth = 10;
    config.usePainterPath = false;
    config.changeScaleLimit = 0;
    config.speedWeight = 0;
    config.fixStartWidth = false;
    return config;
}

std::vector<double> widths(const Vpb::DistancePressureBuilder &builder)
{
    std::vector<double> result;
    for (const Vpb::PressureSamplePoint &sample : builder.samples())
        result.push_back(sample.width);
    return result;
}

// The pressure giving the scale between the default 0.3 and 2.0.
double pressureFor(double scale)
{
    // Inverts scale = 0.3 + 1.7 * pressure. Scale 1.0 needs 0.7 / 1.7, about 0.41, and scale 2.0
    // needs pressure 1. Scales outside 0.3 to 2.0 would give a pressure outside 0 to 1.
    return (scale - 0.3) / 1.7;
}

Vpb::VyoXTabletPoint pressSample(double x, double y, double pressure = 1.0)
{
    return TestBoard::sample({x, y}, 0, pressure);
}

// Both ends are included; the small margin keeps the last sample when the steps add up to slightly
// more than the end. From 10 to 70 by 6 gives 11 samples.
QVector<Vpb::VyoXTabletPoint> samplesAlong(double fromX, double toX, double step, double y = 50.0)
{
    QVector<Vpb::VyoXTabletPoint> samples;
    for (double x = fromX; x <= toX + 1e-9; x += step)
        samples.append(pressSample(x, y, 0.5));
    return samples;
}

// Builds a stroke without a board. The list must not be empty, since its first sample starts the
// stroke; the rest follow in one batch. The parameters are set before that first sample so that
// they apply to the whole stroke.
std::unique_ptr<Vpb::ItemDataDistancePressureLine> distanceStroke(int itemType, const QVector<Vpb::VyoXTabletPoint> &samples,
                                                         quint8 tip = 0)
{
    auto item = std::make_unique<Vpb::ItemDataDistancePressureLine>(itemType, Vpb::VyoXUuid(1, 0, 0, 9), 3, 6,
                                                                    Qt::blue, QVector<qreal>());
    Vpb::BezierStrokeParam param = Vpb::BezierStrokeParam::fromBezierConfig(Vpb::createBezierConfig(6, true, 0));
    param.setPenWidth(6);
    param.setBoardWidth(1280);
    param.setTipPointNumber(tip);
    item->setBezierParam(param);
    item->startPoint(samples.first());
    if (samples.size() > 1)
        item->addPoints(samples.mid(1));
    return item;
}

} // namespace

class TestDistancePressure : public QObject
{
    Q_OBJECT

private slots:
    void widthLaw();
    void changeLimit_data();
    void changeLimit();
    void speedAndBlend();
    void tailTaper();
    void headFix_data();
    void headFix();
    void endPointFix();
    void resetAndSwitches();
    void outlineSegments();
    void painterPathOutlines();
    void badSamplesAreIgnored();
    void strokeOnTheBoardPaintsItsOutline();
    void batchesReplaceTheirTail();
    void erasing();
    void laterInvalidSampleStopsTheStroke();
};

void TestDistancePressure::widthLaw()
{
    RecordingLine line;
    Vpb::DistancePressureBuilder builder(&line);
    // Before any configuration the defaults hold: nothing undefined is read.
    builder.addPoint(1, 1, 0.5, 1, 1);
    QCOMPARE(builder.samples().size(), size_t(1));
    QCOMPARE(builder.samples().front().width, 0.0);

    builder.setConfig(itemConfig());
    // Removes the sample taken before configuration, so the next one counts as the stroke's first.
    builder.clearSamples();
    builder.addPoint(10, 10, 0.1, 1, 1);
    QCOMPARE(builder.samples().size(), size_t(1));
    // The first sample takes the default first-point scale of 0.9, not its pressure: 0.1 would
    // give 0.47 and a width of 4.7.
    QCOMPARE(builder.samples().front().width, 9.0);
    // Its dot is segment 0, a polygon beginning at its centre.
    QCOMPARE(line.polygons.last().first, 0);
    QCOMPARE(line.polygons.last().second.first(), QPointF(10, 10));

    Vpb::VYOBezierConfig plain = itemConfig();
    // With neither a first-point scale nor a pressure weight, the first width is the plain pen
    // width.
    plain.firstPointScale = 0;
    plain.pressureWeight = 0;
    builder.setConfig(plain);
    builder.reset(0);
    builder.addPoint(10, 10, 0.1, 1, 1);
    QCOMPARE(builder.samples().front().width, 10.0);
    // A step of almost no movement gives the next sample the pen width.
    builder.setConfig(itemConfig());
    builder.addPoint(10.05, 10, 1.0, 1, 3);
    builder.addPoint(10.06, 10, 1.0, 2, 3);
    // Full pressure would give scale 2.0 and width 20, so 10 shows that pressure was passed over
    // for this tiny step.
    QCOMPARE(builder.samples().back().width, 10.0);
    // After a real movement the pressure counts again; scale 1.0 gives 10, compared with a
    // tolerance because the pressure was computed by division.
    builder.addPoint(20, 10, pressureFor(1.0), 3, 4);
    QVERIFY(std::abs(builder.samples().back().width - 10.0) < 1e-9);
}

// The limit of 0.15 lets a width change by at most 15 percent from the sample before, which is 10
// wide. Scale 2.0 is held at 11.5 and 0.5 at 8.5, while 1.1 passes as 11.
void TestDistancePressure::changeLimit_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("width");
    QTest::newRow("twice") << 2.0 << 11.5;
    QTest::newRow("half") << 0.5 << 8.5;
    QTest::newRow("within") << 1.1 << 11.0;
}

void TestDistancePressure::changeLimit()
{
    QFETCH(double, scale);
    QFETCH(double, width);
    Vpb::VYOBezierConfig config = itemConfig();
    config.changeScaleLimit = 0.15;
    // Makes the first sample exactly 10 wide, the base for the widths in the table.
    config.firstPointScale = 1.0;
    Vpb::DistancePressureBuilder builder;
    builder.setConfig(config);
    builder.addPoint(0, 0, 1, 1, 1);
    builder.addPoint(5, 0, pressureFor(scale), 1, 2);
    QVERIFY(std::abs(builder.samples().back().width - width) < 1e-9);
}

void TestDistancePressure::speedAndBlend()
{
    Vpb::VYOBezierConfig config = itemConfig();
    config.speedWeight = 1.0;
    Vpb::DistancePressureBuilder builder;
    builder.setConfig(config);
    QVERIFY(builder.config().useSpeed);
    // Without movement the factor stays at a floor of 0.01 instead of 0, and a large value ends at
    // 1.0.
    QCOMPARE(builder.speedFactor(0), 0.01);
    QCOMPARE(builder.speedFactor(900), 1.0);
    QCOMPARE(builder.speedFactor(100), 1.0 / 3.0);
    config.boardWidth = 640;
    builder.setConfig(config);
    // The same argument of 100 gives twice the factor once the board width is 640, so a speed
    // factor holds for one board width only.
    QCOMPARE(builder.speedFactor(100), 2.0 / 3.0);
    // With these settings the result follows the first argument over the scale range: 0 gives 0.3
    // and 1 gives 2.0, whatever the second says.
    QCOMPARE(builder.blendedScale(0.0, 1.0), 0.3);
    QCOMPARE(builder.blendedScale(1.0, 0.0), 2.0);
    config.speedWeight = 0.0001;
    builder.setConfig(config);
    // Setting a configuration also settles its switches: a weight this close to zero turns speed
    // off.
    QVERIFY(!builder.config().useSpeed);
}

// Head 6, tip 8, both half scales 0.25 and 20 samples: the tail starts at
// 12 and tapers in steps of 0.09375, each held at or below the one before.
void TestDistancePressure::tailTaper()
{
    Vpb::VYOBezierConfig config = itemConfig();
    config.headPointNumber = 6;
    config.tipPointNumber = 8;
    config.tipFirstHalfScale = 0.25;
    config.secondHalfSacle = 0.25;
    config.firstPointScale = 1.0;
    Vpb::DistancePressureBuilder builder;
    builder.setConfig(config);
    // Scale 1.0 keeps untapered samples at width 10, so a smaller width can come only from the
    // taper.
    const double pressure = pressureFor(1.0);
    for (int i = 0; i < 20; ++i)
        builder.addPoint(i * 5.0, 0, pressure, quint32(i), 20);
    const std::vector<double> got = widths(builder);
    QCOMPARE(got.size(), size_t(20));
    for (int i = 0; i <= 12; ++i)
        QVERIFY(std::abs(got[i] - 10.0) < 1e-9);
    // The step is (1 - 0.25) / 8 = 0.09375. Sample 12 is still at full width, sample 13 has 1 -
    // 0.09375 = 0.90625, and sample 19, seven steps on, has 0.34375.
    const double tapers[] = {0.90625, 0.8125, 0.71875, 0.625, 0.53125, 0.4375, 0.34375};
    for (int k = 0; k < 7; ++k)
        QVERIFY2(std::abs(got[13 + k] - 10.0 * tapers[k]) < 1e-9, qPrintable(QString::number(got[13 + k])));
    // No tail without a tip count, or while the stroke is shorter than both.
    config.tipPointNumber = 0;
    builder.setConfig(config);
    // The samples of the first stroke must go, or the new ones would be added behind them.
    builder.reset(0);
    for (int i = 0; i < 20; ++i)
        builder.addPoint(i * 5.0, 0, pressure, quint32(i), 20);
    QVERIFY(std::abs(widths(builder).back() - 10.0) < 1e-9);
}

// In the uneven row the first three widths come in as 9, 12 and 6, and the third sample pulls the
// two before it down to 6. In the even row they are 9, 10 and 10 and stay as they are, so no
// earlier piece is sent again.
void TestDistancePressure::headFix_data()
{
    QTest::addColumn<double>("secondScale");
    QTest::addColumn<double>("thirdScale");
    QTest::addColumn<double>("headWidth");
    QTest::addColumn<int>("redelivered");
    QTest::newRow("uneven head") << 1.2 << 0.6 << 6.0 << 3;
    QTest::newRow("even head") << 1.0 << 1.0 << 9.0 << 0;
}

void TestDistancePressure::headFix()
{
    QFETCH(double, secondScale);
    QFETCH(double, thirdScale);
    QFETCH(double, headWidth);
    QFETCH(int, redelivered);
    Vpb::VYOBezierConfig config = itemConfig();
    config.fixStartWidth = true;
    RecordingLine line;
    Vpb::DistancePressureBuilder builder(&line);
    builder.setConfig(config);
    builder.addPoint(0, 0, 0.5, 1, 1);
    builder.addPoint(10, 0, pressureFor(secondScale), 1, 2);
    // Counted just before the third sample, as this is the call that may correct the head and
    // resend its pieces.
    const int before = line.polygons.size();
    builder.addPoint(20, 0, pressureFor(thirdScale), 2, 3);
    const std::vector<double> got = widths(builder);
    QCOMPARE(got.size(), size_t(3));
    QVERIFY(std::abs(got[0] - headWidth) < 1e-9);
    QVERIFY(std::abs(got[1] - (redelivered ? 6.0 : 10.0)) < 1e-9);
    // The new segment, then the dot and segments 1 and 2 again.
    QCOMPARE(line.polygons.size() - before, 1 + redelivered);
    // Broken calling order: index 2 as the second sample reads nothing
    // outside the list.
    Vpb::DistancePressureBuilder broken;
    broken.setConfig(config);
    // The index jumps from 0 to 2, although only one sample is stored when the second call comes.
    broken.addPoint(0, 0, 0.5, 0, 1);
    broken.addPoint(5, 0, 0.5, 2, 2);
    QCOMPARE(broken.samples().size(), size_t(2));
}

// When the last sample lies far enough from the one before it, a further sample is added at the
// true end. At 1.5 units nothing is added; at 5 units one call stores two samples, and the final
// one is 7.5 wide, three quarters of the pen width.
void TestDistancePressure::endPointFix()
{
    Vpb::VYOBezierConfig config = itemConfig();
    config.enableEndPointFix = true;
    config.firstPointScale = 1.0;
    RecordingLine line;
    Vpb::DistancePressureBuilder builder(&line);
    builder.setConfig(config);
    builder.addPoint(0, 0, 0.5, 0, 3);
    builder.addPoint(10, 0, pressureFor(1.0), 1, 3);
    // Two units from the sample before: nothing more.
    builder.addPoint(11.5, 0, pressureFor(1.0), 2, 3);
    QCOMPARE(builder.samples().size(), size_t(3));
    // Keeps the samples at 0 and 10 and drops the old end, so index 2 of 3 can be given again with
    // a point farther away.
    builder.reset(2);
    builder.addPoint(15, 0, pressureFor(1.0), 2, 3);
    QCOMPARE(builder.samples().size(), size_t(4));
    QCOMPARE(builder.samples().back().point, QPointF(15, 0));
    QVERIFY(std::abs(builder.samples().back().width - 7.5) < 1e-9);
    // The added end sample gets an outline piece of its own, number 3.
    QCOMPARE(line.polygons.last().first, 3);
}

void TestDistancePressure::resetAndSwitches()
{
    Vpb::DistancePressureBuilder builder;
    builder.setConfig(itemConfig());
    for (int i = 0; i < 4; ++i)
        builder.addPoint(i * 5.0, 0, 0.5, quint32(i), 4);
    // Reset takes the number of samples to keep: more than are held changes nothing, and a
    // negative number empties the list.
    builder.reset(10);
    QCOMPARE(builder.samples().size(), size_t(4));
    builder.reset(2);
    QCOMPARE(builder.samples().size(), size_t(2));
    builder.reset(-1);
    QVERIFY(builder.samples().empty());
    Vpb::VYOBezierConfig config = itemConfig();
    config.usePressure = true;
    // Pressure is asked for explicitly here, yet a weight this small still turns it off.
    config.pressureWeight = 0.0001;
    builder.setConfig(config);
    QVERIFY(!builder.config().usePressure);
}

void TestDistancePressure::outlineSegments()
{
    RecordingLine line;
    Vpb::DistancePressureBuilder builder(&line);
    builder.setConfig(itemConfig());
    builder.addPoint(10, 10, 0.5, 0, 1);
    builder.addPoint(30, 10, 0.5, 1, 2);
    builder.addPoint(50, 20, 0.5, 2, 3);
    // Each segment is a closed tube with both caps around its centre line.
    QCOMPARE(line.polygons.size(), 3);
    const QPolygonF tube(line.polygons.at(2).second);
    QCOMPARE(line.polygons.at(2).first, 2);
    QVERIFY(tube.containsPoint(QPointF(30, 10), Qt::WindingFill));
    // The piece ends at (40, 15), halfway between the last two samples, and its cap covers that
    // point.
    QVERIFY(tube.containsPoint(QPointF(40, 15), Qt::WindingFill));
    QVERIFY(!tube.containsPoint(QPointF(40, 40), Qt::WindingFill));
    // Consecutive segments share their boundary.
    const Vpb::DistancePressureBuilder::CentreList centre = builder.segmentCentre(2);
    // A segment runs between the midpoints on either side of a sample. For samples (10, 10), (30,
    // 10) and (50, 20), segment 2 goes from (20, 10) to (40, 15), so it starts where segment 1
    // ends.
    QCOMPARE(centre.front().point, QPointF(20, 10));
    QCOMPARE(centre.back().point, QPointF(40, 15));
    QVERIFY(centre.size() <= 11);
    // An index beyond the samples is the last sample's segment.
    QCOMPARE(builder.segmentCentre(99).size(), centre.size());
    // Three equal points: the curve is dropped, nothing is delivered.
    RecordingLine still;
    Vpb::DistancePressureBuilder dot(&still);
    dot.setConfig(itemConfig());
    for (int i = 0; i < 3; ++i)
        dot.addPoint(5, 5, 0.5, quint32(i), i + 1);
    QCOMPARE(dot.segmentCentre(2).size(), size_t(1));
    // The two polygons belong to the first two samples; the third adds none.
    QCOMPARE(still.polygons.size(), 2);
    // A stored edge at the board's left border is not joined to.
    Vpb::DistancePressureBuilder border;
    border.setConfig(itemConfig());
    border.addPoint(0, 50, 0.5, 0, 1);
    border.addPoint(0, 30, 0.5, 1, 2);
    // The stroke runs up along x = 0, which puts its left edge at or beyond the border. This is
    // confirmed first, because the last check has meaning only for such an edge.
    QVERIFY(border.samples().at(1).leftEdge.x() <= 0.0);
    border.addPoint(0, 10, 0.5, 2, 3);
    const Vpb::DistancePressureBuilder::EdgeList edges = border.segmentEdges(2, border.segmentCentre(2));
    QVERIFY(edges.front().first != border.samples().at(1).leftEdge);
}

void TestDistancePressure::painterPathOutlines()
{
    Vpb::VYOBezierConfig config = itemConfig();
    config.usePainterPath = true;
    RecordingLine line;
    Vpb::DistancePressureBuilder builder(&line);
    builder.setConfig(config);
    for (int i = 0; i < 4; ++i)
        builder.addPoint(10 + i * 10.0, 10, 0.5, quint32(i), 4);
    QCOMPARE(line.paths.size(), 4);
    for (const auto &path : qAsConst(line.paths))
        QVERIFY(!path.second.isEmpty());
    // Filled outlines carry the flag true, in contrast to the fixed-width path further down.
    QVERIFY(!line.flags.contains(false));
    // Rebuilding sends the stroke under index 0. The point (22, 10) lies past the second sample,
    // so finding it there shows that the path is more than the first dot.
    builder.rebuildOutline();
    QCOMPARE(line.paths.last().first, 0);
    QVERIFY(line.paths.last().second.contains(QPointF(22, 10)));
    QVERIFY(line.paths.last().second.contains(QPointF(10, 10)));
    QVERIFY(!line.paths.last().second.contains(QPointF(22, 30)));
    // A fixed-width centre line of one sample is empty and never sent.
    config.fixedWidth = true;
    RecordingLine fixedLine;
    Vpb::DistancePressureBuilder fixed(&fixedLine);
    fixed.setConfig(config);
    fixed.addPoint(5, 5, 0.5, 0, 1);
    QVERIFY(fixedLine.paths.isEmpty());
    // The outline is still cut back to 0 although no path follows.
    QCOMPARE(fixedLine.truncations, QList<unsigned>{0});
    fixed.addPoint(15, 5, 0.5, 1, 2);
    QCOMPARE(fixedLine.flags, QList<bool>{false});
}

void TestDistancePressure::badSamplesAreIgnored()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    RecordingLine line;
    Vpb::DistancePressureBuilder builder(&line);
    Vpb::VYOBezierConfig config = itemConfig();
    config.speedWeight = 1.0;
    // Zero limits are set on purpose: with speed switched on, widths must stay finite even then.
    config.speedMaxDistance = 0.0;
    config.boardWidth = 0.0;
    builder.setConfig(config);
    // One non-finite value in x, y or pressure is enough for a sample to be left out; the three
    // calls put it in each place in turn.
    builder.addPoint(nan, 1, 0.5, 0, 1);
    builder.addPoint(1, inf, 0.5, 0, 1);
    builder.addPoint(1, 1, nan, 0, 1);
    QVERIFY(builder.samples().empty());
    for (int i = 0; i < 6; ++i)
        builder.addPoint(1 + i * 4.0, 1, 0.5, quint32(i), 6);
    // These values are finite, so they differ from the three refused above, but their squares
    // overflow a double. No width may become infinite, and no polygon may grow beyond 2048 points,
    // however long the step.
    builder.addPoint(1e300, -1e300, 1e300, 6, 7);
    for (const Vpb::PressureSamplePoint &sample : builder.samples())
        QVERIFY(std::isfinite(sample.width));
    for (const auto &polygon : qAsConst(line.polygons))
        QVERIFY(polygon.second.size() <= 4 * 512);
}

// A stroke drawn on a board that asks for distance-pressure strokes is
// filled with its outline.
void TestDistancePressure::strokeOnTheBoardPaintsItsOutline()
{
    TestBoard board(true);
    const int gesture = 7;
    board.begin(gesture, Vpb::ItemTypePressureLine, {100, 100});
    for (int i = 1; i <= 30; ++i)
        board.move(gesture, {100.0 + i * 6, 100.0 + i * 2}, 0, i * 5, 0.6);
    board.end(gesture);
    // No id is passed to begin, so the item is looked up under the one the fixture uses by
    // default.
    auto *item = qobject_cast<Vpb::ItemDataDistancePressureLine *>(board.item(Vpb::VyoXUuid(1, 0, 0, 77)));
    QVERIFY(item);
    QVERIFY(item->getPoints().size() > 5);
    QVERIFY(item->outlineSegmentCount() >= item->getPoints().size());
    QGraphicsItem *graphics = item->getGraphicsItem();
    QVERIFY(graphics);
    const QImage picture = paintedItem(*graphics, {400, 300}, Qt::white);
    // The fifteenth move goes to (190, 130), so this pixel lies in the middle of the stroke; the
    // one 40 units lower must still be background.
    QCOMPARE(picture.pixelColor(190, 130), item->getLineColor());
    QCOMPARE(picture.pixelColor(190, 170), QColor(Qt::white));
}

// Each batch re-widens its tail and replaces the pieces after the restart.
void TestDistancePressure::batchesReplaceTheirTail()
{
    QVector<Vpb::VyoXTabletPoint> samples = samplesAlong(10, 70, 6);
    auto item = distanceStroke(Vpb::ItemTypePressureLine, samples.mid(0, 10), 4);
    // The first batch holds 10 of the 11 samples. The last arrives alone, so the tail made for the
    // first batch has to be redone.
    const int pieces = item->outlineSegmentCount();
    item->addPoints(samples.mid(10));
    QCOMPARE(item->getPoints().size(), samples.size());
    // One piece a sample: replaced, never piled up.
    QVERIFY(item->outlineSegmentCount() >= pieces);
    QVERIFY(item->outlineSegmentCount() <= samples.size() + 1);
    // Shift pauses the stroke.
    QVERIFY(item->filterPoint(pressSample(1, 1), Qt::ShiftModifier).isEmpty());
    QCOMPARE(item->filterPoint(pressSample(1, 1), 0).size(), 1);
    QVERIFY(item->isEmpty());
    // A width change rebuilds the same pieces at the new width.
    item->setLineWidth(12);
    QVERIFY(item->outlineSegmentCount() > 0);
    QVERIFY(item->outlineSegmentCount() <= samples.size() + 1);
}

void TestDistancePressure::erasing()
{
    TestBoard board(true);
    QPointer<Vpb::BoardControl> controller(&board.controller());
    QPainterPath eraser;
    // The eraser covers x 38 to 46 and y 30 to 70, while the strokes below run along y 50.
    eraser.addRect(QRectF(38, 30, 8, 40));
    bool erased = false;
    // One sample under the eraser: gone.
    auto single = distanceStroke(Vpb::ItemTypeTraceLine, {pressSample(40, 50)});
    QVERIFY(single->eraseByPath(controller, eraser, erased).isEmpty());
    QVERIFY(erased);
    // An eraser that takes nothing hands back the whole stroke.
    auto plain = distanceStroke(Vpb::ItemTypeTraceLine, samplesAlong(100, 160, 6), 2);
    // Reset because the call before set it. It becomes true even though nothing is taken away,
    // since the caller gets a new item with a new id in place of the stroke.
    erased = false;
    QList<QPointer<Vpb::BaseItemData>> pieces = plain->eraseByPath(controller, eraser, erased);
    QVERIFY(erased);
    QCOMPARE(pieces.size(), 1);
    QCOMPARE(pieces.first()->getPoints().size(), plain->getPoints().size());
    QVERIFY(pieces.first()->getId() != plain->getId());
    // The pieces belong to the caller and are not on the board, so each case deletes its own.
    qDeleteAll(pieces);
    // A long segment is cut where the eraser crosses it, its ends outside.
    auto jump = distanceStroke(Vpb::ItemTypeTraceLine, {pressSample(10, 50), pressSample(80, 50)}, 2);
    pieces = jump->eraseByPath(controller, eraser, erased);
    QCOMPARE(pieces.size(), 2);
    auto *first = qobject_cast<Vpb::ItemDataDistancePressureLine *>(pieces.first().data());
    // The first probe inside ends the first piece, the next outside starts
    // the second.
    QVERIFY(first->getPoints().last().x() > 38 && first->getPoints().last().x() < 46);
    QVERIFY(pieces.last()->getPoints().first().x() > 46);
    // The first piece ends at the cut, not at the stroke's real tip, so it must not taper; the
    // last piece keeps the tip count of 2.
    QCOMPARE(first->getBezierParam().tipPointNumber, quint8(0));
    auto *last = qobject_cast<Vpb::ItemDataDistancePressureLine *>(pieces.last().data());
    QCOMPARE(last->getBezierParam().tipPointNumber, quint8(2));
    qDeleteAll(pieces);
    // Pressure pieces start at the width scale of their first sample (the
    // stroke's own first piece at that of sample 1).
    auto pressure = distanceStroke(Vpb::ItemTypePressureLine, samplesAlong(10, 70, 4));
    pieces = pressure->eraseByPath(controller, eraser, erased);
    QCOMPARE(pieces.size(), 2);
    auto *head = qobject_cast<Vpb::ItemDataDistancePressureLine *>(pieces.first().data());
    auto *tail = qobject_cast<Vpb::ItemDataDistancePressureLine *>(pieces.last().data());
    QCOMPARE(head->getBezierParam().firstPointScale, pressure->segmentWidthScale(1));
    // The tail piece reaches the stroke's end, so its first sample has the index total minus tail
    // size. With 16 samples and a tail of 6 that would be sample 10, at x 50.
    const int tailStart = pressure->getPoints().size() - tail->getPoints().size();
    QCOMPARE(tail->getBezierParam().firstPointScale, pressure->segmentWidthScale(tailStart));
    // Keeps the comparison above from passing with two zeros.
    QVERIFY(head->getBezierParam().firstPointScale > 0.0f);
    qDeleteAll(pieces);
}

void TestDistancePressure::laterInvalidSampleStopsTheStroke()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto item = distanceStroke(Vpb::ItemTypePressureLine, samplesAlong(10, 40, 5));
    const int held = item->getPoints().size();
    // The sample before the invalid one is kept, and the valid one after it in the same batch is
    // not.
    item->addPoints({pressSample(45, 50), pressSample(nan, 50), pressSample(55, 50)});
    QCOMPARE(item->getPoints().size(), held + 1);
    item->addPoints({pressSample(60, 50, nan)});
    // A valid sample in a later batch is refused too: the stop lasts beyond the batch that caused
    // it.
    item->addPoints({pressSample(65, 50)});
    QCOMPARE(item->getPoints().size(), held + 1);
}

OCUVI_TEST_CLASS(TestDistancePressure)
#include "tst_distancepressure.moc"
