#include "GuardedPicture.h"
#include "MessageCapture.h"
#include "PlayerAVRecorder.h"
#include "QueuedSignalSpy.h"
#include "RecorderTestKit.h"
#include "AudioEncoder.h"
#include "HostileObject.h"
#include "Nv12PictureConverter.h"
#include "OtherUser.h"
#include "PacketWriter.h"
#include "RecorderSession.h"
#include "SteppedAudioClock.h"
#include "TestSuite.h"
#include "VideoEncoder.h"
#include "VyoExternalMediaManager.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace RecorderTestKit;

namespace {

constexpr const char *kRecorderClass = "TestRecorder";
constexpr const char *kPathVariable = "OCUVI_TEST_RECORDING";

QString numberList(const QList<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(' '));
}

// The picture as the scene converts it for the virtual camera.
std::shared_ptr<const AVFrame> nv12Of(const QImage &picture, QSize size)
{
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_NV12;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    Nv12PictureConverter::convert(picture, frame);
    return std::shared_ptr<const AVFrame>(frame, [](const AVFrame *held) {
        AVFrame *owned = const_cast<AVFrame *>(held);
        av_frame_free(&owned);
    });
}

// Takes away root's right to write where the modes forbid it, so a read-only
// folder refuses this process too.
void dropFileOverride()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    syscall(SYS_capget, &header, data);
    data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header, data);
}

// The file's top-level MP4 boxes, walked by their sizes: where they end
// (past the file when one is cut short) and the type of the last one.
struct Boxes
{
    qint64 end = -1;
    QByteArray last;
};

Boxes topLevelBoxes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Boxes boxes;
    boxes.end = 0;
    while (boxes.end + 8 <= file.size()) {
        file.seek(boxes.end);
        const QByteArray head = file.read(16);
        quint64 size = qFromBigEndian<quint32>(head.constData());
        if (size == 1 && head.size() == 16)
            size = qFromBigEndian<quint64>(head.constData() + 8);
        if (size < 8)
            return {};
        boxes.last = head.mid(4, 4);
        boxes.end += qint64(size);
    }
    return boxes;
}

// Pictures whose pixels count themselves: alive() is how many of them
// anybody still holds.
class CountedFrames
{
public:
    QImage make(int number, const QSize &size, QImage::Format format)
    {
        const QImage drawn = numberedFrame(number, size).convertToFormat(format);
        auto *pixels = new Pixels{this, std::vector<uchar>(drawn.constBits(), drawn.constBits() + drawn.sizeInBytes())};
        ++m_alive;
        return QImage(pixels->bytes.data(), drawn.width(), drawn.height(), drawn.bytesPerLine(), drawn.format(),
                      &CountedFrames::release, pixels);
    }
    int alive() const { return m_alive; }

private:
    struct Pixels
    {
        CountedFrames *owner;
        std::vector<uchar> bytes;
    };
    // On whichever thread lets the last copy go.
    static void release(void *info)
    {
        auto *pixels = static_cast<Pixels *>(info);
        --pixels->owner->m_alive;
        delete pixels;
    }
    std::atomic<int> m_alive{0};
};

} // namespace

// Recordings into files, checked by ffprobe and by decoding them again.
class TestRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordingIsPlayableAndInStep();
    void runningTimeOnTheAudioClock();
    void deletedOnItsClosed();
    void encoderGivesWayToTheFrameRoad();
    void profileSizesAndRates_data();
    void profileSizesAndRates();
    void refusedStarts_data();
    void refusedStarts();
    void failuresEndWithOneClosed_data();
    void failuresEndWithOneClosed();
    void readOnlyFolderFails();
    void outputThatDoesNotDrainIsLeftBehind();
    void fileSizeLimitKeepsTheWrittenPart();
    void picturesAreReadWithinTheirEnds_data();
    void picturesAreReadWithinTheirEnds();
    void framesAtTheRateKeepTheirSlots_data();
    void framesAtTheRateKeepTheirSlots();
    void framesWaitingStayWithinTheirBound_data();
    void framesWaitingStayWithinTheirBound();
    void frameSlotBesideItsArrival_data();
    void frameSlotBesideItsArrival();
    void stampedFrameNearestItsTime_data();
    void stampedFrameNearestItsTime();
    void picturesAreEncodedInBt709_data();
    void picturesAreEncodedInBt709();

private:
    QTemporaryDir m_dir;
};

void TestRecorder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty(), "ffprobe is needed");
}

void TestRecorder::recordingIsPlayableAndInStep()
{
    const QString path = m_dir.filePath(QStringLiteral("main_video.mp4"));
    PlayerAVRecorder recorder;
    QueuedSignalSpy firstFrames(&recorder, &PlayerAVRecorder::firstVideoFrameFinished);
    const Recording made = record(recorder, path, QStringLiteral("hd720_30"), 2500);
    QCOMPARE(made.startResult, 0);
    QCOMPARE(made.recordStartedCount, 1);
    QCOMPARE(made.closedCount, 1);
    QCOMPARE(made.failedCount, 0);
    QCOMPARE(firstFrames.count(), 1);
    QCOMPARE(firstFrames.first().first().value<QImage>().format(), QImage::Format_BGR888);

    const Probe found = probe(path);
    QVERIFY(found.ok);
    QCOMPARE(found.video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    QCOMPARE(found.video.value(QStringLiteral("width")).toInt(), 1280);
    QCOMPARE(found.video.value(QStringLiteral("height")).toInt(), 720);
    QCOMPARE(found.video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
    QCOMPARE(found.video.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("30/1"));
    // The same colours as the virtual camera's, and said so.
    for (const char *key : {"color_space", "color_primaries", "color_transfer"})
        QCOMPARE(found.video.value(QLatin1String(key)).toString(), QStringLiteral("bt709"));
    QCOMPARE(found.video.value(QStringLiteral("color_range")).toString(), QStringLiteral("tv"));
    QCOMPARE(found.audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    QCOMPARE(found.audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("48000"));
    QCOMPARE(found.audio.value(QStringLiteral("channels")).toInt(), 2);
    const int frames = found.video.value(QStringLiteral("nb_read_frames")).toString().toInt();
    const double videoSeconds = found.video.value(QStringLiteral("duration")).toString().toDouble();
    const double soundSeconds = found.audio.value(QStringLiteral("duration")).toString().toDouble();
    QVERIFY2(std::abs(videoSeconds - soundSeconds) <= 0.1,
             qPrintable(QStringLiteral("video %1 s, sound %2 s").arg(videoSeconds).arg(soundSeconds)));

    // Every frame decodes red on top (a swapped channel order turns it blue),
    // and the numbers come back in order up to the last one fed. Ticks that
    // a busy machine bunches into one slot keep only the newer frame.
    const QList<int> numbers = frameNumbers(path);
    QCOMPARE(numbers.size(), frames);
    QVERIFY(!numbers.contains(-1));
    QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
    const int distinct = QSet<int>(numbers.begin(), numbers.end()).size();
    QVERIFY2(distinct >= made.framesFed / 2,
             qPrintable(QStringLiteral("%1 distinct of %2 fed").arg(distinct).arg(made.framesFed)));
    // An encoder that keeps pace gives up no frame at the end, and fills the
    // file's time at 30 frames a second.
    OCUVI_SKIP_PACING_CHECKS();
    QVERIFY2(numbers.last() >= made.framesFed - 3,
             qPrintable(QStringLiteral("the last %1 of %2 fed").arg(numbers.last()).arg(made.framesFed)));
    QVERIFY2(std::abs(frames - found.duration * 30) <= 2, qPrintable(QString::number(frames)));
    // The file covers the time between the start and the close: never more,
    // and most of it even when a loaded machine stalls the capture for a while.
    QVERIFY2(found.duration <= made.seconds + 0.15 && found.duration >= made.seconds * 0.5,
             qPrintable(QStringLiteral("file %1 s, wall %2 s").arg(found.duration).arg(made.seconds)));
}

// The studio's running time: the audio clock less the piece's first video time.
void TestRecorder::runningTimeOnTheAudioClock()
{
    VyoExternalMediaManager *manager = VyoExternalMediaManager::instance();
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    const qint64 startMs = manager->getAudioRecorderMS();
    QCOMPARE(recorder.startAVRecorder(m_dir.filePath(QStringLiteral("clock.mp4")), {}, {}, QStringLiteral("LumetraCam"),
                                      {}, {}, true, false, false, QStringLiteral("hd720_15")),
             0);
    recorder.setFirstVideoPkgTimestamp(startMs);
    QCOMPARE(recorder.getVideo_First_Dts(), startMs * 1000);
    QTest::qWait(300);
    const qint64 runningMs = manager->getAudioRecorderMS() - recorder.getVideo_First_Dts() / 1000;
    QVERIFY2(runningMs >= 300 && runningMs < kWaitMs, qPrintable(QString::number(runningMs)));
    recorder.stopAVRecorder();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
}

void TestRecorder::deletedOnItsClosed()
{
    auto *recorder = new PlayerAVRecorder;
    std::atomic<bool> deleted{false};
    connect(recorder, &PlayerAVRecorder::closed, recorder, [recorder, &deleted] {
        delete recorder;
        deleted = true;
    }, Qt::DirectConnection);
    QCOMPARE(recorder->startAVRecorder(m_dir.filePath(QStringLiteral("deleted.mp4")), {}, {},
                                       QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                       QStringLiteral("hd720_15")),
             0);
    recorder->stopAVRecorder();
    QTRY_VERIFY_WITH_TIMEOUT(deleted, kWaitMs);
}

namespace {

// The nice value of each thread of this process, by thread id.
QMap<int, int> threadNiceness()
{
    QMap<int, int> niceness;
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, id_t(thread.toInt()));
        if (errno == 0)
            niceness.insert(thread.toInt(), nice);
    }
    return niceness;
}

} // namespace

// The encoder runs behind the clock with frames waiting for it: its thread
// and x264's own are nicer than the caller's, so on two shared cores the
// decoder and the merge get the CPU first; the caller keeps its own.
void TestRecorder::encoderGivesWayToTheFrameRoad()
{
    const int mine = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    const int nicer = qMin(mine + 10, 19);
    QVERIFY2(nicer > mine, "the test runs at the nicest value already");
    const QMap<int, int> before = threadNiceness();
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QCOMPARE(recorder.startAVRecorder(m_dir.filePath(QStringLiteral("nicer.mp4")), {}, {}, QStringLiteral("LumetraCam"),
                                      {}, {}, true, false, false, QStringLiteral("hd720_30")),
             0);
    const auto countNicer = [&] {
        int nicerThreads = 0;
        const QMap<int, int> now = threadNiceness();
        for (auto thread = now.cbegin(); thread != now.cend(); ++thread)
            nicerThreads += !before.contains(thread.key()) && thread.value() == nicer ? 1 : 0;
        return nicerThreads;
    };
    // The session's thread, and x264's frame threads beside it.
    QTRY_VERIFY_WITH_TIMEOUT(countNicer() >= 3, kWaitMs);
    QCOMPARE(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), mine);
    recorder.stopAVRecorder();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
}

void TestRecorder::profileSizesAndRates_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("rate");
    QTest::newRow("hd720_30") << "hd720_30" << 1280 << 720 << "30/1";
    QTest::newRow("hd720pv_30") << "hd720pv_30" << 720 << 1280 << "30/1";
    QTest::newRow("hd1080_15") << "hd1080_15" << 1920 << 1080 << "15/1";
    QTest::newRow("hd1080pv_15") << "hd1080pv_15" << 1080 << 1920 << "15/1";
}

void TestRecorder::profileSizesAndRates()
{
    QFETCH(QString, profile);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, rate);
    const QString path = m_dir.filePath(profile + QStringLiteral(".mp4"));
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, path, profile, 600);
    QCOMPARE(made.closedCount, 1);
    const Probe found = probe(path);
    QCOMPARE(found.video.value(QStringLiteral("width")).toInt(), width);
    QCOMPARE(found.video.value(QStringLiteral("height")).toInt(), height);
    QCOMPARE(found.video.value(QStringLiteral("r_frame_rate")).toString(), rate);
}

void TestRecorder::refusedStarts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("profile");
    QTest::newRow("profile outside the table") << "refused.mp4" << "LumetraCam" << "hd720_60";
    QTest::newRow("empty profile") << "refused.mp4" << "LumetraCam" << "";
    QTest::newRow("unknown engine") << "refused.mp4" << "OtherCam" << "hd720_30";
    QTest::newRow("relative path") << "@relative.mp4" << "LumetraCam" << "hd720_30";
    QTest::newRow("a folder") << "@folder" << "LumetraCam" << "hd720_30";
    QTest::newRow("empty path") << "@" << "LumetraCam" << "hd720_30";
    // Outputs that would never drain or would write elsewhere.
    QTest::newRow("a FIFO") << "#fifo" << "LumetraCam" << "hd720_30";
    QTest::newRow("a link") << "#link" << "LumetraCam" << "hd720_30";
    QTest::newRow("a file of another user") << "#foreign" << "LumetraCam" << "hd720_30";
    QTest::newRow("in a folder of another user") << "#foreign folder" << "LumetraCam" << "hd720_30";
    QTest::newRow("a device") << "/dev/full" << "LumetraCam" << "hd720_30";
}

void TestRecorder::refusedStarts()
{
    QFETCH(QString, path);
    QFETCH(QString, engine);
    QFETCH(QString, profile);
    QTemporaryDir dir;
    QString target = dir.filePath(path);
    QStringList planted;
    if (path == QLatin1String("@relative.mp4")) {
        target = QStringLiteral("relative.mp4");
    } else if (path == QLatin1String("@folder")) {
        target = dir.path();
    } else if (path == QLatin1String("@")) {
        target.clear();
    } else if (path.startsWith(QLatin1Char('/'))) {
        target = path;
    } else if (path == QLatin1String("#foreign folder")) {
        const QString folder = dir.filePath(QStringLiteral("theirs"));
        if (!OtherUser::available())
            QSKIP("a folder of another user needs root");
        QVERIFY(QDir().mkpath(folder) && chown(QFile::encodeName(folder).constData(), OtherUser::Uid, OtherUser::Uid) == 0);
        target = folder + QStringLiteral("/x.mp4");
        planted << QStringLiteral("theirs");
    } else if (path.startsWith(QLatin1Char('#'))) {
        target = dir.filePath(QStringLiteral("x.mp4"));
        const HostileObject::Planted made = HostileObject::plant(path.mid(1), target);
        if (made == HostileObject::Planted::NeedsRoot)
            QSKIP("another user's file needs root");
        QCOMPARE(made, HostileObject::Planted::Done);
        planted = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QVERIFY(recorder.startAVRecorder(target, {}, {}, engine, {}, {}, true, false, false, profile) != 0);
    QTest::qWait(200);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), planted);
    QVERIFY(!QFile::exists(QStringLiteral("relative.mp4")));
    if (path.startsWith(QLatin1Char('#')) && path != QLatin1String("#foreign folder"))
        HostileObject::remove(target);
}

void TestRecorder::failuresEndWithOneClosed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::newRow("missing folder") << "@missing" << int(VyoCameraErrorFileOpen);
}

void TestRecorder::failuresEndWithOneClosed()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    if (path == QLatin1String("@missing"))
        path = m_dir.filePath(QStringLiteral("no/such/folder/x.mp4"));
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, path, QStringLiteral("hd720_15"), 5000);
    QCOMPARE(made.startResult, 0);
    QCOMPARE(made.failedCount, 1);
    QCOMPARE(made.lastFailure, code);
    QCOMPARE(made.closedCount, 1);
}

void TestRecorder::readOnlyFolderFails()
{
    if (!TestSuite::inChild()) {
        const QString folder = m_dir.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString output = TestSuite::runInChild(
            kRecorderClass, "readOnlyFolderFails", {QString::fromLatin1(kPathVariable) + QLatin1Char('=') + folder + "/x.mp4"});
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY_CHILD(output);
        QVERIFY(QDir(folder).isEmpty());
        return;
    }
    dropFileOverride();
    PlayerAVRecorder recorder;
    const Recording made = record(recorder, qEnvironmentVariable(kPathVariable), QStringLiteral("hd720_15"), 5000);
    QCOMPARE(made.startResult, 0);
    QCOMPARE(made.failedCount, 1);
    QCOMPARE(made.lastFailure, int(VyoCameraErrorFileOpen));
    QCOMPARE(made.closedCount, 1);
}

// An output the system holds in a write (a FIFO whose reader stopped reading
// stands for a stalled network folder): the writer's end is bounded, the
// writer is left behind with a log line, and it ends once the output moves.
void TestRecorder::outputThatDoesNotDrainIsLeftBehind()
{
    const QString fifo = m_dir.filePath(QStringLiteral("stalled.mp4"));
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    VideoEncoder video;
    VideoSettings settings;
    settings.width = 320;
    settings.height = 240;
    QCOMPARE(video.open(settings), QString());
    AudioEncoder audio;
    QCOMPARE(audio.open(true), QString());
    OutputTarget target;
    target.url = "file:" + QFile::encodeName(fifo);
    target.logName = QStringLiteral("stalled.mp4");
    std::atomic<int> failures{0};
    PacketWriter::Events events;
    events.failed = [&failures](int) { ++failures; };
    MessageCapture log;
    {
        PacketWriter writer(target, video.context(), audio.context(), events);
        writer.start();
        // Two key frames of a megabyte each: the first fragment fills the pipe.
        AVPacket *packet = av_packet_alloc();
        for (int frame = 0; frame < 2; ++frame) {
            QVERIFY(av_new_packet(packet, 1 << 20) == 0);
            std::memset(packet->data, 0x41, size_t(packet->size));
            std::memcpy(packet->data, "\0\0\0\1", 4);
            packet->pts = packet->dts = frame;
            packet->flags = AV_PKT_FLAG_KEY;
            writer.write(packet, 0);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        writer.finish();
        QVERIFY(!writer.waitEnded(500));
    }
    QCOMPARE(log.count(QStringLiteral("does not finish")), 1);
    QCOMPARE(failures.load(), 0);
    // The output moves again: the writer left behind runs to its end and
    // closes the FIFO, which the reader sees as its end.
    QByteArray buffer(1 << 16, '\0');
    const auto drained = [&] {
        const ssize_t got = ::read(reader, buffer.data(), size_t(buffer.size()));
        return got == 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drained(), TestSuite::guardMs(30000));
    ::close(reader);
    QVERIFY(QFile::remove(fifo));
}

// A write that fails in mid-piece: the fragments written before it play.
void TestRecorder::fileSizeLimitKeepsTheWrittenPart()
{
    const QString path = m_dir.filePath(QStringLiteral("limited_video.mp4"));
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild(kRecorderClass, "fileSizeLimitKeepsTheWrittenPart",
                                            {QString::fromLatin1(kPathVariable) + QLatin1Char('=') + path}));
        const Probe found = probe(path);
        QVERIFY(found.ok);
        QVERIFY(found.video.value(QStringLiteral("nb_read_frames")).toString().toInt() > 0);
        // It ends at a whole fragment: its boxes end with the file, and
        // every frame and sound packet decodes without a complaint.
        QCOMPARE(topLevelBoxes(path).end, QFileInfo(path).size());
        const Run decoded = run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"),
                                                           QStringLiteral("-i"), path, QStringLiteral("-f"),
                                                           QStringLiteral("null"), QStringLiteral("-")});
        QCOMPARE(decoded.exitCode, 0);
        QVERIFY2(decoded.err.trimmed().isEmpty(), decoded.err.constData());
        QVERIFY(QFile::remove(path));
        return;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit follows the file: once a whole fragment (its data box ending
    // the file) has reached it, the next one is cut a little way in. A fixed
    // byte count would fall before the first fragment on a machine that
    // encodes differently.
    const QString recording = qEnvironmentVariable(kPathVariable);
    bool limited = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 size = QFileInfo(recording).size();
        const Boxes boxes = topLevelBoxes(recording);
        if (limited || size == 0 || boxes.end != size || boxes.last != "mdat")
            return;
        const rlimit limit = {rlim_t(size + 4096), rlim_t(size + 4096)};
        limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    watch.start(10);
    PlayerAVRecorder recorder;
    // A long guard only: the run ends at the failed write.
    const Recording made = record(recorder, recording, QStringLiteral("hd720_30"), 60000);
    QVERIFY(limited);
    QCOMPARE(made.startResult, 0);
    QCOMPARE(made.failedCount, 1);
    QCOMPARE(made.lastFailure, int(VyoCameraErrorFileWrite));
    QCOMPARE(made.closedCount, 1);
}

void TestRecorder::picturesAreReadWithinTheirEnds_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    // swscale's vectors run past the end of these rows and this picture.
    QTest::newRow("BGR888, 33 wide") << int(QImage::Format_BGR888) << QSize(33, 24);
    QTest::newRow("RGB888, 1278 wide") << int(QImage::Format_RGB888) << QSize(1278, 720);
    QTest::newRow("RGB32") << int(QImage::Format_RGB32) << QSize(1280, 720);
}

// A frame whose last row ends where the process's memory ends is encoded
// like any other: the encoder scales a copy of it that has room after it.
void TestRecorder::picturesAreReadWithinTheirEnds()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    const QImage::Format imageFormat = QImage::Format(format);
    GuardedPicture guarded(size, imageFormat, size.width() * QImage(1, 1, imageFormat).depth() / 8);
    QVERIFY(!guarded.picture().isNull());
    guarded.fill(numberedFrame(5, size).convertToFormat(imageFormat));
    VideoEncoder encoder;
    QCOMPARE(encoder.open(VideoSettings()), QString());
    QVERIFY(encoder.setPicture(guarded.picture()));
    QVERIFY(encoder.hasPicture());
}

// A source at the profile's rate whose frames arrive 12 ms early and late
// in turn: two frames often fall into one slot, and the early one takes the
// next; every frame fed keeps a slot of its own (keeping only the newer of
// two lost a third). The test steps the recorder's clock itself, so each
// frame comes exactly when the row says, however a busy machine runs the
// threads.
void TestRecorder::framesAtTheRateKeepTheirSlots_data()
{
    QTest::addColumn<int>("jitterMs");   // each frame early or late by this much in turn
    QTest::addColumn<int>("burst");      // frames handed over together after a stall of as many periods
    QTest::addColumn<int>("firstMs");    // the first frame's time after the start, as the scene's road takes
    // Frames stamped when made, handed over before the clock jumps over as
    // many of them at once, as if encoding the last ones had taken that long:
    // the encoder, far behind, steps faster before the second's key frame.
    QTest::addColumn<int>("encoderStall");
    // Each picture comes with the NV12 frame the scene made of it at the
    // profile's size: the encoder copies those and converts nothing.
    QTest::addColumn<bool>("nv12");
    QTest::newRow("jitter") << 12 << 1 << 100 << 0 << false;
    QTest::newRow("bursts after stalls") << 0 << 4 << 100 << 0 << false;
    QTest::newRow("the first frame a third of a second late") << 0 << 1 << 333 << 0 << false;
    QTest::newRow("an encoder far behind") << 0 << 1 << 100 << 45 << false;
    QTest::newRow("the scene's NV12 frames, jitter") << 12 << 1 << 100 << 0 << true;
    QTest::newRow("the scene's NV12 frames, an encoder far behind") << 0 << 1 << 100 << 45 << true;
}

// Each numbered frame fed at the profile's rate is in the file once, in
// order; the video starts with the first, once, when it came.
void TestRecorder::framesAtTheRateKeepTheirSlots()
{
    QFETCH(int, jitterMs);
    QFETCH(int, burst);
    QFETCH(int, firstMs);
    QFETCH(int, encoderStall);
    QFETCH(bool, nv12);
    const QString path = m_dir.filePath(QStringLiteral("jitter_video.mp4"));
    QFile::remove(path);
    std::vector<QImage> frames;
    std::vector<std::shared_ptr<const AVFrame>> converted;
    for (int number = 0; number < 90; ++number) {
        frames.push_back(numberedFrame(number, QSize(640, 360)));
        if (nv12)
            converted.push_back(nv12Of(numberedFrame(number, QSize(1280, 720)), QSize(1280, 720)));
    }
    const auto nv12At = [&](int number) { return nv12 ? converted[size_t(number)] : nullptr; };
    SteppedAudioClock clock;
    MessageCapture log;
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QCOMPARE(recorder.startAVRecorder(path, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                      QStringLiteral("hd720_30")),
             0);
    const qint64 periodUs = 1000000 / 30;
    const qint64 firstUs = clock.nowUs() + firstMs * 1000;
    // The recorder sleeps on the clock before the first frame: a first jump
    // before it did would hand it all the frames of two jumps at once.
    QVERIFY(clock.advanceTo(clock.nowUs()));
    for (int number = 0; number < int(frames.size()); ++number) {
        if (encoderStall > 0) {
            recorder.updateSrcImage(frames[size_t(number)], (firstUs + number * periodUs) / 1000, nv12At(number));
            if (number % encoderStall == encoderStall - 1)
                QVERIFY(clock.advanceTo(firstUs + (number + 1) * periodUs));
            continue;
        }
        const qint64 jitterUs = (number % 2 ? -jitterMs : jitterMs) * 1000;
        QVERIFY(clock.advanceTo(firstUs + (number / burst * burst + burst - 1) * periodUs + jitterUs));
        recorder.updateSrcImage(frames[size_t(number)], -1, nv12At(number));
    }
    clock.release();
    recorder.stopAVRecorder();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QList<int> numbers = frameNumbers(path);
    QVERIFY2(numbers.size() >= 2 && numbers[0] == 0 && numbers[1] == 1,
             qPrintable(QStringLiteral("the file starts with frames %1").arg(numberList(numbers.mid(0, 8)))));
    const QList<int> slotsShown = numbers;
    numbers.removeAll(-1);
    QList<int> shown;
    for (int number : qAsConst(numbers)) {
        if (shown.isEmpty() || shown.last() != number)
            shown.append(number);
    }
    QList<int> fed;
    for (int number = 0; number < int(frames.size()); ++number)
        fed.append(number);
    QCOMPARE(shown, fed);
    QVERIFY2(log.count(QStringLiteral("frames behind; lowered the picture's quality to the ultrafast"))
                 == (encoderStall > 0 ? 1 : 0),
             qPrintable(log.joined()));
    QVERIFY2(log.count(QStringLiteral(" 0 pictures converted for the encoder")) == (nv12 ? 1 : 0),
             qPrintable(log.joined()));
    // The sound runs from the start; the picture from its first frame, a
    // slot before the frame came at the latest, less the two milliseconds the
    // container's rounding of a stream's start may take off.
    const Probe found = probe(path);
    QVERIFY(found.ok);
    const double videoStart = found.video.value(QStringLiteral("start_time")).toString().toDouble();
    const double soundStart = found.audio.value(QStringLiteral("start_time")).toString().toDouble();
    QVERIFY2(soundStart <= 0 && videoStart >= firstMs / 1000.0 - 2.0 / 30 - 0.002,
             qPrintable(QStringLiteral("video from %1 s, sound from %2 s").arg(videoStart).arg(soundStart)));
    if (encoderStall == 0)
        return;
    // Each frame waited, stamped, for its slot: across the change of
    // preset every slot up to the last frame's shows a frame of its own,
    // none shown again for a slot the change left without one (the slots
    // after the last, until the stop, show it again), and the file's time
    // has no slot without a frame.
    QList<int> ownSlots = slotsShown;
    while (ownSlots.size() > fed.size() && ownSlots.constLast() == fed.constLast())
        ownSlots.removeLast();
    QCOMPARE(ownSlots, fed);
    const double seconds = found.video.value(QStringLiteral("duration")).toString().toDouble();
    QVERIFY2(qRound(seconds * 30) == slotsShown.size(),
             qPrintable(QStringLiteral("%1 frames in %2 s").arg(slotsShown.size()).arg(seconds)));
}

void TestRecorder::framesWaitingStayWithinTheirBound_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("nv12");     // each picture comes with the scene's NV12 frame at 720p
    QTest::addColumn<int>("behind");    // frames that come while the encoder stands
    QTest::addColumn<int>("kept");      // of those
    QTest::addColumn<int>("mostFrames"); // waiting at most, as the log says
    QTest::addColumn<int>("mostMib");
    QTest::addColumn<int>("changes");   // of the encoder's preset, as the log says
    QTest::newRow("the profile's pictures: two seconds")
        << QSize(1280, 720) << int(QImage::Format_BGR888) << false << 45 << 30 << 30 << 79 << 1;
    QTest::newRow("1080p pictures of 32 bits: as many bytes")
        << QSize(1920, 1080) << int(QImage::Format_RGB32) << false << 45 << 10 << 10 << 79 << 1;
    // The first frame keeps its picture for the report, the others wait as
    // NV12 frames alone. Stamped frames wait for the slots of their own
    // times, so the first frame after the stand still finds them waiting
    // (these, each half a slot after a slot's start, each the slot after:
    // the first one keeps its own, none before the piece's first frame), and
    // it waits beside them.
    QTest::newRow("NV12 frames, a third of a second behind: every one kept")
        << QSize(1920, 1080) << int(QImage::Format_RGB32) << true << 5 << 5 << 6 << 15 << 0;
    // Far behind, the encoder steps to a faster preset once, among the
    // frames waiting: the new encoder takes them on in their own slots.
    QTest::newRow("NV12 frames, behind till the preset changes: every one kept")
        << QSize(1920, 1080) << int(QImage::Format_RGB32) << true << 25 << 25 << 25 << 40 << 1;
    QTest::newRow("NV12 frames, three seconds behind: two seconds kept")
        << QSize(1920, 1080) << int(QImage::Format_RGB32) << true << 45 << 30 << 30 << 47 << 1;
}

// An encoder that stands (the clock stands still while `behind` frames
// come, at 720p15) keeps the frames waiting for it within their bound; the
// frames past it are given up as they come and said in the log, and every
// frame it took is in the file, in order, as is every one after it caught up,
// across the one change of preset its falling behind brings.
void TestRecorder::framesWaitingStayWithinTheirBound()
{
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(bool, nv12);
    QFETCH(int, behind);
    QFETCH(int, kept);
    QFETCH(int, mostFrames);
    QFETCH(int, mostMib);
    QFETCH(int, changes);
    const QString path = m_dir.filePath(QStringLiteral("bounded_video.mp4"));
    QFile::remove(path);
    CountedFrames frames;
    const auto nv12At = [nv12](int number) {
        return nv12 ? nv12Of(numberedFrame(number, QSize(1280, 720)), QSize(1280, 720)) : nullptr;
    };
    SteppedAudioClock clock;
    MessageCapture log;
    PlayerAVRecorder recorder;
    QueuedSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    QCOMPARE(recorder.startAVRecorder(path, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                      QStringLiteral("hd720_15")),
             0);
    const qint64 periodUs = 1000000 / 15;
    const qint64 firstUs = clock.nowUs() + 100000;
    QVERIFY(clock.advanceTo(clock.nowUs()));
    int mostWaiting = 0;
    for (int number = 0; number < behind; ++number) {
        recorder.updateSrcImage(frames.make(number, size, QImage::Format(format)), (firstUs + number * periodUs) / 1000,
                                nv12At(number));
        mostWaiting = std::max(mostWaiting, frames.alive());
    }
    // The pictures held: each waiting one, or the first one's alone.
    QCOMPARE(mostWaiting, nv12 ? 1 : kept);
    for (int number = behind; number < behind + 15; ++number) {
        QVERIFY(clock.advanceTo(firstUs + number * periodUs));
        recorder.updateSrcImage(frames.make(number, size, QImage::Format(format)), -1, nv12At(number));
    }
    clock.release();
    recorder.stopAVRecorder();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWaitMs);
    QCOMPARE(frames.alive(), 0);
    QList<int> numbers = frameNumbers(path);
    numbers.removeAll(-1);
    QList<int> shown;
    for (int number : qAsConst(numbers)) {
        if (shown.isEmpty() || shown.last() != number)
            shown.append(number);
    }
    QList<int> expected;
    for (int number = 0; number < behind + 15; ++number) {
        if (number < kept || number >= behind)
            expected.append(number);
    }
    QCOMPARE(shown, expected);
    QVERIFY2(log.count(QStringLiteral("at most %1 frames, %2 MiB, waited").arg(mostFrames).arg(mostMib)) == 1,
             qPrintable(log.joined()));
    QVERIFY2(log.count(QStringLiteral("converted for the encoder; %1 preset changes").arg(changes)) == 1,
             qPrintable(log.joined()));
    QCOMPARE(log.count(QStringLiteral("frames are given up until it catches up")), kept < behind ? 1 : 0);
    QVERIFY2(log.count(QStringLiteral("%1 frames given up, %1 of them for want of room").arg(behind - kept))
                 == (kept < behind ? 1 : 0),
             qPrintable(log.joined()));
}

void TestRecorder::frameSlotBesideItsArrival_data()
{
    QTest::addColumn<qint64>("arrived");
    QTest::addColumn<qint64>("lastSlot");
    QTest::addColumn<qint64>("slot");
    QTest::newRow("the first frame") << qint64(0) << qint64(-1) << qint64(0);
    QTest::newRow("the first frame, late: its own slot, not the latest allowed") << qint64(12) << qint64(-1)
                                                                                  << qint64(11);
    QTest::newRow("on time") << qint64(5) << qint64(4) << qint64(5);
    QTest::newRow("early, into the last one's slot") << qint64(5) << qint64(5) << qint64(6);
    QTest::newRow("late, its slot left empty") << qint64(5) << qint64(3) << qint64(4);
    QTest::newRow("a burst after a stall, the slot after the last") << qint64(20) << qint64(14) << qint64(15);
    QTest::newRow("held up as long as a slot may wait") << qint64(20) << qint64(11) << qint64(12);
    QTest::newRow("after a pause") << qint64(30) << qint64(3) << qint64(22);
    QTest::newRow("a faster source, two slots ahead at most") << qint64(5) << qint64(7) << qint64(7);
}

// Every slot the encoder has not reached stays open for a frame beside it,
// so a source at the profile's rate keeps every frame whatever its jitter.
void TestRecorder::frameSlotBesideItsArrival()
{
    QFETCH(qint64, arrived);
    QFETCH(qint64, lastSlot);
    QFETCH(qint64, slot);
    QCOMPARE(RecorderSession::frameSlot(arrived, lastSlot, RecorderSession::lateSlots(30)), slot);
}

void TestRecorder::stampedFrameNearestItsTime_data()
{
    // Where each frame was composed for, in slots from the first slot's
    // start, and the slots the frames take in turn.
    QTest::addColumn<QVector<double>>("made");
    QTest::addColumn<QVector<qint64>>("taken");
    QTest::newRow("the first frame, its own slot, not one before") << QVector<double>{5.0, 6.0}
                                                                   << QVector<qint64>{5, 6};
    QTest::newRow("steady ticks with jitter") << QVector<double>{0.1, 0.9, 2.2, 2.8} << QVector<qint64>{0, 1, 2, 3};
    QTest::newRow("after a missed tick, its stamp's slot") << QVector<double>{3.0, 5.1, 6.0}
                                                           << QVector<qint64>{3, 5, 6};
    QTest::newRow("a stall's four frames, each its tick's slot") << QVector<double>{1.0, 2.02, 3.01, 3.98, 5.0}
                                                                 << QVector<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("two nearest one slot, that one and the next") << QVector<double>{3.0, 3.4, 4.9}
                                                                 << QVector<qint64>{3, 4, 5};
    QTest::newRow("a faster source, less than a slot after its time")
        << QVector<double>{3.0, 3.2, 3.4, 3.6, 4.9} << QVector<qint64>{3, 4, 4, 4, 5};
    // Not every later frame a slot after its time.
    QTest::newRow("a late tick passed over a slot: that frame goes back to it")
        << QVector<double>{3.0, 4.55, 5.45, 6.45, 7.45} << QVector<qint64>{3, 4, 5, 6, 7};
    // A tick made up right after the first: the video does not start a slot
    // early.
    QTest::newRow("the first frame passed over no slot: the newer wins it")
        << QVector<double>{1.76, 1.83, 3.1} << QVector<qint64>{2, 2, 3};
}

// A frame shows in the slot nearest the time it was composed for, whatever
// held it up on its way, so the picture stays on its sound; frames never
// change places, and one that passed over a free slot goes back to it when
// the next one is nearest its own.
void TestRecorder::stampedFrameNearestItsTime()
{
    QFETCH(QVector<double>, made);
    QFETCH(QVector<qint64>, taken);
    QVector<qint64> slotsTaken;
    qint64 last = -1;
    double lastMade = 0;
    for (double position : qAsConst(made)) {
        const qint64 first = slotsTaken.isEmpty() ? -1 : slotsTaken.first();
        if (RecorderSession::earlierGoesBack(position, last, lastMade, first) && !slotsTaken.contains(last - 1)) {
            slotsTaken.last() = last - 1;
            slotsTaken.append(last);
        } else {
            last = RecorderSession::stampedFrameSlot(position, last);
            slotsTaken.append(last);
        }
        lastMade = position;
    }
    QCOMPARE(slotsTaken, taken);
}

void TestRecorder::picturesAreEncodedInBt709_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    // Limited-range BT.709; BT.601 would give red 81, 90, 240.
    QTest::newRow("grey") << QColor(128, 128, 128) << 126 << 128 << 128;
    QTest::newRow("white") << QColor(Qt::white) << 235 << 128 << 128;
    QTest::newRow("red") << QColor(Qt::red) << 63 << 102 << 240;
    QTest::newRow("green") << QColor(Qt::green) << 173 << 42 << 26;
    QTest::newRow("blue") << QColor(Qt::blue) << 32 << 240 << 118;
}

// A picture in memory is encoded with the matrix the stream names, and the
// stream names BT.709, limited range: the virtual camera's exact bytes.
void TestRecorder::picturesAreEncodedInBt709()
{
    QFETCH(QColor, colour);
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    VideoSettings settings;
    settings.width = 320;
    settings.height = 240;
    settings.globalHeader = false;
    VideoEncoder encoder;
    QCOMPARE(encoder.open(settings), QString());
    QImage picture(settings.width, settings.height, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(encoder.setPicture(picture));

    const AVCodec *h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
    QVERIFY(h264);
    AVCodecContext *decoder = avcodec_alloc_context3(h264);
    QVERIFY(avcodec_open2(decoder, h264, nullptr) == 0);
    AVFrame *decoded = av_frame_alloc();
    bool gotFrame = false;
    const PacketSink sink = [&](AVPacket *packet) {
        if (avcodec_send_packet(decoder, packet) < 0)
            return false;
        gotFrame = gotFrame || avcodec_receive_frame(decoder, decoded) == 0;
        return true;
    };
    for (int pts = 0; pts < 3; ++pts)
        QVERIFY(encoder.encode(pts, sink));
    QVERIFY(encoder.flush(sink));
    avcodec_send_packet(decoder, nullptr);
    gotFrame = gotFrame || avcodec_receive_frame(decoder, decoded) == 0;
    QVERIFY(gotFrame);
    QCOMPARE(decoded->colorspace, AVCOL_SPC_BT709);
    QCOMPARE(decoded->color_primaries, AVCOL_PRI_BT709);
    QCOMPARE(decoded->color_trc, AVCOL_TRC_BT709);
    QCOMPARE(decoded->color_range, AVCOL_RANGE_MPEG);
    const int cx = settings.width / 2;
    const int cy = settings.height / 2;
    const int gotY = decoded->data[0][cy * decoded->linesize[0] + cx];
    const int gotU = decoded->data[1][cy / 2 * decoded->linesize[1] + cx / 2];
    const int gotV = decoded->data[2][cy / 2 * decoded->linesize[2] + cx / 2];
    av_frame_free(&decoded);
    avcodec_free_context(&decoder);
    QVERIFY2(std::abs(gotY - y) <= 1 && std::abs(gotU - u) <= 1 && std::abs(gotV - v) <= 1,
             qPrintable(QStringLiteral("Y %1 U %2 V %3").arg(gotY).arg(gotU).arg(gotV)));

    AVFrame *camera = av_frame_alloc();
    camera->format = AV_PIX_FMT_NV12;
    camera->width = settings.width;
    camera->height = settings.height;
    QVERIFY(av_frame_get_buffer(camera, 0) == 0);
    Nv12PictureConverter::convert(picture, camera);
    const uchar *cameraChroma = camera->data[1] + cy / 2 * camera->linesize[1] + cx / 2 * 2;
    const QVector<int> cameraYuv{camera->data[0][cy * camera->linesize[0] + cx], cameraChroma[0], cameraChroma[1]};
    av_frame_free(&camera);
    QCOMPARE(cameraYuv, (QVector<int>{y, u, v}));
}

OCUVI_TEST_CLASS(TestRecorder)

#include "tst_recorder.moc"
