/*
 * Records real pieces through the shared recording controller and checks the files, the piece
 * list, the frame queue, the signals and the waveform pictures that come out. A synthetic source
 * offers numbered frames, a feeder thread takes them from a bounded queue and hands them to the
 * recorder thread, and the tests read the numbers back from the finished file. The usual order is
 * startPiece, a wait, setRecordingState(false), then stopRecordVideoTask; leaving out the state
 * change turns the close into an exception. As the controller is shared by the tests, cleanup()
 * returns it to idle after each one. Several tests hold a thread on a semaphore to force an order
 * of events that would otherwise depend on timing.
 */
#include "studiodesk/BridgeConnector.h"
#include "MessageCapture.h"
#include "QueuedSignalSpy.h"
#include "studiodesk/RecordClipUI.h"
#include "RecordControllerFixture.h"
#include "SteppedAudioClock.h"
#include "RecordClipUITestAccess.h"
#include "TestSuite.h"
#include "studiodesk/recordmanager/RecordErrorTexts.h"
#include "studiodesk/recordmanager/RecordFrameQueue.h"
#include "studiodesk/recordmanager/RecordThumbnail.h"
#include "studiodesk/recordmanager/RecorderCloseWait.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"
#include "studiodesk/recordmanager/popImageToPlayerAVRecorderThread.h"

#include "VyoExternalMediaManager.h"
#include "promptWidget.h"
#include "vyoimage/SharedNv12Frame.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace RecorderTestKit;

namespace {

// Recording time for pieces whose stored length is checked: long enough to be playable, and the
// lower bound for the duration in the list.
const int kPieceMs = 700;

bool playable(const QString &file)
{
    // A file passes only if it could be probed, its video is H.264 and it lasts longer than 0.2 s,
    // so a file that merely exists or holds a bare header does not count.
    const Probe probe = RecorderTestKit::probe(file);
    return probe.ok && probe.video.value(QStringLiteral("codec_name")).toString() == QLatin1String("h264")
           && probe.duration > 0.2;
}

// A piece long enough for its rate to show: the recorder writes it and the
// scene has made half a second of frames since, however long a busy machine
// takes.
void waitForFrames(RecordControllerFixture &fixture, recordVideoManager &manager, const QString &piece)
{
    // On a timeout these macros return from this helper alone; the test is marked failed, yet its
    // caller carries on. The count is taken after the piece is ready, so frames offered while the
    // recorder was opening do not shorten the piece.
    QTRY_VERIFY_WITH_TIMEOUT(manager.isPieceReady(piece), kWaitMs);
    const int ready = fixture.source().offered();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.source().offered() - ready >= 15, kWaitMs);
}

} // namespace

// Receives the feeder's frames on a thread of its own, as the recorder
// thread does; a closed gate holds the hand-off.
class FrameSink : public QObject
{
    Q_OBJECT

public:
    // Raised on the sink's thread and read by the test, hence atomic.
    std::atomic<int> taken{0};
    // All 1000 permits present means open. The test closes the gate by acquiring the 1000 and
    // opens it by releasing them again.
    QSemaphore gate{1000};
    QSemaphore entered;

public slots:
    void take(QImage &)
    {
        // Signalled before the gate, so the test can wait until a frame is inside the hand-off and
        // held there.
        entered.release();
        gate.acquire();
        ++taken;
    }
};

// The recorded pieces and the recordings folder, with real recordings.
class TestRecordPieces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pieceList_data();
    void pieceList();
    void removalStaysInsideTheRecordings_data();
    void removalStaysInsideTheRecordings();

private:
    std::unique_ptr<RecordControllerFixture> m_fixture;
};

void TestRecordPieces::initTestCase()
{
    m_fixture = std::make_unique<RecordControllerFixture>();
}

void TestRecordPieces::cleanup()
{
    RecordControllerFixture::idle();
}

// What a row does to the list once its pieces are recorded. RemoveMinusOne and RemoveAtCount aim
// just outside the valid indexes at either end; the two delete actions differ in whether the
// recording was marked finished first. The metatype declaration lets the enum travel through a
// data column.
enum class PieceAction { None, RemoveMinusOne, RemoveAtCount, FinishAndDelete, DeleteUnfinished };
Q_DECLARE_METATYPE(PieceAction)

void TestRecordPieces::pieceList_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<bool>("finishedBeforeStart");
    QTest::addColumn<PieceAction>("action");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("first start") << 1 << false << PieceAction::None << 1 << true;
    QTest::newRow("continue") << 2 << false << PieceAction::None << 2 << true;
    // The piece is still recorded and playable, but it never enters the list, so the count stays
    // 0.
    QTest::newRow("finished flag set") << 1 << true << PieceAction::None << 0 << true;
    QTest::newRow("remove -1") << 1 << false << PieceAction::RemoveMinusOne << 1 << true;
    QTest::newRow("remove at count") << 1 << false << PieceAction::RemoveAtCount << 1 << true;
    // With one piece, deleting empties the list but leaves the file and folder, since that piece
    // is the recording itself. With two pieces the folder goes as well. Without the finished flag
    // nothing is deleted.
    QTest::newRow("delete one piece") << 1 << false << PieceAction::FinishAndDelete << 0 << true;
    QTest::newRow("delete two pieces") << 2 << false << PieceAction::FinishAndDelete << 0 << false;
    QTest::newRow("delete before finish") << 2 << false << PieceAction::DeleteUnfinished << 2 << true;
}

void TestRecordPieces::pieceList()
{
    QFETCH(int, pieces);
    QFETCH(bool, finishedBeforeStart);
    QFETCH(PieceAction, action);
    QFETCH(int, countAfter);
    QFETCH(bool, folderKept);
    recordVideoManager *manager = RecordControllerFixture::controller();
    // Each row gets a folder named after its tag, with blanks turned into hyphens: "delete one
    // piece" records into "delete-one-piece".
    const QString folder = m_fixture->recordingFolder(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    manager->setIsInRecordingLogic(true);
    manager->setRecordVideoSaveFolderPath(folder);
    QStringList files;
    for (int piece = 0; piece < pieces; ++piece) {
        const QString file = folder + QStringLiteral("/piece%1_video.mp4").arg(piece);
        files << file;
        // The direct connection runs the lambda on whichever thread emits the signal, so the time
        // is stored atomically. The context object dies at the end of each round and takes the
        // connection with it; otherwise a later signal would write to a variable that is gone.
        std::atomic<qint64> readyAt{0};
        QObject context;
        connect(manager, &recordVideoManager::recordingReady, &context, [&readyAt](const QString &) {
            readyAt = QDateTime::currentMSecsSinceEpoch();
        }, Qt::DirectConnection);
        manager->setFinishedVideoRecordState(finishedBeforeStart);
        const qint64 startCalledAt = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(RecordControllerFixture::startPiece(file), 0);
        if (!finishedBeforeStart) {
            QCOMPARE(manager->getVideoFileListCount(), piece + 1);
            // Until the piece is stopped its entry holds a provisional 1000 ms. The stop replaces
            // it with the measured length, which is checked further down.
            QCOMPARE(manager->getVideoFileList().last().durationMs, 1000);
            QCOMPARE(manager->getVideoFileList().last().index, piece);
        }
        QTRY_VERIFY_WITH_TIMEOUT(readyAt != 0, kWaitMs);
        QTest::qWait(kPieceMs);
        // The state is lowered before the stop, so that the recorder's close counts as the
        // expected end of the piece.
        manager->setRecordingState(false);
        manager->stopRecordVideoTask();
        // The piece's time runs from its first frame, which comes after the
        // start call and no later than the ready signal, to inside the stop.
        const qint64 outer = QDateTime::currentMSecsSinceEpoch() - startCalledAt;
        if (!finishedBeforeStart) {
            // The lower bound is 699 rather than 700 to allow for a millisecond lost in rounding.
            // The upper bound is the time from before the start call to after the stop.
            const int stored = manager->getVideoFileList().last().durationMs;
            QVERIFY2(stored >= kPieceMs - 1 && stored <= outer,
                     qPrintable(QStringLiteral("%1 ms stored, %2 ms around it").arg(stored).arg(outer)));
        }
        // Probed straight after the stop returned: by then the file has to be complete.
        QVERIFY2(playable(file), qPrintable(file));
    }
    QCOMPARE(manager->getVideoFileListCount(), finishedBeforeStart ? 0 : pieces);
    switch (action) {
    case PieceAction::None: break;
    case PieceAction::RemoveMinusOne: manager->removeVideoClipByIndex(-1); break;
    case PieceAction::RemoveAtCount: manager->removeVideoClipByIndex(manager->getVideoFileListCount()); break;
    case PieceAction::FinishAndDelete:
        manager->setFinishedVideoRecordState(true);
        manager->deleteTheMiddleVideoFile();
        break;
    case PieceAction::DeleteUnfinished: manager->deleteTheMiddleVideoFile(); break;
    }
    QCOMPARE(manager->getVideoFileListCount(), countAfter);
    QCOMPARE(QFileInfo::exists(folder), folderKept);
    // Checks the files and not only the folder, because deleting a single piece empties the list
    // while its file must remain.
    if (folderKept) {
        for (const QString &file : qAsConst(files))
            QVERIFY(QFileInfo::exists(file));
    }
}

// Only what lies strictly inside the recordings folder, reached without a
// link, may be removed.
void TestRecordPieces::removalStaysInsideTheRecordings_data()
{
    QTest::addColumn<QString>("target");   // {root}: the recordings folder, {base}: the folder above it
    QTest::addColumn<bool>("removed");
    QTest::newRow("piece inside") << "{root}/rec/a_video.mp4" << true;
    QTest::newRow("recording folder inside") << "{root}/rec" << true;
    QTest::newRow("the recordings folder") << "{root}" << false;
    QTest::newRow("above it") << "{base}/outside/a_video.mp4" << false;
    // rec/../.. leads from the recordings folder to the one above it, so the path begins with the
    // root's name yet ends outside. Comparing the text of the path alone would accept it.
    QTest::newRow("climbing out") << "{root}/rec/../../outside/a_video.mp4" << false;
    QTest::newRow("link to a file outside") << "{root}/link_video.mp4" << false;
    QTest::newRow("through a linked folder") << "{root}/linked/a_video.mp4" << false;
    // The link and its target both lie inside the recordings folder, and the removal is refused
    // all the same: a path through a link does not count, wherever it leads.
    QTest::newRow("through a link inside") << "{root}/inlink/a_video.mp4" << false;
}

void TestRecordPieces::removalStaysInsideTheRecordings()
{
    QFETCH(QString, target);
    QFETCH(bool, removed);
    const QString base = m_fixture->tempPath();
    const QString root = m_fixture->root();
    // The folders, files and links are made anew for each row, since one row removes them and the
    // end of the test clears the rest.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/rec")) && QDir().mkpath(base + QStringLiteral("/outside")));
    for (const QString &file : {root + QStringLiteral("/rec/a_video.mp4"), base + QStringLiteral("/outside/a_video.mp4")}) {
        QFile touch(file);
        QVERIFY(touch.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(base + QStringLiteral("/outside/a_video.mp4"), root + QStringLiteral("/link_video.mp4")));
    QVERIFY(QFile::link(base + QStringLiteral("/outside"), root + QStringLiteral("/linked")));
    QVERIFY(QFile::link(root + QStringLiteral("/rec"), root + QStringLiteral("/inlink")));

    const QString path = QString(target).replace(QLatin1String("{root}"), root).replace(QLatin1String("{base}"), base);
    MessageCapture messages;
    QCOMPARE(RecordingFolderGuard::removeInside(root, path), removed);
    // exists() follows links, so for the refused link rows this checks that the target survived,
    // not just the link. The two checks after it make sure that neither the outside file nor the
    // root went along with a permitted removal.
    QCOMPARE(QFileInfo::exists(path), !removed);
    QVERIFY(QFileInfo::exists(base + QStringLiteral("/outside/a_video.mp4")));
    QVERIFY(QFileInfo::exists(root));
    // A refusal must leave exactly one message in the log, so it cannot pass unnoticed.
    if (!removed)
        QCOMPARE(messages.count(QStringLiteral("refused to remove")), 1);
    // The links have to go before the next row, as making a link fails where one exists. Recursive
    // removal deletes a link itself and does not enter its target. The root is put back because
    // later tests record below it.
    QDir(root).removeRecursively();
    QDir(base + QStringLiteral("/outside")).removeRecursively();
    QVERIFY(QDir().mkpath(root));
}

// The frame road: timer, bounded queue, feeder and the hand-over.
class TestRecordFrameRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void framesReachTheRecorderInTickOrder();
    void everyStampedFrameOnceInOrder_data();
    void everyStampedFrameOnceInOrder();
    void fullQueueDropsTheOldest();
    void feederStops_data();
    void feederStops();
    void framesWithoutRecorderAreDiscarded();
    void stopReturnsAtOnce();
    void closeWaitEndsAtItsLimit();
    void resetDuringHandOffs();
    void framesWaitForTheFeeder();
    void destructorEndsASleepingFeeder();
    void frameRateStaysForTheRecording();

private:
    // Kept to the end: a piece's recorder is deleted a while after its row.
    std::vector<std::unique_ptr<SteppedAudioClock>> m_clocks;
    // Declared after the clocks and therefore destroyed before them.
    std::unique_ptr<RecordControllerFixture> m_fixture;
};

void TestRecordFrameRoad::initTestCase()
{
    // The child process used by the destructor test makes its own source and controller, so it
    // gets no fixture. cleanup() checks for that.
    if (!TestSuite::inChild())
        m_fixture = std::make_unique<RecordControllerFixture>();
}

void TestRecordFrameRoad::cleanup()
{
    if (!m_fixture)
        return;
    RecordControllerFixture::idle();
    // A failed check leaves a test early, so the clock and the stepped mode are put back here,
    // where they are reset whatever the outcome. Otherwise the next test's source would wait for
    // steps that nobody makes.
    VyoExternalMediaManager::instance()->setAudioClock(nullptr);
    m_fixture->source().setStepped(false);
}

void TestRecordFrameRoad::framesReachTheRecorderInTickOrder()
{
    const QString file = m_fixture->recordingFolder("order") + QStringLiteral("/order_video.mp4");
    // offered() keeps counting across tests, so only the difference from this value belongs to the
    // piece.
    const int before = m_fixture->source().offered();
    QCOMPARE(RecordControllerFixture::startPiece(file), 0);
    // A second and a half of frames, however long a busy machine takes.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->source().offered() - before >= 45, kWaitMs);
    RecordControllerFixture::controller()->setRecordingState(false);
    RecordControllerFixture::controller()->stopRecordVideoTask();
    QList<int> numbers = frameNumbers(file);
    numbers.removeAll(-1);
    QVERIFY2(numbers.size() >= 30, qPrintable(QString::number(numbers.size())));
    // The recorder repeats a frame to fill a slot, never goes back. Numbers
    // wrap at 4096.
    int advanced = 0;
    for (int i = 1; i < numbers.size(); ++i) {
        // The distance is taken forwards around the wrap: from 4095 to 2 is 3, a repeated frame is
        // 0, and a step back from 5 to 4 becomes 4095. Anything from 2048 up is therefore read as
        // going back.
        const int step = (numbers[i] - numbers[i - 1] + 4096) % 4096;
        QVERIFY2(step < 2048, qPrintable(QStringLiteral("frame %1: %2 after %3").arg(i).arg(numbers[i]).arg(numbers[i - 1])));
        advanced += step;
    }
    // Repeats add 0, so a piece that showed one frame over and over would pass the order check but
    // fail here.
    QVERIFY(advanced >= 30);
}

void TestRecordFrameRoad::everyStampedFrameOnceInOrder_data()
{
    QTest::addColumn<int>("burst");
    QTest::newRow("steady ticks") << 1;
    QTest::newRow("a stalled scene thread hands over four frames at once") << 4;
}

// Each frame the scene makes, told apart by the number it carries, is in the
// piece once and in order, from the first the piece shows to its last. The
// first reaches the recorder a while after the piece's start (the recorder
// opens first) and still starts the piece once. The test steps the audio
// clock itself and makes the frames on its times: a step waits until the
// frames before the newest are with the recorder, so none is late to its
// slot however a busy machine runs the feeder.
void TestRecordFrameRoad::everyStampedFrameOnceInOrder()
{
    QFETCH(int, burst);
    const QString file = m_fixture->recordingFolder("stamped") + QStringLiteral("/stamped%1_video.mp4").arg(burst);
    // A new clock for each row, kept in the member list because the piece's recorder can outlive
    // this function.
    m_clocks.push_back(std::make_unique<SteppedAudioClock>());
    SteppedAudioClock &clock = *m_clocks.back();
    SyntheticRecordSource &source = m_fixture->source();
    source.setStepped(true);
    recordVideoManager *manager = RecordControllerFixture::controller();
    QCOMPARE(RecordControllerFixture::startPiece(file), 0);
    // Integer division gives 33333 microseconds. The first frame is due 100 ms after the clock's
    // present time.
    const qint64 periodUs = 1000000 / 30;
    const qint64 firstUs = clock.nowUs() + 100000;
    // With a burst of 4 the clock first moves to firstUs + 3 * 33333, the time of the fourth
    // frame, and then four frames are offered together. 60 divides by both 1 and 4, so each row
    // offers exactly 60 frames.
    for (int made = 0; made < 60; made += burst) {
        // A stalled scene thread hands its frames over once the last is due.
        QVERIFY(clock.advanceTo(firstUs + (made + burst - 1) * periodUs));
        source.offer(burst);
        // The feeder holds the newest at most; the older ones are in.
        QVERIFY(QTest::qWaitFor([manager] { return manager->frameQueue().size() == 0; }, kWaitMs));
    }
    clock.release();
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    QList<int> numbers = frameNumbers(file);
    numbers.removeAll(-1);
    // The first frame may not fill two slots. Later repeats are allowed and are merged below, so
    // the start of the piece has to be checked on the unmerged list.
    QVERIFY2(numbers.size() >= 2 && numbers[0] != numbers[1],
             qPrintable(QStringLiteral("the piece starts with frame %1 twice").arg(numbers.value(0))));
    QList<int> shown;
    for (int number : qAsConst(numbers)) {
        // Runs of the same number shrink to one entry: 7, 7, 8 becomes 7, 8. After that each step
        // has to be exactly 1; a lost frame shows as 2 and one out of order as a large number.
        if (shown.isEmpty() || shown.last() != number)
            shown.append(number);
    }
    QVERIFY2(shown.size() >= 30, qPrintable(QString::number(shown.size())));
    // Numbers wrap at 4096.
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2((shown[i] - shown[i - 1] + 4096) % 4096 == 1,
                 qPrintable(QStringLiteral("frame %1 after %2").arg(shown[i]).arg(shown[i - 1])));
}

void TestRecordFrameRoad::fullQueueDropsTheOldest()
{
    // A queue of its own, with no feeder attached, so nothing is taken while the test fills it.
    RecordFrameQueue queue;
    queue.setCapacity(60);
    MessageCapture messages;
    // Each picture travels with the scene's NV12 frame of it.
    for (int number = 0; number < 100; ++number) {
        const std::shared_ptr<SharedNv12Frame> nv12 = SharedNv12Frame::create(8, 8);
        QVERIFY(nv12);
        nv12->setNumber(number);
        queue.append(numberedFrame(number, QSize(64, 48)), 1000 + number, nv12);
    }
    // 100 frames into 60 places drop numbers 0 to 39, which leaves 40 to 99. The 40 drops in a row
    // make a single log message, not one each.
    QCOMPARE(queue.size(), 60);
    QCOMPARE(queue.droppedFrames(), 40);
    QCOMPARE(queue.peakDepth(), 60);
    QCOMPARE(messages.count(QStringLiteral("record frame queue full")), 1);

    // Stays false: enough frames are queued for each take below, so none of them has to sleep.
    std::atomic<bool> stop{false};
    QImage frame;
    qint64 madeMs = -1;
    std::shared_ptr<const SharedNv12Frame> nv12;
    for (int expected = 40; expected < 100; ++expected) {
        // The NV12 frame identifies what was taken. The picture cannot, because only the first
        // take carries one, and that one is of the dropped frame 0.
        QVERIFY(queue.waitTake(stop, frame, madeMs, &nv12));
        // One form a frame: the piece's first picture travels, handed on from
        // the frames dropped, for the recorder's first-frame report; the
        // others as their NV12 frames alone.
        if (expected == 40)
            QVERIFY(frame == numberedFrame(0, QSize(64, 48)));
        else
            QVERIFY(frame.isNull());
        QVERIFY(nv12);
        QCOMPARE(nv12->number(), qint64(expected));
        // Each frame keeps the time it was made.
        QCOMPARE(madeMs, qint64(1000 + expected));
    }
    // A frame without an NV12 frame keeps its picture; a new piece's first
    // picture travels again.
    queue.append(numberedFrame(100, QSize(64, 48)), 1100);
    QVERIFY(queue.waitTake(stop, frame, madeMs, &nv12));
    QVERIFY(frame == numberedFrame(100, QSize(64, 48)));
    // Opening starts a new piece, so the first append after it keeps its picture, 101. For 102 the
    // NV12 frame is enough and its picture is left out.
    queue.open();
    queue.append(numberedFrame(101, QSize(64, 48)), 1101, SharedNv12Frame::create(8, 8));
    queue.append(numberedFrame(102, QSize(64, 48)), 1102, SharedNv12Frame::create(8, 8));
    QVERIFY(queue.waitTake(stop, frame, madeMs, &nv12));
    QVERIFY(frame == numberedFrame(101, QSize(64, 48)));
    QVERIFY(queue.waitTake(stop, frame, madeMs, &nv12));
    QVERIFY(frame.isNull() && nv12);
    // A second burst is logged again.
    for (int number = 0; number < 61; ++number)
        queue.append(QImage());
    // The queue had been emptied, so 61 appends overflow it by one. That drop belongs to a new
    // burst and brings the message count to 2.
    QCOMPARE(messages.count(QStringLiteral("record frame queue full")), 2);
}

// The moment at which the feeder is told to stop: asleep on an empty queue, with a backlog, in the
// middle of a hand-off, or before its thread has started.
enum class FeederCase { EmptyQueue, FramesQueued, HandOffBlocked, BeforeRun };
Q_DECLARE_METATYPE(FeederCase)

void TestRecordFrameRoad::feederStops_data()
{
    QTest::addColumn<FeederCase>("stopCase");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("left");
    QTest::newRow("stop with an empty queue") << FeederCase::EmptyQueue << 0 << 0;
    // Only the frame already in the hand-off is delivered. The three behind it stay queued, so a
    // stop does not drain the backlog first.
    QTest::newRow("stop with frames queued") << FeederCase::FramesQueued << 1 << 3;
    QTest::newRow("stop while a hand-off blocks") << FeederCase::HandOffBlocked << 1 << 0;
    // The stop request has to be remembered until the thread runs; both frames queued in between
    // remain untouched.
    QTest::newRow("stop before the thread runs") << FeederCase::BeforeRun << 0 << 2;
}

void TestRecordFrameRoad::feederStops()
{
    QFETCH(FeederCase, stopCase);
    QFETCH(int, taken);
    QFETCH(int, left);
    RecordFrameQueue queue;
    QThread sinkThread;
    FrameSink sink;
    // The sink must live on another thread than the feeder: a blocking queued hand-off makes the
    // sender wait until the receiver's event loop has run the slot.
    sink.moveToThread(&sinkThread);
    sinkThread.start();
    auto *feeder = new popImageToPlayerAVRecorderThread(queue);
    connect(feeder, &popImageToPlayerAVRecorderThread::signal_updateSrcImage, &sink, &FrameSink::take,
            Qt::BlockingQueuedConnection);
    // The feeder ends and deletes itself: its quit signal stops its event loop, and finished then
    // schedules the deletion. The test keeps a guarded pointer and does not delete the feeder.
    connect(feeder, &popImageToPlayerAVRecorderThread::signal_thread_quit, feeder, &QThread::quit);
    connect(feeder, &QThread::finished, feeder, &QObject::deleteLater);
    QPointer<popImageToPlayerAVRecorderThread> alive(feeder);
    QSignalSpy quit(feeder, &popImageToPlayerAVRecorderThread::signal_thread_quit);

    if (stopCase == FeederCase::BeforeRun) {
        feeder->requestStop();
        queue.append(QImage(8, 8, QImage::Format_BGR888));
        queue.append(QImage(8, 8, QImage::Format_BGR888));
        feeder->start();
    } else {
        sink.gate.acquire(1000);   // closed
        feeder->start();
        if (stopCase != FeederCase::EmptyQueue) {
            queue.append(QImage(8, 8, QImage::Format_BGR888));
            // Waits until the first frame is held at the gate. Without this the feeder might not
            // have taken it yet, and the numbers taken and left would vary from run to run.
            QVERIFY(sink.entered.tryAcquire(1, kWaitMs));
        }
        if (stopCase == FeederCase::FramesQueued) {
            for (int i = 0; i < 3; ++i)
                queue.append(QImage(8, 8, QImage::Format_BGR888));
        }
        // Gives the feeder time to fall asleep on the empty queue, so that the stop really has to
        // wake it.
        QTest::qWait(50);
        // The request comes before the wake-up, or the feeder could wake, see no stop and sleep
        // again. The gate opens last, or the feeder could fetch another frame before it learns of
        // the stop.
        feeder->requestStop();
        queue.wakeAll();
        sink.gate.release(1000);
    }
    // The deferred deletion is carried out by this thread's event loop, which the polling runs. A
    // null pointer therefore means that the feeder's thread finished and the object is gone.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
    QCOMPARE(quit.count(), 1);
    QCOMPARE(sink.taken.load(), taken);
    QCOMPARE(queue.size(), left);
    // The sink's thread has to be finished before its QThread object goes out of scope, as
    // destroying a running QThread aborts the program.
    sinkThread.quit();
    sinkThread.wait();
}

void TestRecordFrameRoad::framesWithoutRecorderAreDiscarded()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    // Leaves the controller without a recorder, while the source and the feeder are started
    // separately. Frames still travel the road but have no receiver.
    manager->reset();
    manager->startOrStopGenBgr(true);
    manager->startMakeVideoWorkThread();
    const int before = m_fixture->source().offered();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->source().offered() - before >= 10, kWaitMs);
    // One frame is allowed because it may have been appended just before the feeder takes it. More
    // would mean that frames pile up without a recorder.
    QVERIFY(manager->frameQueue().size() <= 1);
    MessageCapture messages;
    manager->stopRecordVideoTask();
    QCOMPARE(messages.count(QStringLiteral("begin loop func:")), 0);   // nothing to wait for
    QCOMPARE(manager->frameQueue().size(), 0);
    // A frame the source makes after the stop adds nothing.
    const int stopped = m_fixture->source().offered();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->source().offered() - stopped >= 3, kWaitMs);
    QCOMPARE(manager->frameQueue().size(), 0);
    manager->startOrStopGenBgr(false);
}

// A second stop, and a stop after the recorder failed, do not wait.
void TestRecordFrameRoad::stopReturnsAtOnce()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString folder = m_fixture->recordingFolder("stops");
    QCOMPARE(RecordControllerFixture::startPiece(folder + QStringLiteral("/a_video.mp4")), 0);
    QTest::qWait(300);
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    {
        // A scope of its own, so that the capture covers the second stop alone. The message of an
        // actual stop must be missing from it.
        MessageCapture second;
        manager->stopRecordVideoTask();
        QCOMPARE(second.count(QStringLiteral("stopMakeVideoTask() call start")), 0);
    }

    // A recorder that failed: the file's folder is gone before it opens.
    const QString gone = m_fixture->tempPath() + QStringLiteral("/missing-folder/b_video.mp4");
    QueuedSignalSpy exceptions(manager, &recordVideoManager::signal_exceptionRecord);
    // The start reports success although the folder does not exist. The failure is found when the
    // recorder opens the file, and it arrives later as an exception signal.
    QCOMPARE(RecordControllerFixture::startPiece(gone), 0);
    QTRY_VERIFY_WITH_TIMEOUT(exceptions.count() >= 1, kWaitMs);
    QCOMPARE(exceptions.first().first().value<EXCEPTIONERRORCODE>(), EXCEPTION_RECORDER_FAILED);
    manager->setRecordingState(false);
    MessageCapture messages;
    manager->stopRecordVideoTask();
    // The failed recorder has already closed, so waiting for its close would only use up the time
    // limit.
    QCOMPARE(messages.count(QStringLiteral("begin loop func:")), 0);
}

// Stands for a recorder that never closes by itself: its signal comes only when the test emits it,
// so the wait's own limit and wake-up can be measured.
class SilentRecorder : public QObject
{
    Q_OBJECT

signals:
    void closed();
};

void TestRecordFrameRoad::closeWaitEndsAtItsLimit()
{
    SilentRecorder silent;
    QElapsedTimer timer;
    timer.start();
    // With no signal the wait gives up after 300 ms and returns false. The check allows 10 ms less
    // because event loop timers may fire slightly early.
    QVERIFY(!RecorderCloseWait::run(&silent, &SilentRecorder::closed, [] {}, 300));
    QVERIFY(timer.elapsed() >= 290);
    // A close during the stop calls ends the wait: true means the close, not the limit, ended it.
    QVERIFY(RecorderCloseWait::run(&silent, &SilentRecorder::closed, [&silent] { emit silent.closed(); }, 60000));
    // A close from another thread ends it too.
    std::unique_ptr<QThread> emitter(QThread::create([&silent] {
        QThread::msleep(100);
        emit silent.closed();
    }));
    // The thread is started by the stop call and sleeps 100 ms before it emits, so the signal
    // normally arrives while the wait is already running.
    QVERIFY(RecorderCloseWait::run(&silent, &SilentRecorder::closed, [&emitter] { emitter->start(); }, 60000));
    // The emission returns before the thread has ended, so it is joined here, before its object
    // and the recorder it refers to are destroyed.
    emitter->wait();
}

// Replacing the recorder while frames are handed over: the replaced one is
// deleted on the recorder thread after the hand-off in progress.
void TestRecordFrameRoad::resetDuringHandOffs()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString folder = m_fixture->recordingFolder("resets");
    for (int round = 0; round < 8; ++round) {
        QCOMPARE(RecordControllerFixture::startPiece(folder + QStringLiteral("/r%1_video.mp4").arg(round)), 0);
        // The pause grows from 60 ms in round 0 to 165 ms in round 7, so the replacement meets the
        // hand-offs at different points. Odd rounds replace the recorder with a new one, even
        // rounds reset it.
        QTest::qWait(60 + 15 * round);
        if (round % 2)
            manager->createAVPlayerHandle();
        else
            manager->reset();
        manager->setRecordingState(false);
        manager->stopRecordVideoTask();
    }
    QCOMPARE(manager->frameQueue().size(), 0);
}

// The scene's pictures flow once the source starts, but only a feeder
// opens the queue to them: none is queued before the piece's road is up.
void TestRecordFrameRoad::framesWaitForTheFeeder()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    manager->reset();
    // Clears the peak, which would otherwise still hold the depth reached by earlier tests.
    manager->frameQueue().resetCounters();
    manager->startOrStopGenBgr(true);
    const int before = m_fixture->source().offered();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->source().offered() - before >= 5, kWaitMs);
    QCOMPARE(manager->frameQueue().size(), 0);
    // The size alone shows just this instant. A peak of 0 proves that no frame was queued at any
    // time since the counters were cleared.
    QCOMPARE(manager->frameQueue().peakDepth(), 0);
    manager->startMakeVideoWorkThread();
    QTRY_VERIFY_WITH_TIMEOUT(manager->frameQueue().peakDepth() > 0, kWaitMs);
    manager->stopRecordVideoTask();
    manager->startOrStopGenBgr(false);
}

// At exit the controller stops and joins a feeder that sleeps on the queue
// (a reset stops it without a wake-up), then its recorder thread.
void TestRecordFrameRoad::destructorEndsASleepingFeeder()
{
    // The controller's destructor runs when the process exits, where this process could check
    // nothing afterwards. The test therefore runs itself again in a child and looks in the output
    // for the two messages that tell of the feeder's release and the end of the recorder thread.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestRecordFrameRoad", "destructorEndsASleepingFeeder");
        QVERIFY_CHILD(output);
        QVERIFY2(output.contains(QLatin1String("popImageToPlayerAVRecorderThread released")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("recorder thread ended")), qPrintable(output));
        return;
    }
    // Made before the controller, so it is destroyed after it.
    static SyntheticRecordSource source(QSize(64, 48));
    recordVideoManager *manager = RecordControllerFixture::controller();
    manager->setFrameSource(&source);
    manager->startOrStopGenBgr(true);
    manager->startMakeVideoWorkThread();
    // A peak above 0 proves that the feeder's road was opened, so there is a running feeder for
    // the exit to end.
    QTRY_VERIFY(manager->frameQueue().peakDepth() > 0);
    // The source ends first: its frames would reach a controller that is gone.
    manager->startOrStopGenBgr(false);
    // Stops the feeder without waking it and returns. The rest happens in the destructors at
    // process exit, and a feeder left asleep there would keep the child from ending.
    manager->reset();
}

// A continue after the rate setting changed records at the first piece's rate.
void TestRecordFrameRoad::frameRateStaysForTheRecording()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString folder = m_fixture->recordingFolder("rate");
    // Stays set across both pieces, which makes the second one a continue of the same recording.
    manager->setIsInRecordingLogic(true);
    QStringList files;
    // Type 1 records at 30 frames a second and type 0 at 15. The second piece starts with the
    // setting at 0, yet both files must show 30/1.
    for (int fpsType : {1, 0}) {
        VyoSettings::instance()->setSettings(QStringLiteral("Preferences/userFpsType"), fpsType);
        files << folder + QStringLiteral("/fps%1_video.mp4").arg(fpsType);
        QCOMPARE(RecordControllerFixture::startPiece(files.last()), 0);
        waitForFrames(*m_fixture, *manager, files.last());
        manager->setRecordingState(false);
        manager->stopRecordVideoTask();
    }
    // Ends the recording, so the rate is no longer held and the next start reads the setting,
    // still 0, and records at 15.
    manager->setIsInRecordingLogic(false);
    for (const QString &file : qAsConst(files))
        QCOMPARE(probe(file).video.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("30/1"));

    // A new recording reads the setting again.
    files << folder + QStringLiteral("/next_video.mp4");
    manager->setIsInRecordingLogic(true);
    QCOMPARE(RecordControllerFixture::startPiece(files.last()), 0);
    waitForFrames(*m_fixture, *manager, files.last());
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    QCOMPARE(probe(files.last()).video.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("15/1"));
    // Puts the setting back to 1, because it is shared with the tests that run afterwards.
    VyoSettings::instance()->setSettings(QStringLiteral("Preferences/userFpsType"), 1);
}

// What the controller tells the studio.
class TestRecordSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sessionFlagsAnnounceChangesOnly();
    void closedDuringARecordingIsAnException();
    void recordingReadyForTheStartedRecorderOnly();
    void lateCloseOfAPieceLeavesTheNextOne();
    void nv12Pixels_data();
    void nv12Pixels();
    void firstFrameBecomesTheThumbnail();
    void errorTexts_data();
    void errorTexts();
    void startNoticeIsNotModal();

private:
    std::unique_ptr<RecordControllerFixture> m_fixture;
};

void TestRecordSignals::initTestCase()
{
    m_fixture = std::make_unique<RecordControllerFixture>();
}

void TestRecordSignals::cleanup()
{
    RecordControllerFixture::idle();
}

void TestRecordSignals::sessionFlagsAnnounceChangesOnly()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    // Repeating a value is announced once on the hub for recording and for push streaming. The
    // recording state is different: it signals on each call, so setting true twice counts 2.
    QSignalSpy hubRecording(BridgeConnector::getInstance(), &BridgeConnector::signalRecordingStatusChanged);
    QSignalSpy hubPush(BridgeConnector::getInstance(), &BridgeConnector::signalPushStreamStatusChanged);
    QSignalSpy state(manager, &recordVideoManager::sig_recordingStateChanged);
    manager->setIsInRecordingLogic(true);
    manager->setIsInRecordingLogic(true);
    manager->setIsInPushStreamingLogic(true);
    manager->setIsInPushStreamingLogic(true);
    manager->setRecordingState(true);
    manager->setRecordingState(true);
    QCOMPARE(hubRecording.count(), 1);
    QCOMPARE(hubPush.count(), 1);
    QCOMPARE(state.count(), 2);
    manager->setIsInRecordingLogic(false);
    QCOMPARE(hubRecording.count(), 2);
    QCOMPARE(hubRecording.last().first().toBool(), false);
}

void TestRecordSignals::closedDuringARecordingIsAnException()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString folder = m_fixture->recordingFolder("closed");
    QueuedSignalSpy exceptions(manager, &recordVideoManager::signal_exceptionRecord);
    QueuedSignalSpy normal(manager, &recordVideoManager::signal_closeAVRecord);

    QCOMPARE(RecordControllerFixture::startPiece(folder + QStringLiteral("/a_video.mp4")), 0);
    QTest::qWait(300);
    manager->stopRecordVideoTask();   // still recording: an unexpected close
    QTRY_COMPARE_WITH_TIMEOUT(exceptions.count(), 1, kWaitMs);
    // The failure carries the same code as a recorder that could not open its file, and the normal
    // close signal stays silent.
    QCOMPARE(exceptions.first().first().value<EXCEPTIONERRORCODE>(), EXCEPTION_RECORDER_FAILED);
    QCOMPARE(normal.count(), 0);

    QCOMPARE(RecordControllerFixture::startPiece(folder + QStringLiteral("/b_video.mp4")), 0);
    QTest::qWait(300);
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    QTRY_COMPARE_WITH_TIMEOUT(normal.count(), 1, kWaitMs);
    // The second piece was lowered to not recording before its stop, so it adds a normal close and
    // no further exception.
    QCOMPARE(exceptions.count(), 1);
}

void TestRecordSignals::recordingReadyForTheStartedRecorderOnly()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString folder = m_fixture->recordingFolder("ready");
    QueuedSignalSpy ready(manager, &recordVideoManager::recordingReady);
    const QString first = folder + QStringLiteral("/a_video.mp4");
    QCOMPARE(RecordControllerFixture::startPiece(first), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    QCOMPARE(ready.first().first().toString(), first);
    // Asked later, the answer is still there, for that piece alone.
    QVERIFY(manager->isPieceReady(first));
    QVERIFY(!manager->isPieceReady(folder + QStringLiteral("/other_video.mp4")));
    QVERIFY(!manager->isPieceReady(QString()));
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();

    // The recorder thread is held until the recorder was replaced: its
    // start event arrives for a recorder that is no longer the one.
    // Shared: the thread touches it again once it wakes, maybe after this returned.
    const auto hold = std::make_shared<QSemaphore>();
    // Queued on the controller's own thread, where it blocks that thread's event loop until the
    // test releases it. The start and the replacement below take place meanwhile.
    QMetaObject::invokeMethod(manager, [hold] { hold->acquire(); }, Qt::QueuedConnection);
    QCOMPARE(RecordControllerFixture::startPiece(folder + QStringLiteral("/b_video.mp4")), 0);
    QTest::qWait(300);
    manager->setRecordingState(false);
    // Replaces the recorder while the start event of the old one still waits behind the held
    // thread. After the release that event must be ignored, so the ready count stays at 1.
    manager->createAVPlayerHandle();
    hold->release();
    QTest::qWait(300);
    QCOMPARE(ready.count(), 1);
    QVERIFY(!manager->isPieceReady(folder + QStringLiteral("/b_video.mp4")));
    // The answer belongs to the current recorder only: replacing it also ended the earlier yes for
    // the first piece.
    QVERIFY(!manager->isPieceReady(first));
}

// The recorder thread is held from before the first piece's stop until the
// second piece has started, so the first piece's close reaches the
// controller while the second one records.
void TestRecordSignals::lateCloseOfAPieceLeavesTheNextOne()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString folder = m_fixture->recordingFolder("late");
    const QStringList files{folder + QStringLiteral("/a_video.mp4"), folder + QStringLiteral("/b_video.mp4")};
    QueuedSignalSpy exceptions(manager, &recordVideoManager::signal_exceptionRecord);
    QueuedSignalSpy closes(manager, &recordVideoManager::signal_closeAVRecord);
    QueuedSignalSpy ready(manager, &recordVideoManager::recordingReady);
    // Waits for the given number of ready signals in total, then for 15 more frames. A timeout
    // inside returns from the lambda alone, so the test goes on with the failure recorded.
    const auto recordAWhile = [&](int pieces) {
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), pieces, kWaitMs);
        const int before = m_fixture->source().offered();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->source().offered() - before >= 15, kWaitMs);
    };
    manager->setIsInRecordingLogic(true);
    QCOMPARE(RecordControllerFixture::startPiece(files.at(0)), 0);
    recordAWhile(1);

    // Shared: the thread touches them again once it wakes, maybe after this returned.
    const auto entered = std::make_shared<QSemaphore>();
    const auto hold = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(manager, [entered, hold] {
        entered->release();
        hold->acquire();
    }, Qt::QueuedConnection);
    // Queuing the blocker is not enough: the test waits until the recorder thread is really held,
    // since a stop before that could still let the close through.
    QVERIFY(entered->tryAcquire(1, kWaitMs));
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    QCOMPARE(RecordControllerFixture::startPiece(files.at(1)), 0);
    // The stop had to come back without the close, as the thread that delivers it is held. None
    // may have arrived by the time the second piece has started.
    QCOMPARE(closes.count(), 0);
    // Now the first piece's close and the second one's start are worked off. The close meets a
    // recording state that is true again and must still not be taken for a failure of the second
    // piece.
    hold->release();
    recordAWhile(2);
    QCOMPARE(exceptions.count(), 0);
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
    manager->setIsInRecordingLogic(false);

    // Both closes arrive as normal ones, the late one included.
    QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 2, kWaitMs);
    QCOMPARE(exceptions.count(), 0);
    for (const QString &file : files)
        QVERIFY2(playable(file) && !frameNumbers(file).isEmpty(), qPrintable(file));
}

void TestRecordSignals::nv12Pixels_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("r");
    // The green term's rounding lifts neutral pixels by one.
    QTest::newRow("grey") << 128 << 128 << 128 << 128 << 129 << 128;
    // With U and V at 128 there is no colour, so blue and red equal Y, while green comes out one
    // higher. At 255 the extra one is clamped away.
    QTest::newRow("black") << 0 << 128 << 128 << 0 << 1 << 0;
    QTest::newRow("white") << 255 << 128 << 128 << 255 << 255 << 255;
    QTest::newRow("red") << 76 << 85 << 255 << 0 << 0 << 255;
    QTest::newRow("blue") << 29 << 255 << 107 << 255 << 1 << 0;
    // V below 128 pulls red from 100 down to 47 and U above 128 lifts blue to 139. The thumbnail
    // test uses the same values and expects the same pixel.
    QTest::newRow("mixed") << 100 << 150 << 90 << 139 << 121 << 47;
    QTest::newRow("clamped above") << 255 << 255 << 255 << 255 << 121 << 255;
    QTest::newRow("clamped below") << 0 << 0 << 0 << 0 << 137 << 0;
}

void TestRecordSignals::nv12Pixels()
{
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(int, b);
    QFETCH(int, g);
    QFETCH(int, r);
    const RecordThumbnail::Bgr pixel = RecordThumbnail::nv12ToBgr(y, u, v);
    QCOMPARE(int(pixel.b), b);
    QCOMPARE(int(pixel.g), g);
    QCOMPARE(int(pixel.r), r);
}

void TestRecordSignals::firstFrameBecomesTheThumbnail()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    // 4x2 NV12: Y rows, then one row of U,V pairs, in an RGB444 picture.
    QImage nv12(4, 2, QImage::Format_RGB444);
    // RGB444 takes two bytes a pixel, so this picture has two lines of 8 bytes without padding, 16
    // in all. The 12 bytes of NV12 data fit, and the rest stays 0.
    nv12.fill(0);
    uchar *bytes = nv12.bits();
    // Each U,V pair colours a block of 2x2 pixels. The left block has Y 100 with 150,90; the right
    // one is neutral, with Y 0 in the top row and 255 in the bottom row.
    const uchar luma[8] = {100, 100, 0, 0, 100, 100, 255, 255};
    const uchar chroma[4] = {150, 90, 128, 128};
    std::copy(luma, luma + 8, bytes);
    std::copy(chroma, chroma + 4, bytes + 8);
    QSignalSpy rec(manager, &recordVideoManager::startRefreshRecordTimer);

    manager->setIsInPushStreamingLogic(true);
    // The slot is called by name, directly on this thread, so the thumbnail is set when the call
    // returns. During push streaming it must not start the recording clock.
    QVERIFY(QMetaObject::invokeMethod(manager, "slotFirstVideoFrameFinished", Qt::DirectConnection, Q_ARG(QImage, nv12)));
    QCOMPARE(rec.count(), 0);
    const QImage thumbnail = manager->getVideoThumbnail();
    QCOMPARE(thumbnail.format(), QImage::Format_BGR888);
    QCOMPARE(thumbnail.size(), QSize(4, 2));
    // Pixel 1,1 lies in the left block: Y 100 with U 150 and V 90 gives blue 139, green 121 and
    // red 47, and QColor takes red first. Pixel 2,0 is the neutral black with its green of 1.
    QCOMPARE(thumbnail.pixelColor(1, 1), QColor(47, 121, 139));
    QCOMPARE(thumbnail.pixelColor(2, 0), QColor(0, 1, 0));
    QCOMPARE(thumbnail.pixelColor(3, 1), QColor(255, 255, 255));

    manager->setIsInPushStreamingLogic(false);
    QImage plain(8, 8, QImage::Format_BGR888);
    plain.fill(Qt::green);
    QVERIFY(QMetaObject::invokeMethod(manager, "slotFirstVideoFrameFinished", Qt::DirectConnection, Q_ARG(QImage, plain)));
    QCOMPARE(rec.count(), 1);
    // A picture that is not RGB444 is kept as it is, without conversion. Outside push streaming
    // the first frame also starts the recording clock.
    QCOMPARE(manager->getVideoThumbnail(), plain);
}

void TestRecordSignals::errorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The first column holds the text already produced, so the functions run while the table is
    // built. Among the push codes 11008 has no text of its own and gives no number, whereas an
    // unknown reason such as 9 names its code.
    QTest::newRow("push 11008") << RecordErrorTexts::pushFailure(11008) << "Unknown error";
    QTest::newRow("push 11031") << RecordErrorTexts::pushFailure(11031) << "Streaming initialization error. error code:11031";
    QTest::newRow("push 11021") << RecordErrorTexts::pushFailure(11021) << "Streaming initialization error. error code:11021";
    QTest::newRow("push 12002") << RecordErrorTexts::pushFailure(12002) << "Live streaming error. error code:12002";
    QTest::newRow("reason 9") << RecordErrorTexts::unsupportReason(9) << "Unknown error,error code is 9";
    QTest::newRow("reason 0") << RecordErrorTexts::unsupportReason(0) << "";
    QTest::newRow("reason 3") << RecordErrorTexts::unsupportReason(3) << "Missing Ocuvi recording plugin";
    QTest::newRow("start 2") << RecordErrorTexts::startFailure(2)
                             << "Reason for unable to start recording: Failed to turn on microphone audio device";
    // A start code without a reason of its own leaves just the opening words, the trailing space
    // included.
    QTest::newRow("start 4") << RecordErrorTexts::startFailure(4) << "Reason for unable to start recording: ";
}

void TestRecordSignals::errorTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestRecordSignals::startNoticeIsNotModal()
{
    RecordControllerFixture::controller()->showErrorStringDialog(4);
    promptWidget *prompt = nullptr;
    // The controller does not hand out its dialog, so the test looks for a visible prompt among
    // the application's top-level windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<promptWidget *>(widget); candidate && candidate->isVisible())
            prompt = candidate;
    }
    QVERIFY(prompt);
    QCOMPARE(prompt->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("Reason for unable to start recording: "));
    QCOMPARE(prompt->titleText(), QStringLiteral("Notice"));
    QVERIFY(!prompt->isModal());
    QPointer<promptWidget> guard(prompt);
    // Stands in for a click on the right button. The prompt has to delete itself after it, which
    // the guarded pointer shows.
    emit prompt->rightBtnClicked();
    QTRY_VERIFY(guard.isNull());
}

// The waveform picture of a recorded piece, on its way to the clip page.
class TestRecordWaveform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void nothingToDraw_data();
    void nothingToDraw();
    void recordedPieceReachesTheClipPage();
    void eachFilesNewestRequestIsAnnounced();

private:
    std::unique_ptr<RecordControllerFixture> m_fixture;
    QString m_sound;
};

void TestRecordWaveform::initTestCase()
{
    m_fixture = std::make_unique<RecordControllerFixture>();
    m_sound = m_fixture->tempPath() + QStringLiteral("/sine.m4a");
    // Makes two seconds of a 440 Hz tone as AAC. If ffmpeg is missing or fails, Qt Test skips the
    // tests of this class instead of letting each one fail for want of its input.
    QCOMPARE(run(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=f=440:d=2", "-c:a",
                                            "aac", m_sound})
                 .exitCode,
             0);
}

void TestRecordWaveform::cleanup()
{
    RecordControllerFixture::idle();
}

void TestRecordWaveform::nothingToDraw_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("durationMs");   // -2: the last piece, of which there is none

    QTest::newRow("no piece") << QString() << -2;
    QTest::newRow("file without path") << QString() << 1000;
    QTest::newRow("duration 0") << "/r/a_video.mp4" << 0;
    QTest::newRow("negative duration") << "/r/a_video.mp4" << -1;
}

void TestRecordWaveform::nothingToDraw()
{
    QFETCH(QString, file);
    QFETCH(int, durationMs);
    recordVideoManager *manager = RecordControllerFixture::controller();
    QSignalSpy announced(manager, &recordVideoManager::signal_sendWavePic);
    // -2 selects the call that draws the newest listed piece, of which there is none; other values
    // go to the call that takes a file and a length. Both must refuse at once by returning false.
    QVERIFY(durationMs == -2 ? !manager->generateWavePngFile() : !manager->generateMergeWavePng(file, durationMs));
    QVERIFY(!announced.wait(300));
}

void TestRecordWaveform::recordedPieceReachesTheClipPage()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    // Nothing here connects the page to the controller, so a picture that shows up in it came over
    // the page's own connection.
    RecordClipUI clipPage;
    const QString piece = m_fixture->recordingFolder("wave") + QStringLiteral("/a_video.mp4");
    QCOMPARE(RecordControllerFixture::startPiece(piece), 0);
    QTest::qWait(kPieceMs);
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();

    // Its close came once the next piece began: the picture is still its own.
    QString next = m_fixture->recordingFolder("wave") + QStringLiteral("/a_video_2.mp4");
    QCOMPARE(manager->startAVRecord(next, RecordControllerFixture::format()), 0);
    QCOMPARE(manager->getVideoFileListCount(), 2);
    QSignalSpy announced(manager, &recordVideoManager::signal_sendWavePic);
    // The argument counts back from the newest piece: with two listed, 1 is the finished first
    // piece. 2 would lie before the first, and the call below returns false for it.
    QVERIFY(manager->generateWavePngFile(1));
    QTRY_VERIFY_WITH_TIMEOUT(!RecordClipUITestAccess::wavePicture(clipPage).isEmpty(), kWaitMs);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(1).toString(), piece);
    const QImage picture(RecordClipUITestAccess::wavePicture(clipPage));
    QCOMPARE(picture.size(), QSize(720, 50));
    // The picture is a file left on disk, so the test removes it; the removal also proves that the
    // page's path is a real file.
    QVERIFY(QFile::remove(RecordClipUITestAccess::wavePicture(clipPage)));
    QVERIFY(!manager->generateWavePngFile(2));
    manager->setRecordingState(false);
    manager->stopRecordVideoTask();
}

// Each file's newest request is announced with the file it draws: a piece
// whose close comes late still gets its picture beside the next one's.
void TestRecordWaveform::eachFilesNewestRequestIsAnnounced()
{
    recordVideoManager *manager = RecordControllerFixture::controller();
    const QString other = m_fixture->tempPath() + QStringLiteral("/sine-copy.m4a");
    // Copying does not overwrite, so a copy left by an earlier run is removed first.
    QFile::remove(other);
    QVERIFY(QFile::copy(m_sound, other));
    QSignalSpy announced(manager, &recordVideoManager::signal_sendWavePic);
    MessageCapture messages;
    // Two requests for the same file and one for another: three pictures are drawn, but the first
    // request is overtaken by the second, so only two are announced.
    QVERIFY(manager->generateMergeWavePng(m_sound, 2000));
    QVERIFY(manager->generateMergeWavePng(m_sound, 2000));
    QVERIFY(manager->generateMergeWavePng(other, 2000));
    // Waits for the message of the third picture and not for the signals, so an announcement too
    // many would already be counted in the next check.
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(QStringLiteral("Generate Png File Path")), 3, kWaitMs);
    QCOMPARE(announced.count(), 2);
    // Maps each sound file to its picture; the signal carries the picture first and the file
    // second.
    QHash<QString, QString> pictureOf;
    for (const QList<QVariant> &arguments : qAsConst(announced))
        pictureOf.insert(arguments.at(1).toString(), arguments.at(0).toString());
    QCOMPARE(QSet<QString>(pictureOf.keyBegin(), pictureOf.keyEnd()), (QSet<QString>{m_sound, other}));
    for (const QString &picture : qAsConst(pictureOf))
        QVERIFY(QFileInfo(picture).size() > 0);
    // The earlier request's picture of the first file is shown nowhere, so it is gone.
    const QStringList made = messages.startingWith(QStringLiteral("approval"));
    QCOMPARE(made.size(), 3);
    for (const QString &line : made) {
        // Takes the text between the first pair of quotes in the message, which is the path of the
        // picture.
        const QString picture = line.section(QLatin1Char('"'), 1, 1);
        // Of the three pictures made, a file may exist only if its path was announced, so two
        // remain and the overtaken one is deleted.
        QCOMPARE(QFileInfo::exists(picture), pictureOf.values().contains(picture));
    }
    for (const QString &picture : qAsConst(pictureOf))
        QVERIFY(QFile::remove(picture));
}

OCUVI_TEST_CLASS(TestRecordPieces)
OCUVI_TEST_CLASS(TestRecordFrameRoad)
OCUVI_TEST_CLASS(TestRecordSignals)
OCUVI_TEST_CLASS(TestRecordWaveform)
#include "tst_recordvideomanager.moc"
