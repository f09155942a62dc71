// A pen stroke on a 1280 x 720 board: each sample runs through the draw
// operation (filter, smoothing, path, view update) and the stroke is then
// painted as the view's next paint would paint it (the changed area), against
// a plain path that gets the same sample and is drawn whole with the same pen;
// and the decoding of a long stroke's command against a bare read of its
// numbers.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/utils/DistancePressureBuilder.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QGraphicsItem>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

namespace Vpb = VyoPainterBase;

const int kSamples = 2000;
const int kWidth = 4;
const int kDecodedPoints = 10000;
// A 200 Hz tablet.
const double kSampleIntervalSeconds = 0.005;
// What a sample's repaint covers: the samples a tip holds back at most and
// the stroke's margins around them (half the pen, 12 and 10 units).
const int kTipWindow = 10;
const double kRepaintMargin = kWidth / 2.0 + 22.0;

int strokeSamples()
{
    return BenchRatio::shortMode() ? 200 : kSamples;
}

// A looping stroke over the board, about 3 units a sample.
QVector<QPointF> strokePoints(int count)
{
    QVector<QPointF> points;
    for (int index = 0; index < count; ++index) {
        const double t = index * 0.008;
        points.append(QPointF(640 + 500 * std::sin(t), 360 + 300 * std::sin(1.3 * t + 0.5)));
    }
    return points;
}

void quietBoard()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
        Vpb::VyoLog::instance().stop();
        return true;
    }();
    Q_UNUSED(quiet)
}

Vpb::VyoXTabletPoint sampleAt(const QPointF &point, int timestamp)
{
    return Vpb::VyoXTabletPoint(point, timestamp, QPointF());
}

void BM_BoardStroke(benchmark::State &state)
{
    quietBoard();
    const QVector<QPointF> points = strokePoints(strokeSamples());
    QImage picture(1280, 720, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    int gesture = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<Vpb::VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
        view->initName(QStringLiteral("board"), BoardTypeDefault, false);
        Vpb::VyoController &controller = *view->getBoardScene()->getController();
        picture.fill(Qt::white);
        const Vpb::VyoXUuid itemId(1, 0, 0, quint64(++gesture));
        state.ResumeTiming();

        Vpb::OperateDataDraw begin(view.get(), Vpb::OperateParams(gesture), 0);
        begin.setSample(sampleAt(points.first(), 0));
        begin.setItem(Vpb::ItemTypeTraceLine, itemId, controller.nextTopZValue(), kWidth, Qt::darkBlue, {});
        controller.executeOperate(begin);
        QGraphicsItem *item = controller.getItemData(itemId)->getGraphicsItem();
        QPainter painter(&picture);
        for (int index = 1; index < points.size(); ++index) {
            Vpb::OperateDataDraw move(view.get(), Vpb::OperateParams(gesture), 1);
            move.setSample(sampleAt(points.at(index), index * 5));
            controller.executeOperate(move);
            // The board repaints what the stroke reported as changed: its
            // newest samples and the tip it holds back, with the item's
            // margins. The view clips to it and tells the item.
            QRectF exposed(points.at(index), points.at(index));
            for (int back = qMax(0, index - kTipWindow); back < index; ++back)
                exposed = exposed.united(QRectF(points.at(back), points.at(back)));
            option.exposedRect = exposed.adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin);
            painter.setClipRect(option.exposedRect);
            item->paint(&painter, &option, nullptr);
        }
        painter.end();
        Vpb::OperateDataDraw end(view.get(), Vpb::OperateParams(gesture), 2);
        controller.executeOperate(end);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_PlainPath(benchmark::State &state)
{
    const QVector<QPointF> points = strokePoints(strokeSamples());
    QImage picture(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const QPen pen(QColor(Qt::darkBlue), kWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (auto _ : state) {
        state.PauseTiming();
        picture.fill(Qt::white);
        state.ResumeTiming();
        QPainterPath path(points.first());
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        for (int index = 1; index < points.size(); ++index) {
            path.lineTo(points.at(index));
            painter.drawPath(path);
        }
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The tablet's samples of one stroke arrive over this long.
void BM_TabletSampling(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(strokeSamples() * kSampleIntervalSeconds);
}

QByteArray longStrokeMove()
{
    QVector<Vpb::VyoXTabletPoint> samples;
    for (const QPointF &point : strokePoints(kDecodedPoints))
        samples.append(sampleAt(point, 0));
    Vpb::CommandDraw move(Vpb::VyoXUuid(1, 0, 0, 1));
    move.initPoints(Vpb::VyoXUuid(1, 0, 0, 2), Vpb::ItemTypeTraceLine, samples);
    return move.encodeScaled(1280, 720);
}

void BM_DecodeLongStroke(benchmark::State &state)
{
    quietBoard();
    const QByteArray bytes = longStrokeMove();
    bool complete = true;
    for (auto _ : state) {
        const auto command = std::dynamic_pointer_cast<Vpb::CommandDraw>(
            Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
        complete = complete && command && command->getPointCount() == kDecodedPoints;
        benchmark::DoNotOptimize(command.get());
    }
    BenchRatio::check(complete, QStringLiteral("the long stroke's command did not decode whole"));
}

void BM_ReadFloatsBare(benchmark::State &state)
{
    const QByteArray bytes = longStrokeMove();
    for (auto _ : state) {
        QDataStream in(bytes);
        in.skipRawData(Vpb::CommandBase::kHeaderSize + 5);
        QVector<QPointF> points;
        points.reserve(kDecodedPoints);
        for (int index = 0; index < kDecodedPoints; ++index) {
            double x = 0;
            double y = 0;
            in >> x >> y;
            points.append(QPointF(x * 1280, y * 720));
        }
        benchmark::DoNotOptimize(points.constData());
    }
}

// One sample of a distance-pressure stroke through the builder into its
// stroke item, at a sample index: the stroke before it is built once, and the
// sample is taken back after each run.
void distancePressureSample(benchmark::State &state, int index)
{
    quietBoard();
    const QVector<QPointF> points = strokePoints(index + 1);
    Vpb::ItemDataDistancePressureLine item(Vpb::ItemTypePressureLine, Vpb::VyoXUuid(1, 0, 0, 7), 1, kWidth, Qt::black,
                                           {});
    Vpb::DistancePressureBuilder builder(&item);
    Vpb::VYOBezierConfig config = Vpb::createBezierConfig(kWidth, true, 0);
    config.penWidth = kWidth;
    config.tipPointNumber = 4;
    config.usePainterPath = false;
    builder.setConfig(config);
    const int count = index + 1;
    for (int i = 0; i < index; ++i)
        builder.addPoint(points.at(i).x(), points.at(i).y(), 0.6, quint32(i), count);
    const QPointF last = points.at(index);
    for (auto _ : state) {
        builder.addPoint(last.x(), last.y(), 0.6, quint32(index), count);
        builder.reset(index);
    }
    BenchRatio::check(builder.samples().size() == size_t(index), QStringLiteral("the stroke lost samples"));
}

void BM_DistancePressureLateSample(benchmark::State &state)
{
    distancePressureSample(state, 4999);
}

void BM_DistancePressureEarlySample(benchmark::State &state)
{
    distancePressureSample(state, 9);
}

BENCHMARK(BM_BoardStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletSampling)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLongStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFloatsBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistancePressureLateSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistancePressureEarlySample)->Unit(benchmark::kMicrosecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // Both paint the whole stroke at every sample with the same pen; the
     // board also smooths, keeps its command and repaint area and fills the
     // tip. Smoothing may cost, painting must stay the reference's.
     BenchRatio::registerPair(QStringLiteral("live pen stroke of 2000 samples vs a plain path drawn whole"),
                              QStringLiteral("BM_BoardStroke"), QStringLiteral("BM_PlainPath"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // The pen keeps up with a 200 Hz tablet with room to spare.
     BenchRatio::registerPair(QStringLiteral("live pen stroke per sample vs the 5 ms sample interval"),
                              QStringLiteral("BM_BoardStroke"),
                              QStringLiteral("BM_TabletSampling/iterations:1/manual_time"),
                              BenchRatio::atMost(0.25, BenchRatio::Kind::Time)),
     // The decoder checks each count against the bytes left and builds
     // samples; the bare loop only reads the same doubles.
     BenchRatio::registerPair(QStringLiteral("decoding a draw command of 10000 points vs a bare read of its numbers"),
                              QStringLiteral("BM_DecodeLongStroke"), QStringLiteral("BM_ReadFloatsBare"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     // A new sample re-widens and outlines only the end of the stroke, never
     // the whole of it: the 5000th costs what the 10th does.
     BenchRatio::registerPair(QStringLiteral("distance-pressure sample 5000 vs sample 10 of the same stroke"),
                              QStringLiteral("BM_DistancePressureLateSample"),
                              QStringLiteral("BM_DistancePressureEarlySample"),
                              BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
     true);

} // namespace
