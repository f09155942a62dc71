// The clip page's finish on a synthetic 720p30 recording (H.264 and AAC, a
// frame counter drawn in) with its middle 10 s removed: the real media
// manager cuts the file and joins the kept pieces, and the publish dialog
// shows the result. The time from the finish press to the shown dialog is
// what the user waits for; it is held against the recording's own length.
// So is the waveform picture drawn under the piece after a pause.
#include "BenchGuiApplication.h"
#include "BenchRatio.h"
#include "RecordClipUI.h"
#include "capture/CGenWavesPic.h"
#include "publish/PublishVideoDlg.h"
#include "recordmanager/VideoClipBar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

VideoClipBar *clipBarOf(const RecordClipUI &clip)
{
    return clip.findChild<VideoClipBar *>(QStringLiteral("multiblockslider"));
}

PublishVideoDlg *publishDialogOf(const RecordClipUI &clip)
{
    return clip.findChild<PublishVideoDlg *>(QStringLiteral("PublishVideoDlg"));
}

constexpr qint64 kRemovedMs = 10000;

struct Result
{
    QString error;
    double finishMs = 0;
    double recordingMs = 0;
    double waveformMs = 0;
};

int recordingSeconds()
{
    return BenchRatio::shortMode() ? 20 : 60;
}

bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000) || !process.waitForFinished(300000) || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

qint64 probeLengthMs(const QString &path)
{
    QByteArray output;
    if (!run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                         "default=noprint_wrappers=1:nokey=1", path},
             &output))
        return -1;
    return qint64(output.trimmed().toDouble() * 1000);
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// From the request to the reported picture, as the clip page waits for it.
double drawWaveform(const QString &file)
{
    CGenWavesPic generator;
    QString picture;
    bool reported = false;
    QObject::connect(&generator, &CGenWavesPic::PngReady, [&](const QString &path) {
        picture = path;
        reported = true;
    });
    QElapsedTimer timer;
    timer.start();
    QString requested;
    if (!generator.generateWavesPic({file}, {}, requested, QStringLiteral("0x8EAFFF"), 720)
        || !waitFor([&] { return reported; }, 60000))
        return -1;
    const double ms = double(timer.elapsed());
    BenchRatio::check(!picture.isEmpty() && QImage(picture).size() == QSize(720, 50),
                      QStringLiteral("the waveform picture is 720 x 50"));
    return ms;
}

SegmentData kept(const QString &id, const QString &file, qint64 length, qint64 start, qint64 end)
{
    SegmentData piece = SegmentData::recorded(id, file, length, QString());
    piece.normalStart = start;
    piece.normalEnd = end;
    piece.state = SegmentData::Trimmed;
    return piece;
}

Result runSession()
{
    Result result;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("piece.mp4"));
    const QString seconds = QString::number(recordingSeconds());
    if (!run(QStringLiteral("ffmpeg"),
             {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=1280x720:r=30:d=" + seconds, "-f",
              "lavfi", "-i", "sine=f=440:d=" + seconds, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
              "yuv420p", "-g", "60", "-c:a", "aac", "-shortest", file})) {
        result.error = QStringLiteral("the ffmpeg tool made no recording");
        return result;
    }
    const qint64 length = probeLengthMs(file);
    result.recordingMs = double(length);
    result.waveformMs = drawWaveform(file);
    qInfo("[bench_clip] waveform of the %lld ms recording in %.0f ms", length, result.waveformMs);

    RecordClipUI page;
    page.resize(1112, 900);
    page.show();
    page.loadRecordedPieces({{file, int(length), 0}});
    if (!waitFor([&] { return clipBarOf(page)->getSegmentList().size() == 1 && !page.isBusy(); }, 60000)) {
        result.error = QStringLiteral("the recording was not loaded");
        return result;
    }
    const qint64 middle = (length - kRemovedMs) / 2 / 100 * 100;
    clipBarOf(page)->clearAll();
    clipBarOf(page)->addSegment(kept(QStringLiteral("head"), file, length, 0, middle));
    clipBarOf(page)->addSegment(kept(QStringLiteral("tail"), file, length, middle + kRemovedMs, length));

    auto *finish = page.findChild<QPushButton *>(QStringLiteral("recordpreview_finishbtn"));
    QElapsedTimer timer;
    timer.start();
    finish->click();
    const bool shown = waitFor([&] { return publishDialogOf(page) && publishDialogOf(page)->isVisible(); }, 300000);
    result.finishMs = double(timer.elapsed());
    if (!shown) {
        result.error = QStringLiteral("the publish dialog was not shown");
        return result;
    }
    const QString joined = publishDialogOf(page)->fileName();
    const qint64 joinedMs = probeLengthMs(joined);
    BenchRatio::check(QFileInfo(joined).fileName() == QStringLiteral("clipfinal.mp4"),
                      QStringLiteral("the dialog shows the joined file"));
    BenchRatio::check(qAbs(joinedMs - (length - kRemovedMs)) <= 300,
                      QStringLiteral("the joined file lasts the kept %1 ms (%2 ms)").arg(length - kRemovedMs).arg(joinedMs));
    publishDialogOf(page)->hide();
    qInfo("[bench_clip] %lld ms recording, finish to dialog %.0f ms, joined %lld ms", length, result.finishMs,
          joinedMs);
    return result;
}

const Result &session()
{
    static const Result result = runSession();
    return result;
}

void BM_FinishToDialog(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().finishMs, "ms");
}

void BM_Waveform(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().waveformMs, "ms");
}

void BM_RecordingLength(benchmark::State &state)
{
    BenchRatio::reportMeasured(state, session().error, session().recordingMs, "ms");
}

BENCHMARK(BM_FinishToDialog)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Waveform)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RecordingLength)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

QString manual(const char *benchmark)
{
    return QStringLiteral("%1/iterations:1/manual_time").arg(QLatin1String(benchmark));
}

bool registerPairs()
{
    BenchRatio::setApplicationFactory(benchWidgetApplication);
    // The head is copied; the kept tail starts between key frames, so the
    // media manager re-encodes it (25 s of 720p here), and the join copies.
    // That re-encode is most of the wait: about a third of the recording's
    // length on a loaded machine. Waiting half of it would make finishing
    // feel like watching the video again.
    BenchRatio::registerPair(QStringLiteral("clip finish press to publish dialog vs the recording's length"),
                             manual("BM_FinishToDialog"), manual("BM_RecordingLength"),
                             BenchRatio::atMost(0.5, BenchRatio::Kind::Time));
    // The picture has to be there long before the presenter looks at the
    // timeline, which shows the piece about three seconds after a pause.
    BenchRatio::registerPair(QStringLiteral("waveform of a recording vs the recording's length"),
                             manual("BM_Waveform"), manual("BM_RecordingLength"),
                             BenchRatio::atMost(0.05, BenchRatio::Kind::Time));
    return true;
}

const bool registered = registerPairs();

} // namespace
