// Dragging a board selection (1280 x 720 board holding 5,000 rectangles):
// one accepted move step of the selection controller (the step's move
// record, the moved items, the frame, handles and the repaint of their old
// and new area) with 500 items selected, against the same step with one
// item selected on the same board.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/itemData/ItemDataRectangle.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "touch/VyoXGesturePoint.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const int kBoardItems = 5000;
const int kColumns = 100;

class SelectionBoard
{
public:
    SelectionBoard()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
        m_board.reset(new Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0));
        m_board->resize(1280, 720);
        m_board->show();
        QCoreApplication::processEvents();
        Vpb::VyoController *controller = m_board->getBoardScene()->getController();
        // A grid of small boxes over the whole view; the first, which the
        // drag grabs, large enough to be grabbed away from its handles.
        for (int n = 0; n < kBoardItems; ++n) {
            const QPointF at(10 + (n % kColumns) * 12.5, 10 + (n / kColumns) * 14.0);
            const QPointF size = n == 0 ? QPointF(120, 120) : QPointF(8, 8);
            auto *box = new Vpb::ItemDataRectangle(Vpb::ItemTypeRectangle, Vpb::VyoXUuid(9, 0, 0, quint64(n + 1)), n,
                                                   2, Qt::black, {});
            box->startPoint(Vpb::VyoXTabletPoint(at, 0, QPointF()));
            box->addPoints({Vpb::VyoXTabletPoint(at + size, 0, QPointF())});
            box->updateGeometry();
            controller->addItemData(box);
            m_items.append(box);
        }
    }

    Vpb::VyoViewControl &control() { return *m_board->getViewControl(); }
    QPointer<Vpb::BaseItemData> item(int n) const { return m_items.at(n); }

    void select(int count) { control().setSelectedItems(m_items.mid(0, count), true); }

    VyoXGesturePoint point(const QPointF &scene, VyoXGesturePoint::PointStatus status) const
    {
        const QPointF global = m_board->viewport()->mapToGlobal(m_board->mapFromScene(scene));
        VyoXGesturePoint made(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
        made.setDeviceType(VyoXGesturePoint::Mouse);
        return made;
    }

private:
    std::unique_ptr<Vpb::VyoGraphicsViewBase> m_board;
    QList<QPointer<Vpb::BaseItemData>> m_items;
};

// One move step per iteration, the drag swinging between two offsets so
// that every step is accepted.
void runDrag(benchmark::State &state, int selected)
{
    SelectionBoard board;
    board.select(selected);
    Vpb::VyoViewControl &control = board.control();
    const QPointer<Vpb::BaseItemData> first = board.item(0);
    const QPointF start = first->pos();
    const QPointF press = first->boundingRect().center();
    control.onPress(board.point(press, VyoXGesturePoint::Start), false);
    control.onMove(board.point(press + QPointF(3, 2), VyoXGesturePoint::Move), false);
    QCoreApplication::processEvents();
    bool moved = control.getState() == Vpb::VyoViewControl::StateMoving;
    int step = 0;
    for (auto _ : state) {
        const QPointF offset = step++ % 2 ? QPointF(3, 2) : QPointF(9, 6);
        control.onMove(board.point(press + offset, VyoXGesturePoint::Move), false);
        state.PauseTiming();
        moved = moved && (first->pos() - start - offset).manhattanLength() < 0.01;
        state.ResumeTiming();
    }
    control.onRelease(board.point(press + QPointF(3, 2), VyoXGesturePoint::End), false);
    BenchRatio::check(moved && control.getSelectedItems().size() == selected,
                      QStringLiteral("a move step did not move the selection by its offset"));
}

void BM_MoveStep500Selected(benchmark::State &state)
{
    runDrag(state, 500);
}

void BM_MoveStep1Selected(benchmark::State &state)
{
    runDrag(state, 1);
}

BENCHMARK(BM_MoveStep500Selected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveStep1Selected)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // A step's cost may grow with the items it moves, never faster.
     BenchRatio::registerPair(QStringLiteral("move step with 500 of 5,000 items selected vs 1 selected"),
                              QStringLiteral("BM_MoveStep500Selected"), QStringLiteral("BM_MoveStep1Selected"),
                              BenchRatio::atMost(500.0, BenchRatio::Kind::Time)),
     true);

} // namespace
