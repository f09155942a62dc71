// Board paste: pasting 2,000 copied strokes (decoded, replayed inline,
// packaged as one step and selected) against opening a board file of the
// same strokes inline. A paste is a load plus its placement.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/BoardClipboard.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>

#include <cmath>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

// Times a paste from clipboard bytes against reading a board file, with both inputs made from one
// set of generated strokes. The first request for the sources draws the strokes on a scratch
// board, copies them through the clipboard and writes them as a file; later requests get the same
// bytes. Each pass opens those bytes on a new board and, with the timer paused, checks that the
// strokes arrived. The stroke number comes from one function, so the drawing and the checks agree
// in short mode too.
int strokeCount()
{
    return BenchRatio::shortMode() ? 200 : 2000;
}

// Counts the begin point as well: the begin command carries one and the sample loop runs from 1 to
// 99, which makes 100.
constexpr int kPointsPerStroke = 100;

// The static initialiser runs the body on the first call and later calls do nothing. It has to
// come before the first board is built, so that logging does not weigh on the timed passes.
void quietBoard()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.warning=false"));
        Vpb::VyoLog::instance().stop();
        return true;
    }();
    Q_UNUSED(quiet)
}

std::unique_ptr<Vpb::VyoGraphicsViewBase> newBoard()
{
    auto view = std::make_unique<Vpb::VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    view->initName(QStringLiteral("board"), BoardTypeDefault, false);
    return view;
}

// The cast has no runtime check and relies on CommandTypeDraw being the type asked for, so the two
// must change together.
std::shared_ptr<Vpb::CommandDraw> drawCommand(const Vpb::VyoXUuid &id)
{
    return std::static_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeDraw, id));
}

// What both sides open: the same strokes as the copy's board data and as a
// board file.
struct Sources
{
    // Bytes found on the clipboard under the board format, with the placement format's bytes
    // beside them; both stay empty if the clipboard offers no mime data.
    QByteArray copied;
    QByteArray placement;
    QByteArray file;
};

// Built once, on the first call, which both benchmarks make before their timing loop, so drawing
// and copying stay out of the measured time. It needs the GUI application to exist, because the
// strokes pass through the clipboard.
const Sources &sources()
{
    static const Sources made = [] {
        quietBoard();
        auto view = newBoard();
        Vpb::VyoController &controller = *view->getBoardScene()->getController();
        for (int index = 0; index < strokeCount(); ++index) {
            const Vpb::VyoXUuid id = controller.createCommandId();
            const Vpb::VyoXUuid item = controller.createItemId();
            // The remainders spread the strokes and keep them on the 1280 x 720 board: index 30
            // starts at (30, 410), and the furthest start, 1119, plus 69.3 units of stroke still
            // ends below 1280.
            const QPointF origin(20 + (index * 37) % 1100, 20 + (index * 53) % 600);
            QVector<Vpb::VyoXTabletPoint> samples;
            for (int step = 1; step < kPointsPerStroke; ++step)
                samples.append(
                    Vpb::VyoXTabletPoint(origin + QPointF(step * 0.7, std::sin(step * 0.3) * 20), 0, QPointF()));
            auto begin = drawCommand(id);
            begin->initBegin(Vpb::ItemTypeTraceLine, Vpb::VyoXTabletPoint(origin, 0, QPointF()), item,
                             controller.nextTopZValue(), 2 + index % 7, Qt::black, {}, true);
            auto points = drawCommand(id);
            points->initPoints(item, Vpb::ItemTypeTraceLine, samples);
            auto end = drawCommand(id);
            end->initEnd(item, Vpb::ItemTypeTraceLine, QString());
            // The three commands share one id and one item, and must be applied in this order: the
            // begin names the item that the points and the end refer to.
            for (const auto &command : {begin, points, end})
                controller.applyLocalCommand(command);
        }
        Vpb::VyoDataMngr &store = *view->getBoardScene()->getDataMngr();
        const QRectF everywhere(-100000, -100000, 200000, 200000);
        store.copyToClipboard(store.getItemsInRect(everywhere, false, false));
        Sources result;
        // The data is taken out as byte arrays because the clipboard owns the mime object, whose
        // content may be replaced later.
        if (const QMimeData *data = QGuiApplication::clipboard()->mimeData()) {
            result.copied = data->data(QLatin1String(Vpb::BoardClipboard::kBoardFormat));
            result.placement = data->data(QLatin1String(Vpb::BoardClipboard::kPlacementFormat));
        }
        store.write(result.file, Vpb::ShapeSaveFile, false);
        // Delivers what the drawing and copying queued while the scratch view still exists; it is
        // destroyed when the lambda returns.
        QCoreApplication::processEvents();
        return result;
    }();
    return made;
}

// Is and-ed with each pass's result, so one bad pass stays visible to the check after the loop.
bool g_complete = true;

void BM_Paste(benchmark::State &state)
{
    const Sources &from = sources();
    BenchRatio::check(!from.copied.isEmpty(), QStringLiteral("the copy wrote no board data"));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newBoard();
        QMimeData data;
        data.setData(QLatin1String(Vpb::BoardClipboard::kBoardFormat), from.copied);
        data.setData(QLatin1String(Vpb::BoardClipboard::kPlacementFormat), from.placement);
        state.ResumeTiming();
        view->getBoardScene()->getDataMngr()->insertCustomDataToBoard(&data);
        state.PauseTiming();
        // Read before the event loop turns, so the paste has to have placed and selected its
        // strokes by the time the call returns.
        g_complete = g_complete &&
                     view->getBoardScene()->getDataMngr()->getBlackBoardItemCount() == strokeCount() &&
                     view->getViewControl()->getSelectedItems().size() == strokeCount();
        QCoreApplication::processEvents();
        view.reset();
        // The timer must be running when a pass ends, since the next one begins by pausing it.
        state.ResumeTiming();
    }
    BenchRatio::check(g_complete, QStringLiteral("a paste lost strokes or its selection"));
}

void BM_OpenInline(benchmark::State &state)
{
    const Sources &from = sources();
    for (auto _ : state) {
        state.PauseTiming();
        auto view = newBoard();
        // A shallow copy: should the read modify it, it detaches and the shared source stays
        // intact for the next pass.
        QByteArray copy = from.file;
        state.ResumeTiming();
        view->read(copy, false, false, false);
        state.PauseTiming();
        g_complete = g_complete && view->getBoardScene()->getDataMngr()->getBlackBoardItemCount() == strokeCount();
        QCoreApplication::processEvents();
        view.reset();
        state.ResumeTiming();
    }
    BenchRatio::check(g_complete, QStringLiteral("a load lost strokes"));
}

// The fixed iteration count becomes part of the benchmark's name, so changing the 5 means changing
// the names in the registered pair as well.
BENCHMARK(BM_Paste)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenInline)->Unit(benchmark::kMillisecond)->Iterations(5);

// The comma expression makes the calls during static initialisation and ends in true to give the
// constant a value. With a bound of 1.3, a load of 100 ms allows a paste of 130 ms.
const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The placement, the package and the selection of a paste must cost
     // little beside the decoding and replay it shares with a load.
     BenchRatio::registerPair(QStringLiteral("paste of 2,000 copied strokes vs opening them inline"),
                              QStringLiteral("BM_Paste/iterations:5"), QStringLiteral("BM_OpenInline/iterations:5"),
                              BenchRatio::atMost(1.3, BenchRatio::Kind::Time)),
     true);

} // namespace
