/*
 * Tests the bridge's building blocks without the real bridge program: the follower reads
 * shared-memory queues damaged on purpose, the record keeper watches a fake process tree, and the
 * studio's starter launches a fake helper that records its arguments. Captured log messages are
 * checked along with return values, often for an exact count. The queue, the consumer record, the
 * environment and the starter's setting are shared by the whole process, so a test that changes
 * them has to clean up before the next one runs.
 */
#include "ConsumerRecordKeeper.h"
#include "FakeHelperRecord.h"
#include "FakeProcTree.h"
#include "HostileObject.h"
#include "MessageCapture.h"
#include "ProgramRunner.h"
#include "QueueFollower.h"
#include "TestSuite.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamBridgeStarter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Kept small so that the follower gives up after few reads; readUntilOff() allows it 4 * 5 = 20.
constexpr int kIdleReads = 5;
constexpr int kPartsGuardMs = 60000;
const QSize kFrame(320, 180);

// Linux shows POSIX shared-memory objects as files in this folder, so the tests can plant links
// and files at a queue's name. The name brings its own leading slash.
QString shmPath(const QString &name)
{
    return QStringLiteral("/dev/shm") + name;
}

bool fillGrey(unsigned char *slot, qint64 bytes)
{
    std::memset(slot, 0x80, size_t(bytes));
    return true;
}

// Publishes one 320x180 NV12 frame, 320 * 180 * 3 / 2 = 86400 bytes of 0x80, which hostileQueues()
// can compare byte for byte.
bool publishGrey(video_queue *queue)
{
    return virtualCamQueuePublish(queue, kFrame.width(), kFrame.height(), VirtualCamQueueLayout::Nv12, fillGrey);
}

// Reads until the follower gives up on the queue, as the bridge's ticks do.
QueueFollower::Picture readUntilOff(QueueFollower &follower)
{
    // Starting from Fresh makes the loop read at least once. The bound turns a follower that never
    // gives up into a failed comparison instead of a hang.
    QueueFollower::Picture picture = QueueFollower::Picture::Fresh;
    for (int read = 0; read < 4 * kIdleReads && picture != QueueFollower::Picture::Off; ++read)
        picture = follower.read(VirtualCamFrameConverter::Nv12, kFrame);
    return picture;
}

} // namespace

class TestBridgeParts : public QObject
{
    Q_OBJECT

private slots:
    void hostileQueues_data();
    void hostileQueues();
    void consumerRecordFollowsHolders();
    void studioStartsTheBridge_data();
    void studioStartsTheBridge();
    void studioLooksOnceARun();
};

void TestBridgeParts::hostileQueues_data()
{
    // "damage" picks the branch of hostileQueues() that makes the fault; "logged" is the text that
    // must then appear exactly once in the log.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("logged");

    const QString unreadable = virtualCamRefusalText(VirtualCamQueueRefusal::Foreign);
    QTest::newRow("too small for a header") << "small" << "cannot be read as a frame queue";
    QTest::newRow("a link at the name") << "link" << unreadable;
    QTest::newRow("another user's object") << "foreign" << unreadable;
    QTest::newRow("frame beyond its slots") << "huge frame" << "does not fit its slots";
    QTest::newRow("odd frame size") << "odd frame" << "does not fit its slots";
    QTest::newRow("slots outside the mapping") << "far slot" << "has slots outside its mapping";
    QTest::newRow("slots out of order") << "slot order" << "has slots outside its mapping";
    QTest::newRow("unknown state") << "state" << "unknown state 7";
    QTest::newRow("closed by the studio") << "closed" << "was closed by the studio";
    QTest::newRow("shrinks while read") << "shrink" << "shrank under the reader";
    QTest::newRow("vanishes while read") << "vanish" << "is not there";
}

// A queue the bridge cannot trust is let go with one clear line and the
// camera-off picture, whatever happens to it while it is read.
void TestBridgeParts::hostileQueues()
{
    QFETCH(QString, damage);
    QFETCH(QString, logged);
    const QString name = virtualCamQueueName();
    // A row puts just one thing at the queue's name: a 40-byte segment, a planted object or a real
    // queue. The header stays null for the first two, and the words that select the header changes
    // further down occur only with a real queue.
    std::unique_ptr<SharedMemorySegment> small;
    video_queue *queue = nullptr;
    if (damage == "small") {
        small = std::make_unique<SharedMemorySegment>(name.mid(1));
        QVERIFY(small->create(40));
    } else if (damage == "link" || damage == "foreign") {
        const HostileObject::Planted planted = HostileObject::plant(damage, shmPath(name), name.toLocal8Bit());
        if (planted == HostileObject::Planted::NeedsRoot)
            QSKIP("needs root to make an object as another user");
        QCOMPARE(planted, HostileObject::Planted::Done);
    } else {
        // The slots are made for 1920x1080 but the frame is 320x180, so a frame smaller than its
        // slot is normal, and the damage starts from a queue that can be read.
        queue = createVirtualCamQueue(1920, 1080, virtualCamFrameInterval(30));
        QVERIFY(queue);
        QVERIFY(publishGrey(queue));
    }
    VirtualCamQueueHeader *header = queue ? queue->header : nullptr;
    // A 4000x4000 NV12 frame takes 24,000,000 bytes, while 1920x1080 takes 3,110,400. The far
    // offset lies just under 2 GiB, and two equal offsets break the rising order of the slots.
    if (damage == "huge frame")
        header->width = header->height = 4000;
    else if (damage == "odd frame")
        header->width = 321;
    else if (damage == "far slot")
        header->slotOffsets[2] = 0x7fffffe0;
    else if (damage == "slot order")
        header->slotOffsets[1] = header->slotOffsets[0];
    else if (damage == "state")
        header->state = 7;
    else if (damage == "closed")
        header->state = VirtualCamQueueLayout::Closed;

    // Capturing starts before the follower exists, so the count below covers its whole life.
    MessageCapture capture;
    QueueFollower follower(kIdleReads);
    // These two rows need one good read first, so that the damage meets a queue the follower has
    // already accepted. The size and format asked for are those published, so the bytes must come
    // back unchanged.
    if (damage == "shrink" || damage == "vanish") {
        QCOMPARE(follower.read(VirtualCamFrameConverter::Nv12, kFrame), QueueFollower::Picture::Fresh);
        QCOMPARE(follower.frame(), QByteArray(kFrame.width() * kFrame.height() * 3 / 2, char(0x80)));
        const QByteArray path = name.toLocal8Bit();
        if (damage == "vanish") {
            // Unlinking removes only the name; mappings that already exist stay valid, so the
            // follower has to notice that the name is gone.
            QCOMPARE(shm_unlink(path.constData()), 0);
        } else {
            const int fd = shm_open(path.constData(), O_RDWR, 0);
            QVERIFY(fd >= 0);
            // After the cut, the pages past the first 4096 bytes have nothing behind them, and
            // touching them through an old mapping raises SIGBUS. The reader has to survive that.
            QCOMPARE(ftruncate(fd, 4096), 0);
            ::close(fd);
        }
    }
    QCOMPARE(readUntilOff(follower), QueueFollower::Picture::Off);
    // One more read after giving up must still answer Off, and the count of one below shows that
    // repeated reads do not repeat the message.
    QCOMPARE(follower.read(VirtualCamFrameConverter::Nv12, kFrame), QueueFollower::Picture::Off);
    QVERIFY2(capture.count(logged) == 1, qPrintable(capture.joined()));

    // Undoes the rows that overwrote the state before the queue is released.
    if (queue && damage != "shrink")
        header->state = VirtualCamQueueLayout::Ready;
    releaseVirtualCamQueue(queue);
    small.reset();
    // The results go unchecked, since the name may be gone already, as in the "vanish" row. The
    // next row needs it free.
    HostileObject::remove(shmPath(name));
    shm_unlink(name.toLocal8Bit().constData());
}

// The consumer record names the program that holds the camera, keeps naming
// it while it holds on, passes to the next holder and goes with the last one
// and with the bridge; other users' programs never count.
void TestBridgeParts::consumerRecordFollowsHolders()
{
    QTemporaryDir files;
    const QString camera = files.filePath("video10");
    QVERIFY(QFile(camera).open(QIODevice::WriteOnly));
    FakeProcTree proc;
    QVERIFY(proc.isValid());
    const uint me = geteuid();
    VirtualCamConsumer consumer;
    {
        // The keeper has a block of its own so that the check after the block sees what its
        // destructor leaves behind.
        ConsumerRecordKeeper keeper(camera, proc.root());
        keeper.refresh();
        QVERIFY(!readVirtualCamConsumer(&consumer));

        QVERIFY(proc.addProcess(500, me, me, "/opt/zoom/zoom", {camera}));
        // Process 300 holds the same file under another user id, and the record must still name
        // process 500.
        QVERIFY(proc.addProcess(300, me + 1, me + 1, "/usr/bin/spy", {camera}));
        keeper.refresh();
        QVERIFY(readVirtualCamConsumer(&consumer));
        QCOMPARE(consumer.name, QStringLiteral("zoom"));
        QCOMPARE(consumer.format, int(VirtualCamQueueLayout::Nv12));

        // 400 is below 500, so a keeper that simply took the lowest process number would change
        // its answer here. The record must stay with the holder it already names.
        QVERIFY(proc.addProcess(400, me, me, "/opt/google/chrome/chrome", {camera}));
        keeper.refresh();
        QVERIFY(readVirtualCamConsumer(&consumer));
        QCOMPARE(consumer.name, QStringLiteral("zoom"));

        QVERIFY(proc.closeFiles(500));
        keeper.refresh();
        QVERIFY(readVirtualCamConsumer(&consumer));
        QCOMPARE(consumer.name, QStringLiteral("chrome"));
        QCOMPARE(keeper.consumer(), QStringLiteral("chrome"));

        QVERIFY(proc.closeFiles(400));
        keeper.refresh();
        QVERIFY(!readVirtualCamConsumer(&consumer));
        QCOMPARE(keeper.consumer(), QString());

        // A new holder after an empty spell must be recorded again. It also leaves a record in
        // place for the keeper's destructor to remove.
        QVERIFY(proc.addProcess(600, me, me, "/usr/bin/ffmpeg", {camera}));
        keeper.refresh();
        QVERIFY(readVirtualCamConsumer(&consumer));
        QCOMPARE(consumer.name, QStringLiteral("ffmpeg"));
    }
    QVERIFY(!readVirtualCamConsumer(&consumer));
}

void TestBridgeParts::studioStartsTheBridge_data()
{
    QTest::addColumn<QStringList>("cards");   // of /dev/video10, /dev/video11, ...
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("device");      // empty: no start

    const QString studio = V4l2Device::studioCameraLabel();
    // The studio's label comes second, so the expected node is /dev/video11 (10 plus index 1); a
    // starter that took the first loopback device would fail.
    QTest::newRow("the studio's device") << QStringList{"OBS Virtual Camera", studio} << true << "/dev/video11";
    QTest::newRow("no loopback device") << QStringList() << true << "";
    QTest::newRow("another program's device") << QStringList{"OBS Virtual Camera"} << true << "";
    QTest::newRow("bridge missing") << QStringList{studio} << false << "";
}

// The studio starts the bridge for the device labelled for it, with the
// frame size, its messages going to the log file; without such a device it
// says how to make one.
void TestBridgeParts::studioStartsTheBridge()
{
    QFETCH(QStringList, cards);
    QFETCH(bool, program);
    QFETCH(QString, device);
    QTemporaryDir records;
    // The helper inherits these variables: where to leave its record and what to print.
    qputenv("OCUVI_FAKE_RECORD_DIR", QFile::encodeName(records.path()));
    qputenv("OCUVI_FAKE_OUTPUT", "bridge says hello");
    QVector<V4l2Device::CaptureNode> nodes;
    for (int i = 0; i < cards.size(); ++i)
        nodes.append({QStringLiteral("/dev/video%1").arg(10 + i), cards.at(i)});
    const QString bridge =
        ProgramRunner::testProgram(program ? QStringLiteral("ocuvi-vcam") : QStringLiteral("no-vcam"));
    const QString log = records.filePath("ocuvi-vcam.log");

    MessageCapture capture;
    const bool started = VirtualCamBridgeStarter::start(bridge, nodes, QSize(1280, 720), log);
    // The started child has its own copy of the environment, so clearing it here does not reach
    // the child. It comes before the checks because a failed one returns from the test at once and
    // would leave the variables to later tests.
    qunsetenv("OCUVI_FAKE_RECORD_DIR");
    qunsetenv("OCUVI_FAKE_OUTPUT");
    QCOMPARE(started, !device.isEmpty());
    if (device.isEmpty()) {
        // With the program present the device is what is lacking, so the hint is expected;
        // otherwise the message must be about the missing program. The absent record then shows
        // that no helper ran.
        const QString said = program ? VirtualCamBridgeStarter::missingDeviceHint() : QStringLiteral("is missing");
        QVERIFY2(capture.count(said) == 1, qPrintable(capture.joined()));
        QVERIFY(!QFile::exists(FakeHelperRecord::recordPath(records.path(), QStringLiteral("ocuvi-vcam"))));
        return;
    }
    const FakeHelperRecord record =
        FakeHelperRecord::waitFor(records.path(), QStringLiteral("ocuvi-vcam"), kPartsGuardMs);
    QVERIFY(record.valid);
    QCOMPARE(record.arguments, QStringList({"--device", device, "--size", "1280x720"}));
    // The helper's output reaches the file at a time of its own, so the file is opened and read
    // afresh on each poll.
    const auto logged = [&log] {
        QFile messages(log);
        return messages.open(QIODevice::ReadOnly) && messages.readAll().contains("bridge says hello");
    };
    QTRY_VERIFY_WITH_TIMEOUT(logged(), kPartsGuardMs);
}

// The studio's writers make the queue once a run; only that first time does
// the studio look for the device, and it says so at most once.
void TestBridgeParts::studioLooksOnceARun()
{
    // With the studio's device present the look would succeed and the hint counted below would not
    // appear.
    for (const V4l2Device::CaptureNode &node : V4l2Device::loopbackNodes()) {
        if (node.card == V4l2Device::studioCameraLabel())
            QSKIP("this machine has the studio's device");
    }
    MessageCapture capture;
    VirtualCamBridgeStarter::queueMade(kFrame);
    // The counts are read only once the global pool has drained, as work still queued there could
    // log later.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kPartsGuardMs));
    QCOMPARE(capture.count(VirtualCamBridgeStarter::missingDeviceHint()), 0);

    VirtualCamBridgeStarter::enable(ProgramRunner::testProgram(QStringLiteral("ocuvi-vcam")));
    // Two calls after enabling must give one hint, which also shows that the call made before
    // enable() did not use up the single look.
    VirtualCamBridgeStarter::queueMade(kFrame);
    VirtualCamBridgeStarter::queueMade(kFrame);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kPartsGuardMs));
    QCOMPARE(capture.count(VirtualCamBridgeStarter::missingDeviceHint()), 1);
    VirtualCamBridgeStarter::enable(QString());
}

OCUVI_TEST_CLASS(TestBridgeParts)
#include "tst_bridgeparts.moc"
