// One scene view: the channel selection it relays, the hub's media requests
// that reach every view, the forwarders without a canvas, the crop tool tip
// and the end of its grab thread.
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "sceneshow/CSceneShowItemWidget.h"
#include "sceneshow/graphicspart/VyoGraphicsScene.h"
#include "sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "BridgeConnector.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "capture/CMediaType.h"

#include <QDataStream>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// One second of silence as 16-bit mono PCM at 8 kHz.
void writeSilentWav(const QString &path)
{
    const quint32 dataBytes = 16000;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    file.write(QByteArray(int(dataBytes), '\0'));
}

SceneData sceneWith(const QList<ChannelData> &channels, int channelSel)
{
    SceneData scene;
    scene.sceneId = ScenarioIds::create();
    scene.channels = channels;
    scene.channelSel = channelSel;
    return scene;
}

CMediaType *mediaOf(CSceneShowItemWidget &view)
{
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    return item ? qobject_cast<CMediaType *>(item->currentSource().data()) : nullptr;
}

} // namespace

class TestSceneShowItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clickSelectsOnce();
    void deletingChannelsKeepsSelection();
    void hubMediaRequestsReachTheirSource();
    void nothingWithoutCanvas();
    void cropToolTipPlacement_data();
    void cropToolTipPlacement();
    void destroyedWithGrabThreadRunning();
    void resizeCarriesTheAreas();
    void pointerLeavingClearsHover();

private:
    SceneShowFixture m_fixture;
};

void TestSceneShowItem::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestSceneShowItem::cleanup()
{
    SettingsDataManager::Instance()->setViewPortrait(false);
    QCustomToolTip::hideText();
}

void TestSceneShowItem::clickSelectsOnce()
{
    const QString path = m_fixture.picture("click.png", Qt::red);
    CSceneShowItemWidget view;
    view.setSceneIndex(3);
    view.createScene_new(
        sceneWith({SceneShowFixture::pictureChannel(path, 0), SceneShowFixture::pictureChannel(path, 1)}, 0));
    QSignalSpy viewClicks(&view, &CSceneShowItemWidget::sig_selectedChannelItemChangedByClickItem);
    QSignalSpy hubClicks(BridgeConnector::getInstance(), &BridgeConnector::signalChannelItemSelected);

    emit view.canvas()->sig_selectedChannelItemChangedByClickItem(0);
    QCOMPARE(viewClicks.count(), 0);
    QCOMPARE(hubClicks.count(), 0);
    emit view.canvas()->sig_selectedChannelItemChangedByClickItem(1);
    QCOMPARE(viewClicks.count(), 1);
    QCOMPARE(viewClicks.at(0).at(0).toInt(), 1);
    QCOMPARE(hubClicks.count(), 1);
    QCOMPARE(hubClicks.at(0), (QList<QVariant>{3, 1}));
    QCOMPARE(view.currentChannelIndex(), 1);
}

void TestSceneShowItem::deletingChannelsKeepsSelection()
{
    const QString path = m_fixture.picture("delete.png", Qt::green);
    QList<ChannelData> channels;
    for (int i = 0; i < 3; ++i)
        channels << SceneShowFixture::pictureChannel(path, i);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith(channels, 1));
    view.deleteChannelItem(2);
    QCOMPARE(view.currentChannelIndex(), 1);
    view.deleteChannelItem(1);
    QCOMPARE(view.currentChannelIndex(), -1);
}

// Both views hear the request; only the one whose channel shows the named
// source pauses.
void TestSceneShowItem::hubMediaRequestsReachTheirSource()
{
    const QString path = m_fixture.folder() + QStringLiteral("/silence.wav");
    writeSilentWav(path);
    QList<std::shared_ptr<CSceneShowItemWidget>> views;
    QStringList sourceIds;
    for (int i = 0; i < 2; ++i) {
        ChannelData channel = SceneShowFixture::pictureChannel(path, 0);
        channel.sources[0].type = SourceType::Audio;
        channel.sources[0].fileType = SupportedFileType::Audio;
        channel.sources[0].avsettings.loopPlay = true;
        sourceIds << channel.sourceSel;
        views << std::make_shared<CSceneShowItemWidget>();
        views.last()->createScene_new(sceneWith({channel}, 0));
        QVERIFY(mediaOf(*views.last()));
    }
    for (const auto &view : views)
        QTRY_VERIFY_WITH_TIMEOUT(mediaOf(*view)->isPlaying(), 5000);

    emit BridgeConnector::getInstance()->signalChannelAVPlayOrPause(-1, 0, sourceIds.at(1), false);
    QTRY_VERIFY_WITH_TIMEOUT(mediaOf(*views.at(1))->isPaused(), 5000);
    QVERIFY(!mediaOf(*views.at(0))->isPaused());

    emit BridgeConnector::getInstance()->signalChannelAVPlayOrPause(-1, 1, sourceIds.at(0), false);
    emit BridgeConnector::getInstance()->signalChannelAVPlayOrPause(-1, 0, QStringLiteral("{other}"), false);
    QTest::qWait(200);
    QVERIFY(!mediaOf(*views.at(0))->isPaused());
}

void TestSceneShowItem::nothingWithoutCanvas()
{
    CSceneShowItemWidget view;
    ChannelData channel = SceneShowFixture::pictureChannel(QString(), 0);
    view.addChannelItemById(channel.channelId, channel);
    view.insertChannelItem(2, channel);
    view.selectChannelItem(4);
    view.adjustChannelOrder(0, 1);
    view.deleteChannelItem(0);
    view.clearChannelItemSource(0);
    view.resumeScene();
    view.suspendScene();
    view.releaseScene();
    view.updateFpsAndResolution(1280, 720, 30);
    emit BridgeConnector::getInstance()->signalChannelAVSourceSlider(-1, 0, channel.sourceSel, 10);
    QCOMPARE(view.getSceneEngineId(), -1);
    QCOMPARE(view.currentChannelIndex(), -1);
    QVERIFY(!view.canvas());
    QVERIFY(!view.getPainter());
    QImage picture;
    view.grabSceneImage(picture);
    QCOMPARE(picture.size(), view.size());
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
}

void TestSceneShowItem::cropToolTipPlacement_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("offset");
    QTest::newRow("above") << true << false << -48 << 0;
    QTest::newRow("below") << false << false << 22 << 0;
    // A 1000 x 900 view in portrait shows its 504 px column from x 248.
    QTest::newRow("below in portrait") << false << true << 22 << 248;
}

void TestSceneShowItem::cropToolTipPlacement()
{
    QFETCH(bool, top);
    QFETCH(bool, portrait);
    QFETCH(int, dy);
    QFETCH(int, offset);
    SettingsDataManager::Instance()->setViewPortrait(portrait);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith({}, -1));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(1000, 900);
    QCOMPARE(view.viewOffsetX(), offset);
    if (portrait)
        QCOMPARE(view.graphicsView()->geometry(), QRect(248, 0, 504, 900));

    const QPoint point(300, 400);
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(true, true, top, point);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QVERIFY(tip->isVisible());
    const QPoint global = view.mapToGlobal(point);
    QCOMPARE(tip->pos(), QPoint(global.x() - tip->width() / 2 + offset, global.y() + dy));
    emit BridgeConnector::getInstance()->signalShowAirplayClipTooltip(false, true, top, point);
    QVERIFY(!tip->isVisible());
}

void TestSceneShowItem::destroyedWithGrabThreadRunning()
{
    auto *view = new CSceneShowItemWidget;
    view->createScene_new(sceneWith({SceneShowFixture::pictureChannel(m_fixture.picture("grab.png", Qt::blue), 0)}, 0));
    QSignalSpy grabs(view, &CSceneShowItemWidget::sig_sendGrabImage);
    QTRY_VERIFY_WITH_TIMEOUT(grabs.count() > 2, 5000);
    delete view;
    QTest::qWait(100);
}

// The areas keep their place in the picture when the view grows, as in the
// zoom view, and when it shrinks back.
void TestSceneShowItem::resizeCarriesTheAreas()
{
    const QString path = m_fixture.picture("resize.png", Qt::yellow);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith({SceneShowFixture::pictureChannel(path, 0), SceneShowFixture::pictureChannel(path, 1)}, 1));
    view.resize(800, 450);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(1);
    QVERIFY(item);
    const QRectF before = item->itemRect();
    view.resize(1600, 900);
    QCOMPARE(item->itemRect(), QRectF(before.x() * 2, before.y() * 2, before.width() * 2, before.height() * 2));
    view.resize(800, 450);
    QCOMPARE(item->itemRect(), before);
}

// The canvas gets its guides, hidden; the pointer leaving the view leaves
// no area hovered or active.
void TestSceneShowItem::pointerLeavingClearsHover()
{
    const QString path = m_fixture.picture("leave.png", Qt::green);
    CSceneShowItemWidget view;
    view.createScene_new(sceneWith({SceneShowFixture::pictureChannel(path, 0)}, 0));
    view.resize(1280, 720);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.canvas()->benchmarkLines());
    QVERIFY(!view.canvas()->benchmarkLines()->isVisible());
    vyoGraphicsRectItem *item = view.canvas()->findChannelItemByIndex(0);
    QVERIFY(item);
    QWidget *viewport = view.graphicsView()->viewport();
    const QPoint inside = view.graphicsView()->mapFromScene(item->itemRect().center());
    QMouseEvent move(QEvent::MouseMove, inside, viewport->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QVERIFY(item->isItemActive() && item->isItemHovered());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);

    QVERIFY(!item->isItemActive());
    QVERIFY(!item->isItemHovered());
}

OCUVI_TEST_CLASS(TestSceneShowItem)
#include "tst_sceneshowitem.moc"
