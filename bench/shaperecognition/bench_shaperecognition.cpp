// One recognition attempt of a stroke held still (the stroke rendered, the
// recogniser run, its answer tidied and the stroke replaced) for a dense
// stroke of 2000 samples against a sparse one of 50 over the same rectangle:
// the work follows the picture's size, which the bounding box sets, not the
// number of samples.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <benchmark/benchmark.h>

#include <QLineF>
#include <QLoggingCategory>

#include <functional>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const Vpb::VyoXUuid kStroke(1, 0, 0, 7);
const int kGesture = 5;

// A closed rectangle of 400 x 300 drawn with the samples spread evenly.
QVector<QPointF> rectangleSamples(int count)
{
    const QVector<QPointF> corners{{200, 150}, {600, 150}, {600, 450}, {200, 450}, {200, 150}};
    const double perimeter = 1400;
    QVector<QPointF> samples;
    for (int index = 0; index < count; ++index) {
        double along = perimeter * index / (count - 1);
        int side = 0;
        while (side < 3 && along > QLineF(corners[side], corners[side + 1]).length()) {
            along -= QLineF(corners[side], corners[side + 1]).length();
            ++side;
        }
        const QLineF edge(corners[side], corners[side + 1]);
        samples.append(edge.pointAt(qMin(1.0, along / edge.length())));
    }
    return samples;
}

void quietBoard()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.debug=false"));
        Vpb::VyoLog::instance().stop();
        return true;
    }();
    Q_UNUSED(quiet)
}

void recognitionAttempt(benchmark::State &state, int count)
{
    quietBoard();
    const QVector<QPointF> samples = rectangleSamples(count);
    bool recognised = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<Vpb::VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
        view->initName(QStringLiteral("board"), BoardTypeDefault, false);
        Vpb::VyoController &controller = *view->getBoardScene()->getController();
        std::function<void()> hold;
        controller.clock().setWait([&hold](int, QObject *, std::function<void()> done) { hold = std::move(done); });
        Vpb::OperateDataDraw begin(view.get(), Vpb::OperateParams(kGesture), 0);
        begin.setSample(Vpb::VyoXTabletPoint(samples.first(), 0, QPointF()));
        begin.setItem(Vpb::ItemTypeTraceLine, kStroke, controller.nextTopZValue(), 3, Qt::darkBlue, {});
        controller.executeOperate(begin);
        for (int index = 1; index < samples.size(); ++index) {
            Vpb::OperateDataDraw move(view.get(), Vpb::OperateParams(kGesture), 1);
            move.setSample(Vpb::VyoXTabletPoint(samples.at(index), index * 5, QPointF()));
            controller.executeOperate(move);
        }
        state.ResumeTiming();

        if (hold)
            hold();

        state.PauseTiming();
        const Vpb::BaseItemData *shape = controller.getItemData(kStroke);
        recognised = recognised && shape && shape->getItemType() == Vpb::ItemTypeRectangle;
        Vpb::OperateDataDraw end(view.get(), Vpb::OperateParams(kGesture), 2);
        controller.executeOperate(end);
        view.reset();
        state.ResumeTiming();
    }
    BenchRatio::check(recognised, QStringLiteral("a drawn rectangle was not recognised"));
}

void BM_RecogniseDenseStroke(benchmark::State &state)
{
    recognitionAttempt(state, BenchRatio::shortMode() ? 500 : 2000);
}

void BM_RecogniseSparseStroke(benchmark::State &state)
{
    recognitionAttempt(state, 50);
}

BENCHMARK(BM_RecogniseDenseStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecogniseSparseStroke)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // Both pictures are the rectangle's box plus the margin; only the path
     // through the samples grows with their number.
     BenchRatio::registerPair(QStringLiteral("recognising a held stroke of 2000 samples vs one of 50 over the same box"),
                              QStringLiteral("BM_RecogniseDenseStroke"), QStringLiteral("BM_RecogniseSparseStroke"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     true);

} // namespace
