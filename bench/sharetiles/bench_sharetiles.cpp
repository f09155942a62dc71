// The share window's page of application tiles: twelve tiles showing live
// pictures of twelve 1280 x 720 windows of another program, against the same
// page with twelve tiles showing still window pictures, each shown for 10 s
// (1 s in the short run):
// - the process's CPU time per second with live tiles, against one core
//   (the still page's is shown);
// - the GUI thread's busy fraction with live tiles, against the whole thread.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "XWindowHelper.h"
#include "studiodesk/channelmanager/desktopOrAppSourceItemWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kTiles = 12;
const QSize kWindowSize(1280, 720);

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

struct PageLoad
{
    double processCpuPerSecond = 0;
    double guiBusyFraction = 0;
    int livePictures = 0;
};

struct Session
{
    QString error;
    PageLoad live;
    PageLoad still;
};

int livePictures(const std::vector<desktopOrAppSourceItemWidget *> &tiles)
{
    int shown = 0;
    for (const desktopOrAppSourceItemWidget *tile : tiles)
        shown += tile->livePicture().isNull() ? 0 : 1;
    return shown;
}

// Shows a page of tiles for the run's time and measures what it costs.
PageLoad showPage(const std::vector<quint64> &windows, bool live)
{
    QWidget page;
    auto *grid = new QGridLayout(&page);
    std::vector<desktopOrAppSourceItemWidget *> tiles;
    QImage still(kWindowSize, QImage::Format_RGB32);
    still.fill(Qt::darkCyan);
    for (int i = 0; i < kTiles; ++i) {
        shareScreenInfo target;
        target.type = 8;
        target.target.hwnd = windows[std::size_t(i)];
        target.target.title = QStringLiteral("Window %1").arg(i + 1);
        if (!live)
            target.target.thumbnail = still;
        auto *tile = new desktopOrAppSourceItemWidget(QStringLiteral("s"), QStringLiteral("c"), i, target, &page, &page);
        grid->addWidget(tile, i / 4, i % 4);
        tiles.push_back(tile);
    }
    page.show();
    // Until every live tile has its first picture (a guard of 20 s), so the
    // run measures showing pictures, not starting.
    QElapsedTimer warmUp;
    warmUp.start();
    while (warmUp.elapsed() < 500 || (live && livePictures(tiles) < kTiles && warmUp.elapsed() < 20000)) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }

    const int runMs = BenchRatio::shortMode() ? 1000 : 10000;
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double guiStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer run;
    run.start();
    QEventLoop loop;
    QTimer::singleShot(runMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = run.elapsed() / 1000.0;
    PageLoad load;
    load.processCpuPerSecond = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / seconds;
    load.guiBusyFraction = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiStart) / seconds;
    load.livePictures = livePictures(tiles);
    return load;
}

Session &session()
{
    static Session result = [] {
        Session measured;
        XWindowHelper helper;
        if (!helper.start()) {
            measured.error = QStringLiteral("the window helper did not start");
            return measured;
        }
        std::vector<quint64> windows;
        for (int i = 0; i < kTiles; ++i) {
            XWindowHelper::Window window;
            window.title = QStringLiteral("Window %1").arg(i + 1);
            window.size = kWindowSize;
            window.pos = QPoint(20 * i, 10 * i);
            window.fill = QColor::fromHsv(i * 30, 200, 220);
            windows.push_back(helper.open(QStringLiteral("w%1").arg(i), window));
            if (!windows.back()) {
                measured.error = QStringLiteral("the window helper made no window");
                return measured;
            }
        }
        measured.live = showPage(windows, true);
        measured.still = showPage(windows, false);
        BenchRatio::check(measured.live.livePictures == kTiles, QStringLiteral("every live tile shows its window"));
        BenchRatio::check(measured.still.livePictures == 0, QStringLiteral("still tiles grab nothing"));
        return measured;
    }();
    return result;
}

void BM_LiveTilesCpu(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().live.processCpuPerSecond, "cpu_s_per_s");
}

void BM_StillTilesCpu(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().still.processCpuPerSecond, "cpu_s_per_s");
}

void BM_LiveTilesGuiBusy(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().live.guiBusyFraction, "busy_fraction");
}

void BM_WholeGuiThread(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), 1.0, "busy_fraction");
}

BENCHMARK(BM_LiveTilesCpu)->UseManualTime()->Iterations(1);
BENCHMARK(BM_StillTilesCpu)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LiveTilesGuiBusy)->UseManualTime()->Iterations(1);
BENCHMARK(BM_WholeGuiThread)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // Twelve windows read and scaled five times a second: half a core at
     // most, so the page leaves a two-core laptop room for the studio behind
     // it. (The still page, all but idle, is shown in the table.)
     BenchRatio::registerPair(QStringLiteral("process CPU per second, 12 live tiles vs one core"),
                              QStringLiteral("BM_LiveTilesCpu/iterations:1/manual_time"),
                              QStringLiteral("BM_WholeGuiThread/iterations:1/manual_time"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     // The windows are read and scaled on the tiles' threads: the GUI thread
     // only paints small pictures, a fifth of its time at most.
     BenchRatio::registerPair(QStringLiteral("GUI thread busy with 12 live tiles vs the whole thread"),
                              QStringLiteral("BM_LiveTilesGuiBusy/iterations:1/manual_time"),
                              QStringLiteral("BM_WholeGuiThread/iterations:1/manual_time"),
                              BenchRatio::atMost(0.2, BenchRatio::Kind::Time)),
     true);

} // namespace
