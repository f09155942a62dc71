/*
 * Checks how a vyoGraphicsRectItem treats the source it shows: taking it, starting, stopping and
 * dropping it, counting mirrors, clipping, scrolling pages, mapping points and saving a play
 * position. Most tests are table driven: a slot ending in _data fills rows, and the slot of the
 * same name fetches one row, builds a fresh item, acts on it once or twice and compares the state,
 * the signals or the log. CountingSource objects tell how often a source was started and stopped.
 * The mirror counts, the scenario store and the last scroll direction outlive an item, so the
 * tests that touch them use ids of their own or set the starting value first.
 */
#include "ChannelItemTestAccess.h"
#include "DocumentPagingTestAccess.h"
#include "CountingSource.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/SourcePointMapper.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"

#include "capture/CFileBase.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "MessageCapture.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QWeakPointer>
#include <QtTest>

#include <memory>

namespace {

const QString kPdfSource = QStringLiteral("pdf-source");
// The two types differ at a page's upper edge. With 4 on page 2, a requested offset of -50 stays
// -50 and shows part of the previous page; with 5 the same request is cut to 0.
const int kPdfFileType = 4;
const int kPictureFileType = 5;

// A document item whose page scrolls, at the given offset.
void makeScrollingDocument(vyoGraphicsRectItem &item, int page, int pageCount, int fileType, int offset)
{
    // Page, page count and file type go in before the offset, because showDocument uses them to
    // decide whether the offset is kept, cut or turned into a page change.
    item.setChannelInfo(true, page, pageCount, fileType, false);
    item.look().showDocument(1, offset, true);
}

} // namespace

// Qt Test finds the private slots through the meta-object: initTestCase runs once before the rest,
// and a slot named like a test plus _data supplies its rows. A new test therefore needs its
// declaration here, and its table must keep the exact name with the suffix.
class TestItemSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void clearChannelSources_data();
    void clearChannelSources();
    void clearDuringTransitionOnlyRequestsStop();
    void startCapture_data();
    void startCapture();
    void stopCaptureWithRelease();
    void mirroringCounts_data();
    void mirroringCounts();
    void airplayClipRoundTrip();
    void airplayClipRefusedOnBackground_data();
    void airplayClipRefusedOnBackground();
    void switchCategory_data();
    void switchCategory();
    void scrollDocument_data();
    void scrollDocument();
    void turnDocumentPage_data();
    void turnDocumentPage();
    void documentOffset_data();
    void documentOffset();
    void mapPointToSource_data();
    void mapPointToSource();
    void mapScenePointThroughView();
    void imageFileType_data();
    void imageFileType();
    void playPositionSaved_data();
    void playPositionSaved();
};

void TestItemSources::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the remaining tests, so nothing below runs
    // against a settings store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestItemSources::clearChannelSources_data()
{
    QTest::addColumn<bool>("withSource");
    QTest::newRow("without source") << false;
    QTest::newRow("with source") << true;
}

// Sets up all the state that clearing has to undo, then checks each part. The row without a source
// shows that clearing an empty item is allowed and still resets the loaded mark, the file type and
// the slide show mark.
void TestItemSources::clearChannelSources()
{
    QFETCH(bool, withSource);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    auto source = QSharedPointer<CountingSource>::create();
    // The weak pointer shows whether the object was destroyed. After the local reference is reset
    // below, the item is the sole holder in the "with source" row, so a null watch after clearing
    // means the item let go. In the other row the source dies at the reset already.
    QWeakPointer<CountingSource> watch = source;
    if (withSource)
        item.sourceSwitch().setCurrentSource(source, SourceType::MultiPageDocument, QStringLiteral("doc"));
    source.reset();
    item.setSourceLoaded(true);
    item.setChannelInfo(true, 3, 7, kPdfFileType, false);
    item.setSlideShowSource(true);
    // The spy is attached after the setup, so tick signals sent by the setters above are not
    // counted.
    QSignalSpy tick(&item, &vyoGraphicsRectItem::sig_tickStateChanged);
    MessageCapture log;

    item.clearChannelSources();

    // The logged use count doubles as an ownership check: 1 means that the item held the last
    // reference, 0 that there was no source. A copy kept elsewhere would raise the number.
    QCOMPARE(log.count(QStringLiteral("clearChannelSources-- sharr_ptr usecount: %1").arg(withSource ? 1 : 0)), 1);
    QVERIFY(watch.isNull());
    QVERIFY(!item.currentSource());
    QVERIFY(!item.isSourceLoaded());
    QVERIFY(item.getSourceID().isEmpty());
    QCOMPARE(item.getSourceKind(), 0);
    QCOMPARE(item.getFileType(), 0);
    QVERIFY(!ChannelItemTestAccess::isSlideShowSource(item));
    QVERIFY(tick.count() >= 1);
}

// While a switch between two sources runs, clearing must not pull either source away. It asks for
// a stop and leaves the item as it was; the real clearing follows when the animation reports its
// end.
void TestItemSources::clearDuringTransitionOnlyRequestsStop()
{
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    item.setAnimationSpan(60);
    auto outgoing = QSharedPointer<CountingSource>::create();
    auto incoming = QSharedPointer<CountingSource>::create();
    item.sourceSwitch().setCurrentSource(outgoing, SourceType::Picture, QStringLiteral("old"));
    item.sourceSwitch().beginAnimation(incoming);
    QSignalSpy forceStop(&item, &vyoGraphicsRectItem::sig_needToForceStopAnimation);

    item.clearChannelSources();
    // The second request comes before the first is fulfilled. It must not send the stop signal
    // again, hence the count of 1 below.
    item.clearChannelSources();

    QCOMPARE(forceStop.count(), 1);
    QCOMPARE(item.currentSource(), outgoing.staticCast<CFileBase>());
    QCOMPARE(item.getSourceID(), QStringLiteral("old"));
    QCOMPARE(outgoing->stops, 0);
    QCOMPARE(incoming->stops, 0);

    // The test reports the end of the animation itself, as it runs no event loop that could do so.
    // This completes the pending clear: the item loses its source, and the outgoing and the
    // incoming one are each stopped once.
    item.sourceSwitch().animationFinished(false);
    QVERIFY(!item.currentSource());
    QCOMPARE(outgoing->stops, 1);
    QCOMPARE(incoming->stops, 1);
}

void TestItemSources::startCapture_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("starts");
    QTest::newRow("local camera shown") << int(SourceType::LocalCamera) << true << 1;
    // Visibility matters for the two camera kinds tested: a hidden camera is not started, while a
    // hidden picture is.
    QTest::newRow("local camera hidden") << int(SourceType::LocalCamera) << false << 0;
    QTest::newRow("network camera hidden") << int(SourceType::NetworkCamera) << false << 0;
    QTest::newRow("picture hidden") << int(SourceType::Picture) << false << 1;
}

void TestItemSources::startCapture()
{
    QFETCH(int, kind);
    QFETCH(bool, visible);
    QFETCH(int, starts);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    auto source = QSharedPointer<CountingSource>::create();
    item.sourceSwitch().setCurrentSource(source, kind, QStringLiteral("src"));
    item.setItemVisible(visible);
    // Stopping without release keeps the source in the item, so the start below has something to
    // act on, and it sets the stopped mark whose removal is checked at the end.
    item.stopSourceCapture(false);
    QVERIFY(ChannelItemTestAccess::isCaptureStopped(item));

    item.startSourceCapture();

    // The count runs from the source's creation. An expected 1 thus also shows that setting the
    // source and making the item visible started nothing by themselves.
    QCOMPARE(source->starts, starts);
    // The mark is removed for the hidden cameras too, although their source was not started. It
    // records that capture is wanted, not that it runs.
    QVERIFY(!ChannelItemTestAccess::isCaptureStopped(item));
}

// Unlike clearChannelSources, a stop with release does not wait for a running transition: it stops
// both sources at once, drops the current one and sends a single tick signal.
void TestItemSources::stopCaptureWithRelease()
{
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    auto current = QSharedPointer<CountingSource>::create();
    auto incoming = QSharedPointer<CountingSource>::create();
    item.sourceSwitch().setCurrentSource(current, SourceType::Picture, QStringLiteral("src"));
    item.sourceSwitch().beginAnimation(incoming);
    QSignalSpy tick(&item, &vyoGraphicsRectItem::sig_tickStateChanged);

    item.stopSourceCapture(true);

    QVERIFY(!item.currentSource());
    QCOMPARE(current->stops, 1);
    QCOMPARE(incoming->stops, 1);
    QVERIFY(ChannelItemTestAccess::isCaptureStopped(item));
    QCOMPARE(tick.count(), 1);
}

void TestItemSources::mirroringCounts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // Closing takes one off the count but does not go below zero: 2 becomes 1, 1 becomes 0, and 0
    // stays 0.
    QTest::newRow("airplay none selected") << int(SourceType::AirPlayMirror) << 0 << 0;
    QTest::newRow("airplay two selected") << int(SourceType::AirPlayMirror) << 2 << 1;
    QTest::newRow("airplay last one") << int(SourceType::AirPlayMirror) << 1 << 0;
    QTest::newRow("android none selected") << int(SourceType::AndroidMirror) << 0 << 0;
    QTest::newRow("android two selected") << int(SourceType::AndroidMirror) << 2 << 1;
    QTest::newRow("android last one") << int(SourceType::AndroidMirror) << 1 << 0;
}

void TestItemSources::mirroringCounts()
{
    QFETCH(int, kind);
    QFETCH(int, before);
    QFETCH(int, after);
    // The manager is a singleton that keeps its counts between rows. Building the scene id from
    // the row's tag gives each row counts of its own.
    const QString sceneId = QStringLiteral("mirror-scene-%1").arg(QTest::currentDataTag());
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    const bool airPlay = kind == SourceType::AirPlayMirror;
    auto count = [&] {
        return airPlay ? mirrors->selectedAirPlayCountOf(sceneId) : mirrors->selectedAndroidCountOf(sceneId);
    };
    if (airPlay)
        mirrors->setSelectedAirPlayCountOf(sceneId, before);
    else
        mirrors->setSelectedAndroidCountOf(sceneId, before);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    // The counts are kept per scene, so the item must carry the same scene id under which the
    // starting count was stored.
    item.setSceneID(sceneId);
    item.sourceSwitch().setCurrentSource(QSharedPointer<CountingSource>::create(), kind, QStringLiteral("mirror"));

    item.closeVideoOrAudioSource();
    QCOMPARE(count(), after);

    // Opening adds one to whatever closing left. From 2 the count goes to 1 and back to 2; from 0
    // it stays 0 and then becomes 1, so the pair does not restore the start in that case.
    item.openMirrorAudio();
    QCOMPARE(count(), after + 1);
}

void TestItemSources::airplayClipRoundTrip()
{
    vyoGraphicsRectItem item(QRectF(300, 250, 400, 300));
    QSignalSpy notified(&item, &vyoGraphicsRectItem::sig_notifyItemRectChanged);

    // The 400 x 300 item becomes a 240 x 240 square around the same centre: 300 + 200 = 380 + 120
    // = 500 across and 250 + 150 = 280 + 120 = 400 down. The old size is remembered for the way
    // back.
    QVERIFY(item.applyAirplayClip(true));
    QCOMPARE(item.itemRect(), QRectF(380, 280, 240, 240));
    QCOMPARE(ChannelItemTestAccess::airplayClipSize(item.drag()), QSize(400, 300));

    // Undoing the clip restores the old size around the centre and resets the remembered size to 0
    // x 0, which marks the item as not clipped.
    QVERIFY(item.applyAirplayClip(false));
    QCOMPARE(item.itemRect(), QRectF(300, 250, 400, 300));
    QCOMPARE(ChannelItemTestAccess::airplayClipSize(item.drag()), QSize(0, 0));

    // With no size remembered there is nothing to restore, so the call returns false and leaves
    // the rectangle alone.
    QVERIFY(!item.applyAirplayClip(false));
    QCOMPARE(item.itemRect(), QRectF(300, 250, 400, 300));
    // Both changes come in one turn of the event loop: one announcement.
    QCOMPARE(notified.count(), 1);
    QCOMPARE(notified.first().at(0).toBool(), false);
}

void TestItemSources::airplayClipRefusedOnBackground_data()
{
    QTest::addColumn<bool>("clip");
    QTest::newRow("clip") << true;
    QTest::newRow("unclip") << false;
}

void TestItemSources::airplayClipRefusedOnBackground()
{
    QFETCH(bool, clip);
    vyoGraphicsRectItem item(QRectF(300, 250, 400, 300));
    // With channel type 0 both directions are refused: the call returns false, the rectangle
    // stays, and no size is remembered that a later call could restore.
    item.sourceSwitch().setChannelType(0);

    QVERIFY(!item.applyAirplayClip(clip));
    QCOMPARE(item.itemRect(), QRectF(300, 250, 400, 300));
    QCOMPARE(ChannelItemTestAccess::airplayClipSize(item.drag()), QSize(0, 0));
}

void TestItemSources::switchCategory_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("category");
    // The index is the source kind, the value its category. Several kinds share one: 1 and 2 give
    // 1, 3 and 4 give 2, and 0, 5 and 6 give 3.
    const int categories[] = {3, 1, 1, 2, 2, 3, 3, 5, 4, 6, 7, 8};
    for (int kind = 0; kind < 12; ++kind)
        QTest::addRow("kind %d", kind) << kind << categories[kind];
    // Outside 0 to 11 the function does not write its output argument, so a caller must give it a
    // value beforehand. The test presets -5, which is no category in the table.
    QTest::newRow("above 11 unchanged") << 12 << -5;
    QTest::newRow("negative unchanged") << -1 << -5;
}

void TestItemSources::switchCategory()
{
    QFETCH(int, kind);
    QFETCH(int, category);
    int result = -5;
    vyoGraphicsRectItem::getSwitchCategory(kind, result);
    QCOMPARE(result, category);
}

void TestItemSources::scrollDocument_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("offset");

    // A step is 10 from the starting offset of 30, so down gives 40 and up gives 20. It takes
    // either the force argument or a highlighted item; with neither, the offset stays 30.
    QTest::newRow("down forced") << true << false << true << kPdfFileType << 40;
    QTest::newRow("up forced") << false << false << true << kPdfFileType << 20;
    QTest::newRow("down highlighted") << true << true << false << kPdfFileType << 40;
    QTest::newRow("down neither") << true << false << false << kPdfFileType << 30;
    QTest::newRow("up neither") << false << false << false << kPdfFileType << 30;
    QTest::newRow("picture in a content channel") << true << false << true << kPictureFileType << 40;
}

void TestItemSources::scrollDocument()
{
    QFETCH(bool, down);
    QFETCH(bool, highlighted);
    QFETCH(bool, force);
    QFETCH(int, fileType);
    QFETCH(int, offset);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    makeScrollingDocument(item, 1, 3, fileType, 30);
    // These two checks pin the starting state, so that an expected 30 really means "not moved" and
    // 20 or 40 means one step.
    QCOMPARE(ChannelItemTestAccess::paging(item).scrollOffset(), 30);
    QVERIFY(ChannelItemTestAccess::paging(item).isLongPageScrolling());
    item.setItemActive(highlighted);

    const bool returned = down ? item.scrollDocumentDown(force) : item.scrollDocumentUp(force);

    // The return value follows the force argument, not whether anything moved: the "down
    // highlighted" row scrolls to 40 and still returns false.
    QCOMPARE(returned, force);
    QCOMPARE(ChannelItemTestAccess::paging(item).scrollOffset(), offset);
}

void TestItemSources::turnDocumentPage_data()
{
    QTest::addColumn<int>("earlierDelta");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("offset");

    QTest::newRow("not highlighted, not forced") << -120 << 120 << false << 50;
    // A positive delta moves towards the top of the page, 50 to 40, and a negative one towards the
    // bottom, 50 to 60. The size of the delta plays no part in these expected steps of 10.
    QTest::newRow("wheel up scrolls up") << -120 << 120 << true << 40;
    QTest::newRow("wheel down scrolls down") << 120 << -120 << true << 60;
    // A delta of 0 carries no direction, so the one from the previous turn is used: after -120 it
    // goes down to 60, after 120 up to 40.
    QTest::newRow("no delta repeats down") << -120 << 0 << true << 60;
    QTest::newRow("no delta repeats up") << 120 << 0 << true << 40;
}

void TestItemSources::turnDocumentPage()
{
    QFETCH(int, earlierDelta);
    QFETCH(int, delta);
    QFETCH(bool, force);
    QFETCH(int, offset);
    // The direction is remembered across items: another item sets it.
    vyoGraphicsRectItem other(QRectF(0, 0, 320, 180));
    // Setting the direction here makes each row independent of the ones before it; otherwise the
    // rows with a delta of 0 would depend on the run order.
    other.turnDocumentPage(earlierDelta, true);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    makeScrollingDocument(item, 1, 3, kPdfFileType, 50);

    item.turnDocumentPage(delta, force);

    QCOMPARE(ChannelItemTestAccess::paging(item).scrollOffset(), offset);
}

void TestItemSources::documentOffset_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("offset");
    // -1 means that no page change is expected. Pages count from 0, so with the five pages set up
    // below, 4 is the last one.
    QTest::addColumn<int>("turnedTo");

    QTest::newRow("picture above its top") << kPictureFileType << 2 << -50 << 0 << -1;
    QTest::newRow("first page above its top") << kPdfFileType << 0 << -50 << 0 << -1;
    QTest::newRow("previous page peeks in") << kPdfFileType << 2 << -50 << -50 << -1;
    // At -50 the previous page merely shows at the top and the offset is kept. At -150 the item
    // turns from page 2 to page 1 and the offset starts again at 0.
    QTest::newRow("previous page turned to") << kPdfFileType << 2 << -150 << 0 << 1;
    QTest::newRow("within the page") << kPdfFileType << 2 << 60 << 60 << -1;
    // The lower limit here is 100: a request of 150 is cut to it without a page change, on the
    // last page as well as for a picture in the middle of its list.
    QTest::newRow("last page below its bottom") << kPdfFileType << 4 << 150 << 100 << -1;
    QTest::newRow("picture below its bottom") << kPictureFileType << 2 << 150 << 100 << -1;
}

void TestItemSources::documentOffset()
{
    QFETCH(int, fileType);
    QFETCH(int, page);
    QFETCH(int, requested);
    QFETCH(int, offset);
    QFETCH(int, turnedTo);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    item.setChannelID(QStringLiteral("doc-channel"));
    item.setChannelInfo(true, page, 5, fileType, false);
    QSignalSpy turned(&item, &vyoGraphicsRectItem::sig_notifyPageChangedByHandle);

    item.look().showDocument(1, requested, true);

    QCOMPARE(ChannelItemTestAccess::paging(item).scrollOffset(), offset);
    QCOMPARE(turned.count(), turnedTo < 0 ? 0 : 1);
    QCOMPARE(DocumentPagingTestAccess::isPageChangedByScroll(ChannelItemTestAccess::paging(item)), turnedTo >= 0);
    // Without a page change the spy is empty, and reading its first entry would be invalid.
    if (turnedTo < 0)
        return;
    QCOMPARE(turned.first().at(0).toString(), QStringLiteral("doc-channel"));
    QCOMPARE(turned.first().at(2).toInt(), turnedTo);
    QCOMPARE(turned.first().at(3).toInt(), 1);
}

void TestItemSources::mapPointToSource_data()
{
    QTest::addColumn<QRectF>("visible");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QPoint>("expected");

    // Item (100, 100, 400, 300) at scale 1: a 400 x 486 picture fits as
    // (177, 100, 246, 300).
    const QRectF screen(0, 0, 1280, 720);
    // The fit used below: the height gives the scale, 300 / 486, which makes the width 246 in
    // whole pixels, and the left edge is 100 + (400 - 246) / 2 = 177.
    const QSize output(1280, 720);
    const QSize tall(400, 486);
    QTest::newRow("0: top-left corner") << screen << output << tall << 0 << QPointF(177, 100) << true << QPoint(0, 0);
    // The result counts pixels of the fitted picture, not of the 400 x 486 source: 200 - 177 = 23
    // and 150 - 100 = 50.
    QTest::newRow("0: inside") << screen << output << tall << 0 << QPointF(200, 150) << true << QPoint(23, 50);
    // Half a turn counts from the opposite corner, and the last pixel is one less than the size:
    // 246 - 1 = 245 and 300 - 1 = 299.
    QTest::newRow("180: top-left corner") << screen << output << tall << 180 << QPointF(177, 100) << true
                                          << QPoint(245, 299);
    // The view shows 640 x 360 of the scene on an output of 1280 x 720, so lengths double. The
    // item at (50, 50) and the point both land on (100, 100), the picture's corner.
    QTest::newRow("0: half-size view doubles") << QRectF(0, 0, 640, 360) << output << QSize(400, 300) << 0
                                               << QPointF(50, 50) << true << QPoint(0, 0);
    // The square source fits the item as (150, 100, 300, 300). Turned by 90, its top-left point on
    // screen is the source's lower left, (0, 299).
    QTest::newRow("90: scaled by the turned fit") << screen << output << QSize(300, 300) << 90
                                                 << QPointF(150, 100) << true << QPoint(0, 299);
    QTest::newRow("empty view") << QRectF() << output << tall << 0 << QPointF(177, 100) << false << QPoint(-7, -7);
    QTest::newRow("zero source") << screen << output << QSize(0, 0) << 0 << QPointF(177, 100) << false
                                 << QPoint(-7, -7);
    QTest::newRow("zero output") << screen << QSize(0, 720) << tall << 0 << QPointF(177, 100) << false
                                 << QPoint(-7, -7);
    QTest::newRow("odd rotation") << screen << output << tall << 45 << QPointF(177, 100) << false << QPoint(-7, -7);
}

void TestItemSources::mapPointToSource()
{
    QFETCH(QRectF, visible);
    QFETCH(QSize, output);
    QFETCH(QSize, source);
    QFETCH(int, rotation);
    QFETCH(QPointF, point);
    QFETCH(bool, mapped);
    QFETCH(QPoint, expected);
    // The "half-size view" row scales the same item by two.
    const QRect item = visible.width() == 640 ? QRect(50, 50, 200, 150) : QRect(100, 100, 400, 300);
    // -7 is not the result of any mapped row, so finding it again after a refused mapping shows
    // that neither output was written.
    int x = -7;
    int y = -7;

    QCOMPARE(SourcePointMapper(visible, output, item, source, rotation).map(point, x, y), mapped);
    QCOMPARE(QPoint(x, y), expected);
}

void TestItemSources::mapScenePointThroughView()
{
    QGraphicsScene canvas(0, 0, 1280, 720);
    // The scene owns the item once it is added and deletes it, so the test must not.
    auto *item = new vyoGraphicsRectItem(QRectF(100, 100, 400, 300));
    canvas.addItem(item);
    int x = -7;
    int y = -7;
    // Without a view on the scene there is no visible part to scale by. The mapping is refused and
    // the outputs stay as they were.
    QVERIFY(!item->mapScenePointToSource(QPointF(177, 100), x, y));
    QCOMPARE(QPoint(x, y), QPoint(-7, -7));

    QGraphicsView view(&canvas);
    // A frame or scroll bars would take room from the viewport. Without them it is 1280 x 720 like
    // the scene, so scene and view match one to one and the expected numbers are those of the
    // first row of mapPointToSource_data.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(1280, 720);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QVERIFY(item->mapScenePointToSource(QPointF(177, 100), x, y));
    QCOMPARE(QPoint(x, y), QPoint(0, 0));
}

void TestItemSources::imageFileType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fileType");
    // Indexed by source kind. Kind 4 gives 0, the same value as a kind beyond the table.
    const int fileTypes[] = {2, 1, 1, 3, 0, 2, 2, 4, 4, 4, 4, 2};
    for (int kind = 0; kind < 12; ++kind)
        QTest::addRow("kind %d", kind) << kind << fileTypes[kind];
    QTest::newRow("kind above 11") << 12 << 0;
}

void TestItemSources::imageFileType()
{
    QFETCH(int, kind);
    QFETCH(int, fileType);
    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));

    item.updateImageFileType(kind, false);
    QCOMPARE(item.look().params().record().fileType, fileType);

    // With the second argument true, the file type goes back to 0 whatever the kind. Calling it on
    // the same item shows that the type stored a moment ago is replaced.
    item.updateImageFileType(kind, true);
    QCOMPARE(item.look().params().record().fileType, 0);
}

void TestItemSources::playPositionSaved_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("knownSource");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("failureLines");

    // The store starts at 5000. The item has had no position reported, so saving writes 0 for
    // video and audio, while a picture leaves 5000 in place.
    QTest::newRow("video") << int(SourceType::Video) << true << qint64(0) << 0;
    QTest::newRow("audio") << int(SourceType::Audio) << true << qint64(0) << 0;
    QTest::newRow("picture keeps it") << int(SourceType::Picture) << true << qint64(5000) << 0;
    QTest::newRow("unknown source") << int(SourceType::Video) << false << qint64(5000) << 1;
}

// The item stores its last reported position (none reported: 0) for media only.
void TestItemSources::playPositionSaved()
{
    QFETCH(int, kind);
    QFETCH(bool, knownSource);
    QFETCH(qint64, stored);
    QFETCH(int, failureLines);

    EpisodeInfoManager *store = EpisodeInfoManager::getInstance();
    const QString sceneId = store->scenarioData()->currentScene;
    ChannelData channel;
    // The store is shared by the rows, so each row adds a channel named after its tag instead of
    // meeting the one from the row before.
    channel.channelId = QStringLiteral("position-channel-%1").arg(QTest::currentDataTag());
    channel.type = 3;
    QVERIFY(store->addChannel(sceneId, channel));
    SourceData media;
    media.sourceId = QStringLiteral("position-source");
    media.type = kind;
    QVERIFY(store->addSource(sceneId, channel.channelId, media));
    QVERIFY(store->setSourceMediaPosition(sceneId, channel.channelId, media.sourceId, 5000));

    vyoGraphicsRectItem item(QRectF(0, 0, 320, 180));
    item.setSceneID(sceneId);
    item.setChannelID(channel.channelId);
    // In the "unknown source" row the item carries an id that the store does not hold in this
    // channel. Saving then fails with one log line and changes nothing.
    item.sourceSwitch().setCurrentSource(QSharedPointer<CountingSource>::create(), kind,
                                         knownSource ? media.sourceId : QStringLiteral("gone"));
    MessageCapture log;
    item.mediaFace().savePosition();

    SourceData after;
    // The lookup uses the stored source's own id in each row, so the failing row also proves that
    // the real entry kept its 5000.
    QVERIFY(store->getSourceData(sceneId, channel.channelId, media.sourceId, after));
    QCOMPARE(after.mediaPosition, stored);
    QCOMPARE(log.count(QStringLiteral("update av source position failed")), failureLines);
}

// The .moc file is included below because the Q_OBJECT class is declared in a .cpp file, so its
// meta-object code has to be compiled together with it.
OCUVI_TEST_CLASS(TestItemSources)
#include "tst_itemsources.moc"
