// A presenter's hour in the studio, pressed into 10 minutes (three rounds in
// the short run) on the real main window: each round shows scenes of every
// kind of source (a picture and a camera, a 720p30 video, a converted PDF),
// strokes the board and wipes it, records a piece, pauses to the clip page
// and discards it, pushes live to a loopback receiver, runs the scene's
// storyboard with its narration as an automatic recording, paused to the
// clip page and discarded, shows a network camera from a loopback server in
// the video's area and removes it, opens and closes the media library,
// copies, shows and deletes a scene, shows every scene in portrait before
// turning the view back, plays a script in the prompter's window and
// closes it, and opens and closes the settings window and the camera's look
// window. The first round begins with the PDF's pages (letter pages, rendered
// 1920 wide) scrolled with the wheel to the last and back. The real canvases, engine, recorder,
// virtual camera and players run under Mesa's software renderer, with the
// studio's allocation policy. Held: the resident memory at the end against the
// resident memory once the second round is over: by then every road has been
// taken twice and every scene shown again after a recording, with its merges
// at the recording's size. What stays is bounded by the scenes and the
// studio's pages, so nothing may grow past a tenth, after any round; and
// every road ended gives back its threads, so the process ends with the
// threads it had once settled. Held too: the resident memory once the
// pages are swept against the memory before the document showed, and at the
// end against the same start.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "SoakRoads.h"
#include "StudioBench.h"
#include "ocuviApplication.h"
#include "platform/LargeAllocationPolicy.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>

namespace {

int sessionMs()
{
    return BenchRatio::shortMode() ? 0 : 600000;
}

constexpr int kSettlingRounds = 2;

// One past the settling rounds in the short run; OCUVI_BENCH_SOAK_ROUNDS=N
// for a run of N rounds by hand (under heaptrack, say) whatever the time.
int leastRounds()
{
    const int asked = qEnvironmentVariableIntValue("OCUVI_BENCH_SOAK_ROUNDS");
    return std::max(asked, kSettlingRounds + 1);
}

int dwellMs()
{
    return BenchRatio::shortMode() ? 1500 : 5000;
}

struct Session
{
    QString error;
    double settledMib = 0;
    double endMib = 0;
    double largestAfterSettledMib = 0;   // after any later round
    int settledThreads = 0;
    int endThreads = 0;
    int rounds = 0;
    // The first sweep through the document's pages.
    SoakRoads::Sweep sweep;
};

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

struct Road
{
    const char *name;
    QString (SoakRoads::*take)();
};

const Road kRoads[] = {
    {"scenes", &SoakRoads::showEveryScene},   {"board", &SoakRoads::drawOnTheBoard},
    {"record", &SoakRoads::recordAndDiscard}, {"push", &SoakRoads::pushLive},
    {"storyboard", &SoakRoads::runTheStoryboard}, {"network camera", &SoakRoads::showANetworkCamera},
    {"media library", &SoakRoads::openTheMediaLibrary}, {"scene copy", &SoakRoads::copyShowAndDeleteAScene},
    {"portrait", &SoakRoads::showEverySceneInPortrait}, {"prompter", &SoakRoads::playThePrompter},
    {"settings windows", &SoakRoads::openTheSettingsWindows},
};

// Each road's resident memory after it goes to the log: what grows is found
// by road.
QString runRound(SoakRoads &roads, int round, Session &session)
{
    if (round == 1) {
        const QString error = roads.sweepTheDocument(&session.sweep);
        if (!error.isEmpty())
            return error;
        qInfo("[bench_studiosoak] the document's pages swept: resident %.1f MiB before, %.1f MiB at the most, "
              "%.1f MiB after",
              session.sweep.before, session.sweep.largest, session.sweep.after);
    }
    for (const Road &road : kRoads) {
        const QString error = (roads.*road.take)();
        if (!error.isEmpty())
            return error;
        const struct mallinfo2 heap = mallinfo2();
        qInfo("[bench_studiosoak] round %d, after %s: resident %.1f MiB, heap %.1f MiB in use of %.1f MiB taken",
              round, road.name, BenchRatio::residentMib(), double(heap.uordblks + heap.hblkhd) / (1 << 20),
              double(heap.arena + heap.hblkhd) / (1 << 20));
    }
    return {};
}

// The longest the round's deferred work may take to end; past it the
// memory is read anyway, and a thread still there shows in the threads pair.
constexpr int kSettleGuardMs = 20000;

// Lets the round's deferred work end: the objects it let go of are deleted
// once control is back in the loop, the tasks it gave the thread pool finish
// (and the pool's idle threads end with them, their stacks and arenas freed),
// and the threads of its players, pushes and recorders end, down to the
// count of the round before (threadsBefore; 0 before the first). Then the
// reading follows a pass of the studio's own return of freed memory, which
// its timer makes every few seconds anyway: between two passes resident
// memory still holds what the last road freed, tens of MiB that come and go
// with the timer's phase. False when the guard ran out first.
bool settle(int threadsBefore)
{
    const bool ended = StudioBench::waitFor(
        [threadsBefore] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!QThreadPool::globalInstance()->waitForDone(0))
                return false;
            return threadsBefore <= 0 || threadCount() <= threadsBefore;
        },
        kSettleGuardMs);
    // A thread that ended last asks for its own deletion on its way out.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LargeAllocationPolicy::returnFreedMemory();
    return ended;
}

Session runSession()
{
    Session session;
    if (!OpenglImageManager::instance()->checkIsOpenGLSupport()) {
        session.error = QStringLiteral("no OpenGL");
        return session;
    }
    SoakRoads roads(dwellMs());
    session.error = roads.prepare();
    QElapsedTimer clock;
    clock.start();
    const bool byHand = qEnvironmentVariableIsSet("OCUVI_BENCH_SOAK_ROUNDS");
    int threadsBefore = 0;
    while (session.error.isEmpty() && (session.rounds < leastRounds() || (!byHand && clock.elapsed() < sessionMs()))) {
        ++session.rounds;
        session.error = runRound(roads, session.rounds, session);
        QElapsedTimer settling;
        settling.start();
        const bool settled = settle(threadsBefore);
        const double resident = BenchRatio::residentMib();
        threadsBefore = threadCount();
        qInfo("[bench_studiosoak] round %d: %d threads, settled in %lld ms%s", session.rounds, threadsBefore,
              settling.elapsed(), settled ? "" : " (the guard ran out)");
        if (session.rounds == kSettlingRounds) {
            session.settledMib = resident;
            session.settledThreads = threadCount();
        } else if (session.rounds > kSettlingRounds) {
            session.largestAfterSettledMib = std::max(session.largestAfterSettledMib, resident);
        }
    }
    session.endMib = BenchRatio::residentMib();
    session.endThreads = threadCount();
    if (!session.error.isEmpty())
        session.error = QStringLiteral("round %1: %2").arg(session.rounds).arg(session.error);
    qInfo("[bench_studiosoak] resident %.1f MiB and %d threads after round %d, %.1f MiB at the most after a later "
          "round, %.1f MiB and %d threads at the end of %d rounds in %lld s",
          session.settledMib, session.settledThreads, kSettlingRounds, session.largestAfterSettledMib, session.endMib,
          session.endThreads, session.rounds, clock.elapsed() / 1000);
    return session;
}

const Session &session()
{
    static const Session result = runSession();
    return result;
}

// Each value is measured once, in the session, and reported by a benchmark
// of its own.
struct Value
{
    const char *benchmark;
    double (*read)(const Session &);
    const char *unit;
};

const Value kValues[] = {
    {"BM_ResidentAtEnd", [](const Session &s) { return s.endMib; }, "MiB"},
    {"BM_ResidentSettled", [](const Session &s) { return s.settledMib; }, "MiB"},
    {"BM_ResidentLargestAfterSettled", [](const Session &s) { return s.largestAfterSettledMib; }, "MiB"},
    {"BM_ThreadsAtEnd", [](const Session &s) { return double(s.endThreads); }, "threads"},
    {"BM_ThreadsSettled", [](const Session &s) { return double(s.settledThreads); }, "threads"},
    {"BM_ResidentBeforeSweep", [](const Session &s) { return s.sweep.before; }, "MiB"},
    {"BM_ResidentAfterSweep", [](const Session &s) { return s.sweep.after; }, "MiB"},
};

bool registerValues()
{
    for (const Value &value : kValues) {
        BenchRatio::registerMeasured(
            value.benchmark, [] { return session().error; }, [value] { return value.read(session()); }, value.unit);
    }
    return true;
}

QCoreApplication *makeApplication(int &argc, char **argv)
{
    // The studio's own way with large blocks and freed memory, as its
    // application sets it.
    LargeAllocationPolicy::install();
    QCoreApplication *application = StudioBench::application(argc, argv, "benchsoak");
    ocuviApplication::tendProcess(application);
    return application;
}

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

const bool registered =
    (BenchRatio::setApplicationFactory(makeApplication), registerValues(),
     // Every buffer of the pictures, players, merges, recorder, pushes,
     // clip page and storyboard is in use once the second round is over;
     // what grows after that is held by nothing the presenter still sees.
     BenchRatio::registerPair(QStringLiteral("studio soak resident memory at the end vs once settled"),
                              manual("BM_ResidentAtEnd"), manual("BM_ResidentSettled"),
                              BenchRatio::atMost(1.1, BenchRatio::Kind::Correctness)),
     BenchRatio::registerPair(QStringLiteral("studio soak resident memory after any later round vs once settled"),
                              manual("BM_ResidentLargestAfterSettled"), manual("BM_ResidentSettled"),
                              BenchRatio::atMost(1.1, BenchRatio::Kind::Correctness)),
     // A tall page is kept at the size its area shows it: the page, its
     // neighbour and the two pages joined while scrolling past a page's end
     // are bounded by the area, not by the rendered page. The document
     // scene's first showing is in it too (about 1.35; 1.55 with pages kept
     // at the output's width).
     BenchRatio::registerPair(
         QStringLiteral("studio soak resident memory after sweeping a tall PDF's pages vs before it showed"),
         manual("BM_ResidentAfterSweep"), manual("BM_ResidentBeforeSweep"),
         BenchRatio::atMost(1.45, BenchRatio::Kind::Correctness)),
     // What the first use of every road adds and keeps, against the studio
     // before its first road: the buffers, workers and contexts the roads
     // still use (every scene at the recording's size among them), not those
     // of a road that ended. About 2.37; 2.53 while an ended recording kept
     // its encoders until the next one started.
     BenchRatio::registerPair(QStringLiteral("studio soak resident memory at the end vs before the first road"),
                              manual("BM_ResidentAtEnd"), manual("BM_ResidentBeforeSweep"),
                              BenchRatio::atMost(2.45, BenchRatio::Kind::Correctness)),
     // A road that ended keeps none of its threads: the players, pushes,
     // recorders and cameras it started have all gone once it settles.
     BenchRatio::registerPair(QStringLiteral("studio soak threads at the end vs once settled"),
                              manual("BM_ThreadsAtEnd"), manual("BM_ThreadsSettled"),
                              BenchRatio::atMost(1.0, BenchRatio::Kind::Correctness)),
     true);

} // namespace
