/*
 * Drives a VideoClipBar through its pointer methods, player callbacks and mouse drags, and checks
 * the current clip, the pointer time and the emitted signals. No player is attached: the tests
 * play that part, reading load requests from signalCurrentClipChanged and seek requests from
 * signalRelocatePosition, then answering through initClipOver, reInitClipOver,
 * updatePointerByPositionChanged or clipPlayOver. Order matters, because a switch to another piece
 * stays open until its load is answered. Most tests start from TwoPieces, whose trimmed second
 * piece makes file time and user time differ.
 */
#include "studiodesk/recordmanager/VideoClipBar.h"
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"
#include "VideoClipBarTestAccess.h"

#include "MessageCapture.h"
#include "TestSuite.h"
#include "TimelineFixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace TimelineFixture;

namespace {

// A (kept 0..4000) and B (extent 0..4000, kept 1000..3000) from two files;
// B is current after adding. A's box spans 11..314.5, B's 314..617.5.
struct TwoPieces
{
    // The bar comes before the spies because members are built in declaration order and the spies'
    // initialisers take its address. On destruction the spies go first.
    VideoClipBar bar;
    QSignalSpy changed{&bar, &VideoClipBar::signalCurrentClipChanged};
    QSignalSpy relocate{&bar, &VideoClipBar::signalRelocatePosition};
    QSignalSpy pause{&bar, &VideoClipBar::signalPauseClip};

    TwoPieces()
    {
        bar.resize(629, 70);
        bar.show();
        bar.addSegment(piece(QStringLiteral("a"), 0, 4000, QStringLiteral("a.mp4")));
        bar.addSegment(trimmed(piece(QStringLiteral("b"), 0, 4000, QStringLiteral("b.mp4")), 1000, 3000));
        // Drops whatever the spies caught while the pieces were added, so that tests count from
        // zero.
        clearSpies();
    }

    void clearSpies()
    {
        changed.clear();
        relocate.clear();
        pause.clear();
    }

    QString current() const { return bar.getCurrentClipId(); }
};

QVariantList request(const QString &id, qint64 time, bool play)
{
    return {id, time, play};
}

} // namespace

class TestClipBarPointer : public QObject
{
    Q_OBJECT

private slots:
    void userTimes();
    void stepsAcrossKeptEnds();
    void stepsAtTheOuterEndsOnlyPause();
    void switchingHoldsThePointer();
    void dragsStayOnKeptParts();
    void joinedFileRunsOn();
    void playsOverTheLastPiece();
    void nothingPlayableStopsTheSearch();
};

void TestClipBarPointer::userTimes()
{
    TwoPieces fixture;
    VideoClipBar &bar = fixture.bar;
    // User time counts kept parts only: 4000 of A plus 1500 - 1000 = 500 inside B gives 4500.
    bar.locatePointerToTime(1500, QStringLiteral("b"));
    QCOMPARE(bar.getUserPlayTime(), qint64(4500));
    // In user time 4000 is both A's end and B's start. The later piece wins, at its kept start
    // 1000.
    bar.locatePointerToUserTime(4000);
    QCOMPARE(fixture.current(), QStringLiteral("b"));
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(1000));
    MessageCapture capture;
    // The kept total is 4000 + 2000 = 6000, and that value already lies past the last piece, so
    // the bar warns and falls back to the start of the first one.
    bar.locatePointerToUserTime(6000);
    QCOMPARE(capture.count(QStringLiteral("can not restore the pointer position ,will selected the first")), 1);
    QCOMPARE(fixture.current(), QStringLiteral("a"));
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(0));
    bar.locatePointerToUserTime(-1);
    QCOMPARE(capture.count(QStringLiteral("there must be something wrong")), 1);
    QCOMPARE(fixture.current(), QStringLiteral("a"));
}

void TestClipBarPointer::stepsAcrossKeptEnds()
{
    TwoPieces fixture;
    VideoClipBar &bar = fixture.bar;
    bar.locatePointerToTime(3800, QStringLiteral("a"));
    fixture.clearSpies();
    // A step from 3800 lands on the kept end 4000 and stays in A; entering B takes a second step.
    bar.moveForward();
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(4000));
    QCOMPARE(fixture.relocate.takeFirst(), request(QStringLiteral("a"), 4000, false));
    bar.moveForward();
    QCOMPARE(fixture.current(), QStringLiteral("b"));
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(1000));
    QCOMPARE(fixture.changed.count(), 1);
    QCOMPARE(fixture.changed.takeFirst().at(4).toBool(), true);
    bar.initClipOver(QStringLiteral("b"));
    QCOMPARE(fixture.relocate.takeFirst(), request(QStringLiteral("b"), 1000, false));
    bar.moveBackward();
    QCOMPARE(fixture.current(), QStringLiteral("a"));
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(4000));
    // Stepping back enters A at its end, not its start. The load request carries 4000 as its sixth
    // argument, and no seek is sent while A is still loading.
    const QVariantList load = fixture.changed.takeFirst();
    QCOMPARE(load.at(4).toBool(), true);
    QCOMPARE(load.at(5).toLongLong(), qint64(4000));
    QVERIFY(fixture.relocate.isEmpty());
    // Playing when stepping back: playback resumes once A has been loaded at its end.
    bar.initClipOver(QStringLiteral("a"));
    bar.locatePointerToTime(1000, QStringLiteral("b"));
    bar.initClipOver(QStringLiteral("b"));
    bar.updatePlayerState(true);
    fixture.clearSpies();
    bar.moveBackward();
    // The seek asks for playback because updatePlayerState(true) came before the step; the earlier
    // requests, made while paused, carry false.
    bar.reInitClipOver(QStringLiteral("a"));
    QCOMPARE(fixture.relocate.last(), request(QStringLiteral("a"), 4000, true));
}

void TestClipBarPointer::stepsAtTheOuterEndsOnlyPause()
{
    TwoPieces fixture;
    VideoClipBar &bar = fixture.bar;
    bar.locatePointerToTime(200, QStringLiteral("a"));
    fixture.clearSpies();
    bar.moveBackward();
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(0));
    QCOMPARE(fixture.relocate.takeFirst(), request(QStringLiteral("a"), 0, false));
    // Nothing lies before 0 in the first piece, so this step adds a second pause but no seek.
    bar.moveBackward();
    QCOMPARE(fixture.pause.count(), 2);
    QVERIFY(fixture.relocate.isEmpty());
    bar.locatePointerToTime(3000, QStringLiteral("b"));
    fixture.clearSpies();
    // B's file runs to 4000, but its kept part ends at 3000 and no piece follows, so the step must
    // not run on into the trimmed tail.
    bar.moveForward();
    QCOMPARE(fixture.pause.count(), 1);
    QVERIFY(fixture.relocate.isEmpty() && fixture.changed.isEmpty());
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(3000));
}

void TestClipBarPointer::switchingHoldsThePointer()
{
    TwoPieces fixture;
    VideoClipBar &bar = fixture.bar;
    bar.locatePointerToTime(4000, QStringLiteral("a"));
    bar.moveForward();
    QCOMPARE(fixture.current(), QStringLiteral("b"));
    fixture.clearSpies();
    // B is not yet reported as loaded, so steps and position reports are dropped without even a
    // pause. If the report were taken now, the pointer would jump from 1000 to 2000.
    bar.moveForward();
    bar.moveBackward();
    bar.updatePointerByPositionChanged(QStringLiteral("b"), 2000);
    QCOMPARE(fixture.pause.count(), 0);
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(1000));
    bar.initClipOver(QStringLiteral("b"));
    bar.updatePointerByPositionChanged(QStringLiteral("b"), 2000);
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(2000));
}

void TestClipBarPointer::dragsStayOnKeptParts()
{
    TwoPieces fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.bar));
    VideoClipBar &bar = fixture.bar;
    // The view is looked up by object name; if that name changes, findChild returns null.
    QGraphicsView *view = bar.findChild<QGraphicsView *>(QStringLiteral("SegmentView"));
    QSignalSpy track(&bar, &VideoClipBar::signalTrackOperation);
    // B's kept part spans about 389.9..541.6.
    drag(view, QPointF(465, 35), QPointF(620, 35));
    // The drag ends at 620, past the kept end near 541.6, so the pointer stops at 3000 instead of
    // following the mouse.
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(3000));
    QVERIFY(fixture.relocate.contains(request(QStringLiteral("b"), 3000, false)));
    QCOMPARE(fixture.relocate.last(), request(QStringLiteral("b"), 3000, false));
    QCOMPARE(track.last(), (QVariantList{QStringLiteral("drag_bar"), false}));
    QCOMPARE(fixture.pause.count(), 1);
    fixture.clearSpies();
    drag(view, QPointF(465, 35), QPointF(100, 35));
    QCOMPARE(fixture.current(), QStringLiteral("a"));
    QCOMPARE(fixture.changed.count(), 1);
    QCOMPARE(fixture.changed.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(fixture.changed.at(0).at(4).toBool(), true);
    // A request that is not for B must equal the last one, so seeks to differing positions in A
    // during the drag would fail here.
    for (const QVariantList &seek : qAsConst(fixture.relocate))
        QVERIFY(seek.at(0).toString() == QStringLiteral("b") || seek == fixture.relocate.last());
    QCOMPARE(fixture.relocate.last().at(0).toString(), QStringLiteral("a"));
}

void TestClipBarPointer::joinedFileRunsOn()
{
    VideoClipBar bar;
    bar.resize(629, 70);
    bar.addSegment(piece(QStringLiteral("p"), 0, 4000));
    bar.locatePointerToTime(2000, QStringLiteral("p"));
    // Cuts p at the pointer into 0..2000 and 2000..4000 of the same file.
    bar.clipCurrentClip();
    const SegmentList halves = bar.getSegmentList();
    bar.locatePointerToTime(1000, halves.at(0).id);
    qint64 end = 0;
    QVERIFY(bar.getJoinedNextEnd(end));
    QCOMPARE(end, qint64(4000));
    QSignalSpy changed(&bar, &VideoClipBar::signalCurrentClipChanged);
    QSignalSpy renamed(&bar, &VideoClipBar::signalReAdjustClipInfo);
    // 2100 is reported under the first half's id but lies past its end 2000. The bar makes the
    // second half current and announces its id and start, without a load request, since the same
    // file simply plays on.
    bar.updatePointerByPositionChanged(halves.at(0).id, 2100);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0), (QVariantList{halves.at(1).id, qint64(2000)}));
    QCOMPARE(bar.getCurrentClipId(), halves.at(1).id);
    QCOMPARE(VideoClipBarTestAccess::pointerTime(bar), qint64(2100));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!bar.getJoinedNextEnd(end));
}

void TestClipBarPointer::playsOverTheLastPiece()
{
    TwoPieces fixture;
    VideoClipBar &bar = fixture.bar;
    QSignalSpy over(&bar, &VideoClipBar::signalAllPlayOver);
    QSignalSpy reload(&bar, &VideoClipBar::signalReInitClip);
    bar.updatePlayerState(true);
    // B is the last piece, so its end counts as the end of everything and the bar wraps round to
    // A.
    bar.clipPlayOver(QStringLiteral("b"));
    QCOMPARE(over.count(), 1);
    QCOMPARE(fixture.current(), QStringLiteral("a"));
    QCOMPARE(fixture.changed.count(), 1);
    QCOMPARE(fixture.changed.at(0).at(4).toBool(), true);
    bar.clipPlayOver(QStringLiteral("a"));
    QCOMPARE(fixture.current(), QStringLiteral("b"));
    QCOMPARE(fixture.changed.last().at(4).toBool(), false);

    VideoClipBar single;
    single.resize(629, 70);
    single.addSegment(piece(QStringLiteral("only"), 0, 1000));
    QSignalSpy singleOver(&single, &VideoClipBar::signalAllPlayOver);
    QSignalSpy singleReload(&single, &VideoClipBar::signalReInitClip);
    // With a single piece there is no other clip to switch to, so the wrap asks for the same clip
    // again through signalReInitClip.
    single.clipPlayOver(QStringLiteral("only"));
    QCOMPARE(singleOver.count(), 1);
    QCOMPARE(singleReload.count(), 1);
    QCOMPARE(singleReload.at(0).at(0).toString(), QStringLiteral("only"));
    QCOMPARE(reload.count(), 0);
}

void TestClipBarPointer::nothingPlayableStopsTheSearch()
{
    TwoPieces fixture;
    VideoClipBar &bar = fixture.bar;
    bar.itemOf(QStringLiteral("a"))->setDeleted(true);
    bar.itemOf(QStringLiteral("b"))->setDeleted(true);
    QCOMPARE(bar.getValidSegmentCount(), 0);
    QSignalSpy over(&bar, &VideoClipBar::signalAllPlayOver);
    QSignalSpy reload(&bar, &VideoClipBar::signalReInitClip);
    // With both pieces deleted, the search for a next one has to give up: the end is still
    // reported once, but nothing is loaded and B stays current.
    bar.clipPlayOver(QStringLiteral("b"));
    QCOMPARE(over.count(), 1);
    QCOMPARE(reload.count(), 0);
    QCOMPARE(fixture.changed.count(), 0);
    QCOMPARE(fixture.current(), QStringLiteral("b"));
}

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included after it.
OCUVI_TEST_CLASS(TestClipBarPointer)
#include "tst_clipbarpointer.moc"
