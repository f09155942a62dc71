// The main thread's share of one scene-switch frame (fetching the engine's
// transition picture, its NV12 conversion into a queue slot, publishing and
// showing it) against one frame interval at 30 fps.
//
// The reference spins on QElapsedTimer for 1/30 s in the same run, so both
// numbers come from one clock under one load.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "StudioBench.h"
#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/sceneshow/CSceneSwitchAnimationPage.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <sys/mman.h>
#include <unistd.h>

namespace {

const QSize kArea(1280, 720);
const qint64 kFrameNanoseconds = 1000000000LL / 30;
const int kLongSwitchMs = 3600000;

QImage solid(const QColor &colour)
{
    QImage picture(kArea, QImage::Format_RGBA8888);
    picture.fill(colour);
    return picture;
}

// A live scene of one channel with a transition step drawn and kept.
int transitionScene(OpenglImageManager *engine)
{
    const int scene = engine->genSceneFilters();
    const int channel = engine->genChannelFilters(scene, true);
    engine->sendChannelFrame(scene, channel, solid(Qt::darkGreen), false, true, false);
    engine->mergeImages(scene, {{channel, QRect(QPoint(0, 0), kArea), 0.0}}, kArea.width(), kArea.height(),
                        Qt::black, QImage(), QImage());
    _merge_img_param step;
    step.first = solid(Qt::red);
    step.second = solid(Qt::blue);
    step.type = FADE_IN_FADE_OUT;
    step.step = 50;
    step.rect = QRect(QPoint(0, 0), kArea);
    engine->merge2Images(scene, step);
    QImage picture;
    if (!StudioBench::waitFor([&] { return engine->getMerged2Images(scene, picture); }))
        return -1;
    return scene;
}

void BM_SwitchFrame(benchmark::State &state)
{
    OpenglImageManager *engine = OpenglImageManager::instance();
    if (!engine->checkIsOpenGLSupport()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    const int scene = transitionScene(engine);
    if (scene < 0) {
        state.SkipWithError("the engine drew no transition");
        return;
    }
    {
        CSceneSwitchAnimationPage page;
        page.setAnimationTime(kLongSwitchMs);
        page.startSwitchAnimation(-1, scene, QStringLiteral("{bench}"));
        const auto frame = [&page] {
            QMetaObject::invokeMethod(&page, "slot_AnimateValueChanged", Qt::DirectConnection, Q_ARG(int, 50));
        };
        // Makes the queue and the engine's NV12 frame and touches every slot.
        for (int slot = 0; slot < 3; ++slot)
            frame();
        for (auto _ : state)
            frame();
        page.forceStopAnimation();
    }
    engine->releaseScene(scene);
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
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
    // Never the running studio's queue.
    qputenv("OCUVI_VCAM_SHM_PREFIX", qgetenv("OCUVI_TEST_SHM_PREFIX") + "benchsw" + QByteArray::number(getpid()) + '_');
    return benchWidgetApplication(argc, argv);
}

BENCHMARK(BM_SwitchFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInterval30fps)->Unit(benchmark::kMillisecond);

const bool registered = (BenchRatio::setApplicationFactory(makeApplication),
                         // The interface thread also paints, handles input and ticks the other
                         // scenes during a switch: a quarter of each frame is its share.
                         BenchRatio::registerPair(QStringLiteral("scene-switch frame on the main thread vs one frame at 30 fps"),
                                                  QStringLiteral("BM_SwitchFrame"),
                                                  QStringLiteral("BM_FrameInterval30fps"),
                                                  BenchRatio::atMost(0.25, BenchRatio::Kind::Time)),
                         true);

} // namespace
