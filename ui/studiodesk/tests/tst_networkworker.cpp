// The mirroring windows' network worker on a thread of its own: the Wi-Fi
// name from NetworkManager (a fake on the test's session bus) or "Wired
// network", the local address as the platform gives it, answers in the order
// asked.
#include "platform/LocalAddress.h"
#include "studiodesk/share/workForCheckNetwork.h"

#include "FakeNetworkManager.h"
#include "TestSuite.h"

#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const QString kActiveConnection = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/3");

} // namespace

class TestNetworkWorker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersInOrder_data();
    void answersInOrder();

signals:
    void askAddress();
    void askName();

private:
    QThread m_thread;
    workForCheckNetwork *m_worker = nullptr;
    FakeNetworkManager m_manager;
    QStringList m_answers;
};

void TestNetworkWorker::init()
{
    qputenv("OCUVI_NETWORKMANAGER_BUS", "session");
    m_answers.clear();
    m_worker = new workForCheckNetwork;
    m_worker->moveToThread(&m_thread);
    connect(this, &TestNetworkWorker::askAddress, m_worker, &workForCheckNetwork::getLocalIPStr);
    connect(this, &TestNetworkWorker::askName, m_worker, &workForCheckNetwork::getWifiName);
    connect(m_worker, &workForCheckNetwork::signal_getIP, this, [this](QString ip) { m_answers << "ip:" + ip; });
    connect(m_worker, &workForCheckNetwork::signal_getWifiName, this,
            [this](QString name) { m_answers << "name:" + name; });
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

void TestNetworkWorker::cleanup()
{
    m_thread.quit();
    m_thread.wait();
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(kFakeNetworkManager);
    bus.unregisterObject(kFakeNetworkManagerPath, QDBusConnection::UnregisterTree);
    qunsetenv("OCUVI_NETWORKMANAGER_BUS");
}

void TestNetworkWorker::answersInOrder_data()
{
    QTest::addColumn<bool>("served");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("ssid");
    QTest::addColumn<QString>("name");
    QTest::newRow("wi-fi") << true << "802-11-wireless" << QByteArray("Studio 5G") << "Studio 5G";
    QTest::newRow("empty wi-fi name passed on") << true << "802-11-wireless" << QByteArray() << "";
    QTest::newRow("wired") << true << "802-3-ethernet" << QByteArray("ignored") << "Wired network";
    QTest::newRow("no network manager") << false << "" << QByteArray() << "Wired network";
}

// Two kinds of request in quick succession come back in the order asked; the
// address is the platform's as it is, empty or not.
void TestNetworkWorker::answersInOrder()
{
    QFETCH(bool, served);
    QFETCH(QString, type);
    QFETCH(QByteArray, ssid);
    QFETCH(QString, name);
    m_manager.describeConnection(kActiveConnection, type, ssid);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (served) {
        QVERIFY(bus.registerVirtualObject(kFakeNetworkManagerPath, &m_manager, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(kFakeNetworkManager));
    }
    emit askName();
    emit askAddress();
    emit askName();
    emit askAddress();
    QTRY_COMPARE_WITH_TIMEOUT(m_answers.size(), 4, TestSuite::guardMs(20000));
    const QString address = "ip:" + LocalAddress::firstIPv4();
    QCOMPARE(m_answers, QStringList({"name:" + name, address, "name:" + name, address}));
}

OCUVI_TEST_CLASS(TestNetworkWorker)
#include "tst_networkworker.moc"
