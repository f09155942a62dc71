// The main thread's share of a scene's drawing layer: one grab of a studio
// board (the work of the grab the canvas asks for on every tick) against the
// 33.3 ms frame interval at 30 fps, for an empty board, where nothing is
// rendered, and for a board of 200 strokes in pen mode with the pointer over
// it, repainted between ticks by the preview beneath but not changed, so it
// is not rendered again.
#include "BenchRatio.h"
#include "StudioBench.h"

#include "studiodesk/sceneshow/SceneDrawingLayer.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cmath>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const double kFrameIntervalSeconds = 1.0 / 30.0;
const int kStrokes = 200;

QCoreApplication *drawingLayerApplication(int &argc, char **argv)
{
    return StudioBench::application(argc, argv, QByteArrayLiteral("benchlayer"));
}

// A studio board (1280 x 720, one page, resize mode 0) shown at its size.
std::unique_ptr<Vpb::VyoGraphicsViewBase> studioBoard(int strokes)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    std::unique_ptr<Vpb::VyoGraphicsViewBase> board(new Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0));
    board->resize(1280, 720);
    board->show();
    QCoreApplication::processEvents();
    Vpb::VyoController *controller = board->getBoardScene()->getController();
    for (int stroke = 0; stroke < strokes; ++stroke) {
        const Vpb::OperateParams params = controller->nextOperateId();
        const double y = 20 + (stroke * 7) % 680;
        for (int stage = 0; stage <= 2; ++stage) {
            const int samples = stage == 1 ? 40 : 1;
            for (int sample = 0; sample < samples; ++sample) {
                Vpb::OperateDataDraw record(board.get(), params, stage);
                const double x = 40 + sample * 30;
                Vpb::VyoXTabletPoint point(QPointF(x, y + 15 * std::sin(x / 60.0)), sample * 5, QPointF());
                point.setPressure(1.0);
                record.setSample(point);
                if (stage == 0)
                    record.setItem(Vpb::ItemTypeTraceLine, Vpb::VyoXUuid(1, 0, 0, quint64(7000 + stroke)),
                                   controller->nextTopZValue(), 2 + stroke % 7, Qt::red, {});
                controller->executeOperate(record);
            }
        }
    }
    board->setCurrentPaintMode(strokes > 0 ? Vpb::PaintModeDraw : Vpb::PaintModeView);
    board->viewport()->repaint();
    return board;
}

void BM_GrabEmptyBoard(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = studioBoard(0);
    SceneDrawingLayer layer;
    const QPoint over = board->mapToGlobal(QPoint(300, 200));
    for (auto _ : state)
        layer.grab(board.get(), over, false);
    QImage image(1, 1, QImage::Format_RGBA8888);
    layer.newest(image);
    BenchRatio::check(image.isNull(), QStringLiteral("an empty board off the pen queues a null picture"));
}

void BM_GrabBusyBoard(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = studioBoard(kStrokes);
    SceneDrawingLayer layer;
    const QPoint over = board->mapToGlobal(QPoint(300, 200));
    for (auto _ : state) {
        // The board is painted between two ticks, as the preview repaints it,
        // and the event loop runs as it does between ticks.
        state.PauseTiming();
        board->viewport()->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        layer.grab(board.get(), over, false);
    }
    QImage image;
    layer.newest(image);
    BenchRatio::check(!image.isNull() && image.size() == board->size(),
                      QStringLiteral("a board of strokes queues its rendering at the board's size"));
}

void BM_FrameInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(kFrameIntervalSeconds);
}

BENCHMARK(BM_GrabEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabBusyBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(drawingLayerApplication),
     // Nothing is rendered for an empty board: the grab may take almost none
     // of a frame.
     BenchRatio::registerPair(QStringLiteral("grab of an empty board vs the 30 fps frame interval"),
                              QStringLiteral("BM_GrabEmptyBoard"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"), BenchRatio::atMost(0.02)),
     // An unchanged board is not rendered again, only the pen cursor is drawn
     // into a copy: the main thread keeps most of the frame for the preview
     // and the input.
     BenchRatio::registerPair(QStringLiteral("grab of a 200-stroke board in pen mode vs the 30 fps frame interval"),
                              QStringLiteral("BM_GrabBusyBoard"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"), BenchRatio::atMost(0.3)),
     true);

} // namespace
