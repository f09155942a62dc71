/*
 * Runs a real scene with its refresh timer going and checks what comes out at the far ends: the
 * thread a source is deleted on, the picture the scene holds and the frame a camera reader gets.
 * Each case sets up a scene and a channel or a watermark, starts the timer, then polls with a time
 * limit while the GUI event loop runs. The two picture cases run again in a child process, with a
 * shared memory prefix of their own; in the parent they only report the child's result.
 */
#include "CameraFrameProbe.h"
#include "VyoGraphicsSceneTestAccess.h"
#include "PictureChecks.h"
#include "StudioTestHome.h"
#include "CBaseSetWidget.h"
#include "studiodesk/sceneshow/graphicspart/CanvasWatermark.h"
#include "studiodesk/sceneshow/graphicspart/OpenglPixmapItem.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFrameConverter.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"

#include "capture/CFileBase.h"
#include "capture/CPicType.h"
#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

#include <sys/mman.h>
#include <unistd.h>

// The tick on its own thread against the real engine and the real queue.
namespace {

// Has to stay equal to the name of the test class below, since the child runs are asked for by
// this text.
const char kRoadClass[] = "TestComposeRoad";
// A ceiling for the polls and the semaphore wait, not a delay: they go on as soon as their
// condition holds.
const int kRoadTimeoutMs = 20000;

class RoadProbe : public OcuviGraphics::VyoGraphicsScene
{
public:
    using VyoGraphicsScene::appendChannelItem;
    using VyoGraphicsScene::publishTickState;
};

// Calls back on its first refresh, from the refresh thread, and says where it
// was deleted.
class ProbeSource : public CFileBase
{
public:
    ProbeSource(std::function<void()> onFirstRefresh, std::atomic<Qt::HANDLE> &deletedOn)
        : m_onFirstRefresh(std::move(onFirstRefresh))
        , m_deletedOn(deletedOn)
    {
    }
    // A shared pointer deletes on the thread that lets go of the last reference, so the id stored
    // here names that thread.
    ~ProbeSource() override { m_deletedOn = QThread::currentThreadId(); }

    bool sendSingleImage() override
    {
        // exchange returns the old value, so only the first refresh calls back; a second callback
        // would block its tick on the semaphore again.
        if (!m_refreshed.exchange(true))
            m_onFirstRefresh();
        return true;
    }

private:
    std::function<void()> m_onFirstRefresh;
    // A reference, because the id is read after this object is gone; the variable has to outlive
    // the source.
    std::atomic<Qt::HANDLE> &m_deletedOn;
    std::atomic<bool> m_refreshed{false};
};

} // namespace

class TestComposeRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sourceDroppedDuringTickGoesOnGuiThread();
    void pictureReachesPreviewAndCamera();
    void watermarkFollowsTheSettingsDialog();
};

void TestComposeRoad::initTestCase()
{
    // When this fails in initTestCase, Qt Test skips the cases, so none of them writes settings.
    QVERIFY(settingsStoreIsIsolated());
    // A child already has its prefix in the environment from the parent; setting it here would put
    // the parent's names in its place.
    if (!TestSuite::inChild())
        qputenv("OCUVI_VCAM_SHM_PREFIX", TestSuite::sharedMemoryPrefix("tstroad"));
}

void TestComposeRoad::cleanupTestCase()
{
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
    // For a name that does not exist shm_unlink only returns an error, ignored here, so this can
    // run whether or not a queue was made.
    shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
    shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
}

// The item lets go of its source while a tick is using it: the tick's
// reference is the last one and must not end on the refresh thread.
void TestComposeRoad::sourceDroppedDuringTickGoesOnGuiThread()
{
    RoadProbe canvas;
    QGraphicsView view(&canvas);
    canvas.initScene(QStringLiteral("scene-drop"));
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 200, 120));
    canvas.addItem(item);
    canvas.appendChannelItem(item);

    QSemaphore cleared;
    std::atomic<bool> clearedInTime{false};
    std::atomic<Qt::HANDLE> refreshThread{nullptr};
    std::atomic<Qt::HANDLE> deletedOn{nullptr};
    // Runs inside the tick: it queues the drop to the GUI thread and holds the tick in
    // sendSingleImage until the drop is done. The item and the published state have then let go
    // while the tick still uses the source.
    const auto dropOnGuiThread = [&] {
        refreshThread = QThread::currentThreadId();
        QMetaObject::invokeMethod(
            &canvas,
            [&] {
                // The item lets go first, then a state without the source is published; the
                // semaphore comes last, so the tick cannot go on before both are done.
                item->clearChannelSources();
                canvas.publishTickState();
                cleared.release();
            },
            Qt::QueuedConnection);
        // The time limit keeps a GUI thread that never runs the queued call from blocking the tick
        // for good; the result is checked at the end.
        clearedInTime = cleared.tryAcquire(1, kRoadTimeoutMs);
    };
    // The source is made inside the call so that the test keeps no reference; a named pointer here
    // would keep it alive and the poll below would time out.
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new ProbeSource(dropOnGuiThread, deletedOn)), 0,
                                          QStringLiteral("src-drop"));
    item->setSourceLoaded(true);
    canvas.publishTickState();

    canvas.startRefreshTimer();
    // Polling runs the event loop, which is what lets the queued drop run on this thread.
    QTRY_VERIFY_WITH_TIMEOUT(deletedOn.load() != nullptr, kRoadTimeoutMs);
    canvas.stopRefreshTimer();
    QVERIFY(clearedInTime);
    // Without this the next check would prove nothing, as a refresh on the GUI thread would also
    // delete there.
    QVERIFY(refreshThread.load() != QThread::currentThreadId());
    QCOMPARE(deletedOn.load(), QThread::currentThreadId());
}

// A red picture in a channel: the composed picture shows red in the
// channel's area, in the preview and in the frame the camera reader gets.
void TestComposeRoad::pictureReachesPreviewAndCamera()
{
    // The parent starts this same case by name in a child and returns; what follows the branch
    // runs only in the child.
    if (!TestSuite::inChild()) {
        const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstroad")) + QStringLiteral("child_");
        QVERIFY_CHILD(TestSuite::runInChild(kRoadClass, "pictureReachesPreviewAndCamera",
                                            {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix}));
        return;
    }
    SettingsDataManager::Instance()->setUserFpsType(1);
    SettingsDataManager::Instance()->setUserResolutionType(0);
    SettingsDataManager::Instance()->setViewPortrait(false);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("red.png"));
    QImage red(160, 120, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));

    RoadProbe canvas;
    canvas.setSceneRect(0, 0, 640, 360);
    QGraphicsView view(&canvas);
    view.setFixedSize(660, 380);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    canvas.initScene(QStringLiteral("scene-road"));
    QVERIFY(canvas.showPixmapItem());
    canvas.addChannelItem(0, 1);
    vyoGraphicsRectItem *item = VyoGraphicsSceneTestAccess::getCurRectItem(canvas);
    QVERIFY(item);
    // Needs the ids of the scene and the channel, so it comes after initScene and addChannelItem.
    auto *source = new CPicType(canvas.getSceneFilterID(), item->getChannelFilterID());
    QVERIFY(source->load(path, false));
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(source), 0, QStringLiteral("pic-red"));
    item->setSourceLoaded(true);
    canvas.startAllSourceCaptures();
    canvas.startRefreshTimer();

    const QRect area = item->getViewRect();
    QVERIFY(!area.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(isRedAt(canvas.showPixmapItem()->currentImage(), area.center()), kRoadTimeoutMs);
    QImage shown;
    canvas.getCurrentImage(shown);
    QCOMPARE(shown.size(), QSize(1280, 720));
    // A point near the corner still has the background colour, so the red comes from the channel
    // and not from a picture that is red all over.
    QCOMPARE(shown.pixelColor(5, 5), QColor(53, 53, 53));

    CameraFrameProbe camera(4);
    QTRY_VERIFY_WITH_TIMEOUT(camera.showsRedAt(area.center()), kRoadTimeoutMs);
    canvas.stopRefreshTimer();
}

// The settings dialog's watermark: ticked, the mark shows in the composed
// picture, in its corner and nowhere else, and in the camera's frame (which
// the recorder and the live push are made from too); unticked, it goes.
void TestComposeRoad::watermarkFollowsTheSettingsDialog()
{
    // The prefix differs from the one in the case above, so the two children do not share queue
    // names.
    if (!TestSuite::inChild()) {
        const QString prefix = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstmark")) + QStringLiteral("child_");
        QVERIFY_CHILD(TestSuite::runInChild(kRoadClass, "watermarkFollowsTheSettingsDialog",
                                            {QStringLiteral("OCUVI_VCAM_SHM_PREFIX=") + prefix}));
        return;
    }
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setUserFpsType(1);
    settings->setUserResolutionType(0);
    settings->setViewPortrait(false);
    settings->setAddWatermark(false);
    RoadProbe canvas;
    canvas.setSceneRect(0, 0, 640, 360);
    QGraphicsView view(&canvas);
    view.setFixedSize(660, 380);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    canvas.initScene(QStringLiteral("scene-mark"));
    canvas.createWatermarkItem();
    canvas.startRefreshTimer();

    const QRect mark = CanvasWatermark::markRect(QSize(1280, 720));
    QVERIFY(mark.right() < 1280 && mark.top() > 0);
    // Counts pixels with a grey value above 150; the background of 53, 53, 53 stays below that.
    // Until a 1280 x 720 picture exists it gives -1, so waiting for 0 cannot succeed on a missing
    // picture.
    const auto bright = [&canvas](const QRect &rect) {
        QImage shown;
        canvas.getCurrentImage(shown);
        if (shown.size() != QSize(1280, 720))
            return -1;
        int count = 0;
        // QRect's bottom and right are the last row and column inside it, hence <= in both loops.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += qGray(shown.pixel(x, y)) > 150 ? 1 : 0;
        return count;
    };
    const QRect whole(0, 0, 1280, 720);
    QTRY_COMPARE_WITH_TIMEOUT(bright(whole), 0, kRoadTimeoutMs);

    NewSettingsDialog dialog;
    QCheckBox *box = nullptr;
    for (QCheckBox *candidate : dialog.findChild<CBaseSetWidget *>(QStringLiteral("baseSetPage"))->findChildren<QCheckBox *>())
        box = candidate->text() == QStringLiteral("Add a watermark to the picture") ? candidate : box;
    QVERIFY(box);
    // A click goes through the dialog's own wiring, as a user's would, and the setting is read
    // back to see that it arrived.
    box->click();
    QVERIFY(settings->isAddWatermark());
    QTRY_VERIFY_WITH_TIMEOUT(bright(mark) > 100, kRoadTimeoutMs);
    // The whole picture includes the mark, so equal counts mean that no bright pixel lies outside
    // it.
    QCOMPARE(bright(whole), bright(mark));
    CameraFrameProbe camera(4);
    QTRY_VERIFY_WITH_TIMEOUT(camera.brightPixelsIn(mark, 150) > 100, kRoadTimeoutMs);

    box->click();
    QVERIFY(!settings->isAddWatermark());
    QTRY_COMPARE_WITH_TIMEOUT(bright(whole), 0, kRoadTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(camera.brightPixelsIn(mark, 150), 0, kRoadTimeoutMs);
    canvas.stopRefreshTimer();
}

OCUVI_TEST_CLASS(TestComposeRoad)
#include "tst_composeroad.moc"
