// The main thread's time to start a switch between two loaded scenes, to
// show a scene of six picture channels for the first time (its canvas, items
// and sources made and started), and to handle one pointer move of a drag on
// a canvas of six areas (routing, guide analysis, the move, the repaint
// request), each against one frame interval at 30 fps.
// Real canvases and the real engine; the reference spins on QElapsedTimer for
// 1/30 s in the same run.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "StudioBench.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QThread>

namespace {

const qint64 kFrameNanoseconds = 1000000000LL / 30;
const int kChannels = 6;

QString writePicture(int index)
{
    const QString path = QDir(StudioBench::homePath()).filePath(QStringLiteral("picture%1.png").arg(index));
    if (QFile::exists(path))
        return path;
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((index * 53) % 360, 200, 220));
    picture.save(path);
    return path;
}

// A scene of the store with channelCount picture channels.
QString addScene(int channelCount)
{
    QList<ChannelData> channels;
    for (int i = 0; i < channelCount; ++i) {
        SourceData source;
        source.sourceId = ScenarioIds::create();
        source.type = SourceType::Picture;
        source.fileType = SupportedFileType::Picture;
        source.description = writePicture(i);
        ChannelData channel = ChannelData::newContentArea(ScenarioIds::create(), QString(), {source});
        channel.geometry = QRectF(60 * i, 40 * i, 640, 360);
        channels << channel;
    }
    return StudioBench::addScene(channels);
}

void removeScene(const QString &sceneId)
{
    int sceneIndex = -1;
    if (EpisodeInfoManager::getInstance()->verifySceneId(sceneId, sceneIndex))
        EpisodeInfoManager::getInstance()->deleteScene(sceneIndex);
}

bool hasOpenGL(benchmark::State &state)
{
    if (OpenglImageManager::instance()->checkIsOpenGLSupport())
        return true;
    state.SkipWithError("no OpenGL");
    return false;
}

// Each iteration times one switch request that starts the transition; the
// transition is then stopped and its end awaited outside the timing.
void BM_SwitchStart(benchmark::State &state)
{
    if (!hasOpenGL(state))
        return;
    const QStringList scenes{addScene(2), addScene(2)};
    {
        CSceneShowWidget area;
        area.resize(960, 540);
        area.show();
        for (const QString &sceneId : scenes)
            area.switchToShowItemByID(sceneId);
        CSceneSwitchAnimationPage *page = area.findChild<CSceneSwitchAnimationPage *>(QStringLiteral("sceneSwitchPage"));
        int next = 0;
        for (auto _ : state) {
            const QString target = scenes.at(next);
            QElapsedTimer timer;
            timer.start();
            area.switchToShowItemByID(target);
            state.SetIterationTime(timer.nsecsElapsed() / 1e9);
            BenchRatio::check(page->isRunningAnimation(), QStringLiteral("a switch between two loaded scenes runs a transition"));
            page->forceStopAnimation();
            const bool ended = StudioBench::waitFor(
                [&] { return !page->isRunningAnimation() && area.getCurrentSceneId() == target; });
            BenchRatio::check(ended, QStringLiteral("the stopped transition ends on its target"));
            next = 1 - next;
        }
    }
    for (const QString &sceneId : scenes)
        removeScene(sceneId);
}

// Each iteration shows a scene that has no view yet; its view is deleted
// again outside the timing.
void BM_FirstShow(benchmark::State &state)
{
    if (!hasOpenGL(state))
        return;
    CSceneShowWidget area;
    area.resize(960, 540);
    area.show();
    for (auto _ : state) {
        const QString sceneId = addScene(kChannels);
        QElapsedTimer timer;
        timer.start();
        area.switchToShowItemByID(sceneId);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        BenchRatio::check(area.getCurrentSceneId() == sceneId, QStringLiteral("a new scene is shown at once"));
        area.slot_DeleteScene(sceneId);
        StudioBench::waitFor([&] { return !area.showItemOf(sceneId); });
        QThread::msleep(600);
        QCoreApplication::processEvents();
        removeScene(sceneId);
    }
}

void sendMouse(QGraphicsView &view, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

// Each iteration is one move of the held pointer, one pixel to and fro. The
// repaint it requests and the snapshot it posts run outside the timing: the
// view paints once a frame however many moves came.
void BM_DragMove(benchmark::State &state)
{
    if (!hasOpenGL(state))
        return;
    OcuviGraphics::VyoGraphicsScene canvas;
    canvas.setSceneRect(0, 0, 1280, 720);
    QGraphicsView view(&canvas);
    view.setFrameShape(QFrame::NoFrame);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(1280, 720);
    view.show();
    canvas.initScene(QStringLiteral("bench-drag"));
    canvas.createBenchmarkLines();
    for (int i = 0; i < kChannels; ++i)
        canvas.restoreOneChannelItem_new(i, QRectF(60 + 40 * i, 40 + 30 * i, 480, 270), 0, 0, ChannelType::Content,
                                         QStringLiteral("ch-%1").arg(i));
    QCoreApplication::processEvents();
    vyoGraphicsRectItem *top = canvas.findChannelItemByIndex(0);
    const QPoint grip(top->itemRect().center().toPoint());
    sendMouse(view, QEvent::MouseMove, grip, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint at = grip + QPoint((step++ % 2) ? 0 : 1, 0);
        QElapsedTimer timer;
        timer.start();
        sendMouse(view, QEvent::MouseMove, at, Qt::LeftButton);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        QCoreApplication::processEvents();
    }
    BenchRatio::check(top->drag().isBeingMoved() && canvas.benchmarkLines()->isVisible(),
                      QStringLiteral("a held drag moves its area and shows the guides"));
    sendMouse(view, QEvent::MouseButtonRelease, grip, Qt::NoButton);
    canvas.stopRefreshTimer();
}

void BM_FrameInterval30fps(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        while (timer.nsecsElapsed() < kFrameNanoseconds) {
        }
    }
}

QCoreApplication *makeApplication(int &argc, char **argv)
{
    return StudioBench::application(argc, argv, "benchss");
}

int iterations()
{
    return BenchRatio::shortMode() ? 2 : 12;
}

// The name the library gives a run of fixed iterations with manual time.
QString manualRun(const char *benchmark)
{
    return QStringLiteral("%1/iterations:%2/manual_time").arg(QLatin1String(benchmark)).arg(iterations());
}

BENCHMARK(BM_SwitchStart)->UseManualTime()->Iterations(iterations())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstShow)->UseManualTime()->Iterations(iterations())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove)->UseManualTime()->Iterations(BenchRatio::shortMode() ? 20 : 400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval30fps)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(makeApplication),
     // Starting a switch must leave the frame's other work (painting, input,
     // the other scenes' ticks) at least half of the interval.
     BenchRatio::registerPair(QStringLiteral("scene switch start on the main thread vs one frame at 30 fps"),
                              manualRun("BM_SwitchStart"), QStringLiteral("BM_FrameInterval30fps"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     // A first show may stall the window once, but not for a pause the
     // presenter would notice: a third of a second.
     BenchRatio::registerPair(QStringLiteral("first show of a six-channel scene vs one frame at 30 fps"),
                              manualRun("BM_FirstShow"), QStringLiteral("BM_FrameInterval30fps"),
                              BenchRatio::atMost(10, BenchRatio::Kind::Time)),
     // Dragging never costs frames: a move takes a tenth of a frame at most.
     BenchRatio::registerPair(QStringLiteral("one pointer-move event during a drag vs one frame at 30 fps"),
                              QStringLiteral("BM_DragMove/iterations:%1/manual_time")
                                  .arg(BenchRatio::shortMode() ? 20 : 400),
                              QStringLiteral("BM_FrameInterval30fps"), BenchRatio::atMost(0.1, BenchRatio::Kind::Time)),
     true);

} // namespace
