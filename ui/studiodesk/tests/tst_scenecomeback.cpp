// What the studio page shows when the presenter comes back to a scene: from
// another scene, from portrait, from the clip page. A video that played
// plays on from where it was, and the recording made afterwards moves; a new
// blank scene's source bar names none of the other scene's sources.
#include "ChannelItemTestAccess.h"
#include "ConfirmDialogAnswer.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/RecordClipUI.h"
#include "RecordPageFixture.h"
#include "RecorderTestKit.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/channelmanager/SourceOperationWidget.h"
#include "studiodesk/contentmanager/SceneNavigateWidget.h"
#include "studiodesk/contentmanager/ScenePatternWidget.h"
#include "studiodesk/contentmanager/SceneTabItem.h"
#include "studiodesk/contentmanager/SceneTemplateWidget.h"
#include "SceneTemplateWidgetTestAccess.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Upper limit for the polled waits below. They return as soon as their condition holds, so the
// length costs time only when something has gone wrong.
const int kWaitMs = TestSuite::guardMs(30000);

// A way of leaving the video scene. goAway and comeBack switch on the same value and must be
// called as a pair; the three clip page values leave alike and differ only in how they return. A
// new value needs a case in both switches and a data row.
enum class Away { OtherScene, Portrait, ClipPageFolded, ClipPageDiscarded, ClipPageContinued };

// A moving picture (a clock face and a sweeping bar) with a new look in
// every frame; false when ffmpeg failed.
bool writeMovingVideo(const QString &path)
{
    // Thirty seconds at 25 frames a second make 750 frames. The test compares playback positions
    // with "greater than", so the clip has to last longer than the stretch a run plays.
    return RecorderTestKit::run(QStringLiteral("ffmpeg"),
                                {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25", "-t", "30",
                                 "-pix_fmt", "yuv420p", path})
               .exitCode
        == 0;
}

// How many different pictures the file's top-left 480 x 270 of 1280 x 720
// (where the video area lies) shows: a frozen picture is one, however long.
int distinctVideoPictures(const QString &file)
{
    // The crop keeps 3/8 of both sides, 1280 to 480 and 720 to 270, and mpdecimate drops frames
    // that hardly differ from the last one kept. The null output writes no file; the result is the
    // frame count that ffmpeg reports at the info level.
    const RecorderTestKit::Run scan = RecorderTestKit::run(
        QStringLiteral("ffmpeg"),
        {"-v", "info", "-i", file, "-vf", "crop=iw*3/8:ih*3/8:0:0,mpdecimate", "-an", "-f", "null", "-"});
    // ffmpeg pads the number with spaces, hence the optional blanks before the digits.
    const QRegularExpression counted(QStringLiteral("frame=\\s*(\\d+)"));
    // Stays -1 when no count was reported, so a failed scan also misses the caller's lower limit.
    int pictures = -1;
    // The progress line comes repeatedly with a growing count, and the last match is the total:
    // "frame= 10" followed by "frame= 57" gives 57.
    for (QRegularExpressionMatchIterator it = counted.globalMatch(QString::fromUtf8(scan.err)); it.hasNext();)
        pictures = it.next().captured(1).toInt();
    return pictures;
}

// Sends the click straight to the tab's graphics item, so it need not be scrolled into view. An
// unknown id clicks nothing and reports nothing; callers notice by waiting for the scene to
// change.
void clickTab(MainHandleUI &page, const QString &sceneId)
{
    QGraphicsView *tabs = page.findChild<SceneNavigateWidget *>()->findChild<QGraphicsView *>();
    for (QGraphicsItem *item : tabs->scene()->items()) {
        // The cast is unchecked and holds as long as the tab scene contains nothing but
        // SceneTabItem objects.
        auto *tab = static_cast<SceneTabItem *>(item);
        if (tab->sceneId() != sceneId)
            continue;
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            // No view translates this handmade event, so the scene position and the item position
            // are both set and must mean the same point.
            event.setScenePos(tab->mapToScene(QPointF(5, 5)));
            event.setPos(QPointF(5, 5));
            event.setButton(Qt::LeftButton);
            // Qt's buttons() lists what is still held after the event, so a release of the only
            // button carries none, while button() names the left one both times.
            event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
            tabs->scene()->sendEvent(tab, &event);
        }
    }
}

} // namespace

// Lets a QVariant carry the enum, which addColumn and QFETCH need. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Away)

class TestSceneComeBack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row, so a row starts with its own scenes and
    // its own page.
    void init();
    void cleanup();
    void videoPlaysOnAfterComingBack_data();
    void videoPlaysOnAfterComingBack();
    void newBlankSceneBarNamesNoOtherSource();

private:
    CSceneShowWidget *area() const { return m_page->page().findChild<CSceneShowWidget *>(); }
    // The video scene's area, whichever scene is shown.
    vyoGraphicsRectItem *video() const
    {
        // Walks all the scene views, as the video scene's view may be hidden behind another. A
        // view that has no canvas yet is passed over.
        for (CSceneShowItemWidget *view : area()->findChildren<CSceneShowItemWidget *>()) {
            if (view->getSceneId() == m_videoScene && view->canvas())
                return view->canvas()->findChannelItemById(m_videoChannel);
        }
        // Null means that the video scene has no view with a canvas. videoMoves waits through
        // that; the other callers dereference the result, so they come after a successful
        // videoMoves.
        return nullptr;
    }
    // True once the video plays at a position above zero. That alone does not prove progress after
    // a return, since the old position may still stand there, so the test goes on to compare
    // positions.
    bool videoMoves() const
    {
        return QTest::qWaitFor(
            [this] { return video() && video()->mediaFace().isPlaying() && ChannelItemTestAccess::playback(*video()).position() > 0; },
            kWaitMs);
    }
    // A failed QVERIFY inside these void helpers returns from the helper alone. The caller has to
    // ask QTest::currentTestFailed() before it goes on.
    void goAway(Away away);
    void comeBack(Away away);
    // The recording of the scene as it is now, with its picture from the
    // composed scene: recording, or paused with the clip page away.
    void recordAfterComingBack(Away away);
    bool pauseToClipPage();
    QPushButton *clipButton(const char *name) const
    {
        return m_page->clipPage()->findChild<QPushButton *>(QLatin1String(name));
    }

    // The moving video, written once: each function's scene takes a copy.
    QTemporaryDir m_clips;
    // Declared before the page so that it is destroyed after it: the page shows scenes this
    // fixture made.
    std::unique_ptr<SceneShowFixture> m_scenes;
    std::unique_ptr<RecordPageFixture> m_page;
    // The store's current scene before init changed it; cleanup puts it back.
    QString m_previousScene;
    QString m_videoScene;
    QString m_otherScene;
    QString m_videoChannel;
};

void TestSceneComeBack::initTestCase()
{
    // Comes first because later steps write to the settings store. A failure in initTestCase keeps
    // the test functions from running.
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(m_clips.isValid());
    QVERIFY(writeMovingVideo(m_clips.filePath(QStringLiteral("moving.mp4"))));
}

void TestSceneComeBack::init()
{
    m_scenes = std::make_unique<SceneShowFixture>();
    const QString clip = m_scenes->folder() + QStringLiteral("/moving.mp4");
    QVERIFY(QFile::copy(m_clips.filePath(QStringLiteral("moving.mp4")), clip));
    // The picture helper supplies a complete channel, and the next lines turn its source into a
    // video. They have to come before addScene is given the channel.
    ChannelData channel = SceneShowFixture::pictureChannel(clip, 0);
    channel.sources.first().type = SourceType::Video;
    channel.sources.first().fileType = SupportedFileType::Video;
    // newBlankSceneBarNamesNoOtherSource looks for this name in the source bar.
    channel.sources.first().name = QStringLiteral("v150");
    m_videoChannel = channel.channelId;
    m_videoScene = m_scenes->addScene({channel});
    m_otherScene = m_scenes->addPictureScene(1, Qt::darkBlue);
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    m_previousScene = store->getCurrentSceneId();
    // Set before the page is built, so that the page opens on the video scene. The old id was read
    // just above, while it was still there to read.
    store->setCurrentSceneId(m_videoScene);
    m_page = std::make_unique<RecordPageFixture>(RecordPageFixture::InMainWindow);
    m_page->session()->setPlateSoundPath(QString());
    // Without a separate frame source the recording takes the composed scene, and so shows whether
    // the video in it moves.
    RecordPageFixture::controller()->setFrameSource(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(area()->getCurrentSceneId(), m_videoScene, kWaitMs);
}

void TestSceneComeBack::cleanup()
{
    // A test that failed midway may still be recording, so the recording ends before the page is
    // taken down. The page is checked for null because init can return before making one.
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
    if (m_page)
        m_page->session()->slot_abandonRecord(QString());
    // The page goes first, so it is no longer there to follow the change of current scene or to
    // show scenes whose fixture is being destroyed.
    m_page.reset();
    EpisodeInfoManager::getInstance()->setCurrentSceneId(m_previousScene);
    m_scenes.reset();
}

// The recording pauses: the clip page comes and is ready.
bool TestSceneComeBack::pauseToClipPage()
{
    // The spy exists before the pause, and its count is read right after it without a wait: the
    // signal has to come once, from within slotPauseRecord. Only the page's readiness is waited
    // for.
    QSignalSpy clipPage(&m_page->page(), &MainHandleUI::sig_switchToRecordclipPage);
    m_page->session()->slotPauseRecord();
    return clipPage.count() == 1
        && QTest::qWaitFor([this] { return !m_page->clipPage()->isBusy() && m_page->clipPage()->isVisible(); },
                           kWaitMs);
}

void TestSceneComeBack::goAway(Away away)
{
    QPushButton *orientation = m_page->page().findChild<QPushButton *>(QStringLiteral("viewOrientationButton"));
    switch (away) {
    case Away::OtherScene:
        clickTab(m_page->page(), m_otherScene);
        QTRY_COMPARE_WITH_TIMEOUT(area()->getCurrentSceneId(), m_otherScene, kWaitMs);
        return;
    case Away::Portrait:
        orientation->click();
        QVERIFY(m_page->page().isViewPortrait());
        return;
    case Away::ClipPageFolded:
    case Away::ClipPageDiscarded:
    case Away::ClipPageContinued:
        // The clip page rows need a real recording to pause: the countdown runs out, half a second
        // is recorded, and the file grows past 64 KiB before the pause.
        QVERIFY(m_page->countdownDone());
        QVERIFY(m_page->recordFor(500));
        // A piece the clip page takes: the recorder has written some of it.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(RecordPageFixture::controller()->getVideoFileList().last().filePath).size() > 65536, kWaitMs);
        QVERIFY(pauseToClipPage());
        // The video stands still behind the clip page, so the position the test reads next is the
        // one it was left at.
        QVERIFY(!video()->mediaFace().isPlaying());
        return;
    }
}

void TestSceneComeBack::comeBack(Away away)
{
    switch (away) {
    case Away::OtherScene:
        clickTab(m_page->page(), m_videoScene);
        QTRY_COMPARE_WITH_TIMEOUT(area()->getCurrentSceneId(), m_videoScene, kWaitMs);
        return;
    case Away::Portrait:
        m_page->page().findChild<QPushButton *>(QStringLiteral("viewOrientationButton"))->click();
        QVERIFY(!m_page->page().isViewPortrait());
        return;
    case Away::ClipPageFolded:
        clipButton("recordpreview_pickupbtn")->click();
        return;
    case Away::ClipPageDiscarded:
        // The answer is arranged before the click, because a dialog that runs its own event loop
        // would not let a later line be reached.
        answerConfirmDialog(true);
        clipButton("recordpreview_quitbtn")->click();
        return;
    case Away::ClipPageContinued:
        // QPushButton::click() does nothing on a disabled button, so the click has to wait until
        // the button is enabled.
        QTRY_VERIFY_WITH_TIMEOUT(clipButton("recordpreview_continuebtn")->isEnabled(), kWaitMs);
        clipButton("recordpreview_continuebtn")->click();
        QVERIFY(m_page->countedDown());
        // Resumes the recording itself, so for this way back recordAfterComingBack starts no
        // countdown.
        m_page->session()->slotContinueDealFun();
        return;
    }
}

void TestSceneComeBack::recordAfterComingBack(Away away)
{
    // Three starting points: a folded clip page leaves a paused recording to continue, a continued
    // one is already recording, and the other ways need a new recording with its own countdown.
    if (away == Away::ClipPageFolded)
        QVERIFY(m_page->continueCountdownDone());
    else if (away != Away::ClipPageContinued)
        QVERIFY(m_page->countdownDone());
    QVERIFY(m_page->recordFor(2000));
    RecordPageFixture::controller()->setRecordingState(false);
    RecordPageFixture::controller()->stopRecordVideoTask();
}

void TestSceneComeBack::videoPlaysOnAfterComingBack_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("another scene and back") << Away::OtherScene;
    QTest::newRow("portrait and back") << Away::Portrait;
    QTest::newRow("clip page folded away") << Away::ClipPageFolded;
    QTest::newRow("clip page discarded") << Away::ClipPageDiscarded;
    QTest::newRow("clip page continued") << Away::ClipPageContinued;
}

// The video played before, and plays on afterwards from where it was (not
// from its start); the recording made then shows it moving.
void TestSceneComeBack::videoPlaysOnAfterComingBack()
{
    QFETCH(Away, away);
    QVERIFY(videoMoves());
    // Going past one second first makes a restart visible: a video begun again would report a
    // position far below the one it was left at.
    QTRY_VERIFY_WITH_TIMEOUT(ChannelItemTestAccess::playback(*video()).position() > 1000, kWaitMs);
    goAway(away);
    if (QTest::currentTestFailed())
        return;
    const qint64 left = ChannelItemTestAccess::playback(*video()).position();
    comeBack(away);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(videoMoves());
    // Its first report since coming back lies on from where it was left.
    QTRY_VERIFY_WITH_TIMEOUT(ChannelItemTestAccess::playback(*video()).position() != left, kWaitMs);
    // The wait above is for any new position, and only then is its direction checked. Waiting for
    // a greater one directly would let a restarted video run until it caught up. With 1200 ms on
    // leaving, a first report of 1240 passes and one of 40 fails.
    QVERIFY2(ChannelItemTestAccess::playback(*video()).position() > left,
             qPrintable(QStringLiteral("%1 ms after leaving at %2 ms").arg(ChannelItemTestAccess::playback(*video()).position()).arg(left)));
    // Half a second more shows that it keeps playing and did not just report one later position.
    QTRY_VERIFY_WITH_TIMEOUT(ChannelItemTestAccess::playback(*video()).position() > left + 500, kWaitMs);
    recordAfterComingBack(away);
    if (QTest::currentTestFailed())
        return;
    // The list may also hold the piece recorded before the clip page; the last entry is the one
    // just made.
    const QString piece = RecordPageFixture::controller()->getVideoFileList().last().filePath;
    QVERIFY(RecorderTestKit::probe(piece).duration > 1.5);
    // Thirty a second when it moves; a loaded machine may repeat some.
    const int pictures = distinctVideoPictures(piece);
    // Two seconds at thirty a second give about 60 pictures, so five allows for a very slow
    // machine. A frozen video gives 1 and a failed scan -1.
    QVERIFY2(pictures >= 5, qPrintable(QStringLiteral("%1 different pictures").arg(pictures)));
}

// The bar named the video scene's source; a blank scene added through the
// scene list's picker leaves it naming none.
void TestSceneComeBack::newBlankSceneBarNamesNoOtherSource()
{
    SourceOperationWidget *bar = m_page->toolBar()->sourceOperationWidget();
    // The bar has to name the video first; otherwise the last check would also pass for a bar that
    // had never named a source.
    QTRY_COMPARE_WITH_TIMEOUT(bar->sourceName(), QStringLiteral("v150"), kWaitMs);
    auto *scenes = m_page->page().findChild<SceneNavigateWidget *>();
    // findChild without a name takes the first push button it meets, so this relies on that one
    // opening the picker.
    scenes->findChild<QPushButton *>()->click();
    ScenePatternWidget *picker = scenes->findChild<ScenePatternWidget *>();
    QVERIFY(picker);
    SceneTemplateWidget *blank = nullptr;
    // Keeps a tile whose pattern number is 0 and leaves the choice alone for the others; with no
    // such tile it stays null and the check below fails.
    for (SceneTemplateWidget *tile : picker->findChildren<SceneTemplateWidget *>())
        blank = SceneTemplateWidgetTestAccess::patternNo(*tile) == 0 ? tile : blank;
    QVERIFY(blank);
    QTest::mousePress(blank, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(blank, Qt::LeftButton, {}, QPoint(20, 20));
    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    // Read right after the click without a wait: by then the store must already have the new scene
    // as its current one. The show area may follow later.
    const QString added = store->getCurrentSceneId();
    QVERIFY(added != m_videoScene && added != m_otherScene);
    QTRY_COMPARE_WITH_TIMEOUT(area()->getCurrentSceneId(), added, kWaitMs);
    QCOMPARE(bar->sourceName(), QStringLiteral("Select"));
    int index = -1;
    // The page made this scene, not the fixture's add calls, so the test deletes it. deleteScene
    // takes an index, which verifySceneId supplies for the id.
    if (store->verifySceneId(added, index))
        store->deleteScene(index);
}

OCUVI_TEST_CLASS(TestSceneComeBack)
#include "tst_scenecomeback.moc"
