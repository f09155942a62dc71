// The mini-program panel the "My Videos" panel steps aside for.
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/CWechatMiniPrograms.h"
#include "studiodesk/publish/CPublishQueueWidget.h"

#include "SettingsDataManager.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

class TestMiniPrograms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(settingsStoreIsIsolated()); }
    void init()
    {
        m_panel = std::make_unique<CPublishQueueWidget>();
        m_panel->move(300, 300);
        m_panel->show();
        m_mainRect = QRect(100, 50, 1200, 800);
        m_answer = connect(BridgeConnector::getInstance(), &BridgeConnector::signalGetMainWindowRect, this,
                           [this](QRect &rect) { rect = m_mainRect; });
    }
    void cleanup()
    {
        disconnect(m_answer);
        SettingsDataManager::Instance()->setZoomView(false);
        m_panel.reset();
    }

    // Opened from the panel: the panel hides, the mini-program panel shows
    // centred on the main window; the close button brings the panel back
    // unless the zoom view is on.
    void closeBringsPanelBack_data()
    {
        QTest::addColumn<bool>("zoomView");
        QTest::newRow("studio view") << false;
        QTest::newRow("zoom view") << true;
    }
    void closeBringsPanelBack()
    {
        QFETCH(bool, zoomView);
        SettingsDataManager::Instance()->setZoomView(zoomView);
        m_panel->slotOpenMiniPrograms();
        QVERIFY(!m_panel->isVisible());
        auto *mini = m_panel->findChild<CWechatMiniPrograms *>();
        QTRY_VERIFY(mini->isVisible());
        const QPoint centre = m_mainRect.center();
        QCOMPARE(mini->pos(), QPoint(centre.x() - mini->width() / 2, centre.y() - mini->height() / 2));
        mini->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        QVERIFY(!mini->isVisible());
        QCOMPARE(m_panel->isVisible(), !zoomView);
    }

    // Losing activation hides it without bringing the panel back.
    void deactivationHides()
    {
        m_panel->slotOpenMiniPrograms();
        CWechatMiniPrograms *mini = CWechatMiniPrograms::panelAt(m_panel.get());
        QTRY_VERIFY(mini->isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(mini, &deactivate);
        QVERIFY(!mini->isVisible());
        QVERIFY(!m_panel->isVisible());
    }

    // One panel: another anchor moves it; an invalid main window leaves it there.
    void onePanel()
    {
        QWidget other;
        other.move(40, 60);
        other.show();
        CWechatMiniPrograms *first = CWechatMiniPrograms::panelAt(m_panel.get());
        CWechatMiniPrograms *second = CWechatMiniPrograms::panelAt(&other);
        QCOMPARE(second, first);
        QCOMPARE(second->pos(), other.mapToGlobal(QPoint(0, 0)));
        QCOMPARE(second->parentWidget(), m_panel.get());
        m_mainRect = QRect();
        m_panel->slotOpenMiniPrograms();
        QTRY_VERIFY(second->isVisible());
        QCOMPARE(second->pos(), m_panel->mapToGlobal(QPoint(0, 0)));
        // Shown already: it is not centred again.
        m_mainRect = QRect(100, 50, 1200, 800);
        m_panel->slotOpenMiniPrograms();
        QCOMPARE(second->pos(), m_panel->mapToGlobal(QPoint(0, 0)));
    }

private:
    std::unique_ptr<CPublishQueueWidget> m_panel;
    QRect m_mainRect;
    QMetaObject::Connection m_answer;
};

OCUVI_TEST_CLASS(TestMiniPrograms)
#include "tst_miniprograms.moc"
