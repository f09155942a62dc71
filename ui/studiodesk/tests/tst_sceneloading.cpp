// A scene view restores its stored channels: each selected source by its
// kind, documents at their stored page, transitions, visibility and the
// selected channel.
#include "ChannelItemTestAccess.h"
#include "SceneShowFixture.h"
#include "SceneAreaTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/SceneChannelRestorer.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "studiodesk/BridgeConnector.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds source, channel and scene records in memory, loads them into a fresh CSceneShowItemWidget
// with createScene_new, then fetches the canvas items by channel index and compares their state
// with the stored values. The helpers nest: a source goes into a channel and channels into a
// scene, with new ids, so a data row varies only the values under test. Page notices arrive on the
// shared BridgeConnector, so a spy must be attached before the scene is created. The last test
// goes through the scenario store and CSceneShowWidget instead, because it also checks what the
// store holds after the scene is displayed.
SourceData documentSource(int type, int fileType, int currentPage, int pageCount, const QString &folder)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = type;
    source.fileType = fileType;
    source.currentPage = currentPage;
    source.pageCount = pageCount;
    source.contentFolder = folder;
    // The page list is empty, so the page paths expected below rest on contentFolder and a page
    // number, for example folder + "/Page10.png".
    source.description = QStringLiteral("{\"pages\": []}");
    return source;
}

// channelSel is an index into channels and is passed on unchecked, so that rows can store -1 or 7
// for a scene with two channels.
SceneData sceneOf(const QList<ChannelData> &channels, int channelSel)
{
    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    scene.channels = channels;
    scene.channelSel = channelSel;
    return scene;
}

// The selection is a separate argument so that a test can name an id that is not among the
// channel's sources.
ChannelData channelShowing(const SourceData &source, const QString &sourceSel)
{
    ChannelData channel;
    channel.channelId = ScenarioIds::create();
    channel.type = ChannelType::Content;
    channel.visible = true;
    channel.geometry = QRectF(0, 0, 640, 360);
    channel.sources << source;
    channel.sourceSel = sourceSel;
    return channel;
}

} // namespace

class TestSceneLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageNeighbours_data();
    void pageNeighbours();
    void selectedSourceShown_data();
    void selectedSourceShown();
    void channelSettings_data();
    void channelSettings();
    void mediaWaitsWithItsPosition();
    void loadsOnce();
    void offCanvasRectangleStaysStored();

private:
    // Constructed with the test object, before initTestCase, and shared by the tests; they
    // therefore ask for pictures under different file names.
    SceneShowFixture m_fixture;
};

void TestSceneLoading::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the test functions, so no scene is loaded unless
    // the settings store is isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestSceneLoading::pageNeighbours_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // "" and QString() compare equal, so a null result needs its own column. On page 1 the
    // previous page is empty but not null, while on the last page the next one is null.
    QTest::addColumn<bool>("afterNull");
    QTest::newRow("first of ten") << 1 << 10 << "" << "/doc/Page2.png" << false;
    QTest::newRow("middle") << 5 << 10 << "/doc/Page4.png" << "/doc/Page6.png" << false;
    QTest::newRow("last of ten") << 10 << 10 << "/doc/Page9.png" << QString() << true;
    // The previous page is not clamped to the count: page 12 of 10 still gives Page11.
    QTest::newRow("beyond the count") << 12 << 10 << "/doc/Page11.png" << QString() << true;
}

void TestSceneLoading::pageNeighbours()
{
    QFETCH(int, page);
    QFETCH(int, count);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, afterNull);
    const SceneChannelRestorer::PageNeighbours neighbours =
        SceneChannelRestorer::neighboursOf(QStringLiteral("/doc"), page, count);
    QCOMPARE(neighbours.before, before);
    QCOMPARE(neighbours.before.isNull(), false);
    QCOMPARE(neighbours.after, after);
    QCOMPARE(neighbours.after.isNull(), afterNull);
}

// What the item shows (its source text) and which page the hub hears of.
void TestSceneLoading::selectedSourceShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("shownPage");
    QTest::addColumn<bool>("slideShow");
    // -1 stands for no notification at all; 0 is a real value that the hub can receive.
    QTest::addColumn<int>("signalledPage");

    QTest::newRow("pdf page 1 of 10") << 6 << 4 << 1 << true << "Page1.png" << false << 1;
    QTest::newRow("pdf page 10 of 10") << 6 << 4 << 10 << true << "Page10.png" << false << 10;
    // The shown and the signalled page differ here: a stored 0 displays Page1.png, but the hub is
    // told 0 unchanged.
    QTest::newRow("pdf stored at page 0") << 6 << 11 << 0 << true << "Page1.png" << false << 0;
    QTest::newRow("paged pictures, no neighbours") << 6 << 12 << 3 << true << "Page3.png" << false << -1;
    // Type 5 ignores the stored page: 4 is stored and Page1.png is shown.
    QTest::newRow("single page") << 5 << 5 << 4 << true << "Page1.png" << false << -1;
    // An empty shownPage means that the source text is not compared; for slide files only the
    // slide show flag and the silence of the hub are checked.
    QTest::newRow("slide file as paged document") << 6 << 1 << 3 << true << "" << true << -1;
    QTest::newRow("cloud slide file as single page") << 5 << 8 << 0 << true << "" << true << -1;
    QTest::newRow("selection names no source") << 6 << 4 << 1 << false << "" << false << -1;
}

void TestSceneLoading::selectedSourceShown()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(int, currentPage);
    QFETCH(bool, selected);
    QFETCH(QString, shownPage);
    QFETCH(bool, slideShow);
    QFETCH(int, signalledPage);

    const SourceData source = documentSource(type, fileType, currentPage, 10, m_fixture.folder());
    // The channel still holds the source in the unselected row; only the id in sourceSel matches
    // nothing.
    const ChannelData channel = channelShowing(source, selected ? source.sourceId : QStringLiteral("{gone}"));
    const SceneData scene = sceneOf({channel}, 0);
    QSignalSpy pages(BridgeConnector::getInstance(), &BridgeConnector::signalNotifyPageSelected);
    CSceneShowItemWidget view;
    view.resize(640, 360);
    view.setSceneId(scene.sceneId);
    view.createScene_new(scene);

    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QVERIFY(item);
    // The item exists even when the selection matches no source, and then carries an empty source
    // id.
    QCOMPARE(item->getSourceID(), selected ? source.sourceId : QString());
    QCOMPARE(ChannelItemTestAccess::isSlideShowSource(*item), slideShow);
    if (!shownPage.isEmpty())
        QCOMPARE(ChannelItemTestAccess::sourceText(*item), m_fixture.folder() + QLatin1Char('/') + shownPage);
    if (signalledPage < 0) {
        QCOMPARE(pages.count(), 0);
        return;
    }
    // Counted straight after loading, with no event loop in between, so the notice has to be sent
    // during createScene_new, and exactly once.
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0),
             (QList<QVariant>{scene.sceneId, channel.channelId, source.sourceId, signalledPage}));
}

void TestSceneLoading::channelSettings_data()
{
    QTest::addColumn<QString>("span");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("channelSel");
    QTest::newRow("empty span, selection -1") << "" << 0 << true << -1;
    QTest::newRow("span that is no number") << "slow" << 0 << true << 0;
    // The span is text in seconds and the item keeps milliseconds, so "0.5" becomes 500; an empty
    // or non-numeric text becomes 0.
    QTest::newRow("half a second, hidden") << "0.5" << 500 << false << 0;
    QTest::newRow("selection beyond the channels") << "1" << 1000 << true << 7;
}

void TestSceneLoading::channelSettings()
{
    QFETCH(QString, span);
    QFETCH(int, durationMs);
    QFETCH(bool, visible);
    QFETCH(int, channelSel);

    QList<ChannelData> channels;
    for (int i = 0; i < 2; ++i) {
        ChannelData channel = SceneShowFixture::pictureChannel(m_fixture.picture("settings.png", Qt::yellow), i);
        channel.settings.animationSpan = span;
        channel.visible = visible;
        channels << channel;
    }
    CSceneShowItemWidget view;
    view.createScene_new(sceneOf(channels, channelSel));
    OcuviGraphics::VyoGraphicsScene *canvas = view.canvas();
    // Only 0 and 1 name one of the two channels. For -1 and 7 the selection state of the items is
    // not compared.
    const bool known = channelSel >= 0 && channelSel < 2;
    for (int i = 0; i < 2; ++i) {
        vyoGraphicsRectItem *item = canvas->findChannelItemByIndex(i);
        QVERIFY(item);
        QCOMPARE(ChannelItemTestAccess::getAnimationDuration(*item), durationMs);
        QCOMPARE(ChannelItemTestAccess::isItemVisible(*item), visible);
        // An unknown selection leaves the canvas's own choice alone.
        if (known)
            QCOMPARE(item->isSelected(), visible && i == channelSel);
    }
    // The stored index is reported as it is, even at -1 or 7, so a caller must check its range
    // before using it to find a channel.
    QCOMPARE(view.currentChannelIndex(), channelSel);
}

void TestSceneLoading::mediaWaitsWithItsPosition()
{
    SourceData media;
    media.sourceId = ScenarioIds::create();
    media.type = SourceType::Video;
    media.fileType = SupportedFileType::Video;
    media.description = m_fixture.folder() + QStringLiteral("/missing.mp4");
    media.mediaPosition = 42000;
    CSceneShowItemWidget view;
    view.createScene_new(sceneOf({channelShowing(media, media.sourceId)}, 0));
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QVERIFY(item);
    QCOMPARE(item->getSourceID(), media.sourceId);
    // The stored position is held back as a pending seek after loading, while the item already
    // carries the source id.
    QVERIFY(ChannelItemTestAccess::playback(*item).hasPendingSeek());
    // QCOMPARE needs the same type on both sides, hence the qint64.
    QCOMPARE(ChannelItemTestAccess::playback(*item).pendingSeek(), qint64(42000));
}

void TestSceneLoading::loadsOnce()
{
    CSceneShowItemWidget view;
    // -1 means that no scene has been loaded; the first createScene_new replaces it with the
    // engine's id.
    QCOMPARE(view.getSceneEngineId(), -1);
    const QString path = m_fixture.picture("once.png", Qt::cyan);
    view.createScene_new(sceneOf({SceneShowFixture::pictureChannel(path, 0)}, 0));
    OcuviGraphics::VyoGraphicsScene *canvas = view.canvas();
    const int engineId = view.getSceneEngineId();
    QVERIFY(engineId != -1);
    // The second scene differs in channel count and selection, so any part of it that got through
    // would show: an item at index 1 or a current index of 1. The view must keep its canvas,
    // engine id and first scene.
    view.createScene_new(sceneOf({SceneShowFixture::pictureChannel(path, 0), SceneShowFixture::pictureChannel(path, 1)}, 1));
    QCOMPARE(view.canvas(), canvas);
    QCOMPARE(view.getSceneEngineId(), engineId);
    QVERIFY(!canvas->findChannelItemByIndex(1));
    QCOMPARE(view.currentChannelIndex(), 0);
}

// A scenario written for the other orientation or by hand: the area is
// shown on the canvas, and the scenario keeps the stored rectangle until the
// presenter changes something.
void TestSceneLoading::offCanvasRectangleStaysStored()
{
    const QRectF stored(5000, -3000, 200, 100);
    ChannelData channel = SceneShowFixture::pictureChannel(m_fixture.picture("clamp.png", Qt::magenta), 0);
    channel.geometry = stored;
    const QString sceneId = m_fixture.addScene({channel});
    CSceneShowWidget area;
    area.resize(1280, 720);
    area.switchToShowItemByID(sceneId);
    QVERIFY(SceneAreaTestAccess::currentItem(area));
    OcuviGraphics::VyoGraphicsScene *canvas = SceneAreaTestAccess::currentItem(area)->canvas();
    vyoGraphicsRectItem *item = canvas->findChannelItemByIndex(0);
    QVERIFY(item);
    // x moves from 5000 to 1080, where the right edge is 1080 + 200 = 1280, and y from -3000 to 0,
    // while the size stays. The expected rectangle goes through the canvas's own mapping, so the
    // check does not depend on the view's scale.
    QCOMPARE(item->itemRect(), canvas->mapReferenceRectToView(QRectF(1080, 0, 200, 100), false));
    // Gives delayed work time to write the moved rectangle back; reading the store at once could
    // miss such a write.
    QTest::qWait(200);
    ChannelData kept;
    QVERIFY(EpisodeInfoManager::getInstance()->getChannelData(sceneId, channel.channelId, kept));
    QCOMPARE(kept.geometry, stored);
}

OCUVI_TEST_CLASS(TestSceneLoading)
#include "tst_sceneloading.moc"
