/*
 * Checks the timeline's video segment item: how it snaps and limits its trim edges, splits into
 * two pieces, reports clicks, maps times to scene positions and loads its waveform picture. The
 * usual subject is a piece of 5000 ms drawn over 500 px from x = 11, so expected values can be
 * worked out by hand. Tests of plain calculations build the item alone, while those that need
 * painting or the mouse put it into a scene and view through a small fixture. A handle drag must
 * follow selection and a first paint, because the handles have no place before that.
 */
#include "studiodesk/recordmanager/VideoSegmentItem.h"
#include "VideoSegmentItemTestAccess.h"

#include "MessageCapture.h"
#include "TestSuite.h"
#include "TimelineFixture.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

using namespace TimelineFixture;

namespace {

// 0..5000 ms over 500 px: x = 11 + t / 10.
const QRectF kBody(11, 10, 500, 50);

// Puts one item into a scene with a view on it. The scene owns the item once it is added, so
// nothing here deletes it. The scene is declared before the view so that it outlives the view
// looking at it.
struct ItemView
{
    QGraphicsScene scene{0, 0, 560, 70};
    QGraphicsView view{&scene};
    VideoSegmentItem *item = nullptr;

    explicit ItemView(const SegmentData &data)
    {
        item = new VideoSegmentItem(kBody, data);
        scene.addItem(item);
        // Top-left alignment, no scroll bars and a view as large as the scene keep the scene from
        // being centred or scrolled, so the fixed points the tests press stay within reach.
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(560, 70);
    }

    // Selects the item and waits for the paint that places its handles.
    bool showSelected()
    {
        item->setSegmentSelected(true);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        // An exposed window may not have painted the item yet. The point 5.5 px left of the body
        // lies on the head handle once it is placed, so polling it shows that the paint has
        // happened. A timeout returns false.
        return QTest::qWaitFor([this] { return item->isOnHandle(QPointF(5.5, 35)); });
    }
};

} // namespace

// Qt Test calls each private slot as a test, and runs a slot ending in _data first to supply the
// rows that the slot of the same name is repeated for.
class TestVideoSegmentItem : public QObject
{
    Q_OBJECT

private slots:
    void grid_data();
    void grid();
    void edgeChecks_data();
    void edgeChecks();
    void handleDragClamps_data();
    void handleDragClamps();
    void split_data();
    void split();
    void splitKeepsPathWhenHalvesCannotBeSaved();
    void clicks_data();
    void clicks();
    void pointerPositions();
    void wavePictures_data();
    void wavePictures();
    void zeroExtentDrawsZeroWide();
};

// Times go to the nearest multiple of 100 ms with halves going up, and a message is expected only
// where the value changes.
void TestVideoSegmentItem::grid_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("logged");
    QTest::newRow("1249 down") << qint64(1249) << qint64(1200) << true;
    QTest::newRow("1250 up") << qint64(1250) << qint64(1300) << true;
    QTest::newRow("1300 stays") << qint64(1300) << qint64(1300) << false;
    QTest::newRow("negative") << qint64(-1249) << qint64(-1200) << true;
    // The largest qint64 ends in 07, so its nearest multiple of 100 lies 7 below. Adding half a
    // step before dividing would overflow here.
    QTest::newRow("near the top") << std::numeric_limits<qint64>::max()
                                  << std::numeric_limits<qint64>::max() - 7 << true;
}

void TestVideoSegmentItem::grid()
{
    QFETCH(qint64, time);
    QFETCH(qint64, expected);
    QFETCH(bool, logged);
    // The capture has to exist before the call, or the message that adjustTime writes would be
    // missed. The time is passed by reference and changed in place.
    MessageCapture capture;
    VideoSegmentItem::adjustTime(time);
    QCOMPARE(time, expected);
    QCOMPARE(capture.count(QStringLiteral("grid")) > 0, logged);
}

void TestVideoSegmentItem::edgeChecks_data()
{
    QTest::addColumn<bool>("head");
    QTest::addColumn<qint64>("normalStart");
    QTest::addColumn<qint64>("normalEnd");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<int>("state");
    // State 0 goes with an edge that is back at the end of its piece, state 1 with a piece that
    // stays trimmed.
    QTest::newRow("head 40 after start snaps back") << true << qint64(40) << qint64(5000) << qint64(0) << 0;
    // Rounding alone would take 4970 to 5000, right onto the tail. The kept part must stay at
    // least 100 ms long, so the head ends at 4900.
    QTest::newRow("head at 4970 stays 100 before the tail") << true << qint64(4970) << qint64(5000) << qint64(4900) << 1;
    QTest::newRow("head on the grid") << true << qint64(1249) << qint64(5000) << qint64(1200) << 1;
    QTest::newRow("tail 40 before end snaps back") << false << qint64(0) << qint64(4960) << qint64(5000) << 0;
    // The mirror case: 30 would round to 0, where the head is, so the tail is held at 100.
    QTest::newRow("tail at 30 stays 100 after the head") << false << qint64(0) << qint64(30) << qint64(100) << 1;
    QTest::newRow("tail on the grid") << false << qint64(0) << qint64(3251) << qint64(3300) << 1;
}

void TestVideoSegmentItem::edgeChecks()
{
    QFETCH(bool, head);
    QFETCH(qint64, normalStart);
    QFETCH(qint64, normalEnd);
    QFETCH(qint64, expected);
    QFETCH(int, state);
    VideoSegmentItem item(kBody, trimmed(piece(QStringLiteral("a"), 0, 5000), normalStart, normalEnd));
    head ? item.adjustHead() : item.adjustTail();
    const SegmentData data = item.segmentData();
    QCOMPARE(head ? data.normalStart : data.normalEnd, expected);
    QCOMPARE(data.state, state);
}

// During the drag the edge may come within 1 px of the other edge. The 100 ms minimum is applied
// on release.
void TestVideoSegmentItem::handleDragClamps_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<qreal>("toX");
    QTest::addColumn<qreal>("edgeWhileDragging");
    QTest::addColumn<qint64>("finalTime");
    // The head stops at x = 510, 1 px before the tail at 511. That is 4990 ms, and the release
    // turns it into 4900, 100 ms before the tail at 5000.
    QTest::newRow("head past the tail") << true << qreal(700) << qreal(510) << qint64(4900);
    QTest::newRow("head out of the box") << true << qreal(-40) << qreal(11) << qint64(0);
    // The tail stops at x = 12, which is 10 ms, and ends at 100 on release.
    QTest::newRow("tail past the head") << false << qreal(-40) << qreal(12) << qint64(100);
    QTest::newRow("tail out of the box") << false << qreal(700) << qreal(511) << qint64(5000);
}

void TestVideoSegmentItem::handleDragClamps()
{
    QFETCH(bool, left);
    QFETCH(qreal, toX);
    QFETCH(qreal, edgeWhileDragging);
    QFETCH(qint64, finalTime);
    ItemView fixture(piece(QStringLiteral("a"), 0, 5000));
    QVERIFY(fixture.showSelected());
    VideoSegmentItem *item = fixture.item;
    QSignalSpy pause(item, &VideoSegmentItem::signalPause);
    QSignalSpy head(item, &VideoSegmentItem::signalAdjustHead);
    QSignalSpy tail(item, &VideoSegmentItem::signalAdjustTail);
    // The handles sit outside the body, so these points are 5.5 px left of x = 11 and 5.5 px right
    // of x = 511.
    const QPointF handle(left ? 5.5 : 516.5, 35);
    press(&fixture.view, handle);
    QCOMPARE(pause.count(), 1);
    move(&fixture.view, QPointF(toX, 35));
    const QRectF kept = VideoSegmentItemTestAccess::normalRect(*item);
    QCOMPARE(left ? kept.left() : kept.right(), edgeWhileDragging);
    release(&fixture.view, QPointF(toX, 35));
    // Exactly one signal is expected, from the edge that was dragged. The other edge's spy must
    // stay empty.
    QSignalSpy &ended = left ? head : tail;
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(1).toLongLong(), finalTime);
    QCOMPARE((left ? tail : head).count(), 0);
    const SegmentData data = item->segmentData();
    QCOMPARE(left ? data.normalStart : data.normalEnd, finalTime);
}

void TestVideoSegmentItem::split_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("without a waveform") << false;
    QTest::newRow("with a waveform") << true;
}

void TestVideoSegmentItem::split()
{
    QFETCH(bool, withPicture);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The kept part 500..4500 spans the cut at 1200, so each half inherits one trimmed outer edge
    // and gets the cut as its inner edge: 500..1200 and 1200..4500.
    SegmentData data = trimmed(piece(QStringLiteral("a"), 0, 5000), 500, 4500);
    if (withPicture) {
        data.wavePic = folder.filePath(QStringLiteral("wave.png"));
        QVERIFY(writeWave(data.wavePic, 100, 20));
    }
    const VideoSegmentItem item(kBody, data);
    const QList<SegmentData> halves = item.splitSegment(1200);
    QCOMPARE(halves.size(), 2);
    const SegmentData &left = halves.at(0);
    const SegmentData &right = halves.at(1);
    QVERIFY(!QUuid::fromString(left.id).isNull());
    QVERIFY(!QUuid::fromString(right.id).isNull());
    // QUuid::fromString accepts an id with or without braces, so the plain form is checked
    // separately. It matters because the id becomes part of a file name below.
    QVERIFY(left.id != right.id && left.id != data.id && !left.id.startsWith(QLatin1Char('{')));
    QCOMPARE(left.start, qint64(0));
    QCOMPARE(left.end, qint64(1200));
    QCOMPARE(right.start, qint64(1200));
    QCOMPARE(right.end, qint64(5000));
    QCOMPARE(left.normalStart, qint64(500));
    QCOMPARE(left.normalEnd, qint64(1200));
    QCOMPARE(right.normalStart, qint64(1200));
    QCOMPARE(right.normalEnd, qint64(4500));
    QCOMPARE(left.state, data.state);
    QCOMPARE(right.mediaFile, data.mediaFile);
    QCOMPARE(right.duration, data.duration);
    // Splitting returns new data and leaves the item itself as it was.
    QCOMPARE(item.segmentData().id, data.id);
    if (!withPicture) {
        QVERIFY(left.wavePic.isEmpty() && right.wavePic.isEmpty());
        return;
    }
    const QString dir = QFileInfo(data.wavePic).absolutePath();
    QCOMPARE(left.wavePic, QStringLiteral("%1/%2_l.png").arg(dir, left.id));
    QCOMPARE(right.wavePic, QStringLiteral("%1/%2_r.png").arg(dir, right.id));
    // 100 px over 5000 ms: the cut at 1200 lies at column 24.
    QCOMPARE(QImage(left.wavePic).size(), QSize(24, 20));
    QCOMPARE(QImage(right.wavePic).size(), QSize(76, 20));
}

void TestVideoSegmentItem::splitKeepsPathWhenHalvesCannotBeSaved()
{
    QTemporaryDir folder;
    const QString sub = folder.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(sub));
    SegmentData data = piece(QStringLiteral("a"), 0, 5000);
    data.wavePic = sub + QStringLiteral("/wave.png");
    QVERIFY(writeWave(data.wavePic, 100, 20));
    const VideoSegmentItem item(kBody, data);
    // The folder goes after the item was built with its picture in place, so the halves have
    // nowhere to be written. Both must then keep the path of the whole picture instead of naming
    // files that do not exist.
    QVERIFY(QDir(sub).removeRecursively());
    const QList<SegmentData> halves = item.splitSegment(2500);
    QCOMPARE(halves.size(), 2);
    QCOMPARE(halves.at(0).wavePic, data.wavePic);
    QCOMPARE(halves.at(1).wavePic, data.wavePic);
}

void TestVideoSegmentItem::clicks_data()
{
    QTest::addColumn<qint64>("normalStart");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<qreal>("pressX");
    QTest::addColumn<qreal>("releaseX");
    QTest::addColumn<bool>("signalled");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("normal");
    QTest::newRow("kept part") << qint64(0) << false << qreal(111) << qreal(111) << true << qint64(1000) << true;
    // The kept part starts at x = 211. The press at 213 is inside it and the release at 206 is
    // not; 7 px apart still counts as a click, and the release point decides the time: (206 - 11)
    // * 10 = 1950.
    QTest::newRow("let go on the trimmed head")
        << qint64(2000) << false << qreal(213) << qreal(206) << true << qint64(1950) << false;
    // A press at 1000 ms falls before the kept part's start at 2000, so no click is reported,
    // unlike on a deleted piece.
    QTest::newRow("pressed on the trimmed head")
        << qint64(2000) << false << qreal(111) << qreal(111) << false << qint64(0) << false;
    QTest::newRow("deleted piece") << qint64(0) << true << qreal(111) << qreal(111) << true << qint64(1000) << false;
    QTest::newRow("press and release apart")
        << qint64(0) << false << qreal(111) << qreal(141) << false << qint64(0) << false;
}

void TestVideoSegmentItem::clicks()
{
    QFETCH(qint64, normalStart);
    QFETCH(bool, deleted);
    QFETCH(qreal, pressX);
    QFETCH(qreal, releaseX);
    QFETCH(bool, signalled);
    QFETCH(qint64, time);
    QFETCH(bool, normal);
    ItemView fixture(trimmed(piece(QStringLiteral("a"), 0, 5000), normalStart, 5000));
    if (deleted)
        fixture.item->setDeleted(true);
    fixture.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    // The marker is compared with its place before the click, since it must move only for a click
    // on the kept part.
    const QPointF markerBefore = VideoSegmentItemTestAccess::markerPos(*fixture.item);
    QSignalSpy relocate(fixture.item, &VideoSegmentItem::signalReLocate);
    press(&fixture.view, QPointF(pressX, 35));
    move(&fixture.view, QPointF(releaseX, 35));
    release(&fixture.view, QPointF(releaseX, 35));
    QCOMPARE(relocate.count(), signalled ? 1 : 0);
    if (!signalled)
        return;
    // The reported point takes x from the release and always has y = 0, although the mouse was at
    // y = 35.
    QCOMPARE(relocate.at(0).at(0).toPointF(), QPointF(releaseX, 0));
    QCOMPARE(relocate.at(0).at(1).toLongLong(), time);
    QCOMPARE(relocate.at(0).at(2).toBool(), normal);
    QCOMPARE(VideoSegmentItemTestAccess::markerPos(*fixture.item) != markerBefore, normal);
}

void TestVideoSegmentItem::pointerPositions()
{
    VideoSegmentItem item(kBody, trimmed(piece(QStringLiteral("a"), 0, 5000), 2000, 4000));
    QCOMPARE(item.pointerPosForTime(1000), QPointF(111, 0));
    // Only the kept end limits this call: 4500 is drawn at 411, the place of 4000, while 1000
    // above keeps its own place before the kept start.
    QCOMPARE(item.pointerPosForTime(4500), QPointF(411, 0));
    qint64 time = 1000;
    // The clamping call limits both ends and also corrects the time passed in, from 1000 to 2000.
    QCOMPARE(item.clampedPointerPos(time), QPointF(211, 0));
    QCOMPARE(time, qint64(2000));
    time = 4500;
    QCOMPARE(item.clampedPointerPos(time), QPointF(411, 0));
    QCOMPARE(time, qint64(4000));
    // Positions are not snapped to the 100 ms grid: 300.9 px into the body gives 3009 ms.
    QCOMPARE(item.timeAtScenePos(QPointF(311.9, 0)), qint64(3009));
    QPointF point;
    QVERIFY(item.normalEndPoint(point, time));
    QCOMPARE(point, QPointF(411, 10));
    QCOMPARE(time, qint64(4000));
    // A deleted piece has no kept start to point at, and deleting also takes normalStart back from
    // 2000 to 0.
    item.setDeleted(true);
    QVERIFY(!item.normalStartPoint(point, time));
    QCOMPARE(item.segmentData().normalStart, qint64(0));
}

void TestVideoSegmentItem::wavePictures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    // A null array means that no file is written, while the empty but non-null one in the next row
    // makes a file of zero bytes.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("zero size") << QByteArray("") << false;
    QTest::newRow("corrupt") << QByteArray("\x89PNG\r\n\x1a\n garbage") << false;
    QTest::newRow("picture") << QByteArray("png") << true;
}

void TestVideoSegmentItem::wavePictures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QTemporaryDir folder;
    SegmentData data = piece(QStringLiteral("a"), 0, 5000);
    data.wavePic = folder.filePath(QStringLiteral("wave.png"));
    if (loads) {
        // Another size than the box: drawn scaled.
        QVERIFY(writeWave(data.wavePic, 37, 9));
    } else if (!content.isNull()) {
        // The file closes at the end of this block, so its bytes are on disk before the item below
        // loads them.
        QFile file(data.wavePic);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ItemView fixture(data);
    VideoSegmentItem *item = fixture.item;
    QCOMPARE(!VideoSegmentItemTestAccess::normalImage(*item).isNull(), loads);
    QCOMPARE(!VideoSegmentItemTestAccess::greyImage(*item).isNull(), loads);
    // The result is not checked, because the point is that painting works with or without a
    // picture.
    fixture.showSelected();
    QVERIFY(!fixture.view.grab().isNull());
    if (!loads)
        return;
    QCOMPARE(VideoSegmentItemTestAccess::normalImage(*item).pixelColor(3, 4), QColor(66, 87, 255));
    QCOMPARE(VideoSegmentItemTestAccess::greyImage(*item).pixelColor(3, 4), QColor(0xCA, 0xCA, 0xCB));
    // A pixel value of 0 is fully transparent, so recolouring touches the wave and leaves its
    // background clear.
    QCOMPARE(VideoSegmentItemTestAccess::normalImage(*item).pixel(3, 0), 0u);
    QCOMPARE(VideoSegmentItemTestAccess::greyImage(*item).pixel(3, 0), 0u);
}

void TestVideoSegmentItem::zeroExtentDrawsZeroWide()
{
    // Start and end are equal, so a scale computed from the length would divide by zero. Times map
    // to the left edge instead, and positions map to 3000.
    ItemView fixture(piece(QStringLiteral("a"), 3000, 3000));
    VideoSegmentItem *item = fixture.item;
    QCOMPARE(VideoSegmentItemTestAccess::normalRect(*item).width(), qreal(0));
    QCOMPARE(item->pointerPosForTime(5000), QPointF(11, 0));
    QCOMPARE(item->timeAtScenePos(QPointF(200, 0)), qint64(3000));
    QVERIFY(!item->isOnNormalPart(QPointF(11, 35)));
    QVERIFY(fixture.showSelected());
}

OCUVI_TEST_CLASS(TestVideoSegmentItem)
#include "tst_videosegmentitem.moc"
