/*
 * Drives the segmented time bar and the recording review dialog through their public slots, sent
 * mouse events and button clicks, then checks signals, child widgets and some internal fields. Two
 * stateless access classes read those fields, and small helpers send mouse events, build piece
 * records and answer modal boxes from a timer. Joining and loading finish later, so their results
 * are polled with the QTRY macros, while refused input is checked directly after the call. The
 * dialog tests share one temporary folder of generated colour clips, and the join tests also
 * listen to the shared media manager, so each spy has to exist before the action it counts.
 */
#include "studiodesk/recordmanager/BlockBtn.h"
#include "studiodesk/recordmanager/MultiChunkSider.h"
#include "studiodesk/recordmanager/RecorderPreviewDlg.h"

#include "studiodesk/CustomSliderBlock.h"
#include "studiodesk/DeleteSelectedTip.h"
#include "studiodesk/DeleteVideoClipsTipDlg.h"
#include "FileSizeLimit.h"
#include "MediaClips.h"
#include "PublishFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "VyoConfirmDialog.h"
#include "VyoExternalMediaManager.h"
#include "capture/CMediaType.h"
#include "capture/CSaTrack.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The review window's state, read where no widget shows it.
class RecorderPreviewTestAccess
{
public:
    // For a single piece this is the path of that piece itself, not the join target handed to
    // initVideoVector.
    static QString mergeFile(const RecorderPreviewDlg &dialog) { return dialog.m_strMergeFile; }
    // Empty while a new join is pending after a deletion, and the joined path once it has
    // finished, which is why tests poll it to wait for a join.
    static QString currentFile(const RecorderPreviewDlg &dialog) { return dialog.m_strCurrentFile; }
    static int pieceCount(const RecorderPreviewDlg &dialog) { return dialog.m_listPieces.size(); }
    static int position(const RecorderPreviewDlg &dialog) { return dialog.m_iCurPos; }
    // Null stands for nothing being played; the tests expect that after refused input, after an
    // abandoned recording and when the remaining file does not exist.
    static CMediaType *player(const RecorderPreviewDlg &dialog) { return dialog.m_pPlayer; }
    static QImage coverImage(const RecorderPreviewDlg &dialog) { return dialog.m_coverImage; }
};

// The deletion tip a time bar opens on its owner for a selected block.
class MultiChunkSiderTestAccess
{
public:
    static DeleteSelectedTip *deleteTip(const MultiChunkSider &slider) { return slider.m_pDeleteTip; }
    // The length in pixels along which the handle travels and the blocks are laid out. In these
    // tests it is 38 less than the widget width: 1018 gives 980 and 538 gives 500.
    static int shaftWidth(const MultiChunkSider &slider) { return slider.m_iSheftWidth; }
    // Zero-based piece index, or -1 when no block is selected.
    static int selectedIndex(const MultiChunkSider &slider) { return slider.m_iSelectedIndex; }
    // Callers rely on the blocks coming in piece order: they compare the widths as a list and take
    // at(1) as the second piece.
    static QList<BlockBtn *> blocks(const MultiChunkSider &slider) { return slider.m_mapBtns.values(); }
};

namespace {

// Delivers the event synchronously, so spies can be checked on the next line. Coordinates are
// local to the widget and are not hit-tested, which lets a drag go to -50 or 5000, outside the
// bar.
void mouse(QWidget *widget, QEvent::Type type, int x, int y)
{
    // On a release the set of held buttons no longer contains the button that caused the event, so
    // it is empty there and holds the left button otherwise.
    QMouseEvent event(type, QPointF(x, y), Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Widths in piece order, so that one comparison covers both the number of blocks and the size of
// each.
QList<int> blockWidths(const MultiChunkSider &slider)
{
    QList<int> widths;
    for (BlockBtn *block : MultiChunkSiderTestAccess::blocks(slider))
        widths.append(block->width());
    return widths;
}

// Answers every confirmation box that opens while it lives, and counts them.
class ConfirmationAnswerer
{
public:
    // The boxes are modal and block the calling test in a nested event loop. The timer still fires
    // inside that loop, so an instance must be alive before the call that opens a box.
    explicit ConfirmationAnswerer(bool confirm)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, confirm] {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
            // A box can still be the active modal widget at a later tick, so the one answered last
            // is skipped and counted once. The QPointer clears itself when that box is destroyed,
            // so a later box at the same address still counts as new.
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            ++m_count;
            // The texts are collected before the box is answered, because its owner may destroy it
            // once it closes.
            for (QLabel *label : dialog->findChildren<QLabel *>())
                m_texts.append(label->text());
            confirm ? dialog->accept() : dialog->reject();
        });
        m_timer.start();
    }
    int count() const { return m_count; }
    QStringList texts() const { return m_texts; }

private:
    QTimer m_timer;
    QPointer<VyoConfirmDialog> m_last;
    int m_count = 0;
    QStringList m_texts;
};

// Fills in just the path and the length. The length is the caller's claim and is not read from the
// file, so pieces can also be described for files that do not exist.
recordVideoManager::stuVideoInfo recordedPiece(const QString &path, int durationMs)
{
    recordVideoManager::stuVideoInfo info;
    info.filePath = path;
    info.durationMs = durationMs;
    return info;
}

} // namespace

// Covers the time bar alone, without media files; lengths and values are plain milliseconds.
class TestSegmentSlider : public QObject
{
    Q_OBJECT

private slots:
    void blockWidthsFollowThePieces_data();
    void blockWidthsFollowThePieces();
    void narrowWidthsAreRefused();
    void emptyInputsChangeNothing();
    void handleDragReportsValues();
    void valuesOutsideTheRangeLeaveTheHandle();
    void selectionNeedsTwoPieces();
    void deleteTipAsksForTheSelectedPiece();
};

// Qt Test runs this first and then calls the test once per row. With 980 pixels, two pieces of
// 3000 get 490 each. For 1000, 1000 and 98000 the short ones would get 9.8 pixels, so they are
// widened to 20 and the long one keeps 980 - 40 = 940. The type is "1" for a lone block, "2" for
// the first, "3" for the last and "4" in between.
void TestSegmentSlider::blockWidthsFollowThePieces_data()
{
    QTest::addColumn<QVector<int>>("lengths");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("one") << QVector<int>{5000} << QList<int>{980} << QStringList{"1"};
    QTest::newRow("two equal") << QVector<int>{3000, 3000} << QList<int>{490, 490} << QStringList{"2", "3"};
    QTest::newRow("short ones widened") << QVector<int>{1000, 1000, 98000} << QList<int>{20, 20, 940}
                                        << QStringList{"2", "4", "3"};
}

void TestSegmentSlider::blockWidthsFollowThePieces()
{
    QFETCH(QVector<int>, lengths);
    MultiChunkSider slider;
    slider.resize(1018, 60);
    slider.show();
    // The expected widths in the rows hold for this length alone, so it is checked before any
    // block is laid out.
    QCOMPARE(MultiChunkSiderTestAccess::shaftWidth(slider), 980);
    int total = 0;
    for (int length : lengths)
        total += length;
    slider.initMultiChunk(lengths, total);
    QTEST(blockWidths(slider), "widths");
    QStringList types;
    for (BlockBtn *block : MultiChunkSiderTestAccess::blocks(slider))
        types.append(block->property("btntype").toString());
    QTEST(types, "types");
    // A lone block cannot be checked, which goes with the rule that a single piece cannot be
    // selected for deletion.
    QCOMPARE(MultiChunkSiderTestAccess::blocks(slider).first()->isCheckable(), lengths.size() > 1);
}

void TestSegmentSlider::narrowWidthsAreRefused()
{
    MultiChunkSider slider;
    slider.resize(1018, 60);
    slider.show();
    // A width of 100 is too narrow to be taken, so the bar keeps its earlier length of 980 instead
    // of shrinking; the next, wider resize is followed again.
    slider.resize(100, 60);
    QCOMPARE(MultiChunkSiderTestAccess::shaftWidth(slider), 980);
    slider.resize(538, 60);
    QCOMPARE(MultiChunkSiderTestAccess::shaftWidth(slider), 500);
    QCOMPARE(slider.findChild<QWidget *>(QStringLiteral("hshaftWid"))->width(), 500);
}

void TestSegmentSlider::emptyInputsChangeNothing()
{
    MultiChunkSider slider;
    slider.resize(1018, 60);
    slider.show();
    slider.initMultiChunk({1000, 2000}, 3000);
    // Neither an empty list nor a total of zero may replace the layout; the two blocks from the
    // first call have to survive both.
    slider.initMultiChunk({}, 3000);
    slider.initMultiChunk({1000}, 0);
    QCOMPARE(blockWidths(slider).size(), 2);
    slider.resetMultiChunk();
    // Polled because the block widgets may go only when the event loop runs again after the reset.
    QTRY_COMPARE(slider.findChild<QWidget *>(QStringLiteral("hshaftWid"))->findChildren<BlockBtn *>().size(), 0);
    QCOMPARE(MultiChunkSiderTestAccess::selectedIndex(slider), -1);
    QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->timeText(), QStringLiteral("00:00"));
}

void TestSegmentSlider::handleDragReportsValues()
{
    MultiChunkSider slider;
    slider.resize(1018, 60);
    slider.show();
    slider.initMultiChunk({60000, 60000}, 120000);
    QSignalSpy values(&slider, &MultiChunkSider::valueChanged);
    QSignalSpy pressed(&slider, &MultiChunkSider::sig_blockBtnPressed);
    QSignalSpy released(&slider, &MultiChunkSider::sig_blockBtnReleased);
    // A press beside the handle starts no drag.
    mouse(&slider, QEvent::MouseButtonPress, 300, 30);
    // With no drag started, neither this move nor the release after it may emit anything.
    mouse(&slider, QEvent::MouseMove, 400, 30);
    QCOMPARE(values.count(), 0);
    mouse(&slider, QEvent::MouseButtonRelease, 400, 30);
    QCOMPARE(released.count(), 0);

    mouse(&slider, QEvent::MouseButtonPress, 10, 30);
    QCOMPARE(pressed.count(), 1);
    // The handle sits 20 pixels left of the pointer, so x = 510 puts it at 490. That is half of
    // 980 and therefore half of 120000, which gives 60000 and the label 01:00.
    mouse(&slider, QEvent::MouseMove, 20 + 490, 30);
    QCOMPARE(values.last().at(0).toLongLong(), 60000LL);
    QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->x(), 490);
    QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->timeText(), QStringLiteral("01:00"));
    // Pointer positions beyond either end are clamped: -50 gives value 0, and the release at 5000
    // gives 120000 with the handle at 980. The release also reports a value, not just the moves.
    mouse(&slider, QEvent::MouseMove, -50, 30);
    QCOMPARE(values.last().at(0).toLongLong(), 0LL);
    mouse(&slider, QEvent::MouseButtonRelease, 5000, 30);
    QCOMPARE(released.count(), 1);
    QCOMPARE(values.last().at(0).toLongLong(), 120000LL);
    QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->x(), 980);
}

void TestSegmentSlider::valuesOutsideTheRangeLeaveTheHandle()
{
    MultiChunkSider slider;
    slider.resize(1018, 60);
    slider.show();
    // No range has been set yet, so the value has no place on the bar and the handle stays at the
    // start.
    slider.setCurrentValue(10);
    QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->x(), 0);
    slider.setRange(1000, 11000);
    slider.setCurrentValue(6000);
    QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->x(), 588);
    // One value above the maximum and two below the minimum. The handle staying at 588 shows that
    // such values are ignored, not clamped to an end as a drag is.
    for (int value : {12000, 500, -1}) {
        slider.setCurrentValue(value);
        QCOMPARE(slider.findChild<CustomSliderBlock *>(QStringLiteral("chunkHandle"))->x(), 588);
    }
}

void TestSegmentSlider::selectionNeedsTwoPieces()
{
    MultiChunkSider single;
    single.resize(1018, 60);
    single.show();
    single.initMultiChunk({5000}, 5000);
    MultiChunkSiderTestAccess::blocks(single).first()->click();
    QCOMPARE(MultiChunkSiderTestAccess::selectedIndex(single), -1);

    QWidget owner;
    // The tip opens on the bar's owner, so the bar needs a parent here. That parent also deletes
    // it, hence the plain new.
    auto *slider = new MultiChunkSider(&owner);
    slider->resize(1018, 60);
    owner.show();
    slider->initMultiChunk({1000, 2000, 3000}, 6000);
    const QList<BlockBtn *> blocks = MultiChunkSiderTestAccess::blocks(*slider);
    blocks.at(1)->click();
    QCOMPARE(MultiChunkSiderTestAccess::selectedIndex(*slider), 1);
    QVERIFY(MultiChunkSiderTestAccess::deleteTip(*slider) && MultiChunkSiderTestAccess::deleteTip(*slider)->isVisible());
    // Selection is exclusive: choosing the third block unchecks the second, and the click after it
    // on the same block clears the selection and hides the tip.
    blocks.at(2)->click();
    QCOMPARE(MultiChunkSiderTestAccess::selectedIndex(*slider), 2);
    QVERIFY(!blocks.at(1)->isChecked());
    blocks.at(2)->click();
    QCOMPARE(MultiChunkSiderTestAccess::selectedIndex(*slider), -1);
    QVERIFY(!MultiChunkSiderTestAccess::deleteTip(*slider)->isVisible());
    // After the reset nothing is selected, so even an explicit request to show the tip must leave
    // it hidden. The block pointers taken above must not be used from here on.
    slider->resetMultiChunk();
    slider->slot_showDeleteSelectedTip(true);
    QVERIFY(!MultiChunkSiderTestAccess::deleteTip(*slider)->isVisible());
}

void TestSegmentSlider::deleteTipAsksForTheSelectedPiece()
{
    QWidget owner;
    auto *slider = new MultiChunkSider(&owner);
    slider->resize(1018, 60);
    owner.show();
    slider->initMultiChunk({1000, 2000}, 3000);
    QSignalSpy asked(slider, &MultiChunkSider::sig_clickBlockByIndex);
    MultiChunkSiderTestAccess::blocks(*slider).at(1)->click();
    // The bar does not remove the piece itself; it emits the index, here 1 for the second piece,
    // hides the tip and leaves the deletion to the receiver.
    MultiChunkSiderTestAccess::deleteTip(*slider)->findChild<QPushButton *>()->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    QVERIFY(!MultiChunkSiderTestAccess::deleteTip(*slider)->isVisible());
}

// Covers the dialog with real clips where playing or joining matters, and with bare slot calls or
// absent files where only its rules matter.
class TestRecorderPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onePieceIsPlayedAsItIs();
    void piecesAreJoinedAndOnePieceDeleted();
    void pieceCountLimits_data();
    void pieceCountLimits();
    void continueStopsAtTheLongestLength_data();
    void continueStopsAtTheLongestLength();
    void labelsAndLengthClasses();
    void reportsAndSeeksBelowTheThresholdsWait();
    void failedJoinsAreTriedFourTimes();
    void reRecordAsksFirst();
    void completeKeepsTheRecordingUntilSaved_data();
    void completeKeepsTheRecordingUntilSaved();

private:
    // Returns the path of a clip in the shared folder, writing it on first use.
    QString clip(const QString &name, const QString &colour, int seconds = 1);
    QTemporaryDir m_dir;
};

// Qt Test runs this before the other tests and skips them if it fails, so no dialog is opened
// against the user's own settings.
void TestRecorderPreview::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    QVERIFY(m_dir.isValid());
}

QString TestRecorderPreview::clip(const QString &name, const QString &colour, int seconds)
{
    const QString path = m_dir.filePath(name);
    // An existing file is reused whatever its colour or length, so each name must stand for one
    // combination. QVERIFY returns without a value and needs a void function, hence the lambda; on
    // failure the test is marked as failed but the path is still returned.
    if (!QFileInfo::exists(path))
        [&] { QVERIFY(MediaClips::writeColourVideo(path, colour, seconds)); }();
    return path;
}

void TestRecorderPreview::onePieceIsPlayedAsItIs()
{
    const QString only = clip(QStringLiteral("only.mp4"), QStringLiteral("red"), 2);
    RecorderPreviewDlg dialog;
    dialog.show();
    // Stays at zero to the end: one piece needs no join, and the join target is never the file in
    // use.
    QSignalSpy joins(VyoExternalMediaManager::instance(), &VyoExternalMediaManager::mergeVideoFilesFinish);
    dialog.initVideoVector(m_dir.filePath(QStringLiteral("joined.mp4")), {recordedPiece(only, 2000)});
    QCOMPARE(RecorderPreviewTestAccess::mergeFile(dialog), only);
    QCOMPARE(RecorderPreviewTestAccess::currentFile(dialog), only);
    QVERIFY(RecorderPreviewTestAccess::player(dialog));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_durationlabel"))->text(), QStringLiteral("00:02"), 20000);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("recordpreview_continue"))->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("recordpreview_playstate"))->isEnabled());
    QCOMPARE(joins.count(), 0);
    const MultiChunkSider *slider = dialog.findChild<MultiChunkSider *>(QStringLiteral("multiblockslider"));
    QCOMPARE(MultiChunkSiderTestAccess::blocks(*slider).size(), 1);
    // A click on the only block offers no deletion.
    dialog.slot_showDeleteTipDlg(0);
    QVERIFY(!dialog.findChild<DeleteVideoClipsTipDlg *>());
}

void TestRecorderPreview::piecesAreJoinedAndOnePieceDeleted()
{
    const QList<recordVideoManager::stuVideoInfo> pieces = {
        recordedPiece(clip(QStringLiteral("p0.mp4"), QStringLiteral("red")), 1000),
        recordedPiece(clip(QStringLiteral("p1.mp4"), QStringLiteral("lime")), 1000),
        recordedPiece(clip(QStringLiteral("p2.mp4"), QStringLiteral("blue")), 1000)};
    const QString joined = m_dir.filePath(QStringLiteral("three.mp4"));
    RecorderPreviewDlg dialog;
    dialog.show();
    dialog.initVideoVector(joined, pieces);
    const MultiChunkSider *slider = dialog.findChild<MultiChunkSider *>(QStringLiteral("multiblockslider"));
    QCOMPARE(MultiChunkSiderTestAccess::blocks(*slider).size(), 3);
    // The blocks appear at once from the stated lengths, but the joined file becomes current only
    // when the join has finished.
    QTRY_COMPARE_WITH_TIMEOUT(RecorderPreviewTestAccess::currentFile(dialog), joined, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_durationlabel"))->text(), QStringLiteral("00:03"), 20000);
    // Out of range deletions change nothing.
    dialog.slot_toDeleteVideoClipByIndex(3);
    dialog.slot_toDeleteVideoClipByIndex(-1);
    QCOMPARE(RecorderPreviewTestAccess::pieceCount(dialog), 3);
    // Deleting the first piece joins the rest again and takes a new cover from it.
    dialog.slot_toDeleteVideoClipByIndex(0);
    QCOMPARE(RecorderPreviewTestAccess::pieceCount(dialog), 2);
    // The second join ends at the same path as the first. Seeing the field empty here makes the
    // following wait prove a new join instead of passing on the old value.
    QVERIFY(RecorderPreviewTestAccess::currentFile(dialog).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(RecorderPreviewTestAccess::currentFile(dialog), joined, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!RecorderPreviewTestAccess::coverImage(dialog).isNull(), 20000);
    const QColor middle = RecorderPreviewTestAccess::coverImage(dialog).pixelColor(RecorderPreviewTestAccess::coverImage(dialog).rect().center());
    // Lime is pure green, so a centre pixel with much green and little red comes from the second
    // clip, not the deleted red one. The margins leave room for the loss of video coding.
    QVERIFY2(middle.green() > 200 && middle.red() < 60, qPrintable(middle.name()));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_durationlabel"))->text(), QStringLiteral("00:02"), 20000);
    // Joining must leave the source files of the remaining pieces in place, since a further
    // deletion would need them again.
    QVERIFY(QFileInfo::exists(pieces.at(1).filePath));
}

// The two counts just outside the accepted range of 1 to 40. Both are refused whole: no blocks, no
// player and no join.
void TestRecorderPreview::pieceCountLimits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("blocks");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("41") << 41 << 0;
}

// Forty pieces are joined (and may not be continued); see the join tests.
void TestRecorderPreview::pieceCountLimits()
{
    QFETCH(int, count);
    QList<recordVideoManager::stuVideoInfo> pieces;
    for (int i = 0; i < count; ++i)
        pieces.append(recordedPiece(m_dir.filePath(QStringLiteral("absent%1.mp4").arg(i)), 1000));
    RecorderPreviewDlg dialog;
    dialog.show();
    QSignalSpy joined(VyoExternalMediaManager::instance(), &VyoExternalMediaManager::mergeVideoFilesError);
    dialog.resize(1440, 900);
    dialog.initVideoVector(m_dir.filePath(QStringLiteral("limit.mp4")), pieces);
    const MultiChunkSider *slider = dialog.findChild<MultiChunkSider *>(QStringLiteral("multiblockslider"));
    QTEST(int(MultiChunkSiderTestAccess::blocks(*slider).size()), "blocks");
    QVERIFY(!RecorderPreviewTestAccess::player(dialog));
    QCOMPARE(joined.count(), 0);
}

// The limit is 9000000 ms, or 150 minutes, and counts as reached at exactly that value; one
// millisecond less still allows continuing.
void TestRecorderPreview::continueStopsAtTheLongestLength_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("8999999") << 8999999 << true;
    QTest::newRow("9000000") << 9000000 << false;
}

void TestRecorderPreview::continueStopsAtTheLongestLength()
{
    QFETCH(int, duration);
    RecorderPreviewDlg dialog;
    dialog.show();
    QSignalSpy durations(&dialog, &RecorderPreviewDlg::sig_videoDurationChanged);
    // A length of zero is not a usable duration, so it must not be announced.
    dialog.slot_mediaSourceDurationChanged(0);
    QCOMPARE(durations.count(), 0);
    dialog.slot_mediaSourceDurationChanged(duration);
    QCOMPARE(durations.count(), 1);
    QTEST(dialog.findChild<QPushButton *>(QStringLiteral("recordpreview_continue"))->isEnabled(), "enabled");
}

void TestRecorderPreview::labelsAndLengthClasses()
{
    QCOMPARE(RecorderPreviewDlg::timeText(59000), QStringLiteral("00:59"));
    QCOMPARE(RecorderPreviewDlg::timeText(60000), QStringLiteral("01:00"));
    // Minutes run past 59 without an hour field: 3725000 ms is 3725 seconds, which is 62 minutes
    // and 5 seconds.
    QCOMPARE(RecorderPreviewDlg::timeText(3725000), QStringLiteral("62:05"));
    // The upper bound belongs to the class: exactly 300000 ms is still the shortest one, and one
    // millisecond more moves to the next.
    QCOMPARE(RecorderPreviewDlg::lengthClass(300000), QStringLiteral("less than 5 minutes"));
    QCOMPARE(RecorderPreviewDlg::lengthClass(300001), QStringLiteral("more than 5 minutes,but less than 15 minutes"));
    QCOMPARE(RecorderPreviewDlg::lengthClass(3600001), QStringLiteral("more than 1 hour"));
    RecorderPreviewDlg dialog;
    dialog.show();
    dialog.slot_mediaSourceDurationChanged(3725000);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_durationlabel"))->text(), QStringLiteral("62:05"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_curplayposlabel"))->text(), QStringLiteral("00:00/"));
}

void TestRecorderPreview::reportsAndSeeksBelowTheThresholdsWait()
{
    RecorderPreviewDlg dialog;
    dialog.show();
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    dialog.slot_mediaSourceDurationChanged(10000);
    // A playback report must differ by more than 100 ms from the current position: from 0, 100 is
    // dropped and 101 is taken. The label counts whole seconds and so still shows 00:00.
    dialog.slot_mediaPlayPositionChanged(100);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 0);
    dialog.slot_mediaPlayPositionChanged(101);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 101);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_curplayposlabel"))->text(), QStringLiteral("00:00/"));
    // Past the duration of 10000, so the report is dropped rather than cut to the end.
    dialog.slot_mediaPlayPositionChanged(10001);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 101);
    // A seek needs a distance of at least 100 ms: from 101, 200 is 99 away and is dropped, while
    // 201 is exactly 100 away and is taken.
    dialog.slot_seekVideoToPos(200);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 101);
    dialog.slot_seekVideoToPos(201);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 201);
    dialog.slot_seekVideoToPos(10001);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 201);
    // The end is always taken, however close.
    dialog.slot_mediaPlayPositionChanged(9950);
    dialog.slot_seekVideoToPos(10000);
    QCOMPARE(RecorderPreviewTestAccess::position(dialog), 10000);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("recordpreview_curplayposlabel"))->text(), QStringLiteral("00:10/"));
    int seeks = 0;
    for (const QList<QVariant> &event : qAsConst(tracked))
        seeks += event.at(1).toMap().value(QStringLiteral("operation_type")) == QLatin1String("videopreview seek");
    // The seeks to 201 and 10000 are tracked; the dropped ones at 200 and 10001 must leave no
    // event.
    QCOMPARE(seeks, 2);
}

void TestRecorderPreview::failedJoinsAreTriedFourTimes()
{
    const QList<recordVideoManager::stuVideoInfo> pieces = {
        recordedPiece(m_dir.filePath(QStringLiteral("gone0.mp4")), 1000),
        recordedPiece(m_dir.filePath(QStringLiteral("gone1.mp4")), 2000)};
    QSignalSpy errors(VyoExternalMediaManager::instance(), &VyoExternalMediaManager::mergeVideoFilesError);
    // The notice opens while the test is polling below, so the answerer has to be in place before
    // the pieces are handed over.
    ConfirmationAnswerer answer(true);
    RecorderPreviewDlg dialog;
    dialog.show();
    dialog.initVideoVector(m_dir.filePath(QStringLiteral("failing.mp4")), pieces);
    // Four tries, one notice, and the last piece goes; the one left is used as it is.
    QTRY_COMPARE_WITH_TIMEOUT(RecorderPreviewTestAccess::pieceCount(dialog), 1, 30000);
    // Still four once a single piece is left, because that piece is used directly and starts no
    // further join. Its file does not exist either, so there is no player.
    QCOMPARE(errors.count(), 4);
    QCOMPARE(answer.count(), 1);
    QVERIFY(answer.texts().contains(QStringLiteral("The new clip can not be loaded,please record again")));
    QCOMPARE(RecorderPreviewTestAccess::mergeFile(dialog), pieces.at(0).filePath);
    QVERIFY(!RecorderPreviewTestAccess::player(dialog));
}

void TestRecorderPreview::reRecordAsksFirst()
{
    const QString only = clip(QStringLiteral("again.mp4"), QStringLiteral("red"));
    RecorderPreviewDlg dialog;
    dialog.show();
    dialog.initVideoVector(m_dir.filePath(QStringLiteral("again-joined.mp4")), {recordedPiece(only, 1000)});
    QSignalSpy abandoned(&dialog, &RecorderPreviewDlg::sig_abandonRecord);
    {
        // The inner scope ends this answerer before the confirming one is created; two alive at
        // once would compete for the same box.
        ConfirmationAnswerer answer(false);
        dialog.slot_abandonBtnClicked();
        QCOMPARE(answer.count(), 1);
    }
    // Refusing leaves the recording as it was: no signal, and the piece is still held. Confirming
    // emits the signal once and drops both the pieces and the player.
    QCOMPARE(abandoned.count(), 0);
    QCOMPARE(RecorderPreviewTestAccess::pieceCount(dialog), 1);
    ConfirmationAnswerer answer(true);
    dialog.slot_abandonBtnClicked();
    QCOMPARE(abandoned.count(), 1);
    QCOMPARE(RecorderPreviewTestAccess::pieceCount(dialog), 0);
    QVERIFY(!RecorderPreviewTestAccess::player(dialog));
}

// The target is a keyword or an absolute path, which the test turns into the file chosen in the
// save dialog. The saved column decides whether the recording may go or has to stay.
void TestRecorderPreview::completeKeepsTheRecordingUntilSaved_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saved");
    QTest::newRow("new file") << "new" << true;
    QTest::newRow("existing file") << "existing" << true;
    QTest::newRow("the recording itself") << "self" << false;
    QTest::newRow("folder not writable") << "/proc/ocuvi-copy.mp4" << false;
    QTest::newRow("disk full") << "full" << false;
}

void TestRecorderPreview::completeKeepsTheRecordingUntilSaved()
{
    QFETCH(QString, target);
    QFETCH(bool, saved);
    // A folder for each row, so that no saved file is left over from an earlier row.
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("recording.mp4"));
    // Works on a copy, because a successful save removes the recording and the shared clip is
    // needed by the next row.
    QVERIFY(QFile::copy(clip(QStringLiteral("keep.mp4"), QStringLiteral("red"), 2), recording));
    const qint64 size = QFileInfo(recording).size();
    QString path = target;
    if (target == QLatin1String("self"))
        path = recording;
    else if (!target.startsWith(QLatin1Char('/')))
        path = dir.filePath(QStringLiteral("saved.mp4"));
    // Three bytes of old content: the later size comparison then shows that the file was really
    // replaced.
    if (target == QLatin1String("existing")) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    RecorderPreviewDlg dialog;
    dialog.show();
    dialog.setSaveDir(dir.path());
    dialog.initVideoVector(dir.filePath(QStringLiteral("joined.mp4")), {recordedPiece(recording, 2000)});
    QSignalSpy finished(&dialog, &RecorderPreviewDlg::sig_finishedRecord);
    ConfirmationAnswerer answer(true);
    QString proposed;
    // Arranged before the button slot is called, since the save dialog blocks inside it. The name
    // the dialog offered is stored in proposed and checked afterwards.
    answerSaveDialog(path, &proposed);
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (target == QLatin1String("full")) {
            // Half the size of the recording, so the copy starts and then fails part way. The
            // limit lasts until the end of this scope and covers the whole save.
            limit = std::make_unique<FileSizeLimit>(size / 2);
            QVERIFY(limit->isActive());
            qInfo() << "limit" << size / 2;
        }
        dialog.slot_finishedBtnClicked();
    }
    QVERIFY2(QFileInfo(proposed).fileName().startsWith(QStringLiteral("Ocuvi Video_")), qPrintable(proposed));
    QCOMPARE(QFileInfo(proposed).path(), dir.path());
    QCOMPARE(finished.count(), saved ? 1 : 0);
    // A failed save is reported in exactly one box, and a successful one opens none.
    QCOMPARE(answer.count(), saved ? 0 : 1);
    if (saved) {
        QCOMPARE(QFileInfo(path).size(), size);
        QVERIFY(!QFileInfo::exists(recording));
        return;
    }
    // The recording stays whole and the dialog keeps it.
    QCOMPARE(QFileInfo(recording).size(), size);
    QCOMPARE(RecorderPreviewTestAccess::pieceCount(dialog), 1);
    // The copy broke off half way, so the partial file must have been removed and not left looking
    // like a saved recording.
    if (target == QLatin1String("full"))
        QVERIFY(!QFileInfo::exists(path));
}

// Both test classes declare Q_OBJECT in this source file and not in a header, so the moc output
// has to be included after them.
OCUVI_TEST_CLASS(TestSegmentSlider)
OCUVI_TEST_CLASS(TestRecorderPreview)
#include "tst_recorderpreview.moc"
