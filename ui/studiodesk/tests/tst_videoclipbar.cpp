/*
 * Drives the clip bar through its public calls and one real mouse drag, and checks the pieces, the
 * current piece, the pointer, the signals and the undo history after each edit. Tests add pieces,
 * place the pointer with locatePointerToTime() and then edit, because the editing calls act on the
 * current piece. Adding a piece makes it the current one, so without such a call the last piece
 * added is edited. Pointer times count within the piece's own recording, not along the whole bar.
 */
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"

#include "MessageCapture.h"
#include "TestSuite.h"
#include "TimelineFixture.h"
#include "VideoClipBarTestAccess.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace TimelineFixture;

namespace {

// The width of 629 is what the expected coordinates rest on: a margin of 11 at both sides leaves
// 607 units, which the pieces share in proportion to their lengths.
struct ClipBar
{
    VideoClipBar bar;

    ClipBar()
    {
        bar.resize(629, 70);
        bar.show();
    }

    // Awaited by the tests that check the first layout, a resize or a mouse drag; the others read
    // the bar's state directly and do without it.
    bool exposed() { return QTest::qWaitForWindowExposed(&bar); }
    // Ids in bar order, which is enough to tell the outcome of a swap, a deletion or an undo.
    QStringList ids() const
    {
        QStringList result;
        for (const SegmentData &data : bar.getSegmentList())
            result << data.id;
        return result;
    }
};

} // namespace

class TestVideoClipBar : public QObject
{
    Q_OBJECT

private slots:
    void view();
    void splitAtPointer_data();
    void splitAtPointer();
    void deletePutsPointerOnFollowingPiece();
    void swapsAtTheEndsRecordNothing();
    void historyKeepsTwentySteps();
    void sixtyPiecesStopSplits();
    void resizeKeepsPieceAndPointer();
    void trimAgainstPointer_data();
    void trimAgainstPointer();
    void clearAllDeletesOwnedPictures();
    void oddPieces();
    void staleReports();
};

void TestVideoClipBar::view()
{
    ClipBar fixture;
    QVERIFY(fixture.exposed());
    QGraphicsView *view = fixture.bar.findChild<QGraphicsView *>(QStringLiteral("SegmentView"));
    QCOMPARE(view->objectName(), QStringLiteral("SegmentView"));
    QCOMPARE(fixture.bar.height(), 70);
    // The pointer exists only while there are pieces: none before the first one is added.
    QVERIFY(!VideoClipBarTestAccess::pointerItem(fixture.bar));
    fixture.bar.addSegment(piece(QStringLiteral("a"), 0, 3000));
    fixture.bar.addSegment(piece(QStringLiteral("b"), 0, 1000));
    // 607 units over 4000 ms, from 11.
    QCOMPARE(fixture.bar.itemOf(QStringLiteral("a"))->sceneBodyRect(), QRectF(11, 10, 455.25, 50));
    // The width is 607 * 1000 / 4000 = 151.75. The left edge would be 11 + 455.25 = 466.25 but
    // lies on the whole unit 466.
    QCOMPARE(fixture.bar.itemOf(QStringLiteral("b"))->sceneBodyRect(), QRectF(466, 10, 151.75, 50));
    QCOMPARE(VideoClipBarTestAccess::currentItem(fixture.bar), fixture.bar.itemOf(QStringLiteral("b")));
    // The pointer goes to the start of the piece just added.
    QCOMPARE(VideoClipBarTestAccess::pointerItem(fixture.bar)->pos(), QPointF(466, 0));
    QCOMPARE(fixture.bar.getCurrentClipId(), QStringLiteral("b"));
    QCOMPARE(fixture.bar.getValidSegmentCount(), 2);
}

void TestVideoClipBar::splitAtPointer_data()
{
    QTest::addColumn<qint64>("pointer");
    QTest::addColumn<qint64>("cut");
    // Cuts fall on the nearest 100 ms: 1249 goes down to 1200 and 1250 up to 1300.
    QTest::newRow("1249 cuts at 1200") << qint64(1249) << qint64(1200);
    QTest::newRow("1250 cuts at 1300") << qint64(1250) << qint64(1300);
    // The nearest 100 ms to 30 is 0 and to 4980 is 5000, the ends of the piece, where a cut would
    // leave one side without length. A cut of -1 marks a split that must be refused.
    QTest::newRow("30 is too near the head") << qint64(30) << qint64(-1);
    QTest::newRow("4980 is too near the tail") << qint64(4980) << qint64(-1);
}

void TestVideoClipBar::splitAtPointer()
{
    QFETCH(qint64, pointer);
    QFETCH(qint64, cut);
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    bar.addSegment(piece(QStringLiteral("a"), 0, 5000));
    // Taken before the split, as the measure for the outer edges of the halves and for the undo.
    const QRectF box = bar.itemOf(QStringLiteral("a"))->sceneBodyRect();
    bar.locatePointerToTime(pointer, QStringLiteral("a"));
    QSignalSpy pause(&bar, &VideoClipBar::signalPauseClip);
    QSignalSpy changed(&bar, &VideoClipBar::signalCurrentClipChanged);
    QSignalSpy undo(&bar, &VideoClipBar::signalEnableUndo);
    bar.clipCurrentClip();
    // A refused split leaves no trace: the pointer keeps its exact time instead of moving to the
    // nearest 100 ms, playback is not asked to pause and no undo step appears.
    if (cut < 0) {
        QCOMPARE(fixture.ids(), QStringList{"a"});
        QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), pointer);
        QCOMPARE(pause.count(), 0);
        QCOMPARE(undo.count(), 0);
        return;
    }
    const SegmentList pieces = bar.getSegmentList();
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieces.at(0).end, cut);
    QCOMPARE(pieces.at(1).start, cut);
    // The right half becomes current, with the pointer at its very start, which is the cut itself.
    QCOMPARE(bar.getCurrentClipId(), pieces.at(1).id);
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), cut);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(4).toBool(), true);
    QCOMPARE(undo.last().at(0).toBool(), true);
    const QRectF left = bar.itemOf(pieces.at(0).id)->sceneBodyRect();
    const QRectF right = bar.itemOf(pieces.at(1).id)->sceneBodyRect();
    QCOMPARE(left.left(), box.left());
    // The halves are laid out anew and left edges lie on whole units, so the right end may differ
    // by a fraction of a unit.
    QVERIFY(qAbs(right.right() - box.right()) < 1);
    bar.undo();
    QCOMPARE(fixture.ids(), QStringList{"a"});
    // Undo has to give back the exact box, without the tolerance allowed for the halves.
    QCOMPARE(bar.itemOf(QStringLiteral("a"))->sceneBodyRect(), box);
}

void TestVideoClipBar::deletePutsPointerOnFollowingPiece()
{
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    bar.addSegment(piece(QStringLiteral("a"), 0, 2000));
    bar.addSegment(trimmed(piece(QStringLiteral("b"), 0, 2000), 500, 1500));
    // "c" starts at 300 after trimming, so a pointer wrongly put at the start of the recording
    // would show up as 0.
    bar.addSegment(trimmed(piece(QStringLiteral("c"), 0, 2000), 300, 2000));
    bar.locatePointerToTime(1000, QStringLiteral("b"));
    bar.deleteCurrentClip();
    QCOMPARE(fixture.ids(), (QStringList{"a", "c"}));
    QCOMPARE(bar.getCurrentClipId(), QStringLiteral("c"));
    // The pointer stands at the trimmed start of "c", not at 0 and not at the 2000 ms that "a"
    // takes up before it.
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(300));
    MessageCapture capture;
    // "c" is the last piece, so nothing follows it and the choice falls back to the first piece,
    // which is logged.
    bar.deleteCurrentClip();
    QCOMPARE(capture.count(QStringLiteral("will selected the first")), 1);
    QCOMPARE(bar.getCurrentClipId(), QStringLiteral("a"));
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(0));
    bar.deleteCurrentClip();
    QVERIFY(!VideoClipBarTestAccess::pointerItem(bar) && !VideoClipBarTestAccess::currentItem(bar));
    // The pointer is an item of the scene too, so an empty scene shows that it went with the last
    // piece.
    QVERIFY(bar.findChild<QGraphicsView *>(QStringLiteral("SegmentView"))->scene()->items().isEmpty());
    // Undo from the empty bar has to create a pointer again as well as the piece.
    bar.undo();
    QCOMPARE(fixture.ids(), QStringList{"a"});
    QVERIFY(VideoClipBarTestAccess::pointerItem(bar));
}

void TestVideoClipBar::swapsAtTheEndsRecordNothing()
{
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    bar.addSegment(piece(QStringLiteral("a"), 0, 2000));
    bar.addSegment(piece(QStringLiteral("b"), 0, 1000));
    // Created after the pieces are added, so that only the swaps can be counted.
    QSignalSpy undo(&bar, &VideoClipBar::signalEnableUndo);
    // "b" is current and already last, so there is nothing to its right; the next swap tries the
    // same with "a" at the left end.
    bar.switchToRight();
    bar.locatePointerToTime(700, QStringLiteral("a"));
    bar.switchToLeft();
    QCOMPARE(fixture.ids(), (QStringList{"a", "b"}));
    QCOMPARE(undo.count(), 0);
    bar.switchToRight();
    QCOMPARE(fixture.ids(), (QStringList{"b", "a"}));
    QCOMPARE(bar.getCurrentClipId(), QStringLiteral("a"));
    // The pointer travels with its piece: 700 ms into "a" before the swap and after it.
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(700));
    QCOMPARE(undo.last().at(0).toBool(), true);
}

void TestVideoClipBar::historyKeepsTwentySteps()
{
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    bar.addSegment(piece(QStringLiteral("a"), 0, 2000));
    bar.addSegment(piece(QStringLiteral("b"), 0, 1000));
    // "b" is current and moves left on even rounds and right on odd ones, so each round is a real
    // swap. After 21 rounds the order is that of an odd count: b, a.
    for (int i = 0; i < 21; ++i)
        i % 2 ? bar.switchToRight() : bar.switchToLeft();
    QCOMPARE(fixture.ids(), (QStringList{"b", "a"}));
    QSignalSpy undoState(&bar, &VideoClipBar::signalEnableUndo);
    QSignalSpy redoState(&bar, &VideoClipBar::signalEnableRedo);
    // Of 21 swaps the last 20 can be undone, which leads back to the state after the first one: b,
    // a. Had all 21 been kept, a further undo would give a, b.
    for (int i = 0; i < 20; ++i)
        bar.undo();
    QCOMPARE(undoState.last().at(0).toBool(), false);
    // The first swap fell out of the history.
    QCOMPARE(fixture.ids(), (QStringList{"b", "a"}));
    MessageCapture capture;
    // With the history used up, another undo only logs a message.
    bar.undo();
    QCOMPARE(capture.count(QStringLiteral("click undo do nothing, undo list is :")), 1);
    // Redo repeats the second swap. Steps now exist on both sides, so undo and redo are both
    // enabled.
    bar.redo();
    QCOMPARE(fixture.ids(), (QStringList{"a", "b"}));
    QCOMPARE(undoState.last().at(0).toBool(), true);
    QCOMPARE(redoState.last().at(0).toBool(), true);
    // A new edit after an undo discards the steps that were still waiting to be redone, or they
    // would be applied to an order they were not made for.
    bar.switchToLeft();
    QCOMPARE(fixture.ids(), (QStringList{"b", "a"}));
    QCOMPARE(redoState.last().at(0).toBool(), false);
    bar.undo();
    QCOMPARE(fixture.ids(), (QStringList{"a", "b"}));
}

void TestVideoClipBar::sixtyPiecesStopSplits()
{
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    // One piece short of the limit, so the spies created next see only the signals that the last
    // piece causes.
    for (int i = 0; i < VideoClipBar::kMaxSegmentCount - 1; ++i)
        bar.addSegment(piece(QString::number(i), 0, 1000));
    QSignalSpy clip(&bar, &VideoClipBar::signalEnableClip);
    QSignalSpy reached(&bar, &VideoClipBar::signalReachMaxSegmentCount);
    bar.addSegment(piece(QStringLiteral("last"), 0, 1000));
    QCOMPARE(clip.count(), 1);
    QCOMPARE(clip.at(0).at(0).toBool(), false);
    QCOMPARE(reached.count(), 1);
    QCOMPARE(reached.at(0).at(0).toBool(), true);
    // Dropping below the limit must lift the block again, through the same two signals.
    bar.deleteCurrentClip();
    QCOMPARE(reached.last().at(0).toBool(), false);
    QCOMPARE(clip.last().at(0).toBool(), true);
}

void TestVideoClipBar::resizeKeepsPieceAndPointer()
{
    ClipBar fixture;
    QVERIFY(fixture.exposed());
    VideoClipBar &bar = fixture.bar;
    bar.addSegment(piece(QStringLiteral("a"), 0, 4000));
    bar.addSegment(piece(QStringLiteral("b"), 0, 4000));
    bar.locatePointerToTime(1500, QStringLiteral("a"));
    bar.resize(929, 70);
    // The new width leaves 929 - 22 = 907 units for 8000 ms, so 4000 ms take 453.5. The layout may
    // follow the resize only after events have run, hence the wait.
    QTRY_COMPARE(bar.itemOf(QStringLiteral("a"))->sceneBodyRect().width(), 453.5);
    QCOMPARE(bar.getCurrentClipId(), QStringLiteral("a"));
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(1500));
    // 1500 of 4000 ms is 170.0625 units into the piece, so the pointer stands at 181.0625: its
    // place is worked out from the time again, not from its old position.
    QCOMPARE(VideoClipBarTestAccess::pointerItem(bar)->x(), 11 + 1500 * 453.5 / 4000);
}

void TestVideoClipBar::trimAgainstPointer_data()
{
    QTest::addColumn<qint64>("pointer");
    QTest::addColumn<bool>("relocated");
    // The drag moves the head to 2000 ms: a pointer at 1000 is then outside the piece and has to
    // move, one at 3000 is not.
    QTest::newRow("trim past the pointer") << qint64(1000) << true;
    QTest::newRow("pointer stays inside") << qint64(3000) << false;
}

void TestVideoClipBar::trimAgainstPointer()
{
    QFETCH(qint64, pointer);
    QFETCH(bool, relocated);
    ClipBar fixture;
    QVERIFY(fixture.exposed());
    VideoClipBar &bar = fixture.bar;
    bar.addSegment(piece(QStringLiteral("a"), 0, 5000));
    bar.locatePointerToTime(pointer, QStringLiteral("a"));
    VideoSegmentItem *item = bar.itemOf(QStringLiteral("a"));
    // The middle of the 11 units left of the piece, where its head handle lies.
    const QPointF handle(5.5, 35);
    QTRY_VERIFY(item->isOnHandle(handle));
    QSignalSpy head(&bar, &VideoClipBar::signalAdjustClipHead);
    QSignalSpy track(&bar, &VideoClipBar::signalTrackOperation);
    // 5000 ms take 607 units, so 2000 ms are 242.8 units and the drag ends at x = 248.3.
    drag(bar.findChild<QGraphicsView *>(QStringLiteral("SegmentView")), handle, QPointF(5.5 + 2000 * 607.0 / 5000, 35));
    QCOMPARE(head.count(), 1);
    QCOMPARE(head.at(0).at(1).toLongLong(), qint64(2000));
    QCOMPARE(head.at(0).at(2).toBool(), relocated);
    QCOMPARE(bar.getSegmentList().at(0).normalStart, qint64(2000));
    QCOMPARE(bar.getSegmentList().at(0).state, int(SegmentData::Trimmed));
    QCOMPARE(track.last().at(0).toString(), QStringLiteral("nudge_left"));
    // The pointer is moved only as far as the new head, the nearest time still inside the piece.
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), relocated ? qint64(2000) : pointer);
    if (relocated)
        QCOMPARE(VideoClipBarTestAccess::pointerItem(bar)->x(), item->normalSceneRect(false).left());
    // The whole drag is one undo step: a single call puts the head back to 0.
    bar.undo();
    QCOMPARE(bar.getSegmentList().at(0).normalStart, qint64(0));
}

void TestVideoClipBar::clearAllDeletesOwnedPictures()
{
    QTemporaryDir folder;
    const QString wave = folder.filePath(QStringLiteral("wave.png"));
    const QString other = folder.filePath(QStringLiteral("other.png"));
    QVERIFY(writeWave(wave, 200, 20) && writeWave(other, 10, 10));
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    SegmentData data = piece(QStringLiteral("a"), 0, 5000);
    data.wavePic = wave;
    bar.addSegment(data);
    bar.locatePointerToTime(2500, QStringLiteral("a"));
    // The split gives each half a picture file of its own, both of which exist next to the whole
    // one.
    bar.clipCurrentClip();
    const SegmentList halves = bar.getSegmentList();
    QCOMPARE(halves.size(), 2);
    QVERIFY(QFile::exists(halves.at(0).wavePic) && QFile::exists(halves.at(1).wavePic));
    bar.undo();
    // A redo must still find the halves' pictures.
    QVERIFY(VideoClipBarTestAccess::removedWavePics(bar).contains(halves.at(0).wavePic));
    QVERIFY(QFile::exists(halves.at(0).wavePic));
    // Clearing has to reach the pictures of the piece shown and also those held only for a redo.
    bar.clearAll();
    QVERIFY(!QFile::exists(wave));
    QVERIFY(!QFile::exists(halves.at(0).wavePic));
    QVERIFY(!QFile::exists(halves.at(1).wavePic));
    // This picture was never given to a piece, so clearing must leave it although it lies in the
    // same folder.
    QVERIFY(QFile::exists(other));
    QVERIFY(bar.getSegmentList().isEmpty() && !VideoClipBarTestAccess::pointerItem(bar) && !VideoClipBarTestAccess::currentItem(bar));
}

void TestVideoClipBar::oddPieces()
{
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    MessageCapture capture;
    bar.addSegment(piece(QStringLiteral("x"), 0, 1000));
    // Ids are neither required to be unique nor to be filled: a repeated and an empty one are both
    // accepted, and itemOf() finds the first match.
    bar.addSegment(piece(QStringLiteral("x"), 0, 3000));
    bar.addSegment(piece(QString(), 0, 1000));
    QCOMPARE(bar.itemOf(QStringLiteral("x"))->segmentLength(), qint64(1000));
    // Start equals end, so the piece has no length and an empty box. It is now current, and the
    // split below is refused with a message while the count stays at 4.
    bar.addSegment(piece(QStringLiteral("z"), 3000, 3000));
    QCOMPARE(bar.itemOf(QStringLiteral("z"))->sceneBodyRect(), QRectF());
    bar.clipCurrentClip();
    QCOMPARE(capture.count(QStringLiteral("no length")), 1);
    QCOMPARE(bar.getSegmentList().size(), 4);
    // The id fits two pieces, and the pointer goes to the first. Its halves take places 0 and 1,
    // which moves the second "x" to place 2.
    bar.locatePointerToTime(500, QStringLiteral("x"));
    bar.clipCurrentClip();
    // The first piece named x was cut: the second keeps its extent.
    QCOMPARE(bar.getSegmentList().size(), 5);
    QCOMPARE(bar.getSegmentList().at(2).end, qint64(3000));
    // The largest qint64 together with the other lengths is more than the type can hold, so a
    // plain sum would overflow; the play time must not come out negative.
    SegmentData huge = piece(QStringLiteral("h"), 0, std::numeric_limits<qint64>::max());
    bar.addSegment(huge);
    QVERIFY(bar.getUserPlayTime() >= 0);
    // A time beyond any position must still leave some piece current.
    bar.locatePointerToUserTime(std::numeric_limits<qint64>::max());
    QVERIFY(VideoClipBarTestAccess::currentItem(bar));
}

void TestVideoClipBar::staleReports()
{
    ClipBar fixture;
    VideoClipBar &bar = fixture.bar;
    MessageCapture capture;
    // An empty bar answers with an empty id.
    QCOMPARE(bar.getCurrentClipId(), QString());
    bar.addSegment(piece(QStringLiteral("a"), 0, 1000));
    QSignalSpy relocate(&bar, &VideoClipBar::signalRelocatePosition);
    QSignalSpy over(&bar, &VideoClipBar::signalAllPlayOver);
    // Reports may name a piece that is no longer in the bar. Three of these four calls log it, and
    // none of them may move the pointer, ask for a new position or announce the end of playback.
    bar.clipPlayOver(QStringLiteral("gone"));
    bar.updatePointerByPositionChanged(QStringLiteral("gone"), 500);
    bar.initClipOver(QStringLiteral("gone"));
    bar.reInitClipOver(QStringLiteral("gone"));
    QCOMPARE(capture.count(QStringLiteral("the current segment has some error")), 3);
    QCOMPARE(relocate.count(), 0);
    QCOMPARE(over.count(), 0);
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(0));
    // A negative time lies before the first piece and is logged once.
    bar.locatePointerToUserTime(-5);
    QCOMPARE(capture.count(QStringLiteral("there must be something wrong")), 1);
}

OCUVI_TEST_CLASS(TestVideoClipBar)
#include "tst_videoclipbar.moc"
