// Pinching a board selection (1280 x 720 board, 200 rectangles selected):
// one move stage of the two-finger scale (the stage's record, the resize
// command built and applied to every item, the frame and the repaint of the
// view), against the 16.7 ms frame of a 60 Hz pointer.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPolygonF>

#include <cmath>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const int kSelected = 200;
const int kColumns = 20;
// 1000 / 60 gives about 16.67 ms.
const double kFrameMs = 1000.0 / 60.0;

// Builds the board once, then times one scale update per iteration within a single open gesture,
// so setup and the gesture's start and end stay outside the measured loop.
void BM_PinchMoveStage(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    Vpb::VyoGraphicsViewBase board(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    board.resize(1280, 720);
    board.show();
    QCoreApplication::processEvents();
    Vpb::VyoController *controller = board.getBoardScene()->getController();
    QList<QPointer<Vpb::BaseItemData>> items;
    for (int n = 0; n < kSelected; ++n) {
        // Twenty columns by ten rows, 50 units apart: n = 25 lands in column 5, row 1, at (350,
        // 150). The 30 x 20 boxes therefore never overlap before scaling.
        const QPointF at(100 + (n % kColumns) * 50.0, 100 + (n / kColumns) * 50.0);
        auto *box = new Vpb::ItemDataRectangle(Vpb::ItemTypeRectangle, Vpb::VyoXUuid(9, 0, 0, quint64(n + 1)), n, 2,
                                               Qt::black, {});
        box->startPoint(Vpb::VyoXTabletPoint(at, 0, QPointF()));
        box->addPoints({Vpb::VyoXTabletPoint(at + QPointF(30, 20), 0, QPointF())});
        box->updateGeometry();
        controller->addItemData(box);
        items.append(box);
    }
    Vpb::VyoViewControl &control = *board.getViewControl();
    control.setSelectedItems(items, true);
    // Handles events already pending from adding and selecting the items, so the first timed stage
    // does not pay for them.
    QCoreApplication::processEvents();
    control.startTwoFingerScale();
    int step = 0;
    double factor = 1.0;
    for (auto _ : state) {
        // Steps alternate 1.3, 1.1, 1.3, so each stage has a new size to apply. The factor is
        // relative to the gesture's start, not to the previous stage.
        factor = step++ % 2 ? 1.1 : 1.3;
        control.updateTwoFingerScale(factor);
        // Inside the timed loop on purpose: repaints wait in the event queue, and without this
        // their cost would be missed.
        QCoreApplication::processEvents();
    }
    // Read before the gesture ends, while the last stage's factor still applies: a 30 wide box
    // should measure 39 at 1.3 or 33 at 1.1.
    const double width = QPolygonF(items.first()->getScenePoints()).boundingRect().width();
    control.endTwoFingerScale();
    BenchRatio::check(std::abs(width - 30 * factor) < 0.01 && control.getSelectedItems().size() == kSelected,
                      QStringLiteral("a pinch stage did not scale the selection by its factor"));
}

void BM_PointerFrame(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), kFrameMs / 1000.0, "s");
}

BENCHMARK(BM_PinchMoveStage)->Unit(benchmark::kMillisecond);
// Manual time and the fixed iteration count both add to the benchmark's reported name, so changing
// either means changing the name given to registerPair below.
BENCHMARK(BM_PointerFrame)->UseManualTime()->Iterations(1);

// The comma expression runs its calls during static initialization and yields true. The limit of
// 0.5 comes to about 8.3 ms a stage.
const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // A pinch must follow the fingers: a stage takes at most half a frame.
     BenchRatio::registerPair(QStringLiteral("pinch move stage of 200 selected shapes vs the 16.7 ms frame"),
                              QStringLiteral("BM_PinchMoveStage"),
                              QStringLiteral("BM_PointerFrame/iterations:1/manual_time"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     true);

} // namespace
