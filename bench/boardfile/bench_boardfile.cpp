// Board files: opening a board of 2N strokes against one of N (loading stays
// linear); opening the board of N strokes with one text of 1 MiB against the
// same board without it (a text is bounded before its layout); saving the large board against writing and compressing the same
// points with a plain QDataStream through QSaveFile; the longest GUI stall
// of a threaded load against the same load run inline; the peak resident
// memory of opening a picture-heavy board against its decoded pictures; and
// the resident memory after long runs of drawing, erasing and undoing
// against after a tenth of them.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "EventLoopStall.h"
#include "InterleavedPair.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"
#include "VyoPainterBase/model/operate/OperateDataEraser.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainterPath>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

namespace Vpb = VyoPainterBase;

int strokeCount()
{
    return BenchRatio::shortMode() ? 200 : 5000;
}

int pointsPerStroke()
{
    return BenchRatio::shortMode() ? 50 : 200;
}

int pictureCount()
{
    return BenchRatio::shortMode() ? 6 : 30;
}

const int kPictureSide = 400;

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

Vpb::VyoController &controllerOf(Vpb::VyoGraphicsViewBase &view)
{
    return *view.getBoardScene()->getController();
}

std::shared_ptr<Vpb::CommandDraw> drawCommand(const Vpb::VyoXUuid &id)
{
    return std::static_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(QStringLiteral("board"), Vpb::CommandTypeDraw, id));
}

// A board of pen strokes wandering over the page, applied without sending.
std::unique_ptr<Vpb::VyoGraphicsViewBase> strokeBoard(int strokes)
{
    auto view = newBoard();
    Vpb::VyoController &controller = controllerOf(*view);
    for (int index = 0; index < strokes; ++index) {
        const Vpb::VyoXUuid id = controller.createCommandId();
        const Vpb::VyoXUuid item = controller.createItemId();
        const QPointF origin(20 + (index * 37) % 1100, 20 + (index * 53) % 600);
        QVector<Vpb::VyoXTabletPoint> samples;
        for (int step = 1; step < pointsPerStroke(); ++step)
            samples.append(Vpb::VyoXTabletPoint(origin + QPointF(step * 0.7, std::sin(step * 0.3) * 20), 0, QPointF()));
        auto begin = drawCommand(id);
        begin->initBegin(Vpb::ItemTypeTraceLine, Vpb::VyoXTabletPoint(origin, 0, QPointF()), item,
                         controller.nextTopZValue(), 2 + index % 7, Qt::black, {}, true);
        auto points = drawCommand(id);
        points->initPoints(item, Vpb::ItemTypeTraceLine, samples);
        auto end = drawCommand(id);
        end->initEnd(item, Vpb::ItemTypeTraceLine, QString());
        for (const auto &command : {begin, points, end})
            controller.applyLocalCommand(command);
    }
    return view;
}

QByteArray noisePicture(int seed)
{
    QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, 0xFF000000u | ((state >> 8) & 0x3F3F3F) | 0x808080);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// A board file of local pictures, written record by record so that no
// picture is decoded before the measured load.
QByteArray pictureFile()
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint16(1) << quint16(pictureCount()) << 720.0f << 1280.0f << quint8(0) << quint32(0) << qint64(0)
        << quint32(0) << quint32(0);
    for (int index = 0; index < pictureCount(); ++index) {
        const QByteArray picture = noisePicture(index);
        QByteArray payload;
        QDataStream record(&payload, QIODevice::WriteOnly);
        record.setFloatingPointPrecision(QDataStream::SinglePrecision);
        record << float((20 + index * 30) / 1280.0) << float(40 / 720.0) << float(200 / 1280.0) << float(200 / 720.0)
               << quint8(0) << quint8(0);
        record.writeBytes(picture.constData(), uint(picture.size()));
        record << quint32(0);
        out << quint8(Vpb::ItemTypePixmap) << quint32(28 + payload.size()) << quint8(40) << quint16(index)
            << qint32(index) << quint32(0) << 0.0f << 1.0f << 1.0f;
        out.writeRawData(payload.constData(), payload.size());
    }
    QByteArray file;
    QDataStream head(&file, QIODevice::WriteOnly);
    head.writeBytes("edb", 4);
    head << quint16(50) << quint8(0);
    return file + body;
}

// A version-50 text record of one run of 1 MiB without a space, at the
// board's top left.
QByteArray longTextRecord()
{
    const QByteArray text(1 << 20, 'a');
    QByteArray payload;
    QDataStream record(&payload, QIODevice::WriteOnly);
    record.setFloatingPointPrecision(QDataStream::SinglePrecision);
    record << float(0.05) << float(0.05) << quint8(24) << quint32(0xFF000000) << float(0.5);
    record.writeBytes(text.constData(), uint(text.size()));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << quint8(Vpb::ItemTypeText) << quint32(28 + payload.size()) << quint8(40) << quint16(0xFFFF)
        << qint32(0) << quint32(0) << 0.0f << 1.0f << 1.0f;
    return bytes + payload;
}

// The bytes of the boards, made once.
struct Boards
{
    QByteArray small, large;
    // The small board's body in a plain container, and the same with the
    // long text after its strokes.
    QByteArray plainSmall, plainSmallWithText;
    qint64 largeItems = 0;
};

const Boards &boards()
{
    static const Boards made = [] {
        quietBoard();
        Boards result;
        for (const int strokes : {strokeCount(), 2 * strokeCount()}) {
            auto view = strokeBoard(strokes);
            QByteArray &bytes = strokes == strokeCount() ? result.small : result.large;
            view->write(bytes, Vpb::ShapeSaveFile, false);
            if (strokes != strokeCount())
                result.largeItems = view->getBoardScene()->getDataMngr()->getBlackBoardItemCount();
        }
        auto view = newBoard();
        QByteArray body;
        Vpb::VYOEDBDecodeHelp(&controllerOf(*view)).examineContainer(result.small, body);
        result.plainSmall = Vpb::wrapEdbBody(body, nullptr);
        result.plainSmallWithText = Vpb::wrapEdbBody(body + longTextRecord(), nullptr);
        return result;
    }();
    return made;
}

bool g_loadsComplete = true;

qint64 itemCount(Vpb::VyoGraphicsViewBase &view)
{
    return qint64(view.getBoardScene()->getDataMngr()->getBlackBoardItemCount());
}

// Two boards' bytes loaded inline (decoded and replayed before read
// returns) in alternating rounds, each onto a fresh board made outside the
// timing: each load takes seconds, and run one after the other the
// machine's drift between the two runs decided the ratio. check looks at
// every board loaded, told whether it holds the subject.
InterleavedPair::Times alternatingLoads(const QByteArray &subject, const QByteArray &reference,
                                        const std::function<void(Vpb::VyoGraphicsViewBase &, bool)> &check)
{
    std::unique_ptr<Vpb::VyoGraphicsViewBase> view;
    QByteArray copy;
    const auto prepare = [&](const QByteArray &bytes) {
        return [&view, &copy, &bytes] {
            view.reset();
            QCoreApplication::processEvents();
            view = newBoard();
            copy = bytes;
        };
    };
    const auto load = [&](bool isSubject) {
        return [&view, &copy, &check, isSubject] {
            view->read(copy, false, false, false);
            check(*view, isSubject);
        };
    };
    const InterleavedPair::Times measured =
        InterleavedPair::measure(5, 1, prepare(subject), load(true), prepare(reference), load(false));
    view.reset();
    QCoreApplication::processEvents();
    return measured;
}

InterleavedPair::Times loadTimes()
{
    const Boards &made = boards();
    const InterleavedPair::Times measured =
        alternatingLoads(made.large, made.small, [](Vpb::VyoGraphicsViewBase &view, bool large) {
            g_loadsComplete = g_loadsComplete && itemCount(view) == (large ? 2 : 1) * strokeCount();
        });
    BenchRatio::check(g_loadsComplete, QStringLiteral("a load lost strokes"));
    return measured;
}

// The text shown as the box shows it, cut to its bound (the breaks it adds
// not counted).
bool holdsCutText(Vpb::VyoGraphicsViewBase &view)
{
    QPainterPath everything;
    everything.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
    for (const QPointer<Vpb::BaseItemData> &item : view.getBoardScene()->getDataMngr()->getItemsForPdf(everything)) {
        if (const auto *text = qobject_cast<Vpb::ItemDataText *>(item.data()))
            return text->getPlainText().remove(QChar(0x200B)).size() == Vpb::ItemDataText::kMaxLength;
    }
    return false;
}

bool g_textsCut = true;

InterleavedPair::Times longTextLoadTimes()
{
    const Boards &made = boards();
    const InterleavedPair::Times measured = alternatingLoads(
        made.plainSmallWithText, made.plainSmall, [](Vpb::VyoGraphicsViewBase &view, bool withText) {
            g_loadsComplete = g_loadsComplete && itemCount(view) == strokeCount() + (withText ? 1 : 0);
            g_textsCut = g_textsCut && holdsCutText(view) == withText;
        });
    BenchRatio::check(g_loadsComplete, QStringLiteral("a load lost strokes"));
    BenchRatio::check(g_textsCut, QStringLiteral("the long text was not cut to what a box shows"));
    return measured;
}

// The large board opened, as a scene switch finds it.
std::unique_ptr<Vpb::VyoGraphicsViewBase> openedLargeBoard()
{
    auto view = newBoard();
    QByteArray copy = boards().large;
    view->read(copy, false, false, false);
    QCoreApplication::processEvents();
    return view;
}

void BM_Save(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.edb"));
    const auto board = openedLargeBoard();
    Vpb::VyoGraphicsViewBase &view = *board;
    bool saved = true;
    for (auto _ : state)
        saved = view.saveFile(path, Vpb::ShapeSaveFile, false) && saved;
    BenchRatio::check(saved, QStringLiteral("a save failed"));
}

// The same strokes' points and pens as floats through a plain stream,
// compressed, written through a temporary file.
void BM_PlainSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.bin"));
    const int strokes = 2 * strokeCount();
    for (auto _ : state) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (int index = 0; index < strokes; ++index) {
            out << quint8(0) << quint32(28) << quint8(3) << quint32(0xFF000000) << quint16(pointsPerStroke());
            const QPointF origin(20 + (index * 37) % 1100, 20 + (index * 53) % 600);
            for (int step = 0; step < pointsPerStroke(); ++step)
                out << float((origin.x() + step * 0.7) / 1280.0) << float((origin.y() + std::sin(step * 0.3) * 20) / 720.0);
        }
        const QByteArray packed = qCompress(payload);
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(packed);
        file.commit();
    }
}

double g_longestStall = 0.0;
double g_inlineSeconds = 0.0;

// Ticks every millisecond from the call of load to its end notice; the
// longest gap between ticks is the longest the window could not react.
void BM_ThreadedLoadStall(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.edb"));
    openedLargeBoard()->saveFile(path, Vpb::ShapeSaveFile, false);
    for (auto _ : state) {
        auto view = newBoard();
        bool finished = false;
        QObject::connect(view.get(), &Vpb::VyoPainter::loadEdbFinished, [&finished] { finished = true; });
        EventLoopStall stall;
        QCoreApplication::processEvents();
        stall.start();
        view->load(path, false, false);
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        g_longestStall = qMax(g_longestStall, stall.longestSeconds());
        g_loadsComplete = g_loadsComplete && view->getBoardScene()->getDataMngr()->getBlackBoardItemCount() ==
                                                 boards().largeItems;
        view.reset();
        QCoreApplication::processEvents();
    }
}

void BM_InlineLoadTotal(benchmark::State &state)
{
    QElapsedTimer total;
    double best = 0.0;
    for (auto _ : state) {
        auto view = newBoard();
        QByteArray copy = boards().large;
        total.start();
        view->read(copy, false, false, false);
        const double seconds = total.nsecsElapsed() / 1e9;
        best = best == 0.0 ? seconds : qMin(best, seconds);
        view.reset();
        QCoreApplication::processEvents();
    }
    g_inlineSeconds = best;
}

void BM_LongestStall(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_longestStall, "s");
}

void BM_InlineTotal(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_inlineSeconds, "s");
}

double g_peakMib = 0.0;
double g_decodedMib = 0.0;

// Resident memory sampled every millisecond while a picture board opens,
// above what the process held before.
void BM_PictureLoadPeak(benchmark::State &state)
{
    quietBoard();
    const QByteArray bytes = pictureFile();
    for (auto _ : state) {
        // The board exists before: its making is not the load's.
        auto view = newBoard();
        QCoreApplication::processEvents();
        // What earlier work freed goes back to the system first.
        malloc_trim(0);
        const double before = BenchRatio::residentMib();
        double peak = before;
        bool finished = false;
        QObject::connect(view.get(), &Vpb::VyoPainter::loadEdbFinished, [&finished] { finished = true; });
        QTimer sample;
        sample.setInterval(1);
        QObject::connect(&sample, &QTimer::timeout, [&] { peak = qMax(peak, BenchRatio::residentMib()); });
        sample.start();
        QByteArray copy = bytes;
        view->read(copy, false, false, true);
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        peak = qMax(peak, BenchRatio::residentMib());
        g_loadsComplete = g_loadsComplete &&
                          view->getBoardScene()->getDataMngr()->getBlackBoardPictureNum() == quint64(pictureCount());
        g_peakMib = peak - before;
        view.reset();
        QCoreApplication::processEvents();
    }
    g_decodedMib = pictureCount() * double(kPictureSide) * kPictureSide * 4 / (1024.0 * 1024.0);
}

void BM_PeakMemory(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_peakMib, "MiB");
}

void BM_DecodedPictures(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_decodedMib, "MiB");
}

int longRunCycles()
{
    return BenchRatio::shortMode() ? 600 : 5000;
}

// One cycle as a presenter works: a pen stroke drawn, an erase across it and
// the board's standing stroke, both undone. Every command comes back as its
// echo, so the history holds them as in the studio.
class EraseCycle
{
public:
    EraseCycle()
        : m_view(newBoard())
    {
        m_view->setIsOnline(true);
        QObject::connect(m_view.get(), &Vpb::VyoGraphicsViewBase::sendData,
                         [this](const QString &, const QByteArray &bytes) { m_sent.append(bytes); });
        stroke(200);
    }
    void run()
    {
        stroke(300);
        Vpb::VyoController &controller = controllerOf(*m_view);
        const Vpb::OperateParams erase = controller.nextOperateId();
        Vpb::OperateDataEraser begin(erase, 0);
        begin.setEraser(QPointF(250, 150), QSizeF(20, 20), 1);
        controller.executeOperate(begin);
        for (int step = 1; step <= 10; ++step) {
            Vpb::OperateDataEraser move(erase, 1);
            move.setPosition(QPointF(250, 150 + 25 * step), 1);
            controller.executeOperate(move);
        }
        Vpb::OperateDataEraser end(erase, 2);
        end.setMode(true);
        controller.executeOperate(end);
        echoAll();
        // Both strokes cut in two.
        m_cut = m_cut && items() == 4;
        for (int undo = 0; undo < 2; ++undo) {
            controller.undo();
            echoAll();
        }
        QCoreApplication::processEvents();
    }
    quint64 items() const { return m_view->getBoardScene()->getDataMngr()->getBlackBoardItemCount(); }
    bool cutEveryTime() const { return m_cut; }

private:
    void stroke(double y)
    {
        Vpb::VyoController &controller = controllerOf(*m_view);
        const Vpb::OperateParams draw = controller.nextOperateId();
        Vpb::OperateDataDraw begin(m_view.get(), draw, 0);
        begin.setSample(Vpb::VyoXTabletPoint(QPointF(100, y), 0, QPointF()));
        begin.setItem(Vpb::ItemTypeTraceLine, controller.createItemId(), controller.nextTopZValue(), 3, Qt::blue, {});
        controller.executeOperate(begin);
        for (int step = 1; step <= 10; ++step) {
            Vpb::OperateDataDraw move(m_view.get(), draw, 1);
            move.setSample(Vpb::VyoXTabletPoint(QPointF(100 + 30 * step, y + (step % 2)), step, QPointF()));
            controller.executeOperate(move);
        }
        Vpb::OperateDataDraw end(m_view.get(), draw, 2);
        controller.executeOperate(end);
        echoAll();
    }
    void echoAll()
    {
        QList<std::shared_ptr<Vpb::CommandBase>> echoes;
        for (const QByteArray &bytes : qAsConst(m_sent)) {
            auto back = Vpb::CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720);
            if (!back)
                continue;
            back->setOption(1);
            echoes.append(back);
        }
        m_sent.clear();
        controllerOf(*m_view).onHandleRemoteCommand(echoes, false);
    }

    std::unique_ptr<Vpb::VyoGraphicsViewBase> m_view;
    QByteArrayList m_sent;
    bool m_cut = true;
};

double g_shortRunMib = 0.0;
double g_longRunMib = 0.0;

double trimmedResidentMib()
{
    QCoreApplication::processEvents();
    malloc_trim(0);
    return BenchRatio::residentMib();
}

// Resident memory after a tenth of the cycles and after all of them, on one
// board.
void BM_EraseCycles(benchmark::State &state)
{
    quietBoard();
    for (auto _ : state) {
        EraseCycle cycle;
        const int cycles = longRunCycles();
        for (int index = 0; index < cycles; ++index) {
            cycle.run();
            if (index + 1 == cycles / 10)
                g_shortRunMib = trimmedResidentMib();
        }
        g_longRunMib = trimmedResidentMib();
        BenchRatio::check(cycle.cutEveryTime(), QStringLiteral("an erase did not cut both strokes"));
        BenchRatio::check(cycle.items() == 1, QStringLiteral("the undos did not leave the standing stroke alone"));
    }
}

void BM_LongRunMemory(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_longRunMib, "MiB");
}

void BM_ShortRunMemory(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), g_shortRunMib, "MiB");
}

BENCHMARK(BM_EraseCycles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LongRunMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortRunMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureLoadPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodedPictures)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThreadedLoadStall)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InlineLoadTotal)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LongestStall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineTotal)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     InterleavedPair::registerSides("BM_LoadLarge", "BM_LoadSmall", loadTimes),
     InterleavedPair::registerSides("BM_LoadWithLongText", "BM_LoadWithoutLongText", longTextLoadTimes),
     // Every record is read once and every item made once: twice the strokes
     // may cost twice the time, with room for the scene's growth (1.9 to 2.5
     // measured on two loaded cores, the smaller board's load varying most);
     // a load that grows with the square of the strokes gives 4.
     BenchRatio::registerPair(QStringLiteral("load of 2N strokes vs N strokes"),
                              QStringLiteral("BM_LoadLarge/iterations:1/manual_time"),
                              QStringLiteral("BM_LoadSmall/iterations:1/manual_time"),
                              BenchRatio::atMost(2.6, BenchRatio::Kind::Time)),
     // A text is cut to what a box shows and its runs broken before any
     // layout: one text of 1 MiB costs about what a few strokes cost, where
     // its whole layout took minutes.
     BenchRatio::registerPair(QStringLiteral("board with one 1 MiB text vs the same board without it"),
                              QStringLiteral("BM_LoadWithLongText/iterations:1/manual_time"),
                              QStringLiteral("BM_LoadWithoutLongText/iterations:1/manual_time"),
                              BenchRatio::atMost(2.0, BenchRatio::Kind::Time)),
     // The studio saves every scene's board on every switch: the record
     // writer must cost little beyond streaming and compressing the points.
     BenchRatio::registerPair(QStringLiteral("save of the 2N-stroke board vs a plain stream, compressed"),
                              QStringLiteral("BM_Save/iterations:3"), QStringLiteral("BM_PlainSave/iterations:3"),
                              BenchRatio::atMost(3.0, BenchRatio::Kind::Time)),
     // A load from a file replays on a thread in batches: the window keeps
     // reacting while the board fills.
     BenchRatio::registerPair(QStringLiteral("longest GUI stall of a threaded load vs the inline load"),
                              QStringLiteral("BM_LongestStall/iterations:1/manual_time"),
                              QStringLiteral("BM_InlineTotal/iterations:1/manual_time"),
                              BenchRatio::atMost(0.10, BenchRatio::Kind::Time)),
     // Each picture is held decoded once, with its bytes and a small
     // preview; a load must not hold further copies at its peak.
     BenchRatio::registerPair(QStringLiteral("peak memory opening a picture board vs its decoded pictures"),
                              QStringLiteral("BM_PeakMemory/iterations:1/manual_time"),
                              QStringLiteral("BM_DecodedPictures/iterations:1/manual_time"),
                              BenchRatio::atMost(2.5, BenchRatio::Kind::Correctness)),
     // The history keeps 100 steps and what it forgets is released: the
     // studio's memory must not grow with the time a presenter draws.
     BenchRatio::registerPair(QStringLiteral("memory after long runs of draw, erase and undo vs a tenth of them"),
                              QStringLiteral("BM_LongRunMemory/iterations:1/manual_time"),
                              QStringLiteral("BM_ShortRunMemory/iterations:1/manual_time"),
                              BenchRatio::atMost(1.1, BenchRatio::Kind::Correctness)),
     true);

} // namespace
