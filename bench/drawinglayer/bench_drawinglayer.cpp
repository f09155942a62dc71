// The main thread's share of a scene's drawing layer: one grab of a studio
// board (the work of the grab the canvas asks for on every tick) against the
// 33.3 ms frame interval at 30 fps, for an empty board, where nothing is
// rendered, and for a board of 200 strokes in pen mode with the pointer over
// it, repainted between ticks by the preview beneath but not changed, so it
// is not rendered again. And the time from a stroke fed to the board of a
// live scene (the real canvas, engine and virtual-camera writer at 30 fps)
// until a camera client reads a frame that shows it, p95 over 200 strokes,
// against three ticks of the scene.
#include "BenchRatio.h"
#include "CameraStrokeWatch.h"
#include "StudioBench.h"

#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/SceneDrawingLayer.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "vyoimage/OpenglImageManager.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "SettingsDataManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace Vpb = VyoPainterBase;

const double kFrameIntervalSeconds = 1.0 / 30.0;
const int kStrokes = 200;
const int kLatencyTicks = 3;
const int kWaitMs = 20000;

QCoreApplication *drawingLayerApplication(int &argc, char **argv)
{
    return StudioBench::application(argc, argv, QByteArrayLiteral("benchlayer"));
}

// One stroke fed to the board as its drawing gesture's records: a press,
// samples along the way and the release.
void feedStroke(Vpb::VyoGraphicsViewBase &board, quint64 number, const std::vector<QPointF> &samples, int width)
{
    Vpb::VyoController *controller = board.getBoardScene()->getController();
    const Vpb::OperateParams params = controller->nextOperateId();
    for (int stage = 0; stage <= 2; ++stage) {
        const size_t count = stage == 1 ? samples.size() : 1;
        for (size_t sample = 0; sample < count; ++sample) {
            Vpb::OperateDataDraw record(&board, params, stage);
            const QPointF at = stage == 2 ? samples.back() : samples.at(sample);
            Vpb::VyoXTabletPoint point(at, int(sample) * 5, QPointF());
            point.setPressure(1.0);
            record.setSample(point);
            if (stage == 0)
                record.setItem(Vpb::ItemTypeTraceLine, Vpb::VyoXUuid(1, 0, 0, 7000 + number),
                               controller->nextTopZValue(), width, Qt::red, {});
            controller->executeOperate(record);
        }
    }
}

// A studio board (1280 x 720, one page, resize mode 0) shown at its size.
std::unique_ptr<Vpb::VyoGraphicsViewBase> studioBoard(int strokes)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    std::unique_ptr<Vpb::VyoGraphicsViewBase> board(new Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0));
    board->resize(1280, 720);
    board->show();
    QCoreApplication::processEvents();
    for (int stroke = 0; stroke < strokes; ++stroke) {
        const double y = 20 + (stroke * 7) % 680;
        std::vector<QPointF> samples;
        for (int sample = 0; sample < 40; ++sample) {
            const double x = 40 + sample * 30;
            samples.emplace_back(x, y + 15 * std::sin(x / 60.0));
        }
        feedStroke(*board, quint64(stroke), samples, 2 + stroke % 7);
    }
    board->setCurrentPaintMode(strokes > 0 ? Vpb::PaintModeDraw : Vpb::PaintModeView);
    board->viewport()->repaint();
    return board;
}

void BM_GrabEmptyBoard(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = studioBoard(0);
    SceneDrawingLayer layer;
    for (auto _ : state)
        layer.grab(board.get());
    QImage image(1, 1, QImage::Format_RGBA8888);
    layer.newest(image);
    BenchRatio::check(image.isNull(), QStringLiteral("an empty board queues a null picture"));
}

void BM_GrabBusyBoard(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = studioBoard(kStrokes);
    SceneDrawingLayer layer;
    for (auto _ : state) {
        // The board is painted between two ticks, as the preview repaints it,
        // and the event loop runs as it does between ticks.
        state.PauseTiming();
        board->viewport()->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        layer.grab(board.get());
    }
    QImage image;
    layer.newest(image);
    BenchRatio::check(!image.isNull() && image.size() == board->size(),
                      QStringLiteral("a board of strokes queues its rendering at the board's size"));
}

// A scene of the store whose one channel fills the picture with grey.
QString greyScene()
{
    const QString path = QDir(StudioBench::homePath()).filePath(QStringLiteral("grey.png"));
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    picture.save(path);
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::Picture;
    source.fileType = SupportedFileType::Picture;
    source.description = path;
    ChannelData channel = ChannelData::newContentArea(ScenarioIds::create(), QString(), {source});
    channel.geometry = QRectF(0, 0, 1280, 720);
    return StudioBench::addScene({channel});
}

// Where the stroke of that number lies: its own cell of a 20 x 11 grid.
QPoint strokeCentre(int number)
{
    return QPoint(32 + 64 * (number % 20), 30 + 65 * (number / 20));
}

struct LatencyRun
{
    QString error;
    std::vector<double> seconds;
};

// 200 strokes in the full run, 20 in the short one.
int latencyStrokes()
{
    return BenchRatio::shortMode() ? 20 : kStrokes;
}

// Stroke 0 waits for the first frames; the strokes after it are measured, each
// fed a little later after the one before was seen, so they meet the ticks
// at every phase.
LatencyRun strokeLatencies()
{
    LatencyRun run;
    if (!OpenglImageManager::instance()->checkIsOpenGLSupport()) {
        run.error = QStringLiteral("no OpenGL");
        return run;
    }
    SettingsDataManager::Instance()->setUserFpsType(1);
    SettingsDataManager::Instance()->setUserResolutionType(0);
    SettingsDataManager::Instance()->setViewPortrait(false);
    const QString sceneId = greyScene();
    SceneData scene;
    EpisodeInfoManager::getInstance()->getSceneData(sceneId, scene);
    CSceneShowItemWidget view;
    view.setSceneId(sceneId);
    view.createScene_new(scene);
    view.resize(1280, 720);
    view.show();
    if (!StudioBench::waitFor([&] { return view.windowHandle() && view.windowHandle()->isExposed(); })) {
        run.error = QStringLiteral("the scene view was not shown");
        return run;
    }
    Vpb::VyoGraphicsViewBase *board = view.getPainter();
    QEventLoop loop;
    QObject context;
    const int strokes = latencyStrokes();
    std::vector<qint64> fedAt(size_t(strokes) + 1, 0);
    const auto feed = [&](int number) {
        const QPoint centre = strokeCentre(number);
        fedAt[size_t(number)] = CameraStrokeWatch::nowNs();
        feedStroke(*board, quint64(10000 + number), {centre - QPoint(22, 0), centre, centre + QPoint(22, 0)}, 14);
    };
    std::unique_ptr<CameraStrokeWatch> watch;
    watch.reset(new CameraStrokeWatch(&context, [&](int number, qint64 arrived) {
        if (number > 0)
            run.seconds.push_back((arrived - fedAt[size_t(number)]) / 1e9);
        if (number == strokes) {
            loop.quit();
            return;
        }
        QTimer::singleShot((number * 7) % 33, &context, [&, number] {
            watch->await(number + 1, strokeCentre(number + 1));
            feed(number + 1);
        });
    }));
    watch->await(0, strokeCentre(0));
    feed(0);
    QTimer::singleShot(kWaitMs + strokes * 500, &loop, [&] {
        run.error = QStringLiteral("strokes did not reach the virtual camera (%1 seen)").arg(int(run.seconds.size()));
        loop.quit();
    });
    loop.exec();
    watch.reset();
    QCoreApplication::removePostedEvents(&context);
    view.canvas()->stopRefreshTimer();
    return run;
}

const LatencyRun &latencySession()
{
    static const LatencyRun run = strokeLatencies();
    return run;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(values.size() * share))];
}

void BM_StrokeToCameraP95(benchmark::State &state)
{
    const LatencyRun &run = latencySession();
    BenchRatio::check(run.error.isEmpty(), QStringLiteral("strokes reach the virtual camera: %1").arg(run.error));
    BenchRatio::reportMeasured(state, run.error, percentile(run.seconds, 0.95), "s");
    state.counters["median_s"] = percentile(run.seconds, 0.5);
}

void BM_LatencyTicks(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), kLatencyTicks * kFrameIntervalSeconds, "s");
}

void BM_FrameInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(kFrameIntervalSeconds);
}

BENCHMARK(BM_GrabEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabBusyBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeToCameraP95)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatencyTicks)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(drawingLayerApplication),
     // Nothing is rendered for an empty board: the grab may take almost none
     // of a frame.
     BenchRatio::registerPair(QStringLiteral("grab of an empty board vs the 30 fps frame interval"),
                              QStringLiteral("BM_GrabEmptyBoard"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.02, BenchRatio::Kind::Time)),
     // An unchanged board is not rendered again, only the pen cursor is drawn
     // into a copy: the main thread keeps most of the frame for the preview
     // and the input.
     BenchRatio::registerPair(QStringLiteral("grab of a 200-stroke board in pen mode vs the 30 fps frame interval"),
                              QStringLiteral("BM_GrabBusyBoard"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.3, BenchRatio::Kind::Time)),
     // A drawing must not lag the camera picture beside it: a stroke shows
     // in the virtual camera within three ticks.
     BenchRatio::registerPair(QStringLiteral("stroke-to-virtual-camera latency p95 vs %1 ticks").arg(kLatencyTicks),
                              QStringLiteral("BM_StrokeToCameraP95/iterations:1/manual_time"),
                              QStringLiteral("BM_LatencyTicks/iterations:1/manual_time"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
     true);

} // namespace
