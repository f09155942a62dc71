// A presenter's long session in the scene area: two scenes of the studio's
// own store, one playing a 720p30 video and one showing a converted PDF,
// shown in turn every 10 s with the animated switch, for 10 minutes (1 in the
// short run). The real scene area, canvases, engine and virtual-camera
// writer run under Mesa's software renderer, with the studio's allocation
// policy. What is held: the resident memory at the end against the resident
// memory once the session has settled (after its first minute; after 50 s in
// the short run). What stays is bounded by the scenes, so nothing may grow
// past a tenth.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "StudioBench.h"
#include "platform/LargeAllocationPolicy.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "vyoimage/OpenglImageManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>


namespace {

const int kSwitchMs = 10000;
const int kPdfPages = 4;
const int kVideoSeconds = 30;

int sessionMs()
{
    return BenchRatio::shortMode() ? 60000 : 600000;
}

// Both scenes have been shown twice by then, with every switch's transition
// in either direction: their canvases, sources, engine scenes and transition
// workers are all made.
int settledMs()
{
    return BenchRatio::shortMode() ? 50000 : 60000;
}

bool writeVideo(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=1280x720:rate=30"), QStringLiteral("-t"),
                  QString::number(kVideoSeconds), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

ChannelData channelShowing(const SourceData &source, const QRectF &geometry)
{
    ChannelData channel = ChannelData::newContentArea(ScenarioIds::create(), QString(), {source});
    channel.geometry = geometry;
    return channel;
}

QString addVideoScene(const QString &video)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::Video;
    source.fileType = SupportedFileType::Video;
    source.description = video;
    source.avsettings.loopPlay = true;
    return StudioBench::addScene({channelShowing(source, QRectF(80, 60, 960, 540))});
}

QString addDocumentScene(const QString &folder)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::MultiPageDocument;
    source.fileType = SupportedFileType::Pdf;
    source.currentPage = 1;
    source.pageCount = kPdfPages;
    source.contentFolder = folder;
    return StudioBench::addScene({channelShowing(source, QRectF(60, 40, 1000, 640))});
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Session
{
    QString error;
    double settledMib = 0;
    double endMib = 0;
};

Session runSession()
{
    Session session;
    if (!OpenglImageManager::instance()->checkIsOpenGLSupport()) {
        session.error = QStringLiteral("no OpenGL");
        return session;
    }
    const QString video = QDir(StudioBench::homePath()).filePath(QStringLiteral("session.mp4"));
    const QString pdf = QDir(StudioBench::homePath()).filePath(QStringLiteral("session.pdf"));
    const QString pages = QDir(StudioBench::homePath()).filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);
    if (!writeVideo(video) || !StudioBench::writePdf(pdf, kPdfPages)
        || !StudioBench::convertPdf(pdf, pages)) {
        session.error = QStringLiteral("the video or the PDF could not be made");
        return session;
    }
    const QStringList scenes{addVideoScene(video), addDocumentScene(pages)};
    CSceneShowWidget area;
    area.resize(960, 540);
    area.show();
    area.switchToShowItemByID(scenes.first());
    QElapsedTimer clock;
    clock.start();
    int shown = 0;
    bool settled = false;
    int missed = 0;
    while (clock.elapsed() < sessionMs()) {
        runFor(kSwitchMs);
        if (area.getCurrentSceneId() != scenes.at(shown))
            ++missed;
        if (!settled && clock.elapsed() >= settledMs()) {
            settled = true;
            session.settledMib = BenchRatio::residentMib();
        }
        shown = 1 - shown;
        area.slot_currentSceneChanged(scenes.at(shown));
    }
    runFor(1500);
    session.endMib = BenchRatio::residentMib();
    BenchRatio::check(missed == 0, QStringLiteral("every switch reached its scene (%1 missed)").arg(missed));
    QImage picture;
    area.grabCurrentSceneImage(picture);
    BenchRatio::check(!picture.isNull(), QStringLiteral("the scene area still composes its scene"));
    qInfo("[bench_studiosoak] resident %.1f MiB after %d s, %.1f MiB at the end of %d s", session.settledMib,
          settledMs() / 1000, session.endMib, sessionMs() / 1000);
    return session;
}

const Session &session()
{
    static const Session result = runSession();
    return result;
}

void BM_ResidentAtEnd(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().endMib, "MiB");
}

void BM_ResidentSettled(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().settledMib, "MiB");
}

BENCHMARK(BM_ResidentAtEnd)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ResidentSettled)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QCoreApplication *makeApplication(int &argc, char **argv)
{
    // The studio's own way with large blocks, as its main sets it.
    LargeAllocationPolicy::install();
    return StudioBench::application(argc, argv, "benchsoak");
}

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

const bool registered =
    (BenchRatio::setApplicationFactory(makeApplication),
     // Every buffer of the pictures, players, merges and the virtual camera
     // is in use once both scenes have been shown twice; what grows after
     // that is held by nothing the presenter still sees.
     BenchRatio::registerPair(QStringLiteral("studio soak resident memory at the end vs once settled"),
                              manual("BM_ResidentAtEnd"), manual("BM_ResidentSettled"),
                              BenchRatio::atMost(1.1, BenchRatio::Gate::EveryRun)),
     true);

} // namespace
