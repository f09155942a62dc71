/*
 * Checks pressure strokes on two levels: the outline builder, which turns samples into key points
 * and polygons, and the stroke item, which adds validity, erasing, records and width changes
 * around it. A stroke is started with one sample, extended by more, and then has its geometry
 * updated; the outline is live until a rebuild replaces it. Sample positions are chosen around the
 * builder's commit distance, so that a test can tell which sample becomes a key point. Bounding
 * boxes and polygon counts stand in for comparing exact shapes.
 */
#include "BoardRecordReader.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataPressureLine.h"
#include "VyoPainterBase/model/utils/UtilsPressureLine.h"

#include <QDataStream>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace Vpb = VyoPainterBase;

namespace {

// Taken from the builder, so positions derived from it follow if the distance is changed. The
// tests with plain numbers, such as 2.5 units being too short, still depend on its size.
const double kCommit = Vpb::UtilsPressureLine::kCommitDistance;

Vpb::VyoXTabletPoint penSample(double x, double y, double pressure = 1.0)
{
    Vpb::VyoXTabletPoint sample(QPointF(x, y), 0, QPointF());
    sample.setPressure(pressure);
    return sample;
}

QVector<Vpb::VyoXTabletPoint> pressureSamplesAlong(double fromX, double toX, double step, double y = 0.0)
{
    QVector<Vpb::VyoXTabletPoint> samples;
    // Adding the step repeatedly gathers rounding error; the small allowance keeps the last point
    // from being lost. 0 to 200 by 5 gives 41 samples.
    for (double x = fromX; x <= toX + 1e-9; x += step)
        samples.append(penSample(x, y));
    return samples;
}

// Takes the samples through the calls of a real stroke: the first starts it, the rest come as one
// batch, and the geometry is updated last. The list must not be empty, because its first element
// is read without a check.
std::unique_ptr<Vpb::ItemDataPressureLine> pressureStroke(const QVector<Vpb::VyoXTabletPoint> &samples,
                                                          int width = 4)
{
    auto stroke = std::make_unique<Vpb::ItemDataPressureLine>(Vpb::ItemTypePressureLine, Vpb::VyoXUuid(1, 0, 0, 3),
                                                              1, width, Qt::blue, QVector<qreal>{});
    stroke->startPoint(samples.first());
    stroke->addPoints(samples.mid(1));
    stroke->updateGeometry();
    return stroke;
}

QPainterPath eraserRect(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace

// Pressure strokes: the width law of their outline, the outline's key points
// while drawing and its rebuild when complete, bad samples, the eraser's
// cuts and the record.
class TestPressureLine : public QObject
{
    Q_OBJECT

private slots:
    void widthFollowsPressure_data();
    void widthFollowsPressure();
    void keyPointsWhileDrawing();
    void rebuiltOutline();
    void badSamplesStopTheStroke();
    void jumpsAreLogged();
    void erase_data();
    void erase();
    void record();
    void widthChangeReplaysTheSamples();
};

void TestPressureLine::widthFollowsPressure_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("width");
    // The rows fit width times pressure times 1.32, for example 10 x 0.6 x 1.32 = 7.92. A pressure
    // of exactly 0.5 is a case of its own with 1.15 times the width, so 10 gives 11.5, wider than
    // at 0.6.
    QTest::newRow("10 at 0.5") << 10 << 0.5 << 11.5;
    QTest::newRow("10 at 0.6") << 10 << 0.6 << 7.92;
    QTest::newRow("4 at 1.0") << 4 << 1.0 << 5.28;
    QTest::newRow("4 at 0.5") << 4 << 0.5 << 4.6;
    QTest::newRow("4 at 0.6") << 4 << 0.6 << 3.168;
}

// The dot a stroke starts with is as wide as the width law says.
void TestPressureLine::widthFollowsPressure()
{
    QFETCH(int, penWidth);
    QFETCH(double, pressure);
    QFETCH(double, width);
    Vpb::ItemDataPressureLine stroke(Vpb::ItemTypePressureLine, Vpb::VyoXUuid(1, 0, 0, 3), 1, penWidth, Qt::blue, {});
    stroke.startPoint(penSample(100, 100, pressure));
    QVERIFY(stroke.isValid());
    // A stroke with only its starting dot is valid and yet counts as empty, so the two questions
    // must not be swapped.
    QVERIFY(stroke.isEmpty());
    QCOMPARE(stroke.getPoints().first().pressure(), pressure);
    const QRectF dot = stroke.getBoundingRect();
    // The dot is built from curves, so its box is compared with a small allowance instead of
    // exactly.
    QVERIFY2(std::abs(dot.width() - width) < 1e-3, qPrintable(QString::number(dot.width())));
    QVERIFY(std::abs(dot.height() - width) < 1e-3);
}

// A sample becomes a key point once the samples since the last one have
// travelled more than the commit distance; the samples between change
// nothing, and each key point adds one outline polygon.
void TestPressureLine::keyPointsWhileDrawing()
{
    Vpb::UtilsPressureLine outline;
    outline.setPenWidth(4);
    QRectF changed;
    outline.addPoint(penSample(0, 0), changed);
    const QPainterPath dot = outline.getPath();
    // An arbitrary rectangle that would show any write: an empty batch must leave the caller's
    // changed area as it was.
    QRectF untouched(1, 2, 3, 4);
    outline.addPoints({}, untouched);
    QCOMPARE(untouched, QRectF(1, 2, 3, 4));

    // The pen has travelled 2.5 units in all, which is not beyond the commit distance, so there is
    // no polygon and the path is still the dot.
    outline.addPoints({penSample(2, 0), penSample(2.5, 0)}, changed);
    QVERIFY(outline.pieces().isEmpty());
    QCOMPARE(outline.getPath(), dot);
    // Just past the distance from the start, so this sample becomes the first key point.
    outline.addPoints({penSample(kCommit + 0.1, 0)}, changed);
    QCOMPARE(outline.pieces().size(), 1);
    // The steps are kCommit + 0.4 and kCommit + 0.5, so both samples become key points and the
    // polygons go from one to three.
    outline.addPoints({penSample(2 * kCommit + 0.5, 0), penSample(3 * kCommit + 1.0, 0)}, changed);
    QCOMPARE(outline.pieces().size(), 3);
    // Samples that did not become key points are stored as well: one start, then two, one and two
    // more.
    QCOMPARE(outline.samples().size(), 6);
    QVERIFY(changed.contains(QPointF(3 * kCommit + 1.0, 0)));

    // The pen's last point ends the live path in a straight tip.
    outline.finish(penSample(40, 0), changed);
    QVERIFY(outline.getRect().contains(QPointF(39, 0)));
    // The final point shapes the path but is not stored as a sample.
    QCOMPARE(outline.samples().size(), 6);
}

void TestPressureLine::rebuiltOutline()
{
    // Too short for a key point: the dot stays, the rebuild does nothing.
    Vpb::UtilsPressureLine shortStroke;
    shortStroke.setPenWidth(4);
    QRectF changed;
    shortStroke.addPoint(penSample(0, 0), changed);
    shortStroke.addPoints({penSample(1, 0), penSample(2, 0)}, changed);
    const QPainterPath dot = shortStroke.getPath();
    // Without a key point there is nothing to build from, and the dot must not be lost.
    shortStroke.buildOutline(changed);
    QCOMPARE(shortStroke.getPath(), dot);
    QVERIFY(shortStroke.pieces().isEmpty());

    // A straight stroke of even width thins to its ends: one piece.
    auto straight = pressureStroke(pressureSamplesAlong(0, 200, 5));
    Vpb::UtilsPressureLine rebuilt;
    rebuilt.setPenWidth(4);
    // The item hands back its samples, which are fed to a separate builder so that the state
    // before and after the rebuild can be seen.
    const QVector<Vpb::VyoXTabletPoint> samples = straight->getPoints();
    rebuilt.addPoint(samples.first(), changed);
    rebuilt.addPoints(samples.mid(1), changed);
    // While drawing, every key point has added a polygon. The rebuild replaces them with a single
    // piece and empties the live path, so the shape is then found in pieces() alone.
    QVERIFY(rebuilt.pieces().size() > 30);
    rebuilt.buildOutline(changed);
    QCOMPARE(rebuilt.pieces().size(), 1);
    QVERIFY(rebuilt.getPath().isEmpty());
    QVERIFY(rebuilt.getRect().contains(QPointF(1, 0)) && rebuilt.getRect().contains(QPointF(199, 0)));
    // The changed area has to cover the new outline, or parts of it would not be repainted.
    QVERIFY(changed.contains(rebuilt.getRect()));
}

void TestPressureLine::badSamplesStopTheStroke()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Vpb::ItemDataPressureLine invalid(Vpb::ItemTypePressureLine, Vpb::VyoXUuid(1, 0, 0, 3), 1, 4, Qt::blue, {});
    // A start that is not a number makes the stroke invalid for good: the good samples that follow
    // are ignored, and updating the geometry does not mark it as modified.
    invalid.startPoint(penSample(nan, 0));
    invalid.addPoints(pressureSamplesAlong(0, 50, 5));
    invalid.addPoint(penSample(60, 0));
    invalid.updateGeometry();
    QVERIFY(!invalid.isValid());
    QVERIFY(invalid.isEmpty());
    QVERIFY(invalid.getPoints().isEmpty());
    QVERIFY(!invalid.isModified());

    Vpb::ItemDataPressureLine stopped(Vpb::ItemTypePressureLine, Vpb::VyoXUuid(1, 0, 0, 3), 1, 4, Qt::blue, {});
    stopped.startPoint(penSample(0, 0));
    // One infinite sample rejects the whole batch, including the good points at 5 and 10, so only
    // the start remains.
    stopped.addPoints({penSample(5, 0), penSample(10, 0), penSample(std::numeric_limits<double>::infinity(), 0)});
    QCOMPARE(stopped.getPoints().size(), 1);
    // The stop lasts: a later batch with a good sample is ignored too.
    stopped.addPoints({penSample(15, 0)});
    QCOMPARE(stopped.getPoints().size(), 1);
    stopped.updateGeometry();
    QVERIFY(!stopped.isModified());
}

void TestPressureLine::jumpsAreLogged()
{
    MessageCapture messages;
    // The step of 51 units is logged and the one of 9 is not. Logging is the only effect, as all
    // three samples are kept.
    auto stroke = pressureStroke({penSample(0, 0), penSample(51, 0), penSample(60, 0)});
    QCOMPARE(messages.count(QStringLiteral("exception draw point : previousPt")), 1);
    QCOMPARE(stroke->getPoints().size(), 3);
}

using Pieces = QVector<QVector<QPointF>>;

void TestPressureLine::erase_data()
{
    QTest::addColumn<QVector<QPointF>>("stroke");
    QTest::addColumn<QRectF>("eraser");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<Pieces>("pieces");
    // The remaining piece is a single sample, so a cut may leave just a dot.
    QTest::newRow("end under the eraser, 3 units") << QVector<QPointF>{{0, 0}, {3, 0}} << QRectF(2, -5, 10, 10)
                                                   << true << Pieces{{{0, 0}}};
    // Walk points lie at multiples of the step from the walk's start.
    QTest::newRow("20 units through the eraser")
        << QVector<QPointF>{{0, 0}, {20, 0}} << QRectF(7, -5, 5, 10) << true
        << Pieces{{{0, 0}, {2 * kCommit, 0}}, {{3 * kCommit, 0}, {20, 0}}};
    // Erased without pieces means that the stroke vanishes, whereas the next row has no pieces
    // because nothing was cut. Only the flag tells the two apart.
    QTest::newRow("one sample under the eraser") << QVector<QPointF>{{5, 5}} << QRectF(0, 0, 10, 10) << true
                                                 << Pieces{};
    QTest::newRow("eraser misses") << QVector<QPointF>{{0, 0}, {20, 0}} << QRectF(0, 10, 20, 10) << false
                                   << Pieces{};
}

void TestPressureLine::erase()
{
    QFETCH(QVector<QPointF>, stroke);
    QFETCH(QRectF, eraser);
    QFETCH(bool, erased);
    QFETCH(Pieces, pieces);
    QVector<Vpb::VyoXTabletPoint> samples;
    for (const QPointF &point : stroke)
        samples.append(penSample(point.x(), point.y(), 0.5));
    auto line = pressureStroke(samples);
    Vpb::VyoController controller;

    // Starts as the opposite of the expected value, so the comparison passes only if eraseByPath
    // sets the flag in both outcomes.
    bool cut = !erased;
    const QList<QPointer<Vpb::BaseItemData>> made = line->eraseByPath(&controller, eraserRect(eraser), cut);
    QCOMPARE(cut, erased);
    QCOMPARE(made.size(), pieces.size());
    for (int index = 0; index < made.size(); ++index) {
        // Takes over the piece so that it is deleted at the end of the round.
        std::unique_ptr<Vpb::BaseItemData> piece(made.at(index).data());
        QVERIFY(qobject_cast<Vpb::ItemDataPressureLine *>(piece.get()));
        // A piece is a new item with its own id and does not continue the one that was cut.
        QVERIFY(piece->getId() != line->getId());
        const QVector<Vpb::VyoXTabletPoint> kept = piece->getPoints();
        QCOMPARE(kept.size(), pieces.at(index).size());
        for (int point = 0; point < kept.size(); ++point) {
            QVERIFY2(QLineF(kept.at(point).pos(), pieces.at(index).at(point)).length() < 1e-6,
                     qPrintable(QStringLiteral("piece %1 point %2").arg(index).arg(point)));
            // Walk points are not original samples, so they must receive a pressure as well;
            // between samples of 0.5 it is 0.5.
            QCOMPARE(kept.at(point).pressure(), 0.5);
        }
    }
}

// Width, colour, a qint16 count and x, y, pressure per sample; a stroke of
// more samples than the count holds is written as overlapping records.
void TestPressureLine::record()
{
    // Positions are written as fractions of the 1280 x 720 board: 128 / 1280 and 72 / 720 are both
    // 0.1, and the second point gives 0.2 twice. Pressure is written as it is.
    auto stroke = pressureStroke({penSample(128, 72, 0.25), penSample(256, 144, 0.75)});
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        quint16 index = 0;
        int order = 0;
        stroke->writeCommon(out, index, order, 0, 1280, 720, false);
    }
    const QVector<BoardRecord> records = BoardRecordReader::records(bytes);
    QCOMPARE(records.size(), 1);
    QDataStream in(records.first().body);
    // QDataStream reads a float as eight bytes by default; the record holds four for each number.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint8 width = 0;
    quint32 colour = 0;
    qint16 count = 0;
    float x1 = 0, y1 = 0, p1 = 0, x2 = 0, y2 = 0, p2 = 0;
    in >> width >> colour >> count >> x1 >> y1 >> p1 >> x2 >> y2 >> p2;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may follow the second sample, so a field added to the record would show here.
    QVERIFY(in.atEnd());
    QCOMPARE(width, quint8(4));
    QCOMPARE(count, qint16(2));
    QCOMPARE(QVector<float>({x1, y1, p1, x2, y2, p2}), QVector<float>({0.1f, 0.1f, 0.25f, 0.2f, 0.2f, 0.75f}));

    QVector<Vpb::VyoXTabletPoint> many;
    // 40 rows of 1000 points, one unit apart, exceed the 32767 that a qint16 can hold.
    for (int index = 0; index < 40000; ++index)
        many.append(penSample(index % 1000, index / 1000));
    auto longStroke = pressureStroke(many, 2);
    QByteArray longBytes;
    {
        QDataStream out(&longBytes, QIODevice::WriteOnly);
        quint16 index = 0;
        int order = 0;
        longStroke->writeCommon(out, index, order, 0, 1280, 720, false);
    }
    const QVector<BoardRecord> pieces = BoardRecordReader::records(longBytes);
    QCOMPARE(pieces.size(), 2);
    QList<qint16> counts;
    for (const BoardRecord &piece : pieces) {
        QDataStream body(piece.body);
        quint8 pieceWidth = 0;
        quint32 pieceColour = 0;
        qint16 pieceCount = 0;
        body >> pieceWidth >> pieceColour >> pieceCount;
        counts.append(pieceCount);
        // Seven bytes come first: one for the width, four for the colour and two for the count.
        // Each sample adds three floats, 12 bytes.
        QCOMPARE(piece.body.size(), 7 + 12 * pieceCount);
    }
    // The counts add up to 40001 for 40000 samples: the last sample of the first record is
    // repeated as the first of the second, so the parts join without a gap.
    QCOMPARE(counts, (QList<qint16>{32767, 7234}));
}

void TestPressureLine::widthChangeReplaysTheSamples()
{
    auto stroke = pressureStroke(pressureSamplesAlong(0, 100, 5));
    const QVector<Vpb::VyoXTabletPoint> before = stroke->getPoints();
    const double height = stroke->getBoundingRect().height();
    stroke->setLineWidth(12);
    QCOMPARE(stroke->getPoints().size(), before.size());
    // The old box is cleared first, so that the height measured next comes from the new width
    // alone.
    stroke->clearBoundingRect();
    stroke->updateBoundingRect();
    // The width grows from 4 to 12, three times as much; asking for more than double leaves room
    // for the shape of the outline.
    QVERIFY2(stroke->getBoundingRect().height() > 2 * height, qPrintable(QString::number(height)));
}

OCUVI_TEST_CLASS(TestPressureLine)

#include "tst_pressureline.moc"
