// Erasing on a crowded board: the preview of each eraser move, and the undo
// of the newest erase, on a board of 5000 strokes against the same on a
// board of 50. The eraser crosses the same 10 strokes on both, so what the
// extra strokes cost is the item query passing over them.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/controller/VyoEraserMngr.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const int kCrossed = 10;
const int kMoves = 20;
const QString kBoard = QStringLiteral("board");

void quietBoard()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
        Vpb::VyoLog::instance().stop();
        return true;
    }();
    Q_UNUSED(quiet)
}

Vpb::VyoXUuid crossedId(int index) { return Vpb::VyoXUuid(3, 0, 0, quint64(index + 1)); }

std::shared_ptr<Vpb::CommandBase> travelled(Vpb::CommandBase &command)
{
    return Vpb::CommandBase::decodeCommand(kBoard, command.encodeScaled(1280, 720), 1280, 720);
}

// One remote stroke of five samples from the origin along dx.
void addStroke(Vpb::VyoController &controller, int index, const QPointF &origin, double dx)
{
    const Vpb::VyoXUuid id(2, 0, 0, quint64(index + 1));
    const Vpb::VyoXUuid item(3, 0, 0, quint64(index + 1));
    Vpb::CommandDraw begin(id);
    begin.initBegin(Vpb::ItemTypeTraceLine, Vpb::VyoXTabletPoint(origin, 0, QPointF()), item, index, 3, Qt::black,
                    {}, true);
    QVector<Vpb::VyoXTabletPoint> samples;
    for (int step = 1; step <= 4; ++step)
        samples.append(Vpb::VyoXTabletPoint(origin + QPointF(dx * step / 4.0, 0), 0, QPointF()));
    Vpb::CommandDraw points(id);
    points.initPoints(item, Vpb::ItemTypeTraceLine, samples);
    Vpb::CommandDraw end(id);
    end.initEnd(item, Vpb::ItemTypeTraceLine, QString());
    controller.onHandleRemoteCommand({travelled(begin), travelled(points), travelled(end)}, false);
}

// The crossed strokes lie across x 250 between y 100 and 550; the rest sit
// to the right, out of the eraser's way.
std::unique_ptr<Vpb::VyoGraphicsViewBase> newBoard(int strokes)
{
    auto view = std::make_unique<Vpb::VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    view->initName(kBoard, BoardTypeDefault, false);
    Vpb::VyoController &controller = *view->getBoardScene()->getController();
    for (int index = 0; index < kCrossed; ++index)
        addStroke(controller, index, QPointF(100, 100 + 50 * index), 300);
    for (int index = kCrossed; index < strokes; ++index)
        addStroke(controller, index, QPointF(600 + (index * 37) % 620, 20 + (index * 53) % 680), 30);
    return view;
}

std::shared_ptr<Vpb::CommandEraser> eraserStep(const Vpb::VyoXUuid &id, int stage, double y)
{
    auto step = std::dynamic_pointer_cast<Vpb::CommandEraser>(
        Vpb::CommandBase::createCommand(kBoard, Vpb::CommandTypeEraser, id));
    if (stage == 0)
        step->initBegin(QPointF(250, y), QSizeF(20, 20), 1);
    else if (stage == 1)
        step->addPoint(QPointF(250, y), 1);
    else
        step->setStage(2);
    return step;
}

double moveY(int move) { return 70 + move * (500.0 / kMoves); }

// A remote gesture down through the crossed strokes: previews only, and its
// end makes them whole again.
void BM_Preview(benchmark::State &state)
{
    quietBoard();
    auto view = newBoard(int(state.range(0)));
    Vpb::VyoController &controller = *view->getBoardScene()->getController();
    quint64 sequence = 1;
    bool touchedAll = true;
    for (auto _ : state) {
        const Vpb::VyoXUuid id(9, 0, 1, sequence++);
        controller.onHandleRemoteCommand({eraserStep(id, 0, moveY(0))}, false);
        for (int move = 1; move <= kMoves; ++move)
            controller.onHandleRemoteCommand({eraserStep(id, 1, moveY(move))}, false);
        state.PauseTiming();
        touchedAll = touchedAll && controller.getEraserMngr()->preErasedItems(id.toString()).size() == kCrossed;
        state.ResumeTiming();
        controller.onHandleRemoteCommand({eraserStep(id, 2, 0)}, false);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    BenchRatio::check(touchedAll, QStringLiteral("the preview missed crossed strokes"));
    state.counters["moves"] = kMoves;
}

// The board's own path-mode erase across the crossed strokes, its commands
// echoed so that the history holds it; then the timed undo.
void BM_UndoErase(benchmark::State &state)
{
    quietBoard();
    auto view = newBoard(int(state.range(0)));
    view->setIsOnline(true);
    Vpb::VyoController &controller = *view->getBoardScene()->getController();
    QByteArrayList sent;
    QObject::connect(view.get(), &Vpb::VyoGraphicsViewBase::sendData,
                     [&sent](const QString &, const QByteArray &bytes) { sent.append(bytes); });
    auto echoAll = [&] {
        QList<std::shared_ptr<Vpb::CommandBase>> echoes;
        for (const QByteArray &bytes : qAsConst(sent)) {
            auto back = Vpb::CommandBase::decodeCommand(kBoard, bytes, 1280, 720);
            back->setOption(1);
            echoes.append(back);
        }
        sent.clear();
        controller.onHandleRemoteCommand(echoes, false);
    };
    bool restored = true;
    const int itemsBefore = int(view->getBoardScene()->getDataMngr()->getBlackBoardItemCount());
    for (auto _ : state) {
        state.PauseTiming();
        const Vpb::VyoXUuid id = controller.createCommandId();
        controller.handleLocalCommand(eraserStep(id, 0, moveY(0)));
        for (int move = 1; move <= kMoves; ++move)
            controller.handleLocalCommand(eraserStep(id, 1, moveY(move)));
        controller.handleLocalCommand(eraserStep(id, 2, 0));
        bool erased = true;
        for (int index = 0; index < kCrossed; ++index)
            erased = erased && !controller.getItemData(crossedId(index));
        echoAll();
        // What the window's event loop would have done meanwhile (repaints,
        // deletions): left queued, it slows every later post.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        controller.undo();
        state.PauseTiming();
        for (int index = 0; index < kCrossed; ++index)
            restored = restored && erased && controller.getItemData(crossedId(index));
        restored = restored
            && int(view->getBoardScene()->getDataMngr()->getBlackBoardItemCount()) == itemsBefore;
        echoAll();   // the seek
        state.ResumeTiming();
    }
    BenchRatio::check(restored, QStringLiteral("the undo did not bring back exactly the erased strokes"));
}

BENCHMARK(BM_Preview)->Arg(5000)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoErase)->Arg(5000)->Arg(50)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The item query passes over every item; those the eraser never meets
     // must stay cheap next to the ten it cuts.
     BenchRatio::registerPair(QStringLiteral("eraser preview per move: 5000 strokes vs 50"),
                              QStringLiteral("BM_Preview/5000"), QStringLiteral("BM_Preview/50"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     BenchRatio::registerPair(QStringLiteral("undo of the newest erase: 5000 strokes vs 50"),
                              QStringLiteral("BM_UndoErase/5000"), QStringLiteral("BM_UndoErase/50"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     true);

} // namespace
