// The bulk replay of a stored board: its draw commands through the command
// cache's threads and the controller, against applying the same decoded
// commands directly on the GUI thread; and the longest stall of the GUI
// thread's event loop during the cached replay against the whole direct
// replay.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "EventLoopStall.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/VyoDataMngr.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

// Strokes of a begin, three moves of four points and an end.
const int kCommandsPerStroke = 5;

// Replays one generated board in two ways and compares both the total time and the longest stall.
// The encoded commands go either as bytes through the scene, with the event loop turning until the
// controller has finished, or already decoded in a single controller call. Each timed benchmark
// leaves a figure in a global, which a small benchmark reports afterwards, so the timed ones must
// run first. Board sizes are multiples of the five commands per stroke: 50000 commands give 10000
// strokes, the short mode's 2000 give 400.
int storedCommands()
{
    return BenchRatio::shortMode() ? 2000 : 50000;
}

// Runs its body once per process; both timed benchmarks call it before they build a board, so it
// works whichever of them runs first.
void quietBoard()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
        Vpb::VyoLog::instance().stop();
        return true;
    }();
    Q_UNUSED(quiet)
}

// Returns the commands in replay order, stroke by stroke. The integer division drops an incomplete
// stroke, so the list's length divided by kCommandsPerStroke is the number of strokes it holds.
QByteArrayList storedBoard(int commands)
{
    QByteArrayList stored;
    const int strokes = commands / kCommandsPerStroke;
    for (int index = 0; index < strokes; ++index) {
        // One id joins the five commands of a stroke. The differing first argument keeps command
        // ids and item ids apart, and the running last one makes them the same in every run.
        const Vpb::VyoXUuid id(2, 0, 0, quint64(index + 1));
        const Vpb::VyoXUuid item(3, 0, 0, quint64(index + 1));
        const QPointF origin(20 + (index * 37) % 1200, 20 + (index * 53) % 680);
        Vpb::CommandDraw begin(id);
        begin.initBegin(Vpb::ItemTypeTraceLine, Vpb::VyoXTabletPoint(origin, 0, QPointF()), item, index, 3,
                        Qt::black, {}, true);
        // The size given here must match the one used for decoding, or the points would come back
        // scaled.
        stored.append(begin.encodeScaled(1280, 720));
        for (int move = 0; move < 3; ++move) {
            QVector<Vpb::VyoXTabletPoint> samples;
            for (int step = 1; step <= 4; ++step) {
                // Runs on across the moves, from 1 to 12, so the wave has no jump between
                // commands: move 2, step 3 gives 11, which lies 22 units right of the origin.
                const double along = move * 4 + step;
                samples.append(Vpb::VyoXTabletPoint(origin + QPointF(along * 2, std::sin(along) * 3), 0, QPointF()));
            }
            Vpb::CommandDraw points(id);
            points.initPoints(item, Vpb::ItemTypeTraceLine, samples);
            stored.append(points.encodeScaled(1280, 720));
        }
        Vpb::CommandDraw end(id);
        end.initEnd(item, Vpb::ItemTypeTraceLine, QString());
        stored.append(end.encodeScaled(1280, 720));
    }
    return stored;
}

std::unique_ptr<Vpb::VyoGraphicsViewBase> newBoard()
{
    auto view = std::make_unique<Vpb::VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    view->initName(QStringLiteral("board"), BoardTypeDefault, false);
    return view;
}

// Keeps the largest stall over the passes of the cached replay, in seconds.
double g_longestStallSeconds = 0.0;
// Overwritten on each pass, so it holds the duration of the last direct replay, in seconds.
double g_directSeconds = 0.0;
bool g_complete = true;

// The measured time covers handing over the bytes and the wait until the controller has left its
// entering state; building and destroying the board are outside it.
void BM_CachedReplay(benchmark::State &state)
{
    quietBoard();
    const QByteArrayList stored = storedBoard(storedCommands());
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newBoard();
        Vpb::VyoController &controller = *view->getBoardScene()->getController();
        EventLoopStall stall;
        state.ResumeTiming();
        // Started before the data is handed over, so the GUI thread's own share of queueing it
        // counts towards the stall.
        stall.start();
        view->getBoardScene()->addRemoteData(QStringLiteral("board"), stored, false);
        view->getBoardScene()->startProcessEntryClassroom(false);
        // The event loop has to turn here for work handed to the GUI thread to be carried out. The
        // entering state must already be set when startProcessEntryClassroom returns, or the loop
        // would end at once and the count below would fall short. The 5 ms limit returns control
        // regularly to test the state.
        while (controller.isEnteringClassroom())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        // Read before the view is destroyed, so that tearing down a full board is not taken for a
        // stall.
        g_longestStallSeconds = qMax(g_longestStallSeconds, stall.longestSeconds());
        g_complete = g_complete
            && view->getBoardScene()->getDataMngr()->getBlackBoardItemCount() == stored.size() / kCommandsPerStroke;
        view.reset();
        state.ResumeTiming();
    }
    BenchRatio::check(g_complete, QStringLiteral("the cached replay lost strokes"));
}

// Decoding happens with the timer paused, so this side measures just the controller applying the
// commands on the calling thread.
void BM_DirectReplay(benchmark::State &state)
{
    quietBoard();
    const QByteArrayList stored = storedBoard(storedCommands());
    QList<std::shared_ptr<Vpb::CommandBase>> decoded;
    for (const QByteArray &bytes : stored)
        decoded.append(Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
    QElapsedTimer total;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newBoard();
        Vpb::VyoController &controller = *view->getBoardScene()->getController();
        // Fresh copies: a command keeps the item it made.
        QList<std::shared_ptr<Vpb::CommandBase>> commands;
        for (const QByteArray &bytes : stored)
            commands.append(Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
        state.ResumeTiming();
        // A clock of its own besides the benchmark's, because the figure is needed later by
        // BM_DirectTotal; it encloses the one controller call.
        total.start();
        controller.onHandleRemoteCommand(commands, false);
        g_directSeconds = total.nsecsElapsed() / 1e9;
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

// Measures nothing itself. If BM_CachedReplay is filtered out of a run, the global still has its
// initial 0.0.
void BM_LongestStall(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_longestStallSeconds, "s");
}

void BM_DirectTotal(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_directSeconds, "s");
}

// Benchmarks run in the order of registration by default, so the two that fill the globals stand
// before the two that report them.
BENCHMARK(BM_CachedReplay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectReplay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongestStall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectTotal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The names must carry the suffixes that Iterations and UseManualTime add, such as
// /iterations:1/manual_time. With a bound of 0.05, a direct replay of 2 s allows a stall of 0.1 s.
const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The cache decodes, batches and coalesces on its threads; the board's
     // work stays the direct replay's plus the hand-overs.
     BenchRatio::registerPair(QStringLiteral("bulk replay of 50000 draw commands: cached vs direct"),
                              QStringLiteral("BM_CachedReplay/iterations:3"),
                              QStringLiteral("BM_DirectReplay/iterations:3"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // The cache exists to keep the window responsive: no stall of the GUI
     // thread may come near the length of the whole replay.
     BenchRatio::registerPair(QStringLiteral("longest GUI stall of the cached replay vs the direct replay"),
                              QStringLiteral("BM_LongestStall/iterations:1/manual_time"),
                              QStringLiteral("BM_DirectTotal/iterations:1/manual_time"),
                              BenchRatio::atMost(0.05, BenchRatio::Kind::Time)),
     true);

} // namespace
