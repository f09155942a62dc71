// The network facts of the capture library, answered from NetworkManager's
// primary connection on the test's session bus.
#include "VyoNetWorkDeviceInfo.h"

#include "FakeNetworkManager.h"
#include "TestSuite.h"

#include <QtTest>

class TestNetworkDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("OCUVI_NETWORKMANAGER_BUS", "session");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    // In order: nothing is known before a kind was decided, so the first
    // rows leave it undetermined; then each row starts from the one before.
    void kinds_data()
    {
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("wifiName");
        QTest::newRow("tunnel first") << true << "tun" << int(VyoNetWorkDeviceInfo::NotDetermined) << "";
        QTest::newRow("no network manager") << false << "802-3-ethernet" << int(VyoNetWorkDeviceInfo::NotDetermined)
                                            << "";
        QTest::newRow("ethernet") << true << "802-3-ethernet" << int(VyoNetWorkDeviceInfo::Wired) << "";
        QTest::newRow("wi-fi") << true << "802-11-wireless" << int(VyoNetWorkDeviceInfo::Wireless) << "Studio 5G";
        QTest::newRow("tunnel keeps wireless") << true << "vpn" << int(VyoNetWorkDeviceInfo::Wireless) << "";
        QTest::newRow("gone keeps wireless") << false << "" << int(VyoNetWorkDeviceInfo::Wireless) << "";
    }
    void kinds()
    {
        QFETCH(bool, served);
        QFETCH(QString, type);
        QDBusConnection bus = QDBusConnection::sessionBus();
        FakeNetworkManager manager;
        manager.describeConnection(QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/1"), type,
                                   QByteArray("Studio 5G"));
        if (served) {
            QVERIFY(bus.registerVirtualObject(kFakeNetworkManagerPath, &manager, QDBusConnection::SubPath));
            QVERIFY(bus.registerService(kFakeNetworkManager));
        }
        VyoNetWorkDeviceInfo::initNetWorkDeviceInfo();
        const QString first = VyoNetWorkDeviceInfo::getWifiName();
        // A second call asks again and answers the same.
        const QString second = VyoNetWorkDeviceInfo::getWifiName();
        bus.unregisterService(kFakeNetworkManager);
        bus.unregisterObject(kFakeNetworkManagerPath, QDBusConnection::UnregisterTree);
        QTEST(VyoNetWorkDeviceInfo::networkKind(), "kind");
        QTEST(first, "wifiName");
        QCOMPARE(second, first);
    }
};

OCUVI_TEST_CLASS(TestNetworkDeviceInfo)
#include "tst_networkdevice.moc"
