#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamWorker.h"
#include "studiodesk/startertask/StarterTaskManager.h"

#include "capture/CSaTrack.h"
#include "MessageCapture.h"
#include "OtherUser.h"
#include "vyoimage/OpenglImageManager.h"
#include "vyoimage/SharedNv12Frame.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// The worker's queue, consumer bookkeeping and report period are fixed once a
// process, so every case runs in a child of its own.
namespace {

const char kClass[] = "TestVirtualCamWorker";
const char kDroppedLine[] = "AAAAA---bits is null or g_pvq.get() is null";
const char kMeeting[] = "C:/apps/meeting.exe";
const char kNewcomerReport[] = "[StarterTaskManager::reportUserUseVCam]";
constexpr int kVirtualCamWorkerSceneId = 4242;

QString runCase(const char *function)
{
    const QString prefix =
        QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstvcw")) + QLatin1String(function) + QLatin1Char('_');
    return TestSuite::runInChild(kClass, function, {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix});
}

// A scene of the engine, made once a child: its NV12 output is grey until
// something is merged, and a scene the engine does not know gives no frame.
int engineScene()
{
    static const int scene = OpenglImageManager::instance()->genSceneFilters();
    return scene;
}

// The writes are paced on this clock: a sleep moves it on at once.
qint64 &fakeNowNs()
{
    static qint64 now = 0;
    return now;
}

void useFakeClock()
{
    VirtualCamWorker::usePacingClock([] { return fakeNowNs(); }, [](qint64 ns) { fakeNowNs() += ns; });
}

// One picture a frame time of the rate, as the canvas ticks send them.
void sendFrames(VirtualCamWorker &worker, int count, int fps = 30)
{
    useFakeClock();
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int i = 0; i < count; ++i) {
        fakeNowNs() += 1000000000 / (fps > 0 ? fps : 15);
        worker.slot_virtualCamOutPut(picture, 1920, 1080, fps, engineScene());
    }
}

// The luma the queue carries for a grey stamp level, BT.709 limited range.
int stampLuma(int stamp)
{
    return 16 + (40 + 30 * stamp) * 219 / 255;
}

// "Webcam" events as "webcam_for:webcam_duration"; anything else fails.
QStringList webcamEvents(const QSignalSpy &tracked)
{
    QStringList events;
    for (const QList<QVariant> &call : tracked) {
        const auto params = call.at(1).value<EVENTPARAMS>();
        if (call.at(0).toString() != QLatin1String("Webcam") || params.size() != 3
            || params.value(QStringLiteral("webcam_use")) != QVariant(true))
            return {QStringLiteral("unexpected event ") + call.at(0).toString()};
        events << params.value(QStringLiteral("webcam_for")).toString() + QLatin1Char(':')
                      + params.value(QStringLiteral("webcam_duration")).toString();
    }
    return events;
}

// Stands in for the camera driver's consumer record.
class ConsumerRecord
{
public:
    ~ConsumerRecord() { remove(); }

    void write(const char *name)
    {
        if (!m_handle)
            m_handle = createVirtualCamFormat();
        writeVirtualCamFormat(m_handle, 1, name);
    }

    void remove()
    {
        closeVirtualCamFormat(m_handle);
        m_handle = nullptr;
        shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
    }

private:
    VirtualCamFormatHandle *m_handle = nullptr;
};

quint32 publishedFrames()
{
    video_queue *reader = openVirtualCamQueue();
    const quint32 newest = reader ? reader->header->newest : 0xdeadbeef;
    closeVirtualCamQueue(reader);
    return newest;
}

} // namespace

class TestVirtualCamWorker : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();

    void usageEventsFollowTheConsumer();
    void shortNamesAreCountedWithoutStart();
    void heldQueueDropsFramesUntilFree();
    void otherUsersQueueIsLeftAlone();
    void orderlyExitReleasesTheQueue();
    void engineFrameReachesTheReader();
    void writesKeepToTheRate();
    void framesGoOutOnceInOrder();
};

void TestVirtualCamWorker::cleanupTestCase()
{
    if (!TestSuite::inChild())
        return;
    CSaTrack::release();
    OpenglImageManager::releaseInstance();
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

void TestVirtualCamWorker::usageEventsFollowTheConsumer()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("usageEventsFollowTheConsumer"));
        return;
    }
    MessageCapture messages;
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    VirtualCamWorker worker;
    ConsumerRecord record;
    record.write(kMeeting);

    sendFrames(worker, 1);
    QCOMPARE(webcamEvents(tracked), QStringList{"meeting:0"});
    QCOMPARE(messages.count(QStringLiteral("start use com component  (C:/apps/meeting.exe)")), 1);
    QCOMPARE(messages.count(kNewcomerReport), 1);
    QVERIFY(StarterTaskManager::instance()->isConnectMeetingDone());

    sendFrames(worker, 7678);
    QCOMPARE(tracked.count(), 1);
    sendFrames(worker, 1);   // 7,680 frames: 256 s at 30 fps
    QCOMPARE(webcamEvents(tracked), (QStringList{"meeting:0", "meeting:256"}));
    QCOMPARE(messages.count(QStringLiteral("elapsed second 256 seconds (C:/apps/meeting.exe)")), 1);

    sendFrames(worker, 45);   // 7,725 frames: 257.5 s
    record.remove();
    sendFrames(worker, 5);
    QCOMPARE(webcamEvents(tracked), (QStringList{"meeting:0", "meeting:256", "meeting:257"}));

    // The same program again starts no use, but its frames count from 0.
    record.write(kMeeting);
    sendFrames(worker, 60);
    record.remove();
    sendFrames(worker, 1);
    QCOMPARE(webcamEvents(tracked).mid(3), QStringList{"meeting:2"});
    QCOMPARE(messages.count(QStringLiteral("start use com component")), 1);

    // Another program starts a use; the newcomer task is done already.
    record.write("C:/apps/zoom.exe");
    sendFrames(worker, 1);
    QCOMPARE(webcamEvents(tracked).mid(4), QStringList{"zoom:0"});
    QCOMPARE(messages.count(kNewcomerReport), 1);
    QCOMPARE(publishedFrames(), quint32(1 + 7678 + 1 + 45 + 5 + 60 + 1 + 1));
}

void TestVirtualCamWorker::shortNamesAreCountedWithoutStart()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("shortNamesAreCountedWithoutStart"));
        return;
    }
    MessageCapture messages;
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    VirtualCamWorker worker;
    ConsumerRecord record;
    record.write("abc");

    // A frame rate of 0 counts as 15 frames a second.
    sendFrames(worker, 60, 0);
    QCOMPARE(tracked.count(), 0);
    record.remove();
    sendFrames(worker, 2, 0);
    QCOMPARE(webcamEvents(tracked), QStringList{":4"});
    QCOMPARE(messages.count(QStringLiteral("[VirtualCamWorker::frameRate] frame rate 0 taken as 15")), 1);

    record.write("abcd");
    sendFrames(worker, 1, 0);
    QCOMPARE(webcamEvents(tracked), (QStringList{":4", "abcd:0"}));
    QCOMPARE(messages.count(QStringLiteral("start use com component")), 1);
    QCOMPARE(messages.count(kNewcomerReport), 1);
}

void TestVirtualCamWorker::heldQueueDropsFramesUntilFree()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("heldQueueDropsFramesUntilFree"));
        return;
    }
    MessageCapture messages;
    video_queue *other = createVirtualCamQueue(1920, 1080, 333333);   // another studio's queue
    QVERIFY(other);
    VirtualCamWorker worker;
    sendFrames(worker, 20);
    // Logged once a change of state, not once a frame.
    QCOMPARE(messages.count(kDroppedLine), 1);
    QCOMPARE(messages.count(QStringLiteral("exists and is held by another process")), 1);
    QCOMPARE(other->header->writeCounter, 0u);
    QCOMPARE(other->header->state, quint32(VirtualCamQueueLayout::Created));

    // Once the name is free the next picture creates the queue and writes.
    closeVirtualCamQueue(other);
    sendFrames(worker, 1);
    QCOMPARE(messages.count(kDroppedLine), 1);
    QCOMPARE(messages.count(QStringLiteral("[VirtualCamQueue::create] %1 made").arg(virtualCamQueueName())), 1);
    QCOMPARE(publishedFrames(), 1u);

    worker.slot_virtualCamOutPut(QImage(), 1920, 1080, 30, kVirtualCamWorkerSceneId);
    QCOMPARE(messages.count(kDroppedLine), 2);

    // A width the engine cannot fill is not published, nor a scene it has no frame of.
    worker.slot_virtualCamOutPut(QImage(18, 8, QImage::Format_RGB32), 1920, 1080, 30, engineScene());
    QCOMPARE(publishedFrames(), 1u);
    worker.slot_virtualCamOutPut(QImage(16, 8, QImage::Format_RGB32), 1920, 1080, 30, kVirtualCamWorkerSceneId);
    QCOMPARE(publishedFrames(), 1u);
}

// Another user's studio holds the name: this studio says so once, writes
// nothing into their queue, and makes its own once the name is free.
void TestVirtualCamWorker::otherUsersQueueIsLeftAlone()
{
    if (!TestSuite::inChild()) {
        if (!OtherUser::available())
            QSKIP("needs root to make an object as another user");
        QVERIFY_CHILD(runCase("otherUsersQueueIsLeftAlone"));
        return;
    }
    const QByteArray name = virtualCamQueueName().toLocal8Bit();
    const QByteArray theirs(4096, char(0x3c));
    QCOMPARE(OtherUser::run([&] {
                 const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
                 return fd >= 0 && write(fd, theirs.constData(), size_t(theirs.size())) == theirs.size();
             }),
             OtherUser::Outcome::Done);
    MessageCapture messages;
    VirtualCamWorker worker;
    sendFrames(worker, 20);
    QCOMPARE(messages.count(kDroppedLine), 1);
    QCOMPARE(messages.count(virtualCamRefusalText(VirtualCamQueueRefusal::Foreign)), 1);
    QFile object(QStringLiteral("/dev/shm") + virtualCamQueueName());
    QVERIFY(object.open(QIODevice::ReadOnly));
    QCOMPARE(object.readAll(), theirs);

    QCOMPARE(shm_unlink(name.constData()), 0);
    sendFrames(worker, 1);
    QCOMPARE(publishedFrames(), 1u);
}

void TestVirtualCamWorker::orderlyExitReleasesTheQueue()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("orderlyExitReleasesTheQueue"));
        return;
    }
    const QString path = QStringLiteral("/dev/shm") + virtualCamQueueName();
    VirtualCamWorker worker;
    sendFrames(worker, 2);
    QVERIFY(QFile::exists(path));

    VirtualCamWorker::releaseSharedQueue();
    QVERIFY2(!QFile::exists(path), "nobody else held the queue");
    // Frames still on their way make no queue again.
    MessageCapture messages;
    sendFrames(worker, 3);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(messages.count(kDroppedLine), 1);
}

// The whole road: the engine merges a red picture, the worker has it written
// into the queue on its own thread, and the product's reader gets red NV12.
void TestVirtualCamWorker::engineFrameReachesTheReader()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("engineFrameReachesTheReader"));
        return;
    }
    const int width = 320;
    const int height = 180;
    OpenglImageManager *engine = OpenglImageManager::instance();
    const int scene = engine->genSceneFilters();
    engine->initImageParam(scene, false, 0, 30, false, false);
    const int channel = engine->genChannelFilters(scene, true);
    QImage red(64, 36, QImage::Format_RGBA8888);
    red.fill(Qt::red);
    const QList<_channel_merge_param> layers{{channel, QRect(0, 0, width, height), 0.0}};

    QThread thread;
    auto *worker = new VirtualCamWorker;
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();

    video_queue *reader = nullptr;
    const VirtualCamFrameConverter converter(0, width, height, width, height);
    QByteArray frame(width * height * 3 / 2, '\0');
    const auto at = [&frame](int offset) { return int(static_cast<unsigned char>(frame.at(offset))); };
    const auto redRead = [&] {
        engine->sendChannelFrame(scene, channel, red, false, true, false);
        engine->mergeImages(scene, layers, width, height, Qt::black, QImage(), QImage());
        QImage composed;
        if (!engine->getMergeImg(scene, composed))
            return false;
        QMetaObject::invokeMethod(worker, "slot_virtualCamOutPut", Qt::BlockingQueuedConnection,
                                  Q_ARG(QImage, composed), Q_ARG(int, 1920), Q_ARG(int, 1080), Q_ARG(int, 30),
                                  Q_ARG(int, scene));
        if (!reader)
            reader = openVirtualCamQueue();
        if (virtualCamQueueCheckReady(reader) != VirtualCamQueueLayout::Ready
            || !virtualCamQueueRead(reader, converter, reinterpret_cast<unsigned char *>(frame.data()), nullptr))
            return false;
        const int chroma = width * height + (height / 4) * width + width / 2;
        // BT.709 red: 63, 102, 240.
        return at(height / 2 * width + width / 2) == 63 && at(chroma) == 102 && at(chroma + 1) == 240;
    };
    QTRY_VERIFY_WITH_TIMEOUT(redRead(), 20000);
    QCOMPARE(reader->header->width, width);
    QCOMPARE(reader->header->height, height);

    thread.quit();
    thread.wait();
    closeVirtualCamQueue(reader);
}

// The queue's frame times: never two within 10 ms, a frame a frame time,
// whoever offers them.
void TestVirtualCamWorker::writesKeepToTheRate()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("writesKeepToTheRate"));
        return;
    }
    // Who offers a frame when, in ms: T a canvas tick, F the scene-switch
    // page; and when the queue takes frames, at 30 fps.
    const struct
    {
        const char *name;
        const char *offers;
        const char *writes;
    } rows[] = {
        {"ticks on their frame times", "T0 T33 T67 T100", "0 33 67 100"},
        {"a late tick, then one on time", "T0 T58 T67 T100", "0 58 83 108"},
        {"ticks queued behind a busy writer", "T0 T70 T70 T70", "0 70 95 120"},
        {"switch: the page between the ticks", "T0 F16 T33 F50 T67 F83 T100", "0 33 67 100"},
        {"switch: the page alone", "F0 F16 F33 F50 F67 F83 F100", "0 50 100"},
        {"switch: the canvas comes in", "F0 F16 F33 F50 T55 T88 F100", "0 50 75 100"},
    };
    useFakeClock();
    constexpr qint64 kNsPerMs = 1000000;
    const std::shared_ptr<const SharedNv12Frame> frame = SharedNv12Frame::filled(64, 32, 90);
    quint32 before = 0;
    for (const auto &row : rows) {
        // Each row starts long after the last write of the one before.
        const qint64 startMs = fakeNowNs() / kNsPerMs + 10000;
        QStringList written;
        qint64 lastMs = -1000;
        for (const QString &offer : QString::fromLatin1(row.offers).split(QLatin1Char(' '))) {
            fakeNowNs() = std::max(fakeNowNs(), (startMs + offer.mid(1).toLongLong()) * kNsPerMs);
            const VirtualCamPacer::Writer writer = offer.startsWith(QLatin1Char('T')) ? VirtualCamPacer::Writer::Tick
                                                                                      : VirtualCamPacer::Writer::Filler;
            if (VirtualCamWorker::publishShared(30, 7, 64, 32, [&](qint64) { return frame; }, writer)
                != VirtualCamWorker::Written::Published)
                continue;
            const qint64 ms = (fakeNowNs() + kNsPerMs / 2) / kNsPerMs - startMs;
            QVERIFY2(ms - lastMs >= 10, qPrintable(QStringLiteral("%1: written at %2 and %3 ms")
                                                       .arg(QLatin1String(row.name))
                                                       .arg(lastMs)
                                                       .arg(ms)));
            lastMs = ms;
            written << QString::number(ms);
        }
        QVERIFY2(written.join(QLatin1Char(' ')) == QLatin1String(row.writes),
                 qPrintable(QStringLiteral("%1: written at %2").arg(QLatin1String(row.name), written.join(' '))));
        QCOMPARE(publishedFrames() - before, quint32(written.size()));
        before = publishedFrames();
    }
}

// Each stamped frame the engine composes reaches the queue once and in order,
// also when the worker's thread runs its ticks late, back to back.
void TestVirtualCamWorker::framesGoOutOnceInOrder()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(runCase("framesGoOutOnceInOrder"));
        return;
    }
    // M: the engine merges the next stamped picture; W: the worker is told of
    // a tick and writes. The stamps the queue then carries, one a write.
    const struct
    {
        const char *name;
        const char *script;
        const char *stamps;
    } rows[] = {
        {"in step", "MWMWMW", "1 2 3"},
        {"the writer three behind", "MWMMMWWW", "1 2 3 4"},
        {"nothing new: the last again", "MWWMW", "1 1 2"},
    };
    useFakeClock();
    const int width = 320;
    const int height = 180;
    OpenglImageManager *engine = OpenglImageManager::instance();
    const VirtualCamFrameConverter converter(0, width, height, width, height);
    QByteArray frame(width * height * 3 / 2, '\0');
    video_queue *reader = nullptr;
    VirtualCamWorker worker;
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (const auto &row : rows) {
        const int scene = engine->genSceneFilters();
        engine->initImageParam(scene, false, 0, 30, false, false);
        const int channel = engine->genChannelFilters(scene, true);
        const QList<_channel_merge_param> layers{{channel, QRect(0, 0, width, height), 0.0}};
        engine->transBgr2Yuv(scene, width, height, OUT_NV12);
        int stamp = 0;
        QStringList carried;
        for (const char step : QByteArray(row.script)) {
            if (step == 'M') {
                ++stamp;
                const int level = 40 + 30 * stamp;
                picture.fill(QColor(level, level, level));
                const qint64 before = engine->yuvFrame(scene)->number();
                engine->sendChannelFrame(scene, channel, picture, false, true, false);
                engine->mergeImages(scene, layers, width, height, Qt::black, QImage(), QImage());
                // A merge asked for before the channel's thread took the
                // picture finds the inputs unchanged and makes no frame: it is
                // asked again, as the canvas's next tick would.
                const auto stamped = [&] {
                    const std::shared_ptr<const SharedNv12Frame> newest = engine->yuvFrame(scene);
                    if (newest->number() > before
                        && qAbs(int(newest->bytes()[height / 2 * width + width / 2]) - stampLuma(stamp)) <= 4)
                        return true;
                    engine->mergeImages(scene, layers, width, height, Qt::black, QImage(), QImage());
                    return false;
                };
                QTRY_VERIFY_WITH_TIMEOUT(stamped(), 20000);
                continue;
            }
            fakeNowNs() += 1000000000 / 30;
            worker.slot_virtualCamOutPut(picture, 1920, 1080, 30, scene);
            if (!reader)
                reader = openVirtualCamQueue();
            QVERIFY(reader);
            QCOMPARE(virtualCamQueueCheckReady(reader), quint32(VirtualCamQueueLayout::Ready));
            QVERIFY(virtualCamQueueRead(reader, converter, reinterpret_cast<unsigned char *>(frame.data()), nullptr));
            const int luma = static_cast<unsigned char>(frame.at(height / 2 * width + width / 2));
            int read = -1;
            for (int candidate = 1; candidate <= stamp; ++candidate)
                if (qAbs(luma - stampLuma(candidate)) <= 4)
                    read = candidate;
            carried << QString::number(read);
        }
        QVERIFY2(carried.join(QLatin1Char(' ')) == QLatin1String(row.stamps),
                 qPrintable(QStringLiteral("%1: carried %2").arg(QLatin1String(row.name), carried.join(' '))));
        engine->releaseScene(scene);
    }
    closeVirtualCamQueue(reader);
}

OCUVI_TEST_CLASS(TestVirtualCamWorker)
#include "tst_virtualcamworker.moc"
