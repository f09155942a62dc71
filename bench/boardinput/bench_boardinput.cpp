// Pen input on a studio board (1280 x 720, one page, resize mode 0): the
// real-time picture asked again without a change against one that renders,
// and one move sample through the board's point router (operation, command,
// item, view) until the next real-time picture shows it, against the 5 ms
// sample interval of a 200 Hz tablet and against a plain path that gets the
// same sample and is drawn whole into an equal picture.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "touch/VyoXGesturePoint.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const double kSampleIntervalSeconds = 0.005;
// A stroke ends and a new one starts after this many samples, so the cost
// measured is that of a stroke of ordinary length on a board that slowly
// fills.
const int kSamplesPerStroke = 100;
const int kPenWidth = 4;

std::unique_ptr<Vpb::VyoGraphicsViewBase> penBoard()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    std::unique_ptr<Vpb::VyoGraphicsViewBase> board(new Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0));
    board->resize(1280, 720);
    board->show();
    board->setCurrentPaintMode(Vpb::PaintModeDraw);
    board->viewport()->repaint();
    QCoreApplication::processEvents();
    return board;
}

// The pen's position at a sample of the running stroke: a gentle wave
// across the board.
QPointF penAt(int stroke, int sample)
{
    const double x = 40 + sample * 11;
    return QPointF(x, 60 + (stroke * 37) % 600 + 20 * std::sin(x / 50.0));
}

class PenFeed
{
public:
    explicit PenFeed(Vpb::VyoGraphicsViewBase &board) : m_board(board) {}

    void send(const QPointF &scene, VyoXGesturePoint::PointStatus status)
    {
        const QPointF global = m_board.viewport()->mapToGlobal(m_board.mapFromScene(scene));
        VyoXGesturePoint point(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
        point.setDeviceType(VyoXGesturePoint::Mouse);
        m_board.drawGeometry(point);
    }

private:
    Vpb::VyoGraphicsViewBase &m_board;
};

// A whole stroke on the board, its change notice delivered.
void drawOneStroke(Vpb::VyoGraphicsViewBase &board)
{
    PenFeed pen(board);
    for (int sample = 0; sample < kSamplesPerStroke; ++sample)
        pen.send(penAt(0, sample), sample == 0 ? VyoXGesturePoint::Start : VyoXGesturePoint::Move);
    pen.send(penAt(0, kSamplesPerStroke), VyoXGesturePoint::End);
    QCoreApplication::processEvents();
}

void BM_RealTimeUnchanged(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard();
    drawOneStroke(*board);
    const QImage first = board->getRealTimeImage();
    bool shared = true;
    for (auto _ : state)
        shared = shared && board->getRealTimeImage().cacheKey() == first.cacheKey();
    BenchRatio::check(shared && !first.isNull(), QStringLiteral("an unchanged board gave a new picture"));
}

void BM_RealTimeRendered(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard();
    drawOneStroke(*board);
    qint64 last = board->getRealTimeImage().cacheKey();
    bool rendered = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The display flag going round marks the picture stale and costs
        // nothing itself.
        board->setIsDisplay(false);
        board->setIsDisplay(true);
        state.ResumeTiming();
        const qint64 key = board->getRealTimeImage().cacheKey();
        rendered = rendered && key != last;
        last = key;
    }
    BenchRatio::check(rendered, QStringLiteral("a stale board's picture was not rendered"));
}

void BM_SampleToPicture(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard();
    PenFeed pen(*board);
    int stroke = 0;
    int sample = 0;
    bool shown = true;

    for (auto _ : state) {
        if (sample == kSamplesPerStroke) {
            state.PauseTiming();
            pen.send(penAt(stroke, sample), VyoXGesturePoint::End);
            QCoreApplication::processEvents();
            ++stroke;
            sample = 0;
            state.ResumeTiming();
        }
        const qint64 before = board->getRealTimeImage().cacheKey();
        pen.send(penAt(stroke, sample), sample == 0 ? VyoXGesturePoint::Start : VyoXGesturePoint::Move);
        // The scene's change notice comes through the event loop, as between
        // two ticks of the studio.
        QCoreApplication::processEvents();
        const QImage picture = board->getRealTimeImage();
        shown = shown && (sample == 0 || picture.cacheKey() != before);
        benchmark::DoNotOptimize(picture.constBits());
        ++sample;
    }
    BenchRatio::check(shown, QStringLiteral("a move sample did not reach the next real-time picture"));
}

void BM_PlainPathWhole(benchmark::State &state)
{
    QImage picture(1280, 720, QImage::Format_ARGB32);
    QPen pen(Qt::red, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath path;
    int stroke = 0;
    int sample = 0;
    for (auto _ : state) {
        if (sample == kSamplesPerStroke) {
            path = QPainterPath();
            ++stroke;
            sample = 0;
        }
        if (sample == 0)
            path.moveTo(penAt(stroke, sample));
        else
            path.lineTo(penAt(stroke, sample));
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawPath(path);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
        ++sample;
    }
}

void BM_TabletSampleInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(kSampleIntervalSeconds);
}

BENCHMARK(BM_RealTimeUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealTimeRendered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleToPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPathWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletSampleInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The studio asks on every tick: a board that did not change hands back
     // the picture it has.
     BenchRatio::registerPair(QStringLiteral("real-time picture without a change vs one that renders"),
                              QStringLiteral("BM_RealTimeUnchanged"), QStringLiteral("BM_RealTimeRendered"),
                              BenchRatio::atMost(0.05)),
     // A pen sample must be on the picture before the tablet sends the next.
     BenchRatio::registerPair(QStringLiteral("move sample to the next real-time picture vs the 5 ms sample interval"),
                              QStringLiteral("BM_SampleToPicture"),
                              QStringLiteral("BM_TabletSampleInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.5)),
     // The board renders its whole view where the reference draws one path:
     // items, view and scene may add a few times that.
     BenchRatio::registerPair(QStringLiteral("move sample to the next real-time picture vs a plain path drawn whole"),
                              QStringLiteral("BM_SampleToPicture"), QStringLiteral("BM_PlainPathWhole"),
                              BenchRatio::atMost(4.0)),
     true);

} // namespace
