/*
 * Runs the real bridge program against files, named pipes and bad arguments, and judges it by the
 * bytes at the sink, the consumer record, its messages and its exit code. The test process plays
 * the studio: it publishes numbered frames to the shared queue, converts the same frames itself,
 * and names each frame found at the sink by its place in that list. Tests that publish run in a
 * child process, because the queue lives as long as its writer. Waits poll for a condition, so the
 * guard time is spent only on failure.
 */
#include "BridgeOptions.h"
#include "CameraOffPicture.h"
#include "HostileObject.h"
#include "OtherUser.h"
#include "ProgramRunner.h"
#include "QueueFollower.h"
#include "TestSuite.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"
#include "vyoimage/SharedNv12Frame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// An upper limit for waits that should end much sooner, generous enough for a slow machine.
constexpr int kProgramGuardMs = 60000;
const QSize kStudioFrame(320, 180);
// The engine scene the studio's frames stand for.
constexpr int kStudioScene = 1;

// The studio's frame number seq: a pattern no other number gives.
QByteArray studioFrame(int seq)
{
    const int width = kStudioFrame.width();
    const int height = kStudioFrame.height();
    QByteArray frame(width * height * 3 / 2, Qt::Uninitialized);
    // Frame 1 starts with 37, the next pixel is 38 and the next row starts with 40; frame 2 starts
    // with 74. As 37 is odd, the starting value repeats only after 256 numbers.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            frame[y * width + x] = char((seq * 37 + x + 3 * y) & 0xff);
    }
    // The chroma depends on seq too, so a frame with the luma of one number and the chroma of
    // another matches neither and shows up as "?".
    for (int i = width * height; i < frame.size(); ++i)
        frame[i] = char((seq * 11 + i * 5) & 0xff);
    return frame;
}

bool publish(int seq)
{
    const int width = kStudioFrame.width();
    const int height = kStudioFrame.height();
    const QByteArray bytes = studioFrame(seq);
    const auto make = [&](qint64) -> std::shared_ptr<const SharedNv12Frame> {
        const std::shared_ptr<SharedNv12Frame> frame = SharedNv12Frame::create(width, height);
        if (!frame)
            return nullptr;
        AVFrame *planes = frame->writable();
        const char *from = bytes.constData();
        // Copies row by row because a plane's linesize may be larger than the width. Luma has 180
        // rows and the interleaved chroma 90, all 320 bytes wide, so "from" passes over 270 * 320
        // = 86400 bytes, exactly the packed frame.
        for (int plane = 0; plane < 2; ++plane) {
            for (int row = 0; row < (plane == 0 ? height : height / 2); ++row, from += width)
                std::memcpy(planes->data[plane] + row * planes->linesize[plane], from, size_t(width));
        }
        return frame;
    };
    return VirtualCamWorker::publishShared(30, kStudioScene, width, height, make)
           == VirtualCamWorker::Written::Published;
}

// Works out the bytes expected at the sink for a studio frame, so that a frame can be compared
// whole. The input must have the size of kStudioFrame; only the output size varies.
QByteArray converted(const QByteArray &frame, VirtualCamFrameConverter::OutputFormat format, const QSize &size)
{
    QByteArray out(int(QueueFollower::frameBytes(format, size)), '\0');
    VirtualCamFrameConverter(format, size.width(), size.height(), kStudioFrame.width(), kStudioFrame.height())
        .convert(reinterpret_cast<unsigned char *>(out.data()),
                 reinterpret_cast<const unsigned char *>(frame.constData()));
    return out;
}

// The whole frames of bytes, each named by what it shows: the number of the
// studio's frame, "off" for the camera-off picture, "?" for anything else.
QStringList framesOf(const QByteArray &bytes, const QVector<QByteArray> &studio, const QByteArray &off)
{
    QStringList names;
    // All frames of a run have the size of the off picture. A part at the end is ignored, since
    // the sink may be read in the middle of a write: 200000 bytes at 86400 a frame give two names
    // and leave 27200 bytes out.
    for (int at = 0; at + off.size() <= bytes.size(); at += off.size()) {
        const QByteArray frame = bytes.mid(at, off.size());
        const int seq = studio.indexOf(frame);
        names << (frame == off ? QStringLiteral("off") : seq >= 0 ? QString::number(seq) : QStringLiteral("?"));
    }
    return names;
}

QStringList framesIn(const QString &path, const QVector<QByteArray> &studio, const QByteArray &off)
{
    QFile file(path);
    // A missing file gets a name of its own, so a poll keeps waiting until the bridge has made it
    // and a failure shows the cause.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    return framesOf(file.readAll(), studio, off);
}

// Asks how much waits in the pipe without taking it out. A failed call gives -1, which no wait for
// a minimum accepts.
int unreadBytes(int fd)
{
    int unread = 0;
    return ::ioctl(fd, FIONREAD, &unread) == 0 ? unread : -1;
}

// Starts the program while being constructed. A constructor cannot use QVERIFY, so the outcome is
// kept and the test has to check started() itself.
class Bridge
{
public:
    explicit Bridge(const QStringList &arguments)
        : m_program(ProgramRunner::appProgram(QStringLiteral("ocuvi-vcam")))
    {
        m_program.setArguments(arguments);
        m_started = m_program.start();
    }

    bool started() const { return m_started; }
    ProgramRunner &program() { return m_program; }

    // The orderly end a session's logout or the user gives it.
    int stop()
    {
        // The exit code means something only after a normal exit; -1 keeps a crash from passing as
        // one of the bridge's own codes.
        m_program.stop();
        return m_program.exitStatus() == QProcess::NormalExit ? m_program.exitCode() : -1;
    }

private:
    ProgramRunner m_program;
    bool m_started = false;
};

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class TestBridgeProgram : public QObject
{
    Q_OBJECT

private slots:
    void framesInOrderThenCameraOff();
    void pipeReaderIsTheConsumer();
    void laggingPipeReaderGetsWholeFrames();
    void refusals_data();
    void refusals();
    void oneBridgeASink();
};

// The studio's writer sends frame after frame: the file holds each of them
// once, in order, as the queue held it or converted, then the camera-off
// picture once the writer stops. The writer's queue lives as long as its
// process, so this runs in a child.
void TestBridgeProgram::framesInOrderThenCameraOff()
{
    // The parent only launches the child and passes on its verdict; the child enters this same
    // method and runs the part below.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestBridgeProgram", "framesInOrderThenCameraOff"));
        return;
    }
    struct Row
    {
        const char *name;
        VirtualCamFrameConverter::OutputFormat format;
        QSize size;
    };
    const Row rows[] = {
        {"nv12 as the queue holds it", VirtualCamFrameConverter::Nv12, kStudioFrame},
        {"i420", VirtualCamFrameConverter::I420, kStudioFrame},
        {"yuyv at half the size", VirtualCamFrameConverter::Yuy2, kStudioFrame / 2},
    };
    // seq counts on through all rows while the list "studio" starts anew in each, so expected
    // names are places in the list: the second row begins with seq 6, named "0".
    int seq = 0;
    for (const Row &row : rows) {
        QTemporaryDir dir;
        const QString out = dir.filePath("frames.raw");
        QVector<QByteArray> studio;
        QStringList expected;
        const QByteArray off = CameraOffPicture::frame(row.size, row.format);
        // Published before the bridge starts, so that it finds a frame at its first read;
        // otherwise the file could begin with the camera-off picture.
        QVERIFY(publish(++seq));
        studio << converted(studioFrame(seq), row.format, row.size);
        expected << QString::number(studio.size() - 1);
        Bridge bridge(
            {"--output", out, "--format", BridgeOptions::formatName(row.format), "--size", sizeText(row.size)});
        QVERIFY2(bridge.started(), row.name);
        QTRY_COMPARE_WITH_TIMEOUT(framesIn(out, studio, off), expected, kProgramGuardMs);
        // Each frame must arrive before the next is published. The bridge takes the newest frame,
        // so two published in quick succession could leave the first one out of the file.
        for (int more = 0; more < 4; ++more) {
            QVERIFY(publish(++seq));
            studio << converted(studioFrame(seq), row.format, row.size);
            expected << QString::number(studio.size() - 1);
            QTRY_COMPARE_WITH_TIMEOUT(framesIn(out, studio, off), expected, kProgramGuardMs);
        }
        // Publishing stops here. After 60 reads without a new frame, about two seconds at this
        // rate, the bridge turns to the off picture, which a file gets once.
        expected << QStringLiteral("off");
        QTRY_COMPARE_WITH_TIMEOUT(framesIn(out, studio, off), expected, kProgramGuardMs);
        QCOMPARE(bridge.stop(), int(BridgeOptions::Ended));
        // The exact size catches a partial frame at the end, which framesOf() passes over. The
        // check after it confirms that studio frames and the off picture have equal length, on
        // which the cutting into frames rests.
        QCOMPARE(QFileInfo(out).size(), expected.size() * qint64(off.size()));
        QCOMPARE(studio.first().size(), off.size());
    }
    VirtualCamWorker::releaseSharedQueue();
}

// A program reading the pipe holds the camera: the consumer record names it
// while it reads and goes when it lets go; it reads whole frames meanwhile.
void TestBridgeProgram::pipeReaderIsTheConsumer()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("camera.fifo");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QSize size(160, 90);
    Bridge bridge({"--output", pipe, "--size", sizeText(size)});
    QVERIFY(bridge.started());
    // start() logs this line after its first look for consumers, so the check below sees the
    // result of that look. No one has opened the pipe for reading yet.
    QVERIFY(bridge.program().waitForOutput(QStringLiteral("frames of"), kProgramGuardMs));
    QVERIFY(!readVirtualCamConsumer(nullptr));

    // With O_NONBLOCK the open does not wait for a writer and a read on an empty pipe returns at
    // once, which leaves the waiting to the polling macro.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const QByteArray off = CameraOffPicture::frame(size, VirtualCamFrameConverter::I420);
    QByteArray got;
    const auto readSome = [&] {
        char buffer[65536];
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, int(n));
        // One I420 frame of 160x90 is 21600 bytes, so the poll ends at 43200. Reads that bring
        // nothing just leave it for the next round.
        return got.size() >= 2 * off.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(readSome(), kProgramGuardMs);
    // Without a studio the pipe still gets the same picture again and again, unlike a file. The
    // match from byte 0 shows that the reader starts on a frame boundary.
    QCOMPARE(got.left(off.size()), off);
    QCOMPARE(got.mid(off.size(), off.size()), off);
    VirtualCamConsumer consumer;
    QTRY_VERIFY_WITH_TIMEOUT(readVirtualCamConsumer(&consumer), kProgramGuardMs);
    // The test holds the reading end itself, so the record must carry this program's own file
    // name.
    QCOMPARE(consumer.name, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QCOMPARE(consumer.format, 1);

    ::close(reader);
    // The record goes only after the bridge has noticed the close and its delayed scan has run,
    // hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(!readVirtualCamConsumer(nullptr), kProgramGuardMs);
    QCOMPARE(bridge.stop(), int(BridgeOptions::Ended));
}

// A reader that keeps frames unread in the pipe while the studio sends new
// ones: the pipe holds the bridge's frame buffers by reference, and none is
// filled again before its frame was read, so every frame read is whole and
// none comes before one it followed.
void TestBridgeProgram::laggingPipeReaderGetsWholeFrames()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestBridgeProgram", "laggingPipeReaderGetsWholeFrames"));
        return;
    }
    QTemporaryDir dir;
    const QString pipe = dir.filePath("camera.fifo");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray off = CameraOffPicture::frame(kStudioFrame, VirtualCamFrameConverter::I420);
    // The empty first entry fills place 0, so that a frame's place in the list equals its seq.
    // Being empty, it never matches a frame.
    QVector<QByteArray> studio{QByteArray()};
    QVERIFY(publish(1));
    studio << converted(studioFrame(1), VirtualCamFrameConverter::I420, kStudioFrame);
    Bridge bridge({"--output", pipe, "--size", sizeText(kStudioFrame)});
    QVERIFY(bridge.started());
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    // Holds everything read since the first byte, so frames can be cut at the right places even
    // though single reads stop in the middle of one.
    QByteArray got;
    const auto readAtMost = [&](int count) {
        QByteArray buffer(count, '\0');
        const ssize_t n = ::read(reader, buffer.data(), size_t(count));
        if (n > 0)
            got.append(buffer.constData(), int(n));
    };
    const int lastFrame = 12;
    // Each round waits until two whole frames, 172800 bytes, lie unread, publishes the next one
    // and then takes out only half a frame, 43200 bytes. The pipe thus stays well filled while the
    // bridge has to find buffers for new frames.
    for (int seq = 2; seq <= lastFrame; ++seq) {
        QTRY_VERIFY_WITH_TIMEOUT(unreadBytes(reader) >= 2 * off.size(), kProgramGuardMs);
        QVERIFY(publish(seq));
        studio << converted(studioFrame(seq), VirtualCamFrameConverter::I420, kStudioFrame);
        readAtMost(off.size() / 2);
    }
    const auto sawLast = [&] {
        // Now the reader catches up, at most one frame a poll, until the last number is among the
        // whole frames.
        readAtMost(off.size());
        return framesOf(got, studio, off).contains(QString::number(lastFrame));
    };
    QTRY_VERIFY_WITH_TIMEOUT(sawLast(), kProgramGuardMs);
    ::close(reader);
    QCOMPARE(bridge.stop(), int(BridgeOptions::Ended));

    // Names may repeat, since a pipe gets the current frame again at each tick, and may skip: 3,
    // 3, 5 passes while 5, 4 fails. A buffer refilled too early would give a mixed frame, named
    // "?".
    int newest = 0;
    for (const QString &name : framesOf(got, studio, off)) {
        QVERIFY2(name != QLatin1String("?"), "a frame the studio never sent");
        if (name == QLatin1String("off"))
            continue;
        QVERIFY2(name.toInt() >= newest, qPrintable(name + QStringLiteral(" after ") + QString::number(newest)));
        newest = name.toInt();
    }
    VirtualCamWorker::releaseSharedQueue();
}

void TestBridgeProgram::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");   // "@" stands for the test's folder
    // "planted" names what refusals() puts into the folder before the start, empty for nothing;
    // "said" is a part of the output expected.
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("said");

    const QString noSink = QStringLiteral("name one of --device NODE or --output FILE");
    QTest::newRow("no sink") << QStringList() << "" << noSink;
    QTest::newRow("two sinks") << QStringList{"--device", "/dev/null", "--output", "@/x"} << "" << noSink;
    // 322 leaves 2 when divided by 4. The target "@/x" must not come into being for a command line
    // that is refused.
    QTest::newRow("size not a multiple of 4") << QStringList{"--output", "@/x", "--size", "322x180"} << ""
                                              << "--size takes";
    QTest::newRow("unknown format") << QStringList{"--output", "@/x", "--format", "rgb"} << "" << "--format takes";
    QTest::newRow("device that is a file") << QStringList{"--device", "@/plain"} << "plain" << "is not a device";
    QTest::newRow("device that is no camera") << QStringList{"--device", "/dev/null"} << ""
                                              << "is not a V4L2 device";
    QTest::newRow("another user's device") << QStringList{"--device", "@/node"} << "device"
                                           << "belongs to another user";
    QTest::newRow("output through a link") << QStringList{"--output", "@/link"} << "link" << "is a link; refused";
    QTest::newRow("output that is a folder") << QStringList{"--output", "@"} << ""
                                             << "is neither a file nor a named pipe";
    QTest::newRow("another user's file") << QStringList{"--output", "@/foreign"} << "foreign"
                                         << "belongs to another user";
}

// A command line, device or file the bridge cannot use: one clear line, exit
// code 2, and what was there stays as it was.
void TestBridgeProgram::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, planted);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QByteArray content("someone else's bytes");
    QString path;
    if (!planted.isEmpty()) {
        // The object is named after its kind, which is how "@/link" or "@/foreign" in the
        // arguments finds it; only the device goes by another name, "node".
        path = dir.filePath(planted == "device" ? QStringLiteral("node") : planted);
        if (planted == "device") {
            if (!OtherUser::available())
                QSKIP("needs root to make a device node of another user");
            // Even root may be denied this, for example in a container, so the row is skipped and
            // not failed.
            if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("this machine lets no one make device nodes");
            // A new node belongs to whoever made it, so it has to be handed to the other user
            // afterwards.
            QCOMPARE(chown(QFile::encodeName(path).constData(), OtherUser::Uid, OtherUser::Uid), 0);
        } else {
            // The kind called "plain" here is "leftover" to HostileObject; the other words are
            // passed on unchanged.
            const HostileObject::Planted made =
                HostileObject::plant(planted == "plain" ? QStringLiteral("leftover") : planted, path, {}, content);
            if (made == HostileObject::Planted::NeedsRoot)
                QSKIP("needs root to make a file of another user");
            QCOMPARE(made, HostileObject::Planted::Done);
        }
    }
    // Each "@" becomes the temporary folder, so "@/x" is a file in it and "@" alone the folder
    // itself.
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), dir.path());
    ProgramRunner bridge(ProgramRunner::appProgram(QStringLiteral("ocuvi-vcam")));
    bridge.setArguments(arguments);
    QVERIFY(bridge.start());
    // A bridge that accepted the arguments would go on running, so a missed refusal shows as a
    // timeout here.
    QVERIFY(bridge.waitForFinished(kProgramGuardMs));
    QCOMPARE(bridge.exitStatus(), QProcess::NormalExit);
    QCOMPARE(bridge.exitCode(), int(BridgeOptions::BadUse));
    QVERIFY2(bridge.output().contains(said), qPrintable(bridge.output()));
    // For a link the bytes to check lie in its target, not at the planted path. Finding them
    // unchanged shows that the bridge neither emptied nor overwrote the file before it refused.
    if (planted == "link" || planted == "foreign") {
        QFile kept(planted == "link" ? path + QStringLiteral(".target") : path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
    QVERIFY(!QFileInfo::exists(dir.filePath("x")));
    if (!path.isEmpty())
        HostileObject::remove(path);
}

// The studio starts a bridge every run; one already feeding the sink stays
// and the newcomer ends at once.
void TestBridgeProgram::oneBridgeASink()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("frames.raw");
    const QStringList arguments{"--output", out, "--size", "160x90"};
    Bridge first(arguments);
    QVERIFY(first.started());
    // The program takes its lock before it opens the sink, so once the file has bytes the first
    // bridge surely holds the lock and the second must lose.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(out).size() > 0, kProgramGuardMs);
    Bridge second(arguments);
    QVERIFY(second.started());
    QVERIFY(second.program().waitForFinished(kProgramGuardMs));
    // Losing the lock is an ordinary end, not a bad use, so the newcomer's code is that of a
    // normal finish.
    QCOMPARE(second.program().exitCode(), int(BridgeOptions::Ended));
    QVERIFY2(second.program().output().contains(QStringLiteral("another bridge already feeds")),
             qPrintable(second.program().output()));
    QCOMPARE(first.stop(), int(BridgeOptions::Ended));
}

OCUVI_TEST_CLASS(TestBridgeProgram)
#include "tst_bridgeprogram.moc"
