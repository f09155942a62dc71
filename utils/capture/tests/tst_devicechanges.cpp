#include "CSourceManage.h"
#include "MainWindow.h"
#include "MessageCapture.h"
#include "TestSuite.h"
#include "VyoSyntheticCamera.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(MainWindow::DeviceProperties)

namespace {

// Properties as udev sends them for a camera node.
MainWindow::DeviceProperties udevEvent(const QByteArray &action, const QByteArray &subsystem,
                                   const QByteArray &capabilities)
{
    MainWindow::DeviceProperties properties{{"ACTION", action},
                                            {"SUBSYSTEM", subsystem},
                                            {"DEVNAME", "/dev/video4"},
                                            {"ID_V4L_PRODUCT", "USB Camera"}};
    if (!capabilities.isNull())
        properties.insert("ID_V4L_CAPABILITIES", capabilities);
    return properties;
}

MainWindow *deviceWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (auto *window = qobject_cast<MainWindow *>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

// Camera plug events on recorded udev properties (no camera can be plugged
// here); the live monitor only has to open cleanly.
class TestDeviceChanges : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void plugEvents_data();
    void plugEvents();
    void oneWindowLastCallbackAndRelist();
    void announcedDeviceIsPluggedAndListed();
};

void TestDeviceChanges::cleanupTestCase()
{
    setDevicePluginCallBack({});
}

void TestDeviceChanges::plugEvents_data()
{
    QTest::addColumn<MainWindow::DeviceProperties>("properties");
    QTest::addColumn<int>("calls");

    QTest::newRow("capture add") << udevEvent("add", "video4linux", ":capture:") << 1;
    QTest::newRow("capture remove") << udevEvent("remove", "video4linux", ":capture:") << 1;
    QTest::newRow("capture and output") << udevEvent("add", "video4linux", ":video_output:capture:") << 1;
    QTest::newRow("output only") << udevEvent("add", "video4linux", ":video_output:") << 0;
    QTest::newRow("no capabilities") << udevEvent("add", "video4linux", QByteArray()) << 0;
    QTest::newRow("other subsystem") << udevEvent("add", "sound", ":capture:") << 0;
    QTest::newRow("change") << udevEvent("change", "video4linux", ":capture:") << 0;
    QTest::newRow("no action") << MainWindow::DeviceProperties{{"SUBSYSTEM", "video4linux"}} << 0;
    QTest::newRow("nothing") << MainWindow::DeviceProperties() << 0;
}

void TestDeviceChanges::plugEvents()
{
    QFETCH(MainWindow::DeviceProperties, properties);
    QFETCH(int, calls);
    MainWindow window;
    int called = 0;
    window.setCallBack([&called](bool plugged) { called += plugged ? 1 : 100; });
    window.handleDeviceEvent(properties);
    QCOMPARE(called, calls);
}

void TestDeviceChanges::oneWindowLastCallbackAndRelist()
{
    MessageCapture log;
    int first = 0;
    int second = 0;
    setDevicePluginCallBack([&first](bool) { ++first; });
    MainWindow *window = deviceWindow();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QVERIFY(window->isListening() || log.count(QStringLiteral("udev monitor cannot be opened")) == 1);
    setDevicePluginCallBack([&second](bool) { ++second; });
    QCOMPARE(deviceWindow(), window);
    window->handleDeviceEvent(udevEvent("add", "video4linux", ":capture:"));
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);

    // Each manager registers its handler and re-lists once per event.
    CSourceManage manager;
    CSourceManage other;
    QSignalSpy relisted(&manager, &CSourceManage::updateLocalCam);
    QSignalSpy otherRelisted(&other, &CSourceManage::updateLocalCam);
    window->handleDeviceEvent(udevEvent("remove", "video4linux", ":capture:"));
    window->handleDeviceEvent(udevEvent("change", "video4linux", ":capture:"));
    QCOMPARE(relisted.count(), 1);
    QCOMPARE(otherRelisted.count(), 1);
    QCOMPARE(second, 1);
}

namespace {

bool listsDevice(const CSourceManage &manager, const QString &id)
{
    std::vector<LumetraCamAVDeviceInfo> devices;
    manager.getInfo(devices);
    return std::any_of(devices.cbegin(), devices.cend(),
                       [&id](const LumetraCamAVDeviceInfo &device) { return device.deviceId == id; });
}

} // namespace

// A synthetic device announced or withdrawn reaches the managers as a plug
// event, and they list it as they would list a plugged camera.
void TestDeviceChanges::announcedDeviceIsPluggedAndListed()
{
    CSourceManage manager;
    QSignalSpy relisted(&manager, &CSourceManage::updateLocalCam);
    const QString id = QStringLiteral("synthetic:plugged");
    QVERIFY(!listsDevice(manager, id));

    VyoSyntheticCamera::announce(id.toUtf8(), QStringLiteral("Plugged Cam"));
    QTRY_COMPARE(relisted.count(), 1);
    QVERIFY(listsDevice(manager, id));

    VyoSyntheticCamera::withdraw(id.toUtf8());
    QTRY_COMPARE(relisted.count(), 2);
    QVERIFY(!listsDevice(manager, id));
}

OCUVI_TEST_CLASS(TestDeviceChanges)
#include "tst_devicechanges.moc"
