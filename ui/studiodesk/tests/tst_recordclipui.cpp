/*
 * Tests the page where recorded pieces are cut, discarded or sent on to publishing. The first
 * class needs no real media: it puts made-up segments on the timeline and checks layout, keys,
 * volume and the ways to leave. The second has ffmpeg make short recordings and follows them from
 * loading through joining to the publish dialog and its cover. Pieces become segments on the clip
 * bar, and the length kept there decides whether finishing is allowed. The recording manager, the
 * playing state and the tip belong to the whole process, so both classes reset the last two after
 * each test.
 */
#include "capture/CSaTrack.h"
#include "studiodesk/recordmanager/ClipKeyRouter.h"
#include "studiodesk/FinishRecordBtn.h"
#include "PublishVideoDlgTestAccess.h"
#include "capture/MediaClip.h"
#include "studiodesk/RecordClipUI.h"
#include "VyoConfirmDialog.h"
#include "feedbackTipWidget.h"
#include "studiodesk/publish/PublishVideoDlg.h"
#include "studiodesk/recordmanager/ClipPageTracker.h"
#include "studiodesk/recordmanager/ClipVolumeControl.h"
#include "studiodesk/RecordingFormat.h"
#include "studiodesk/recordmanager/RecordVideoView.h"
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/recordmanager/VolumeSetPopDlg.h"

#include "RecordClipUITestAccess.h"
#include "TestSuite.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QMovie>
#include <QtTest>

#include <memory>

// The volume slider the clip page's volume control pops up.
class ClipVolumeControlTestAccess
{
public:
    // Reads the control's own pointer. The tests run createVolumesetDlg first, which makes the
    // pop-up.
    static VolumeSetPopDlg *popup(const ClipVolumeControl &control) { return control.m_pVolumeSetDlg; }
};

namespace {

VideoClipBar *clipBarOf(const RecordClipUI &clip)
{
    return clip.findChild<VideoClipBar *>(QStringLiteral("multiblockslider"));
}

PublishVideoDlg *publishDialogOf(const RecordClipUI &clip)
{
    // Gives null as long as the page has made no publish dialog. The tests use that to tell a
    // refused finish from an accepted one.
    return clip.findChild<PublishVideoDlg *>(QStringLiteral("PublishVideoDlg"));
}

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    // With -y an existing target is overwritten; without it ffmpeg would stop to ask. Only errors
    // are printed.
    process.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + arguments);
    // A tool that isn't installed fails at the start and gives false, just like a timeout or an
    // exit code other than 0.
    return process.waitForStarted(5000) && process.waitForFinished(120000) && process.exitCode() == 0;
}

// A recorded piece: H.264 with a frame counter, AAC sound.
bool makePiece(const QString &path, int seconds)
{
    const QString length = QString::number(seconds);
    // Both sources get the same length. At 30 frames per second, -g 30 puts key frames no more
    // than a second apart.
    return ffmpeg({"-f", "lavfi", "-i", "testsrc=s=320x240:r=30:d=" + length, "-f", "lavfi", "-i",
                   "sine=f=440:d=" + length, "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "30", "-c:a", "aac",
                   "-shortest", path});
}

// The container's length in ms, as the player reads it.
qint64 probeLengthMs(const QString &path)
{
    QProcess process;
    // These options make ffprobe print the bare number of seconds, so 6.016 becomes 6016 ms. Text
    // that is no number reads as 0 and a timeout gives -1; the caller's check for a minimum length
    // catches both.
    process.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                              "default=noprint_wrappers=1:nokey=1", path});
    if (!process.waitForFinished(30000))
        return -1;
    return qint64(process.readAllStandardOutput().trimmed().toDouble() * 1000);
}

bool touchInClipPage(const QString &path)
{
    QFile file(path);
    // Three bytes are enough where a test asks only whether the file exists; it can't be loaded as
    // a picture. The file is closed when the function returns.
    return file.open(QIODevice::WriteOnly) && file.write("png") == 3;
}

// Answers the next confirmation dialog the page opens.
void answerNextConfirmation(bool confirm)
{
    // The confirmation blocks the click that opens it, so polling has to start before that click.
    // The timer has no parent and goes away only after it has answered a dialog. Call this right
    // before an action that does open one, or a later dialog gets the answer.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, confirm] {
        auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        confirm ? dialog->accept() : dialog->reject();
        // The timer is still inside its own timeout signal here, so it is deleted later from the
        // event loop rather than at once.
        timer->deleteLater();
    });
    timer->start();
}

QPushButton *buttonInClipPage(RecordClipUI &page, const char *name)
{
    return page.findChild<QPushButton *>(QString::fromLatin1(name));
}

QString labelText(RecordClipUI &page, const char *name)
{
    // The label has to exist, as the result of the search is used unchecked.
    return page.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

SegmentData piece(const QString &id, const QString &file, qint64 duration, qint64 start, qint64 end)
{
    SegmentData segment = SegmentData::recorded(id, file, duration, QString());
    segment.normalStart = start;
    segment.normalEnd = end;
    // A segment is whole only if both ends match the recording: 0 to 5000 of 5000 is whole, 3000
    // to 5000 is trimmed. Times are in ms within the recorded file, not on the timeline.
    segment.state = (start == 0 && end == duration) ? SegmentData::Whole : SegmentData::Trimmed;
    return segment;
}

recordVideoManager::stuVideoInfo recordedPiece(const QString &path)
{
    recordVideoManager::stuVideoInfo info;
    // Only the path is filled in; the other fields keep their defaults.
    info.filePath = path;
    return info;
}

} // namespace

// The clip page's structure, its buttons, keys and the ways to leave it.
class TestClipPage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void previewFit_data();
    void previewFit();
    void previewFitOnlyForNewValues();
    void startsReadyWithEmptyLabels();
    void loadingPictureKeepsItsShape();
    void timeText_data();
    void timeText();
    void keysDoNothingWhileBusy();
    void muteThenUnmuteRestores();
    void sliderAtZeroShowsMutedAndClickRestoresHundred();
    void continueKeepsTheTimeline();
    void discardAfterConfirmation();
    void discardDeclinedChangesNothing();
    void finishAndLeaveResets();
    void finishedEventProperties_data();
    void finishedEventProperties();

private:
    // A page holding one 5 s segment with a waveform picture of its own.
    std::unique_ptr<RecordClipUI> pageWithSegment(QTemporaryDir &dir, QString *wavePic);
};

void TestClipPage::cleanup()
{
    // The playing state is static and outlives the page. keysDoNothingWhileBusy leaves it switched
    // on.
    MediaClip::updateUserPlayingState(false);
    feedbackTipWidget::hideText();
}

void TestClipPage::previewFit_data()
{
    // The views keep 16:9, or 9:16 in portrait. View and side margins together take the page's
    // width less 40: 1056 + 2 * 8 = 1112 - 40. In portrait 333 + 2 * 369 = 1071, one less, because
    // the odd remainder can't be halved evenly.
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<bool>("widthLimited");

    QTest::newRow("1112x900 landscape") << QSize(1112, 900) << false << QSize(1056, 594) << 8 << false;
    QTest::newRow("746x596 landscape") << QSize(746, 596) << false << QSize(512, 288) << 97 << false;
    QTest::newRow("800x900 width-limited") << QSize(800, 900) << false << QSize(736, 414) << 12 << true;
    QTest::newRow("1112x900 portrait") << QSize(1112, 900) << true << QSize(333, 592) << 369 << false;
}

void TestClipPage::previewFit()
{
    QFETCH(QSize, page);
    QFETCH(bool, portrait);
    QFETCH(QSize, view);
    QFETCH(int, horizontal);
    QFETCH(bool, widthLimited);

    RecordClipUI clip;
    QWidget *top = clip.findChild<QWidget *>(QStringLiteral("previewtopWid"));
    clip.modifyVideoPreviewSize(page, portrait);
    QCOMPARE(clip.findChild<RecordVideoView *>(QStringLiteral("clipVideoView"))->size(), view);
    const QMargins margins = top->layout()->contentsMargins();
    // When the width sets the limit, the view is lower than its area and is centred with equal
    // margins above and below. Otherwise it fills the height and these margins are 0.
    const int vertical = widthLimited ? (top->height() - view.height()) / 2 : 0;
    QCOMPARE(margins, QMargins(horizontal, vertical, horizontal, vertical));
}

void TestClipPage::previewFitOnlyForNewValues()
{
    RecordClipUI clip;
    const QSize before = clip.findChild<RecordVideoView *>(QStringLiteral("clipVideoView"))->size();
    // An empty page size is ignored and the view keeps the size it had.
    clip.modifyVideoPreviewSize(QSize(0, 0), false);
    QCOMPARE(clip.findChild<RecordVideoView *>(QStringLiteral("clipVideoView"))->size(), before);

    clip.modifyVideoPreviewSize(QSize(1112, 900), false);
    // The odd size serves as a marker. If the same page size and orientation were worked out
    // again, 10x10 would be overwritten. A change of orientation alone is enough for a new fit.
    clip.findChild<RecordVideoView *>(QStringLiteral("clipVideoView"))->resize(10, 10);
    clip.modifyVideoPreviewSize(QSize(1112, 900), false);
    QCOMPARE(clip.findChild<RecordVideoView *>(QStringLiteral("clipVideoView"))->size(), QSize(10, 10));
    clip.modifyVideoPreviewSize(QSize(1112, 900), true);
    QCOMPARE(clip.findChild<RecordVideoView *>(QStringLiteral("clipVideoView"))->size(), QSize(333, 592));
}

void TestClipPage::startsReadyWithEmptyLabels()
{
    RecordClipUI clip;
    // The name goes into the failure message, so a failing run tells which button it was.
    for (const char *name : {"recordpreview_clipbtn", "recordpreview_leftmovebtn", "recordpreview_rightmovebtn",
                             "recordpreview_continuebtn", "recordpreview_playstate", "recordpreview_volume",
                             "recordpreview_quitbtn", "recordpreview_finishbtn", "recordpreview_pickupbtn"})
        QVERIFY2(buttonInClipPage(clip, name)->isEnabled(), name);
    // With an empty timeline there is nothing to undo, redo or delete, so these three start
    // disabled.
    for (const char *name : {"recordpreview_undobtn", "recordpreview_redobtn", "recordpreview_deletebtn"})
        QVERIFY2(!buttonInClipPage(clip, name)->isEnabled(), name);
    QVERIFY(!buttonInClipPage(clip, "recordpreview_deletebtn")->isChecked());
    QCOMPARE(labelText(clip, "recordpreview_curplayposlabel"), QStringLiteral("00:00:00 /"));
    QCOMPARE(labelText(clip, "recordpreview_durationlabel"), QStringLiteral("00:00:00"));
    auto *finish = clip.findChild<FinishRecordBtn *>(QStringLiteral("recordpreview_finishbtn"));
    QCOMPARE(finish->findChild<QLabel *>(QStringLiteral("captionLabel"))->text(), QStringLiteral("Save"));
    QVERIFY(finish->isReady());
    // Index 1 is the page for editing; index 0 shows while pieces load, as
    // loadingEveryPieceInOrder checks.
    QCOMPARE(clip.findChild<QStackedWidget *>()->currentIndex(), 1);
    QCOMPARE(clip.findChild<ClipVolumeControl *>(QStringLiteral("clipVolumeControl"))->volume(), 100);
    QVERIFY(!clip.findChild<ClipVolumeControl *>(QStringLiteral("clipVolumeControl"))->isMuted());
}

void TestClipPage::loadingPictureKeepsItsShape()
{
    RecordClipUI clip;
    clip.resize(1280, 800);
    clip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clip));
    auto *movie = clip.findChild<QMovie *>();
    auto *picture = clip.findChild<QLabel *>(QStringLiteral("clipLoadingPicture"));
    QVERIFY(movie && picture);
    // The loading picture's page isn't the current one at the start, so it is brought to the front
    // by hand.
    clip.findChild<QStackedWidget *>()->setCurrentWidget(picture->parentWidget());
    movie->start();
    QTRY_VERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    // Stopped so that the movie's current frame can't move on between the two sizes read below.
    movie->stop();
    const QSize frame = movie->currentPixmap().size();
    const QSize shown = picture->pixmap(Qt::ReturnByValue).size();
    // Compares the two shapes by cross-multiplying instead of dividing. Rounding a side by up to
    // one pixel moves the products by up to the frame's width plus height. A 200x100 frame shown
    // as 67x33, for example, gives |6700 - 6600| = 100, within 300.
    QVERIFY2(qAbs(shown.width() * frame.height() - shown.height() * frame.width()) <= frame.width() + frame.height(),
             qPrintable(QStringLiteral("%1x%2 of %3x%4").arg(shown.width()).arg(shown.height()).arg(frame.width()).arg(frame.height())));
}

void TestClipPage::timeText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    // Parts of a second are dropped, not rounded: 59999 ms is still 59 seconds. The other rows
    // check the carry into minutes and hours.
    QTest::newRow("59999") << qint64(59999) << QStringLiteral("00:00:59");
    QTest::newRow("60000") << qint64(60000) << QStringLiteral("00:01:00");
    QTest::newRow("61000") << qint64(61000) << QStringLiteral("00:01:01");
    QTest::newRow("3600000") << qint64(3600000) << QStringLiteral("01:00:00");
}

void TestClipPage::timeText()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(RecordClipUI::formatTime(ms), text);
}

void TestClipPage::keysDoNothingWhileBusy()
{
    QTemporaryDir dir;
    QString wavePic;
    std::unique_ptr<RecordClipUI> clip = pageWithSegment(dir, &wavePic);
    VideoClipBar *bar = clipBarOf(*clip);
    QPushButton *play = buttonInClipPage(*clip, "recordpreview_playstate");

    // Being busy has to block all three keys. The unchanged list size rules out a split, the valid
    // count a deletion, and the unchecked button a start of playback.
    clip->setBusy(true);
    for (ClipKeyRouter::Action action :
         {ClipKeyRouter::Action::Split, ClipKeyRouter::Action::Delete, ClipKeyRouter::Action::PlayPause})
        ClipKeyRouter::apply(action, clip.get());
    QCOMPARE(bar->getSegmentList().size(), 1);
    QCOMPARE(bar->getValidSegmentCount(), 1);
    QVERIFY(!play->isChecked());

    clip->setBusy(false);
    // The same key works once the page is free, which shows that the busy state held it back
    // before.
    ClipKeyRouter::apply(ClipKeyRouter::Action::PlayPause, clip.get());
    QVERIFY(play->isChecked());
    QVERIFY(MediaClip::getUserPlayingState());
}

void TestClipPage::muteThenUnmuteRestores()
{
    RecordClipUI clip;
    ClipVolumeControl *control = clip.findChild<ClipVolumeControl *>(QStringLiteral("clipVolumeControl"));
    // The pop-up has to exist before its slider can be set; the helper reads it straight from the
    // control.
    clip.createVolumesetDlg();
    ClipVolumeControlTestAccess::popup(*control)->setValue(40);
    QCOMPARE(control->volume(), 40);
    QPushButton *volume = buttonInClipPage(clip, "recordpreview_volume");

    // While muted the control reports 0 but remembers 40, which the second click brings back. The
    // button's isMute property has to follow both changes.
    volume->click();
    QVERIFY(control->isMuted());
    QCOMPARE(control->volume(), 0);
    QCOMPARE(volume->property("isMute").toBool(), true);
    volume->click();
    QVERIFY(!control->isMuted());
    QCOMPARE(control->volume(), 40);
    QCOMPARE(volume->property("isMute").toBool(), false);

    // Values outside 0..100 are not taken as the volume.
    emit ClipVolumeControlTestAccess::popup(*control)->sig_volumeValueChanged(140);
    QCOMPARE(control->volume(), 40);
}

void TestClipPage::sliderAtZeroShowsMutedAndClickRestoresHundred()
{
    RecordClipUI clip;
    ClipVolumeControl *control = clip.findChild<ClipVolumeControl *>(QStringLiteral("clipVolumeControl"));
    clip.createVolumesetDlg();
    VolumeSetPopDlg *popup = ClipVolumeControlTestAccess::popup(*control);
    // A second call must reuse the pop-up, so exactly one is found among the page's children.
    clip.createVolumesetDlg();
    QCOMPARE(clip.findChildren<VolumeSetPopDlg *>().size(), 1);
    popup->setValue(50);
    // Moving the slider to 0 mutes as well, but here the click brings back 100, not the 50 set
    // before. Only muting by the button, as in muteThenUnmuteRestores, returns to the former
    // volume.
    popup->setValue(0);
    QVERIFY(control->isMuted());
    buttonInClipPage(clip, "recordpreview_volume")->click();
    QVERIFY(!control->isMuted());
    QCOMPARE(control->volume(), 100);
}

std::unique_ptr<RecordClipUI> TestClipPage::pageWithSegment(QTemporaryDir &dir, QString *wavePic)
{
    // The page has to exist before the signal below, or it would miss the waveform sent for its
    // piece.
    auto clip = std::make_unique<RecordClipUI>();
    *wavePic = dir.filePath(QStringLiteral("wave.png"));
    touchInClipPage(*wavePic);
    // The picture is announced together with the path of the recording it belongs to, the same
    // path the segment gets. That recording is never created, as these tests play and join
    // nothing.
    emit recordVideoManager::getInstance()->signal_sendWavePic(*wavePic, dir.filePath(QStringLiteral("piece.mp4")));
    clipBarOf(*clip)->addSegment(piece(QStringLiteral("s1"), dir.filePath(QStringLiteral("piece.mp4")), 5000, 0, 5000));
    return clip;
}

void TestClipPage::continueKeepsTheTimeline()
{
    QTemporaryDir dir;
    QString wavePic;
    std::unique_ptr<RecordClipUI> clip = pageWithSegment(dir, &wavePic);
    QCOMPARE(RecordClipUITestAccess::normalDuration(*clip), quint64(5000));
    QSignalSpy switched(clip.get(), &RecordClipUI::sig_switchToMainHandlePage);
    QSignalSpy continued(clip.get(), &RecordClipUI::sig_continueRecord);

    // Going on with the recording leaves the page but keeps segments, both lengths and the
    // waveform file, so that later pieces can join them.
    buttonInClipPage(*clip, "recordpreview_continuebtn")->click();
    QCOMPARE(switched.size(), 1);
    QCOMPARE(switched.first().first().toBool(), false);
    QCOMPARE(continued.size(), 1);
    QCOMPARE(clipBarOf(*clip)->getSegmentList().size(), 1);
    QCOMPARE(RecordClipUITestAccess::recordedDuration(*clip), 5000);
    QCOMPARE(RecordClipUITestAccess::normalDuration(*clip), quint64(5000));
    QVERIFY(QFile::exists(wavePic));
}

void TestClipPage::discardAfterConfirmation()
{
    QTemporaryDir dir;
    QString wavePic;
    std::unique_ptr<RecordClipUI> clip = pageWithSegment(dir, &wavePic);
    // Made beforehand, so the discard also runs with a publish dialog already present.
    clip->createPublishVideoDlg();
    QSignalSpy abandoned(clip.get(), &RecordClipUI::sig_abandonRecord);
    QSignalSpy switched(clip.get(), &RecordClipUI::sig_switchToMainHandlePage);

    // Has to come before the click, which returns only after the confirmation is answered.
    answerNextConfirmation(true);
    buttonInClipPage(*clip, "recordpreview_quitbtn")->click();
    QCOMPARE(abandoned.size(), 1);
    // The listener gets the work folder along with the signal that the recording is given up.
    QCOMPARE(abandoned.first().first().toString(), RecordClipUITestAccess::workFolder(*clip));
    QCOMPARE(switched.size(), 1);
    QVERIFY(clipBarOf(*clip)->getSegmentList().isEmpty());
    QCOMPARE(RecordClipUITestAccess::normalDuration(*clip), quint64(0));
    // A confirmed discard also deletes the waveform picture from disk, besides emptying the
    // timeline and the length label.
    QVERIFY(!QFile::exists(wavePic));
    QCOMPARE(labelText(*clip, "recordpreview_durationlabel"), QStringLiteral("00:00:00"));
}

void TestClipPage::discardDeclinedChangesNothing()
{
    QTemporaryDir dir;
    QString wavePic;
    std::unique_ptr<RecordClipUI> clip = pageWithSegment(dir, &wavePic);
    QSignalSpy abandoned(clip.get(), &RecordClipUI::sig_abandonRecord);
    QSignalSpy switched(clip.get(), &RecordClipUI::sig_switchToMainHandlePage);

    answerNextConfirmation(false);
    buttonInClipPage(*clip, "recordpreview_quitbtn")->click();
    // Declining must send neither signal and leave the segment, the waveform file and the page's
    // reference to it in place.
    QVERIFY(abandoned.isEmpty());
    QVERIFY(switched.isEmpty());
    QCOMPARE(clipBarOf(*clip)->getSegmentList().size(), 1);
    QVERIFY(QFile::exists(wavePic));
    QCOMPARE(RecordClipUITestAccess::wavePicture(*clip), wavePic);
}

void TestClipPage::finishAndLeaveResets()
{
    QTemporaryDir dir;
    QString wavePic;
    std::unique_ptr<RecordClipUI> clip = pageWithSegment(dir, &wavePic);
    QStringList order;
    // Both handlers write to one list because the order is part of the contract: the recording is
    // reported finished before the page switches away.
    connect(clip.get(), &RecordClipUI::sig_finishedRecord, this, [&] { order << QStringLiteral("finished"); });
    connect(clip.get(), &RecordClipUI::sig_switchToMainHandlePage, this,
            [&](bool tip) { order << QStringLiteral("switch %1").arg(tip); });

    clip->createPublishVideoDlg();
    // The dialog's signal is sent directly, which stands for a completed save without copying a
    // file.
    emit publishDialogOf(*clip)->sig_clickSaveBtnFinished();
    // The flag false is formatted as 0, hence "switch 0".
    QCOMPARE(order, (QStringList{QStringLiteral("finished"), QStringLiteral("switch 0")}));
    QVERIFY(clipBarOf(*clip)->getSegmentList().isEmpty());
    QVERIFY(!QFile::exists(wavePic));
    QVERIFY(!clip->isBusy());
}

void TestClipPage::finishedEventProperties_data()
{
    QTest::addColumn<int>("recordedMs");
    QTest::addColumn<QString>("length");
    // The upper end of a range still belongs to it: 300000 ms counts as less than 5 minutes and
    // one ms more falls into the next range. The same holds at one hour.
    QTest::newRow("300000") << 300000 << QStringLiteral("less than 5 minutes");
    QTest::newRow("300001") << 300001 << QStringLiteral("more than 5 minutes,but less than 15 minutes");
    QTest::newRow("3600000") << 3600000 << QStringLiteral("more than 30 minutes,but less than 1 hour");
    QTest::newRow("3600001") << 3600001 << QStringLiteral("more than 1 hour");
}

void TestClipPage::finishedEventProperties()
{
    QFETCH(int, recordedMs);
    QFETCH(QString, length);
    ClipPageTracker::Finished finished;
    finished.recordedMs = recordedMs;
    finished.edited = true;
    finished.pieceCount = 2;
    finished.keptSegmentCount = 3;
    // Reported in whole seconds with the rest dropped, so 61999 ms is expected as 61 below.
    finished.keptMs = 61999;
    finished.quality = RecordingFormat::fromStored(0, 1, false).qualityText();
    finished.portrait = true;
    const EVENTPARAMS params = ClipPageTracker::finishedProperties(finished);
    QCOMPARE(params.value(QStringLiteral("video_length")).toString(), length);
    QCOMPARE(params.value(QStringLiteral("video_duration")).toInt(), recordedMs / 1000);
    QCOMPARE(params.value(QStringLiteral("video_quality")).toString(), QStringLiteral("720p@30fps"));
    QCOMPARE(params.value(QStringLiteral("video_frame")).toString(), QStringLiteral("portrait"));
    QCOMPARE(params.value(QStringLiteral("cut_or_not")).toString(), QStringLiteral("cut"));
    QCOMPARE(params.value(QStringLiteral("cut_video_duration")).toInt(), 61);
    QCOMPARE(params.value(QStringLiteral("operation_type")).toString(), QStringLiteral("finished"));
    // Resolution first, frame rate second: 1, 0 is 1080p at 15 fps, the reverse of the 0, 1 used
    // above.
    QCOMPARE(RecordingFormat::fromStored(1, 0, false).qualityText(), QStringLiteral("1080p@15fps"));
}

OCUVI_TEST_CLASS(TestClipPage)

// The clip page on synthetic recordings: loading the newest piece, the
// finish checks and the road to the publish dialog with the real media manager.
class TestClipPageFinish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void loadingEveryPieceInOrder_data();
    void loadingEveryPieceInOrder();
    void piecesThatCameWithoutThePageComeOnOnce();
    void lengthBoundaries_data();
    void lengthBoundaries();
    void middleRemovedGivesOneJoinedFileWithCover();
    void coverOfOneSegmentReachesTheOpenDialog();

private:
    // The page with the recording at path loaded and on its timeline.
    bool loadPiece(RecordClipUI &clip, const QString &path);
    void closeDialog(RecordClipUI &clip);

    // Holds the two short recordings shared by the whole class; they are made once in
    // initTestCase.
    QTemporaryDir m_dir;
    // Stays false unless both recordings were made. The tests that need real media then skip
    // instead of failing; lengthBoundaries runs either way.
    bool m_haveTool = false;
};

void TestClipPageFinish::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Lengths of 2 and 3 seconds let a test tell the pieces apart and expect 5 seconds for both.
    // The second isn't tried when the first fails.
    m_haveTool = makePiece(m_dir.filePath(QStringLiteral("first.mp4")), 2)
        && makePiece(m_dir.filePath(QStringLiteral("second.mp4")), 3);
}

void TestClipPageFinish::cleanup()
{
    MediaClip::updateUserPlayingState(false);
    feedbackTipWidget::hideText();
}

bool TestClipPageFinish::loadPiece(RecordClipUI &clip, const QString &path)
{
    clip.loadRecordedPieces({recordedPiece(path)});
    // Expects a page with an empty timeline, since it waits for exactly one segment and for the
    // page to be free. It gives false after 20 seconds, so callers have to check the result.
    return QTest::qWaitFor([&] { return clipBarOf(clip)->getSegmentList().size() == 1 && !clip.isBusy(); }, 20000);
}

void TestClipPageFinish::closeDialog(RecordClipUI &clip)
{
    // Does nothing if the page never made a dialog, as in the refused rows of lengthBoundaries.
    if (publishDialogOf(clip))
        publishDialogOf(clip)->hide();
}

void TestClipPageFinish::loadingEveryPieceInOrder_data()
{
    QTest::addColumn<bool>("waveExists");
    QTest::newRow("waveform written") << true;
    QTest::newRow("waveform missing") << false;
}

// Both pieces of the session reach the timeline, oldest first; the
// waveform drawn for the newest goes with it; the work folder is the
// session's, where its first piece lies.
void TestClipPageFinish::loadingEveryPieceInOrder()
{
    QFETCH(bool, waveExists);
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    QTemporaryDir work;
    const QString first = m_dir.filePath(QStringLiteral("first.mp4"));
    // The second piece lies in a folder of its own, so the check of the work folder below shows
    // that the first piece's folder was taken.
    const QString second = work.filePath(QStringLiteral("second.mp4"));
    QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("second.mp4")), second));
    const QString wave = work.filePath(QStringLiteral("wave.png"));
    // The signal with this path is sent in both rows. Without a file behind it, the segment must
    // end up with an empty waveform path.
    if (waveExists)
        QVERIFY(touchInClipPage(wave));
    RecordClipUI clip;
    // The tracker is shared by the process, so the spy may see other events too; the loop at the
    // end picks those with a "waveform" entry.
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);

    clip.loadRecordedPieces({recordedPiece(first), recordedPiece(second)});
    QCOMPARE(clip.findChild<QStackedWidget *>()->currentIndex(), 0);
    QCOMPARE(RecordClipUITestAccess::workFolder(clip), m_dir.path());
    // The waveform is matched by the recording's path. It names the second piece, so the first
    // one's stays empty.
    emit recordVideoManager::getInstance()->signal_sendWavePic(wave, second);
    // Loading goes on through the event loop, so the busy state and its end are both waited for.
    QTRY_VERIFY_WITH_TIMEOUT(clip.isBusy(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(clipBarOf(clip)->getSegmentList().size() == 2 && !clip.isBusy(), 30000);

    const SegmentList segments = clipBarOf(clip)->getSegmentList();
    QCOMPARE(segments.first().mediaFile, first);
    QCOMPARE(segments.last().mediaFile, second);
    QCOMPARE(segments.first().wavePic, QString());
    QCOMPARE(segments.last().wavePic, waveExists ? wave : QString());
    QCOMPARE(clip.findChild<QStackedWidget *>()->currentIndex(), 1);
    // 2 + 3 seconds should give 5000 ms. Encoded files seldom have exactly the length asked for,
    // hence the 200 ms of tolerance.
    QVERIFY(qAbs(qint64(RecordClipUITestAccess::normalDuration(clip)) - 5000) <= 200);
    bool waveformEvent = false;
    for (const QList<QVariant> &event : qAsConst(tracked)) {
        const EVENTPARAMS params = event.at(1).value<EVENTPARAMS>();
        if (params.contains(QStringLiteral("waveform")))
            waveformEvent = params.value(QStringLiteral("waveform")).toString() == QStringLiteral("generated");
    }
    QCOMPARE(waveformEvent, waveExists);
}

// A piece paused without the page (a failure of the recorder) comes on with
// the next; what is on the timeline already stays there once.
void TestClipPageFinish::piecesThatCameWithoutThePageComeOnOnce()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    const QString first = m_dir.filePath(QStringLiteral("first.mp4"));
    const QString second = m_dir.filePath(QStringLiteral("second.mp4"));
    RecordClipUI clip;
    QVERIFY(loadPiece(clip, first));
    // The full list is handed in again although the first piece is already loaded; only the second
    // may be added.
    clip.loadRecordedPieces({recordedPiece(first), recordedPiece(second)});
    QTRY_VERIFY_WITH_TIMEOUT(clipBarOf(clip)->getSegmentList().size() == 2 && !clip.isBusy(), 30000);
    // Nothing in the list is new now, so the page must not become busy even for a moment and no
    // wait is needed.
    clip.loadRecordedPieces({recordedPiece(first), recordedPiece(second)});
    QVERIFY(!clip.isBusy());
    const SegmentList segments = clipBarOf(clip)->getSegmentList();
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments.first().mediaFile, first);
    QCOMPARE(segments.last().mediaFile, second);
    QCOMPARE(clip.findChild<QStackedWidget *>()->currentIndex(), 1);
}

void TestClipPageFinish::lengthBoundaries_data()
{
    QTest::addColumn<quint64>("kept");
    QTest::addColumn<QString>("tip");
    // The lower limit is exactly 1000 ms. The upper one goes by whole seconds: 10800999 ms still
    // counts as 10800 seconds, or 180 minutes, and 10801000 is the first length refused.
    QTest::newRow("999") << quint64(999) << QStringLiteral("Your video is less than 1s, cannot proceed");
    QTest::newRow("1000") << quint64(1000) << QString();
    QTest::newRow("10800999") << quint64(10800999) << QString();
    QTest::newRow("10801000") << quint64(10801000) << QStringLiteral("Please crop the video to less than 180 minutes");
}

void TestClipPageFinish::lengthBoundaries()
{
    QFETCH(quint64, kept);
    QFETCH(QString, tip);
    const QString file = m_dir.filePath(QStringLiteral("first.mp4"));
    RecordClipUI clip;
    clipBarOf(clip)->addSegment(piece(QStringLiteral("s1"), file, 5000, 0, 5000));
    // Replaces the length the segment just set, which allows testing three hours without such a
    // file. It has to follow addSegment, or 5000 could take its place.
    clip.slot_normalDurationChanged(kept);

    buttonInClipPage(clip, "recordpreview_finishbtn")->click();
    QVERIFY(!clip.isBusy());
    if (tip.isEmpty()) {
        QVERIFY(publishDialogOf(clip) && publishDialogOf(clip)->isVisible());
        // One uncut segment needs no new file, so the dialog gets the recording itself.
        QCOMPARE(publishDialogOf(clip)->fileName(), file);
        QCOMPARE(publishDialogOf(clip)->duration(), int(kept));
    } else {
        // A refused finish must not even create the dialog; the reason appears as a tip.
        QVERIFY(!publishDialogOf(clip));
        QVERIFY(feedbackTipWidget::getInstance()->isVisible());
        QCOMPARE(feedbackTipWidget::getInstance()->text(), tip);
    }
    closeDialog(clip);
}

void TestClipPageFinish::middleRemovedGivesOneJoinedFileWithCover()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    QTemporaryDir work;
    const QString recorded = work.filePath(QStringLiteral("piece.mp4"));
    QVERIFY(makePiece(recorded, 6));
    // The real length is measured because the encoder may miss 6 seconds slightly, and the second
    // segment has to end exactly where the file does.
    const qint64 length = probeLengthMs(recorded);
    QVERIFY(length > 5900);
    // A leftover with this ending has to go when finishing starts. The file of the same kind in
    // the subfolder must stay, which shows that the removal doesn't go down into folders.
    QVERIFY(touchInClipPage(work.filePath(QStringLiteral("old.pre.mp4"))));
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(touchInClipPage(work.filePath(QStringLiteral("sub/kept.pre.mp4"))));

    RecordClipUI clip;
    QVERIFY(loadPiece(clip, recorded));
    // The segment that came with loading makes way for two cuts of the same file, 0 to 2000 and
    // 3000 to the end. The second between them is missing, so 1000 ms less is kept.
    clipBarOf(clip)->clearAll();
    clipBarOf(clip)->addSegment(piece(QStringLiteral("a"), recorded, length, 0, 2000));
    clipBarOf(clip)->addSegment(piece(QStringLiteral("b"), recorded, length, 3000, length));
    QCOMPARE(RecordClipUITestAccess::normalDuration(clip), quint64(length - 1000));

    buttonInClipPage(clip, "recordpreview_finishbtn")->click();
    // Joining takes time, so the page is busy right after the click and the dialog appears only
    // when the joined file is ready.
    QVERIFY(clip.isBusy());
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("old.pre.mp4"))));
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("sub/kept.pre.mp4"))));
    QTRY_VERIFY_WITH_TIMEOUT(publishDialogOf(clip) && publishDialogOf(clip)->isVisible(), 60000);
    QVERIFY(!clip.isBusy());

    const QString result = work.filePath(QStringLiteral("clipfinal.mp4"));
    QCOMPARE(publishDialogOf(clip)->fileName(), result);
    const qint64 joined = probeLengthMs(result);
    // Cutting and encoding can move the ends a little, so up to 300 ms of difference is accepted.
    QVERIFY2(qAbs(joined - (length - 1000)) <= 300, qPrintable(QString::number(joined)));
    // The intermediate files are gone after the join, while the original recording remains.
    for (const char *cut : {"final0.mp4", "final1.mp4", "removed1-1.mp4"})
        QVERIFY2(!QFile::exists(work.filePath(QString::fromLatin1(cut))), cut);
    QVERIFY(QFile::exists(recorded));
    // The cover may arrive after the dialog has opened, so it is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(!publishDialogOf(clip)->coverPath().isEmpty(), 20000);
    QCOMPARE(publishDialogOf(clip)->coverPath(), RecordClipUITestAccess::coverImage(clip));
    QVERIFY(RecordClipUITestAccess::coverImage(clip).startsWith(work.filePath(QStringLiteral("cover-"))));
    QVERIFY(!PublishVideoDlgTestAccess::coverPixmap(*publishDialogOf(clip)).isNull());
    // Several segments: the cover came from a muted extra player.
    QCOMPARE(clip.findChildren<CMediaType *>().size(), clip.findChildren<MediaClip *>().size() + 1);
    closeDialog(clip);
}

void TestClipPageFinish::coverOfOneSegmentReachesTheOpenDialog()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the recording");
    QTemporaryDir work;
    const QString recorded = work.filePath(QStringLiteral("piece.mp4"));
    // Works on a copy in a folder of its own, so files written beside the recording don't land
    // among the shared pieces.
    QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("second.mp4")), recorded));
    RecordClipUI clip;
    // Loading for real gives the page a player for this file, which the cover is later taken from.
    QVERIFY(loadPiece(clip, recorded));

    buttonInClipPage(clip, "recordpreview_finishbtn")->click();
    // The untouched recording is handed off at once; the cover comes later.
    QVERIFY(publishDialogOf(clip) && publishDialogOf(clip)->isVisible());
    QCOMPARE(publishDialogOf(clip)->fileName(), recorded);
    // The dialog is already open at this point, so the cover has to reach it afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(!publishDialogOf(clip)->coverPath().isEmpty(), 20000);
    QVERIFY(QFile::exists(RecordClipUITestAccess::coverImage(clip)));
    // No extra player: the cover came from the current one.
    QCOMPARE(clip.findChildren<CMediaType *>().size(), clip.findChildren<MediaClip *>().size());
    closeDialog(clip);
}

OCUVI_TEST_CLASS(TestClipPageFinish)
#include "tst_recordclipui.moc"
