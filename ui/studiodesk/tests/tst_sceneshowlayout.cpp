// The central area keeps the scenes at 16:9 in steps of 64 by 36, centred,
// with the tool bar right below them.
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/CSceneShowLayoutWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

class TestSceneShowLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sixteenByNineSteps_data();
    void sixteenByNineSteps();
    void orientationChangeLaysOutAgain();
    void earlierInterfacePlacesNothing();
};

void TestSceneShowLayout::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

// Both settings are shared by the process. earlierInterfacePlacesNothing sets neither and relies
// on this reset after the tests before it.
void TestSceneShowLayout::cleanup()
{
    SettingsDataManager::Instance()->setNewSurface(false);
    SettingsDataManager::Instance()->setZoomView(false);
}

void TestSceneShowLayout::sixteenByNineSteps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("toolbar");
    // The bar takes 126 of the 800, which leaves 674. The width allows 15 steps of 64, so the area
    // is 960 x 540, at x (1000 - 960) / 2 = 20 and y (674 - 540) / 2 = 67.
    QTest::newRow("limited by the width") << QSize(1000, 800) << false << QRect(20, 67, 960, 540)
                                          << QRect(20, 607, 960, 126);
    // Here 700 - 126 = 574 allows 15 steps of 36, while the width would allow 25; the smaller
    // number counts.
    QTest::newRow("limited by the height") << QSize(1600, 700) << false << QRect(320, 17, 960, 540)
                                           << QRect(320, 557, 960, 126);
    // The bar is 60 high in the zoom view, so 740 remain and the area starts at (740 - 540) / 2 =
    // 100.
    QTest::newRow("full screen bar") << QSize(1000, 800) << true << QRect(20, 100, 960, 540)
                                     << QRect(20, 640, 960, 60);
    // 120 - 126 = -6 allows no step, so the area is empty; centring it still gives y -3.
    QTest::newRow("no room above the bar") << QSize(500, 120) << false << QRect(250, -3, 0, 0)
                                           << QRect(250, -3, 0, 126);
}

void TestSceneShowLayout::sixteenByNineSteps()
{
    QFETCH(QSize, size);
    QFETCH(bool, zoom);
    QFETCH(QRect, area);
    QFETCH(QRect, toolbar);
    // The setting has to be on before the widget is built, as the tool bar is already expected
    // right after construction.
    SettingsDataManager::Instance()->setNewSurface(true);
    SettingsDataManager::Instance()->setZoomView(zoom);
    CSceneShowLayoutWidget layout;
    QVERIFY(layout.getToolbar());
    QCOMPARE(layout.getToolbar()->objectName(), QStringLiteral("toolbarwidget"));
    // Connected before the first show, so the count covers the start as well: resize and show
    // together may lay out only once.
    QSignalSpy passes(&layout, &CSceneShowLayoutWidget::signal_toolBarResized);
    layout.resize(size);
    layout.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layout));
    QCOMPARE(passes.count(), 1);
    QCOMPARE(layout.getSceneShowWidget()->geometry().topLeft(), area.topLeft());
    QCOMPARE(layout.getSceneShowWidget()->size(), area.size());
    // A bar without width keeps the width its own layout needs.
    QCOMPARE(layout.getToolbar()->pos(), toolbar.topLeft());
    if (!area.isEmpty())
        QCOMPARE(layout.getToolbar()->size(), toolbar.size());
}

void TestSceneShowLayout::orientationChangeLaysOutAgain()
{
    SettingsDataManager::Instance()->setNewSurface(true);
    CSceneShowLayoutWidget layout;
    layout.resize(1000, 800);
    layout.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layout));
    QSignalSpy passes(&layout, &CSceneShowLayoutWidget::signal_toolBarResized);
    // The scenes are moved out of place on purpose, so only a new layout pass can bring the
    // expected rectangle back.
    layout.getSceneShowWidget()->setGeometry(0, 0, 10, 10);
    emit BridgeConnector::getInstance()->signalViewOrientationChanged(QStringLiteral("{scene}"), true);
    QCOMPARE(passes.count(), 1);
    QCOMPARE(layout.getSceneShowWidget()->geometry(), QRect(20, 67, 960, 540));
}

void TestSceneShowLayout::earlierInterfacePlacesNothing()
{
    CSceneShowLayoutWidget layout;
    QVERIFY(!layout.getToolbar());
    QVERIFY(layout.getSceneShowWidget());
    QSignalSpy passes(&layout, &CSceneShowLayoutWidget::signal_toolBarResized);
    layout.resize(1000, 800);
    layout.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layout));
    // Neither the first show nor an orientation change may start a layout pass here, so the scene
    // widget stays at its initial position.
    emit BridgeConnector::getInstance()->signalViewOrientationChanged(QString(), false);
    QCOMPARE(passes.count(), 0);
    QCOMPARE(layout.getSceneShowWidget()->pos(), QPoint(0, 0));
}

OCUVI_TEST_CLASS(TestSceneShowLayout)
#include "tst_sceneshowlayout.moc"
