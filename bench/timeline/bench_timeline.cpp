// The clip timeline at its piece limit: 60 pieces, each with a 1280x50
// waveform picture. A full redraw (every item rebuilt, pictures loaded and
// recoloured) against one frame at 60 fps, and one step of a pointer drag
// against a millisecond. Both references spin on QElapsedTimer in the same run.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "recordmanager/VideoClipBar.h"
#include "tests/VideoClipBarTestAccess.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

const int kPieces = VideoClipBar::kMaxSegmentCount;
const QSize kWave(1280, 50);
const qint64 kFrameNanoseconds = 16000000;
const qint64 kMillisecondNanoseconds = 1000000;

struct Timeline
{
    QTemporaryDir folder;
    VideoClipBar bar;

    Timeline()
    {
        bar.resize(629, 70);
        QImage wave(kWave, QImage::Format_ARGB32);
        wave.fill(Qt::white);
        for (int x = 0; x < wave.width(); ++x) {
            const int half = 2 + (x * 7) % 20;
            for (int y = 25 - half; y < 25 + half; ++y)
                wave.setPixelColor(x, y, QColor(66, 87, 255));
        }
        for (int i = 0; i < kPieces; ++i) {
            SegmentData piece = SegmentData::recorded(QString::number(i), QStringLiteral("a.mp4"), 4000,
                                                      folder.filePath(QStringLiteral("wave%1.png").arg(i)));
            wave.save(piece.wavePic, "PNG");
            bar.addSegment(piece);
        }
    }
};

Timeline &timeline()
{
    static std::unique_ptr<Timeline> shared(new Timeline);
    return *shared;
}

void spin(qint64 nanoseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < nanoseconds) {
    }
}

void BM_Refresh60Pieces(benchmark::State &state)
{
    VideoClipBar &bar = timeline().bar;
    for (auto _ : state)
        bar.refresh(VideoClipBar::RefreshResize, -1);
    BenchRatio::check(bar.getSegmentList().size() == kPieces && VideoClipBarTestAccess::currentItem(bar), "60 pieces drawn, one current");
}

void BM_FrameBudget60fps(benchmark::State &state)
{
    for (auto _ : state)
        spin(kFrameNanoseconds);
}

void BM_PointerDragStep(benchmark::State &state)
{
    VideoClipBar &bar = timeline().bar;
    bar.locatePointerToTime(1000, QString::number(kPieces - 1));
    bar.slotMoveBegin();
    // The boxes start at whole units, 10 apart: the last spans 601..611.1.
    int step = 0;
    for (auto _ : state)
        bar.slotMovePointer(QPointF(++step % 2 ? 603 : 608, 35));
    bar.slotMoveOver();
    BenchRatio::check(bar.getCurrentClipId() == QString::number(kPieces - 1), "the drag stayed on its piece");
}

void BM_OneMillisecond(benchmark::State &state)
{
    for (auto _ : state)
        spin(kMillisecondNanoseconds);
}

BENCHMARK(BM_Refresh60Pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBudget60fps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneMillisecond)->Unit(benchmark::kMicrosecond);

const bool registered = (BenchRatio::setApplicationFactory(benchWidgetApplication),
                         // A resize redraws the whole strip while the page repaints: it has to
                         // fit in one frame so the strip does not stutter.
                         BenchRatio::registerPair(QStringLiteral("timeline redraw of 60 pieces vs one frame at 60 fps"),
                                                  QStringLiteral("BM_Refresh60Pieces"),
                                                  QStringLiteral("BM_FrameBudget60fps"),
                                                  BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
                         // Mouse moves arrive every few milliseconds during a drag; one step
                         // must leave the rest of the frame to painting.
                         BenchRatio::registerPair(QStringLiteral("pointer drag step vs one millisecond"),
                                                  QStringLiteral("BM_PointerDragStep"),
                                                  QStringLiteral("BM_OneMillisecond"),
                                                  BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
                         true);

} // namespace
