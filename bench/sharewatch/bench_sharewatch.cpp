// The shared-application watcher with 200 windows of another program:
// - one listing of the shareable windows on the watcher's thread, against the
//   watcher's 1000 ms period;
// - one comparison cycle on the GUI thread for the same windows (two of them
//   shared, so the process check runs too), against the 33 ms frame interval.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "XWindowHelper.h"
#include "studiodesk/share/shareAppHWndManager.h"
#include "studiodesk/share/shareSourceDataManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <map>
#include <vector>

namespace {

constexpr int kWindows = 200;
constexpr double kWatcherPeriodSeconds = 1.0;
constexpr double kFrameIntervalSeconds = 1.0 / 30;

// The watcher's cycle, callable directly.
class CycleWatcher : public shareSourceDataManager
{
public:
    void cycle(const std::map<quint64, quint64> &listing) { slot_loopGetAppSourceInfo(listing); }
};

struct Session
{
    QString error;
    double listingSeconds = 0;
    double cycleSeconds = 0;
};

// Mean seconds per listing, run on a thread of its own as the worker does.
double timeListings(int rounds, std::size_t &listed)
{
    double seconds = 0;
    QThread *thread = QThread::create([&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i) {
            std::vector<quint64> windows;
            listShareableWindows(&windows);
            listed = windows.size();
        }
        seconds = timer.nsecsElapsed() / 1e9 / rounds;
    });
    thread->start();
    thread->wait();
    delete thread;
    return seconds;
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
        for (int i = 0; i < kWindows; ++i) {
            XWindowHelper::Window window;
            window.title = QStringLiteral("Document %1 - Editor").arg(i + 1);
            window.size = QSize(64, 48);
            window.pos = QPoint(7 * (i % 100), 5 * (i / 100));
            windows.push_back(helper.open(QStringLiteral("w%1").arg(i), window));
        }
        const int rounds = BenchRatio::shortMode() ? 3 : 20;
        std::size_t listed = 0;
        measured.listingSeconds = timeListings(rounds, listed);
        BenchRatio::check(listed >= std::size_t(kWindows), QStringLiteral("every helper window is listed"));

        std::map<quint64, quint64> listing;
        for (quint64 window : windows)
            listing.emplace(window, window);
        shareAppHWndManager::getInstance()->addSharedWindow(windows.front());
        shareAppHWndManager::getInstance()->addSharedWindow(windows.back());
        CycleWatcher watcher;
        watcher.cycle(listing);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i)
            watcher.cycle(listing);
        measured.cycleSeconds = timer.nsecsElapsed() / 1e9 / rounds;
        shareAppHWndManager::getInstance()->removeSharedWindow(windows.front());
        shareAppHWndManager::getInstance()->removeSharedWindow(windows.back());
        return measured;
    }();
    return result;
}

void BM_ListingOnWatcherThread(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().listingSeconds, "s");
}

void BM_WatcherPeriod(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), kWatcherPeriodSeconds, "s");
}

void BM_ComparisonCycleOnGuiThread(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().cycleSeconds, "s");
}

void BM_FrameInterval(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), kFrameIntervalSeconds, "s");
}

BENCHMARK(BM_ListingOnWatcherThread)->UseManualTime()->Iterations(1);
BENCHMARK(BM_WatcherPeriod)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ComparisonCycleOnGuiThread)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The listing runs once a period on its own thread: a tenth of the
     // period leaves it idle nearly all the time, also with many windows.
     BenchRatio::registerPair(QStringLiteral("listing 200 windows on the watcher's thread vs its 1000 ms period"),
                              QStringLiteral("BM_ListingOnWatcherThread/iterations:1/manual_time"),
                              QStringLiteral("BM_WatcherPeriod/iterations:1/manual_time"),
                              BenchRatio::atMost(0.1, BenchRatio::Kind::Time)),
     // The GUI thread only compares two maps and asks about the shared
     // windows: a twentieth of a frame, so no frame of the scene is late.
     BenchRatio::registerPair(QStringLiteral("comparison cycle of 200 windows on the GUI thread vs a 33 ms frame"),
                              QStringLiteral("BM_ComparisonCycleOnGuiThread/iterations:1/manual_time"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.05, BenchRatio::Kind::Time)),
     true);

} // namespace
