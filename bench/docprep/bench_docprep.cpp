// Preparing documents off the GUI thread:
// - the worst lateness of a 1 ms GUI timer while a 200-page PDF (20 in the
//   short run) renders on its thread and a 50 MB download (5 MB) runs from
//   the loopback service, against the 33 ms frame interval; the same
//   lateness with nothing running is reported beside it;
// - the renderer's pages per second against the least any renderer must do:
//   a loop on one thread that renders each page at the same size and saves
//   it and a thumbnail scaled with Qt's defaults as PNG files. Encoding the
//   PNG files costs far more than rendering a plain page, so what the ratio
//   weighs is the renderer's own work: the white ground, later pages brought
//   to the first page's width, the cover cut, reporting and its threads;
// - beside it, for information, its pace against a bare render loop.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "StudioBench.h"
#include "LocalServiceProcess.h"

#include "DownloadFileTask.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace {

constexpr double kFrameMs = 33.0;

int pageCount()
{
    return BenchRatio::shortMode() ? 20 : 200;
}

qint64 downloadBytes()
{
    return BenchRatio::shortMode() ? 5 * 1024 * 1024 : 50 * 1024 * 1024;
}

// The largest gap beyond 1 ms between ticks of a 1 ms timer while the loop
// runs, in ms.
class TimerLateness
{
public:
    TimerLateness()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double gap = m_clock.nsecsElapsed() / 1e6;
            m_clock.restart();
            m_worst = qMax(m_worst, gap - 1.0);
        });
        m_clock.start();
        m_timer.start(1);
    }
    double worst() const { return qMax(m_worst, 0.001); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_worst = 0;
};

struct Session
{
    QString error;
    double busyLatenessMs = 0;
    double idleLatenessMs = 0;
    double converterSecondsPerPage = 0;
    double bareSecondsPerPage = 0;
    double leastWorkSecondsPerPage = 0;
};

void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Renders the document as the file processor does and waits, timing the
// pages; true when it finished with every page.
bool convertDocument(const QString &pdf, const QString &folder, double *secondsPerPage, bool *downloadDone)
{
    int pages = 0;
    QElapsedTimer clock;
    clock.start();
    const bool succeeded = StudioBench::convertPdf(pdf, folder, &pages);
    *secondsPerPage = clock.nsecsElapsed() / 1e9 / qMax(1, pages);
    while (downloadDone && !*downloadDone)
        runLoopFor(10);
    return succeeded && pages == pageCount();
}

QSize renderSizeOfBenchPage(const QPdfDocument &document, int page)
{
    const QSizeF points = document.pageSize(page);
    return QSize(1920, int(1920 * (float(points.height()) / float(points.width()))));
}

// Renders and stores each page with its thumbnail, nothing more.
double leastWorkSecondsPerPage(const QString &pdf, const QString &folder)
{
    QPdfDocument document;
    document.load(pdf);
    QElapsedTimer clock;
    clock.start();
    int stored = 0;
    for (int i = 0; i < document.pageCount(); ++i) {
        const QImage page = document.render(i, renderSizeOfBenchPage(document, i));
        const bool saved = page.save(folder + QStringLiteral("/Page%1.png").arg(i + 1))
            && page.scaled(162, 99).save(folder + QStringLiteral("/Thumbnail%1.png").arg(i + 1));
        stored += saved ? 1 : 0;
    }
    BenchRatio::check(stored == pageCount(), QStringLiteral("the least-work loop stores every page"));
    return clock.nsecsElapsed() / 1e9 / qMax(1, stored);
}

double bareRenderSecondsPerPage(const QString &pdf)
{
    QPdfDocument document;
    document.load(pdf);
    QElapsedTimer clock;
    clock.start();
    int rendered = 0;
    for (int i = 0; i < document.pageCount(); ++i)
        rendered += document.render(i, renderSizeOfBenchPage(document, i)).isNull() ? 0 : 1;
    BenchRatio::check(rendered == pageCount(), QStringLiteral("the bare loop renders every page"));
    return clock.nsecsElapsed() / 1e9 / qMax(1, rendered);
}

Session &session()
{
    static Session result = [] {
        Session measured;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("long.pdf");
        if (!StudioBench::writePdf(pdf, pageCount())) {
            measured.error = QStringLiteral("the document could not be written");
            return measured;
        }
        QDir().mkpath(dir.filePath("service/content"));
        QFile big(dir.filePath("service/content/big.bin"));
        if (!big.open(QIODevice::WriteOnly) || !big.resize(downloadBytes())) {
            measured.error = QStringLiteral("the download file could not be written");
            return measured;
        }
        big.close();
        LocalServiceProcess service(dir.filePath("service"));
        if (!service.start()) {
            measured.error = QStringLiteral("the local service did not start");
            return measured;
        }
        {
            TimerLateness idle;
            runLoopFor(BenchRatio::shortMode() ? 500 : 3000);
            measured.idleLatenessMs = idle.worst();
        }
        QDir().mkpath(dir.filePath("pages"));
        bool downloadDone = false;
        bool downloaded = false;
        auto *download = new DownloadFileTask(service.baseUrl().toString() + QStringLiteral("/content/big.bin"),
                                              dir.filePath("big.copy"));
        QObject::connect(download, &DownloadFileTask::signalDownloadFinished, qApp, [&] {
            downloaded = downloadDone = true;
        });
        QObject::connect(download, &DownloadFileTask::signalDownloadFailed, qApp, [&] { downloadDone = true; });
        TimerLateness busy;
        QThreadPool::globalInstance()->start(download);
        const bool converted = convertDocument(pdf, dir.filePath("pages"), &measured.converterSecondsPerPage,
                                               &downloadDone);
        measured.busyLatenessMs = busy.worst();
        BenchRatio::check(converted, QStringLiteral("the renderer converts every page"));
        BenchRatio::check(downloaded && QFileInfo(dir.filePath("big.copy")).size() == downloadBytes(),
                          QStringLiteral("the download arrives whole"));
        QDir().mkpath(dir.filePath("least"));
        measured.leastWorkSecondsPerPage = leastWorkSecondsPerPage(pdf, dir.filePath("least"));
        measured.bareSecondsPerPage = bareRenderSecondsPerPage(pdf);
        service.stop();
        return measured;
    }();
    return result;
}

void BM_GuiLatenessWhilePreparing(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().busyLatenessMs / 1000.0, "lateness_s");
}

void BM_GuiLatenessIdle(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().idleLatenessMs / 1000.0, "lateness_s");
}

void BM_FrameInterval(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, QString(), kFrameMs / 1000.0, "s");
}

void BM_ConverterPerPage(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().converterSecondsPerPage, "s_per_page");
}

void BM_LeastWorkPerPage(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().leastWorkSecondsPerPage, "s_per_page");
}

void BM_BareRenderPerPage(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().bareSecondsPerPage, "s_per_page");
}

BENCHMARK(BM_GuiLatenessWhilePreparing)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GuiLatenessIdle)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FrameInterval)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ConverterPerPage)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LeastWorkPerPage)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BareRenderPerPage)->UseManualTime()->Iterations(1);

const bool registered =
    (BenchRatio::setApplicationFactory(benchWidgetApplication),
     // Rendering, writing and downloading run off the GUI thread, which only
     // takes progress reports: a frame may slip by less than half its
     // interval.
     BenchRatio::registerPair(QStringLiteral("worst 1 ms GUI timer lateness while a PDF renders and a file downloads vs "
                                             "the 33 ms frame"),
                              QStringLiteral("BM_GuiLatenessWhilePreparing/iterations:1/manual_time"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     // Reported beside it: the same timer with nothing running.
     BenchRatio::registerPair(QStringLiteral("worst 1 ms GUI timer lateness idle vs the 33 ms frame"),
                              QStringLiteral("BM_GuiLatenessIdle/iterations:1/manual_time"),
                              QStringLiteral("BM_FrameInterval/iterations:1/manual_time"),
                              BenchRatio::atMost(0.5, BenchRatio::Kind::Time)),
     // Pages per second of the renderer against the least-work loop (the
     // inverse of the times per page): the renderer's own work may cost at
     // most a fifth of that pace.
     BenchRatio::registerPair(QStringLiteral("renderer pages per second vs rendering and saving page and thumbnail"),
                              QStringLiteral("BM_LeastWorkPerPage/iterations:1/manual_time"),
                              QStringLiteral("BM_ConverterPerPage/iterations:1/manual_time"),
                              BenchRatio::atLeast(0.8, BenchRatio::Kind::Time)),
     // Rendering alone (BM_BareRenderPerPage), which a near-empty page makes
     // far cheaper than encoding its pictures, is shown in the table only: no
     // bound on it could fail.
     true);

} // namespace
