// Pen input on a studio board (1280 x 720, one page, resize mode 0): the
// real-time picture asked again without a change against one that renders;
// the picture of a board of 5000 pen strokes against painting their paths
// with their pens; and one move sample through the board's point router
// (operation, command, item, view) until the next real-time picture shows
// it, against the 5 ms sample interval of a 200 Hz tablet, against the same
// on a board of 5000 strokes, and against a plain path that gets the same
// sample and is drawn whole into an equal picture.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "touch/VyoXGesturePoint.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

const double kSampleIntervalSeconds = 0.005;
// A stroke ends and a new one starts after this many samples, so the cost
// measured is that of a stroke of ordinary length on a board that slowly
// fills.
const int kSamplesPerStroke = 100;
const int kPenWidth = 4;
// The crowded board: strokes of this many points, widths 2 to 8.
const int kCrowdedStrokes = 5000;
const int kCrowdedPoints = 200;
const QString kBoardName = QStringLiteral("board");
// Longest wait for the display server on a loaded machine.
const int kGiveUpMs = 60000;

Vpb::VyoXUuid crowdedId(int stroke) { return Vpb::VyoXUuid(3, 0, 0, quint64(stroke + 1)); }

std::shared_ptr<Vpb::CommandBase> travelled(Vpb::CommandBase &command)
{
    return Vpb::CommandBase::decodeCommand(kBoardName, command.encodeScaled(1280, 720), 1280, 720);
}

// Stroke number stroke of the crowded board, as it comes from another
// board: a wave about 400 units long somewhere on the board.
void addCrowdedStroke(Vpb::VyoController &controller, int stroke)
{
    const QPointF origin(20 + (stroke * 37) % 840, 30 + (stroke * 53) % 640);
    const auto at = [&origin, stroke](int point) {
        const double x = point * 2.0;
        return Vpb::VyoXTabletPoint(origin + QPointF(x, 20 * std::sin(x / (30.0 + stroke % 40))), point * 5, QPointF());
    };
    const Vpb::VyoXUuid id(2, 0, 0, quint64(stroke + 1));
    Vpb::CommandDraw begin(id);
    begin.initBegin(Vpb::ItemTypeTraceLine, at(0), crowdedId(stroke), stroke, 2 + stroke % 7,
                    QColor::fromHsv((stroke * 7) % 360, 200, 180), {}, true);
    QVector<Vpb::VyoXTabletPoint> samples;
    for (int point = 1; point < kCrowdedPoints; ++point)
        samples.append(at(point));
    Vpb::CommandDraw points(id);
    points.initPoints(crowdedId(stroke), Vpb::ItemTypeTraceLine, samples);
    Vpb::CommandDraw end(id);
    end.initEnd(crowdedId(stroke), Vpb::ItemTypeTraceLine, QString());
    controller.onHandleRemoteCommand({travelled(begin), travelled(points), travelled(end)}, false);
}

std::unique_ptr<Vpb::VyoGraphicsViewBase> penBoard(int crowdedStrokes = 0)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    std::unique_ptr<Vpb::VyoGraphicsViewBase> board(new Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0));
    board->initName(kBoardName, BoardTypeDefault, false);
    Vpb::VyoController &controller = *board->getBoardScene()->getController();
    for (int stroke = 0; stroke < crowdedStrokes; ++stroke)
        addCrowdedStroke(controller, stroke);
    board->resize(1280, 720);
    board->show();
    board->setCurrentPaintMode(Vpb::PaintModeDraw);
    // The board renders its picture only once it has painted itself, which
    // a loaded display server may expose late.
    QSignalSpy painted(board.get(), &Vpb::VyoGraphicsViewBase::imgUpdate);
    const bool exposed = QTest::qWaitForWindowExposed(board.get(), kGiveUpMs);
    board->viewport()->update();
    BenchRatio::check(exposed && (!painted.isEmpty() || painted.wait(kGiveUpMs)),
                      QStringLiteral("the board never painted itself"));
    // The first picture is rendered whole, before anything is timed.
    board->getRealTimeImage();
    return board;
}

// The pen's position at a sample of the running stroke: a gentle wave
// across the board.
QPointF penAt(int stroke, int sample)
{
    const double x = 40 + sample * 11;
    return QPointF(x, 60 + (stroke * 37) % 600 + 20 * std::sin(x / 50.0));
}

class PenFeed
{
public:
    explicit PenFeed(Vpb::VyoGraphicsViewBase &board) : m_board(board) {}

    void send(const QPointF &scene, VyoXGesturePoint::PointStatus status)
    {
        const QPointF global = m_board.viewport()->mapToGlobal(m_board.mapFromScene(scene));
        VyoXGesturePoint point(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
        point.setDeviceType(VyoXGesturePoint::Mouse);
        m_board.drawGeometry(point);
    }

private:
    Vpb::VyoGraphicsViewBase &m_board;
};

// A whole stroke on the board, its change notice delivered.
void drawOneStroke(Vpb::VyoGraphicsViewBase &board)
{
    PenFeed pen(board);
    for (int sample = 0; sample < kSamplesPerStroke; ++sample)
        pen.send(penAt(0, sample), sample == 0 ? VyoXGesturePoint::Start : VyoXGesturePoint::Move);
    pen.send(penAt(0, kSamplesPerStroke), VyoXGesturePoint::End);
    QCoreApplication::processEvents();
}

void BM_RealTimeUnchanged(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard();
    drawOneStroke(*board);
    const QImage first = board->getRealTimeImage();
    bool shared = true;
    for (auto _ : state)
        shared = shared && board->getRealTimeImage().cacheKey() == first.cacheKey();
    BenchRatio::check(shared && !first.isNull(), QStringLiteral("an unchanged board gave a new picture"));
}

// Whole renders of the board's picture, each made stale by the display flag
// going round, which costs nothing itself.
void timeStaleRenders(benchmark::State &state, Vpb::VyoGraphicsViewBase &board)
{
    qint64 last = board.getRealTimeImage().cacheKey();
    bool rendered = true;
    for (auto _ : state) {
        state.PauseTiming();
        board.setIsDisplay(false);
        board.setIsDisplay(true);
        state.ResumeTiming();
        const QImage picture = board.getRealTimeImage();
        rendered = rendered && picture.cacheKey() != last;
        last = picture.cacheKey();
        benchmark::DoNotOptimize(picture.constBits());
    }
    BenchRatio::check(rendered, QStringLiteral("a stale board's picture was not rendered"));
}

void BM_RealTimeRendered(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard();
    drawOneStroke(*board);
    timeStaleRenders(state, *board);
}

void BM_CrowdedRendered(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard(kCrowdedStrokes);
    timeStaleRenders(state, *board);
}

// The crowded board's strokes as paths with their pens, bottom first.
void BM_CrowdedPlainPaths(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard(kCrowdedStrokes);
    Vpb::VyoController &controller = *board->getBoardScene()->getController();
    QVector<QPainterPath> paths;
    QVector<QPen> pens;
    for (int stroke = 0; stroke < kCrowdedStrokes; ++stroke) {
        const auto *line = qobject_cast<Vpb::ItemDataTraceline *>(controller.getItemData(crowdedId(stroke)).data());
        if (!line)
            continue;
        paths.append(line->getTracePath());
        pens.append(line->createPen(0));
    }
    BenchRatio::check(paths.size() == kCrowdedStrokes, QStringLiteral("the crowded board lacks strokes"));
    QImage picture(board->size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (int index = 0; index < paths.size(); ++index) {
            painter.setPen(pens.at(index));
            painter.drawPath(paths.at(index));
        }
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_SampleToPicture(benchmark::State &state)
{
    const std::unique_ptr<Vpb::VyoGraphicsViewBase> board = penBoard(int(state.range(0)));
    PenFeed pen(*board);
    int stroke = 0;
    int sample = 0;
    bool shown = true;

    for (auto _ : state) {
        if (sample == kSamplesPerStroke) {
            state.PauseTiming();
            pen.send(penAt(stroke, sample), VyoXGesturePoint::End);
            QCoreApplication::processEvents();
            ++stroke;
            sample = 0;
            state.ResumeTiming();
        }
        const qint64 before = board->getRealTimeImage().cacheKey();
        pen.send(penAt(stroke, sample), sample == 0 ? VyoXGesturePoint::Start : VyoXGesturePoint::Move);
        // The scene's change notice comes through the event loop, as between
        // two ticks of the studio.
        QCoreApplication::processEvents();
        const QImage picture = board->getRealTimeImage();
        shown = shown && (sample == 0 || picture.cacheKey() != before);
        benchmark::DoNotOptimize(picture.constBits());
        ++sample;
    }
    BenchRatio::check(shown, QStringLiteral("a move sample did not reach the next real-time picture"));
}

void BM_PlainPathWhole(benchmark::State &state)
{
    QImage picture(1280, 720, QImage::Format_ARGB32);
    QPen pen(Qt::red, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath path;
    int stroke = 0;
    int sample = 0;
    for (auto _ : state) {
        if (sample == kSamplesPerStroke) {
            path = QPainterPath();
            ++stroke;
            sample = 0;
        }
        if (sample == 0)
            path.moveTo(penAt(stroke, sample));
        else
            path.lineTo(penAt(stroke, sample));
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawPath(path);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
        ++sample;
    }
}

void BM_TabletSampleInterval(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(kSampleIntervalSeconds);
}

BENCHMARK(BM_RealTimeUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealTimeRendered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdedRendered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdedPlainPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleToPicture)->Arg(0)->Arg(kCrowdedStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPathWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletSampleInterval)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // The studio asks on every tick: a board that did not change hands back
     // the picture it has.
     BenchRatio::registerPair(QStringLiteral("real-time picture without a change vs one that renders"),
                              QStringLiteral("BM_RealTimeUnchanged"), QStringLiteral("BM_RealTimeRendered"),
                              BenchRatio::atMost(0.05, BenchRatio::Kind::Time)),
     // A pen sample must be on the picture before the tablet sends the next.
     BenchRatio::registerPair(QStringLiteral("move sample to the next real-time picture vs the 5 ms sample interval"),
                              QStringLiteral("BM_SampleToPicture/0"),
                              QStringLiteral("BM_TabletSampleInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     // Items, view and scene must add little to painting the paths
     // themselves.
     BenchRatio::registerPair(QStringLiteral("real-time picture of 5000 strokes vs painting their paths"),
                              QStringLiteral("BM_CrowdedRendered"), QStringLiteral("BM_CrowdedPlainPaths"),
                              BenchRatio::atMost(1.5, BenchRatio::Kind::Time)),
     // The scene index is off, so lookups pass over every item: a sample on
     // a full board may cost a few times one on an empty board, no more.
     BenchRatio::registerPair(QStringLiteral("move sample to the next real-time picture: 5000 strokes vs none"),
                              QStringLiteral("BM_SampleToPicture/5000"), QStringLiteral("BM_SampleToPicture/0"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     // The board renders its whole view where the reference draws one path:
     // items, view and scene may add a few times that.
     BenchRatio::registerPair(QStringLiteral("move sample to the next real-time picture vs a plain path drawn whole"),
                              QStringLiteral("BM_SampleToPicture/0"), QStringLiteral("BM_PlainPathWhole"),
                              BenchRatio::atMost(4.0, BenchRatio::Kind::Time)),
     true);

} // namespace
