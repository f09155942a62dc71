/*
 * Drives a VideoEditingBarWidget through its public calls and checks the result in its segment
 * list, signals and current time and, through a test accessor, in its selected item and pointer.
 * The tests build an EditingBar, which shows a bar of fixed width and feeds it pieces laid end to
 * end; several then locate the pointer first, because splitting and stepping start from there.
 * Spies are attached after the setup whose signals must not count. Times are in milliseconds, and
 * a boundary time belongs to both neighbours, so time and selected item are often checked
 * together.
 */
#include "studiodesk/recordmanager/VideoEditingBarWidget.h"
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "studiodesk/sceneshow/graphicspart/PointerItem.h"
#include "VideoSegmentItemTestAccess.h"

#include "TestSuite.h"
#include "TimelineFixture.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TimelineFixture;

// The editing bar's play-position line, its selected piece and whether its
// picture could not be read.
class EditingBarTestAccess
{
public:
    static PointerItem *pointerItem(const VideoEditingBarWidget &bar) { return bar.m_pPointerItem; }
    static VideoSegmentItem *currentItem(const VideoEditingBarWidget &bar) { return bar.m_pSelectItem; }
    static bool pictureInvalid(const VideoEditingBarWidget &bar) { return bar.m_bPictureInvalid; }
};

namespace {

// A bar of a given width holding consecutive pieces of the given lengths.
struct EditingBar
{
    VideoEditingBarWidget bar;

    // The bar is resized and shown before it gets pieces, so that they are laid out for a width of
    // 629; Qt holds back the resize event of a hidden widget. Starts add up: {3000, 1000} gives p0
    // from 0 to 3000 and p1 from 3000 to 4000.
    explicit EditingBar(const QList<qint64> &lengths = {}, const QString &wave = QString())
    {
        bar.resize(629, 70);
        bar.show();
        qint64 start = 0;
        for (int i = 0; i < lengths.size(); ++i) {
            add(QStringLiteral("p%1").arg(i), start, start + lengths.at(i), wave);
            start += lengths.at(i);
        }
    }

    void add(const QString &id, qint64 start, qint64 end, const QString &wave = QString())
    {
        SegmentData data = piece(id, start, end);
        bar.newSegmentRecorded(data, wave);
    }

    // Deleted pieces are listed too, since the bar keeps them in its segment list with a changed
    // state.
    QStringList ids() const
    {
        QStringList result;
        for (const SegmentData &data : bar.getSegmentList())
            result << data.id;
        return result;
    }
};

} // namespace

class TestEditingBar : public QObject
{
    Q_OBJECT

private slots:
    void piecesShareOneWave();
    void splitsKeepTheirDistance_data();
    void splitsKeepTheirDistance();
    void sixtyPiecesStopSplits();
    void lastKeptPieceCannotBeDeleted();
    void historyKeepsTwentySteps();
    void undoKeepsARecordedPiece();
    void deletingTheLastKeptPieceLocatesTheEnd();
    void restoreBringsThePieceBack();
    void stepsKeepToKeptMaterial();
    void dragStopsAtTheKeptEdge();
    void emptyBarIgnoresRequests();
};

void TestEditingBar::piecesShareOneWave()
{
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("wave.png"));
    QVERIFY(writeWave(wave, 300, 40));
    EditingBar fixture({3000, 1000}, wave);
    QVERIFY(!EditingBarTestAccess::pictureInvalid(fixture.bar));
    // 607 units over 4000 ms, from 11; each item has its slice of the picture.
    VideoSegmentItem *first = fixture.bar.itemOf(QStringLiteral("p0"));
    VideoSegmentItem *second = fixture.bar.itemOf(QStringLiteral("p1"));
    QCOMPARE(first->sceneBodyRect(), QRectF(11, 10, 455.25, 50));
    QCOMPARE(second->sceneBodyRect(), QRectF(466, 10, 151.75, 50));
    // Image widths drop the fraction: 455.25 gives 455, and 151.75 gives 151 rather than 152.
    QCOMPARE(VideoSegmentItemTestAccess::normalImage(*first).width(), 455);
    QCOMPARE(VideoSegmentItemTestAccess::normalImage(*second).width(), 151);
    QCOMPARE(VideoSegmentItemTestAccess::greyImage(*first).pixel(10, 25), QColor(QRgb(0xCACACB)).rgba());
    // The piece added last is selected, with the pointer at its start (3000) and not at its end
    // (4000).
    QCOMPARE(EditingBarTestAccess::currentItem(fixture.bar), second);
    QCOMPARE(fixture.bar.currentTime(), 3000);

    EditingBar unreadable({1000}, dir.filePath(QStringLiteral("gone.png")));
    QVERIFY(EditingBarTestAccess::pictureInvalid(unreadable.bar));
}

void TestEditingBar::splitsKeepTheirDistance_data()
{
    QTest::addColumn<qint64>("at");
    QTest::addColumn<QList<qint64>>("ends");
    // Split points fall on a grid of 100 ms. For 40 and 4960 the nearest grid points are the edges
    // of the piece itself, so it stays whole; 1249 goes down to 1200 and 1250 up to 1300.
    QTest::newRow("40 ms after the start") << qint64(40) << QList<qint64>{5000};
    QTest::newRow("40 ms before the end") << qint64(4960) << QList<qint64>{5000};
    QTest::newRow("1249 on the grid") << qint64(1249) << QList<qint64>{1200, 5000};
    QTest::newRow("1250 rounds up") << qint64(1250) << QList<qint64>{1300, 5000};
}

void TestEditingBar::splitsKeepTheirDistance()
{
    QFETCH(qint64, at);
    EditingBar fixture({5000});
    QSignalSpy tracked(&fixture.bar, &VideoEditingBarWidget::signalTrackOperation);
    fixture.bar.locatePointerToTime(at, QStringLiteral("p0"));
    fixture.bar.clipCurrentVideo(true);
    QList<qint64> ends;
    for (const SegmentData &data : fixture.bar.getSegmentList())
        ends << data.end;
    QTEST(ends, "ends");
    // A split that is carried out sends one signal, a refused one sends none: two ends mean one
    // signal, one end means zero.
    QCOMPARE(tracked.count(), ends.size() - 1);
    if (ends.size() == 2) {
        // After a split the right half is selected and the pointer stands on the cut, which is
        // also the end of the left half.
        QCOMPARE(EditingBarTestAccess::currentItem(fixture.bar), fixture.bar.itemOf(fixture.ids().at(1)));
        QCOMPARE(fixture.bar.currentTime(), ends.at(0));
    }
}

void TestEditingBar::sixtyPiecesStopSplits()
{
    EditingBar fixture(QList<qint64>() << 1000);
    // With p0 from the constructor this makes 59 pieces, one short of the limit, before the spies
    // start listening.
    for (int i = 1; i < 59; ++i)
        fixture.add(QStringLiteral("p%1").arg(i), i * 1000, (i + 1) * 1000);
    QSignalSpy reached(&fixture.bar, &VideoEditingBarWidget::signalReachMaxSegmentCount);
    QSignalSpy clip(&fixture.bar, &VideoEditingBarWidget::signalEnableClip);
    fixture.add(QStringLiteral("p59"), 59000, 60000);
    QCOMPARE(fixture.bar.getSegmentList().size(), 60);
    QCOMPARE(clip.last().at(0).toBool(), false);
    // The sixtieth piece sends the limit signal twice, true and then false, so a listener must
    // react to the true and not read the last value as the state.
    QCOMPARE(reached.at(reached.count() - 2).at(0).toBool(), true);
    QCOMPARE(reached.last().at(0).toBool(), false);
    // The limit is announced through signalEnableClip, not enforced by the call: a direct
    // clipCurrentVideo still makes a sixty-first piece.
    fixture.bar.locatePointerToTime(59500, QStringLiteral("p59"));
    fixture.bar.clipCurrentVideo(false);
    QCOMPARE(fixture.bar.getSegmentList().size(), 61);
}

void TestEditingBar::lastKeptPieceCannotBeDeleted()
{
    EditingBar fixture;
    QSignalSpy shown(&fixture.bar, &VideoEditingBarWidget::signalShowDelete);
    fixture.add(QStringLiteral("a"), 0, 1000);
    QCOMPARE(shown.last().at(0).toBool(), false);
    fixture.add(QStringLiteral("b"), 1000, 2000);
    QCOMPARE(shown.last().at(0).toBool(), true);
}

void TestEditingBar::historyKeepsTwentySteps()
{
    EditingBar fixture({100000});
    // Cuts at 1000, 2000 and so on up to 21000 turn one piece into 22, one step more than the
    // history holds.
    for (int i = 1; i <= 21; ++i) {
        fixture.bar.locatePointerToTime(i * 1000, QString());
        fixture.bar.clipCurrentVideo(false);
    }
    QCOMPARE(fixture.bar.getSegmentList().size(), 22);
    QSignalSpy undoable(&fixture.bar, &VideoEditingBarWidget::signalEnableUndo);
    for (int i = 0; i < 21; ++i)
        fixture.bar.undo(true);
    // Twenty of the 21 undos take effect, leaving 22 - 20 = 2 pieces; the oldest cut has dropped
    // out of the history and stays. One redo then brings back a single cut.
    QCOMPARE(fixture.bar.getSegmentList().size(), 2);
    QCOMPARE(undoable.last().at(0).toBool(), false);
    fixture.bar.redo(false);
    QCOMPARE(fixture.bar.getSegmentList().size(), 3);
}

void TestEditingBar::undoKeepsARecordedPiece()
{
    EditingBar fixture({4000});
    fixture.bar.locatePointerToTime(2000, QStringLiteral("p0"));
    fixture.bar.clipCurrentVideo(false);
    // The piece arrives after the split was put in the history. Undo must join the halves of p0
    // again without going back to a list that lacks the new piece.
    fixture.add(QStringLiteral("new"), 4000, 5000);
    fixture.bar.undo(false);
    QCOMPARE(fixture.ids(), (QStringList{QStringLiteral("p0"), QStringLiteral("new")}));
}

void TestEditingBar::deletingTheLastKeptPieceLocatesTheEnd()
{
    EditingBar fixture({1000, 1000});
    QSignalSpy kept(&fixture.bar, &VideoEditingBarWidget::signalNormalDurationChanged);
    QCOMPARE(EditingBarTestAccess::currentItem(fixture.bar), fixture.bar.itemOf(QStringLiteral("p1")));
    fixture.bar.deleteCurrentSegment(true);
    // A deleted piece keeps its place in the list and changes state. With nothing kept after it,
    // the selection goes back to p0 and the pointer to the end of p0, 1000, which is also the kept
    // duration.
    QCOMPARE(fixture.bar.getSegmentList().at(1).state, int(SegmentData::Deleted));
    QCOMPARE(EditingBarTestAccess::currentItem(fixture.bar), fixture.bar.itemOf(QStringLiteral("p0")));
    QCOMPARE(fixture.bar.currentTime(), 1000);
    QCOMPARE(kept.last().at(0).toLongLong(), 1000LL);
    QCOMPARE(fixture.bar.getValidSegmentCount(), 1);
}

void TestEditingBar::restoreBringsThePieceBack()
{
    EditingBar fixture({1000, 1000});
    QSignalSpy restore(&fixture.bar, &VideoEditingBarWidget::signalShowRestore);
    fixture.bar.deleteCurrentSegment(false);
    QCOMPARE(restore.count(), 1);
    QVERIFY(!EditingBarTestAccess::pointerItem(fixture.bar)->isActive());
    // No piece is located in between, so the deleted piece has to remain the current one for this
    // call to find it. The restore is a history step of its own: undoing it deletes the piece
    // again.
    fixture.bar.restoreCurrentSegment();
    QCOMPARE(fixture.bar.getValidSegmentCount(), 2);
    fixture.bar.undo(false);
    QCOMPARE(fixture.bar.getValidSegmentCount(), 1);
}

void TestEditingBar::stepsKeepToKeptMaterial()
{
    EditingBar fixture({2000, 2000});
    // A step is 500 ms but stops at the edge of the piece: 1700 goes to 2000, not 2200. The next
    // step moves the selection to p1 while the time stays 2000, and the one after reaches 2500.
    fixture.bar.locatePointerToTime(1700, QStringLiteral("p0"));
    fixture.bar.moveForward();
    QCOMPARE(fixture.bar.currentTime(), 2000);
    QCOMPARE(EditingBarTestAccess::currentItem(fixture.bar), fixture.bar.itemOf(QStringLiteral("p0")));
    fixture.bar.moveForward();
    QCOMPARE(EditingBarTestAccess::currentItem(fixture.bar), fixture.bar.itemOf(QStringLiteral("p1")));
    QCOMPARE(fixture.bar.currentTime(), 2000);
    fixture.bar.moveForward();
    QCOMPARE(fixture.bar.currentTime(), 2500);
    // Nothing past the end.
    fixture.bar.locatePointerToTime(4000, QStringLiteral("p1"));
    fixture.bar.moveForward();
    QCOMPARE(fixture.bar.currentTime(), 4000);

    EditingBar trimmedStart;
    SegmentData head = trimmed(piece(QStringLiteral("t"), 0, 3000), 1000, 3000);
    trimmedStart.bar.newSegmentRecorded(head, QString());
    // Stepping back from 1200 would give 700, which lies in the part trimmed away, so the pointer
    // stops at the kept start, 1000, and stays there.
    trimmedStart.bar.locatePointerToTime(1200, QStringLiteral("t"));
    trimmedStart.bar.moveBackward();
    QCOMPARE(trimmedStart.bar.currentTime(), 1000);
    trimmedStart.bar.moveBackward();
    QCOMPARE(trimmedStart.bar.currentTime(), 1000);
}

void TestEditingBar::dragStopsAtTheKeptEdge()
{
    EditingBar fixture;
    SegmentData cut = trimmed(piece(QStringLiteral("t"), 0, 2000), 0, 1000);
    fixture.bar.newSegmentRecorded(cut, QString());
    VideoSegmentItem *item = fixture.bar.itemOf(QStringLiteral("t"));
    QSignalSpy seeks(&fixture.bar, &VideoEditingBarWidget::signalRelocateMediaPosition);
    // Five units from the right edge is in the trimmed half, close to 2000 ms. The pointer snaps
    // back to the kept edge, and the player is sent to the same 1000 ms, so picture and line
    // agree.
    fixture.bar.slotMovePointer(QPointF(item->sceneBodyRect().right() - 5, 35));
    QCOMPARE(fixture.bar.currentTime(), 1000);
    QCOMPARE(EditingBarTestAccess::pointerItem(fixture.bar)->x(), item->normalSceneRect(false).right());
    QVERIFY(EditingBarTestAccess::pointerItem(fixture.bar)->isActive());
    QCOMPARE(seeks.last().at(0).toLongLong(), 1000LL);
}

void TestEditingBar::emptyBarIgnoresRequests()
{
    EditingBar fixture;
    QSignalSpy seeks(&fixture.bar, &VideoEditingBarWidget::signalRelocateMediaPosition);
    fixture.bar.playOver();
    fixture.bar.clipCurrentVideo(true);
    fixture.bar.deleteCurrentSegment(true);
    fixture.bar.moveForward();
    fixture.bar.moveBackward();
    fixture.bar.undo(false);
    // With no piece to act on, none of these calls may send a seek or create a segment.
    QCOMPARE(seeks.count(), 0);
    QVERIFY(fixture.bar.getSegmentList().isEmpty());
    QCOMPARE(fixture.bar.getFirstValidStart(), 0);
}

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// meta-object code in the same translation unit.
OCUVI_TEST_CLASS(TestEditingBar)
#include "tst_editingbar.moc"
