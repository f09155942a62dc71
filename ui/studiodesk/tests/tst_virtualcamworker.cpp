#include "sceneshow/virtualcam/VirtualCamFormat.h"
#include "sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "sceneshow/virtualcam/VirtualCamQueue.h"
#include "sceneshow/virtualcam/VirtualCamWorker.h"
#include "startertask/StarterTaskManager.h"

#include "capture/CSaTrack.h"
#include "MessageCapture.h"
#include "OtherUser.h"
#include "vyoimage/OpenglImageManager.h"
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

void sendFrames(VirtualCamWorker &worker, int count, int fps = 30)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int i = 0; i < count; ++i)
        worker.slot_virtualCamOutPut(picture, 1920, 1080, fps, engineScene());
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

OCUVI_TEST_CLASS(TestVirtualCamWorker)
#include "tst_virtualcamworker.moc"
