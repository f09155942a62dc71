// Screen shares under the X server the run is given:
// - a per-grab copy of a 1920x1080 monitor through MIT-SHM on the caller's
//   thread, against a plain GetImage of the same area;
// - one composed desktop pass over 20 mapped windows, against the 100 ms
//   period of the composed worker;
// - the pictures a session window share at 30 a second (DAMAGE-driven)
//   delivers in a second while its window changes every frame, against 30.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "ShareTestWindows.h"
#include "capture/DesktopComposer.h"
#include "capture/grabwindow/XcbScreenGrabber.h"
#include "capture/grabwindow/customAppCapture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using ShareTestWindows::colourWindow;

const QRect kMonitor(0, 0, 1920, 1080);
constexpr int kWindows = 20;
constexpr unsigned kShareRate = 30;

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

void BM_PerGrabCopy(benchmark::State &state)
{
    XcbScreenGrabber grabber;
    BenchRatio::check(grabber.support().shm, QStringLiteral("the X server offers MIT-SHM"));
    for (auto _ : state) {
        const QImage picture = grabber.grabArea(kMonitor);
        benchmark::DoNotOptimize(picture.constBits());
        BenchRatio::check(picture.size() == kMonitor.size(), QStringLiteral("a per-grab copy has the monitor's size"));
    }
}

// The socket grab with the least work after it: one copy into a picture.
void BM_PlainGetImage(benchmark::State &state)
{
    int screenIndex = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenIndex);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (auto _ : state) {
        xcb_get_image_reply_t *answer = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, uint16_t(kMonitor.width()),
                          uint16_t(kMonitor.height()), ~0u),
            nullptr);
        if (!answer) {
            state.SkipWithError("GetImage refused");
            break;
        }
        const QImage picture = QImage(xcb_get_image_data(answer), kMonitor.width(), kMonitor.height(),
                                      QImage::Format_RGB32)
                                   .copy();
        benchmark::DoNotOptimize(picture.constBits());
        std::free(answer);
    }
    xcb_disconnect(connection);
}

void BM_ComposedPass(benchmark::State &state)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < kWindows; ++i) {
        const QRect place((i % 5) * 360 + 20, (i / 5) * 250 + 20, 400, 300);
        windows.push_back(colourWindow(QColor::fromHsv(i * 17, 200, 220), place));
    }
    settle(500);
    XcbScreenGrabber grabber;
    const DesktopComposer composer(grabber);
    const std::vector<quint64> leftOut{quint64(windows.front()->winId())};
    for (auto _ : state) {
        const QImage picture = composer.compose(kMonitor, leftOut);
        BenchRatio::check(picture.size() == kMonitor.size(), QStringLiteral("a composed pass covers the monitor"));
    }
}

void BM_ComposedPeriod(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 100) {
        }
    }
}

// Pictures delivered in one second while the window changes every 16 ms.
void BM_SessionRate(benchmark::State &state)
{
    XcbScreenGrabber grabber;
    BenchRatio::check(grabber.support().offersSession(), QStringLiteral("the X server offers a capture session"));
    auto window = colourWindow(Qt::red, QRect(300, 300, 640, 360));
    settle(300);
    ShareTargetInfo target;
    target.hwnd = quint64(window->winId());
    auto *work = new customAppCapture(target, kShareRate);
    QThread thread;
    work->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, work, &QObject::deleteLater);
    thread.start();
    QMetaObject::invokeMethod(work, [work] { work->open(); }, Qt::BlockingQueuedConnection);
    // Past the session's warm-up of ten frames.
    settle(800);
    int delivered = 0;
    QImage before;
    work->getImg(before);
    qint64 lastKey = before.cacheKey();
    int hue = 0;
    QElapsedTimer second;
    QElapsedTimer repaint;
    second.start();
    repaint.start();
    while (second.elapsed() < 1000) {
        if (repaint.elapsed() >= 16) {
            repaint.restart();
            QPalette palette = window->palette();
            palette.setColor(QPalette::Window, QColor::fromHsv((hue += 37) % 360, 200, 220));
            window->setPalette(palette);
            window->repaint();
        }
        QImage picture;
        work->getImg(picture);
        if (!picture.isNull() && picture.cacheKey() != lastKey) {
            lastKey = picture.cacheKey();
            ++delivered;
        }
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    QMetaObject::invokeMethod(work, [work] { work->stopCapture(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    BenchRatio::reportMeasured(state, QString(), double(delivered), "pictures");
}

void BM_ShareRate(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), double(kShareRate), "pictures");
}

BENCHMARK(BM_PerGrabCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGetImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposedPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposedPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SessionRate)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ShareRate)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // Shared memory spares the socket copy; the grab the studio makes on its
     // interface thread must not cost more than the plain one it replaces.
     BenchRatio::registerPair(QStringLiteral("per-grab copy through MIT-SHM vs plain GetImage, 1920x1080"),
                              QStringLiteral("BM_PerGrabCopy"), QStringLiteral("BM_PlainGetImage"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Time)),
     // A pass has to fit its period with room left for the pacing and for
     // other shares on the machine: half of it at most.
     BenchRatio::registerPair(QStringLiteral("composed desktop pass over 20 windows vs its 100 ms period"),
                              QStringLiteral("BM_ComposedPass"), QStringLiteral("BM_ComposedPeriod"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     // A share at 30 pictures a second keeps nine in ten of them under Xvfb.
     BenchRatio::registerPair(QStringLiteral("session pictures in a second at rate 30 vs 30"),
                              QStringLiteral("BM_SessionRate/iterations:1/manual_time"),
                              QStringLiteral("BM_ShareRate/iterations:1/manual_time"),
                              BenchRatio::atLeast(0.9, BenchRatio::Kind::Time)),
     true);

} // namespace
