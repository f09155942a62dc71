/*
 * Runs the HID device wrapper against a scripted back end and checks both what callers get and
 * what reached the back end. Each test builds its own script and device, so counts of handles,
 * closes and device calls start at zero. Between them the tests cover opening and its log, handle
 * replacement, buffer sizes after reads, refusals and string length.
 */
#include "usb/VyoHidDevice.h"

#include "MessageCapture.h"
#include "ScriptedHid.h"
#include "TestSuite.h"

#include <QtTest>

#include <functional>

namespace {

using DeviceCall = std::function<int(VyoHidDevice &, QByteArray *)>;

const quint16 Vendor = 0x2571;
const quint16 Product = 0x4101;

// The pen as hidraw lists it: one node, reported once per usage.
QList<ScriptedHid::Device> penNode()
{
    // Two entries share one path, so enumeration reports two devices while there is a single node
    // to open.
    return {{Vendor, Product, "/dev/hidraw3", 0xff00, 2}, {Vendor, Product, "/dev/hidraw3", 0xff00, 3}};
}

}

// QTest keeps column values in QVariant, which needs the function type registered as a metatype.
Q_DECLARE_METATYPE(DeviceCall)

class TestVyoUsb : public QObject
{
    Q_OBJECT

private slots:
    void openLogsEveryListedDevice();
    void collectionOpensTheFirstNodeOnce();
    void noDeviceKeepsTheOpenHandle();
    void reopenClosesTheOldHandle();
    void readHandsOutExactlyWhatArrived();
    void closedObjectNeverReachesTheDevice_data();
    void closedObjectNeverReachesTheDevice();
    void refusedSizesAndFeatureReports();
    void stringsAreCutToHidapisLength();
};

void TestVyoUsb::openLogsEveryListedDevice()
{
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    MessageCapture capture;
    // An empty QString selects the collection overload, which forwards to the serial number
    // overload, the one that logs.
    QVERIFY(device.open(Vendor, Product, QString()));
    QCOMPARE(capture.count("usb-------------"), 2);
    const QStringList lines = capture.messages();
    const int first = lines.indexOf("usb-------------");
    // One entry makes nine messages: the separator and eight fields. The ids appear in decimal,
    // 0x2571 as 9585 and 0x4101 as 16641; the product is quoted because QDebug quotes a QString,
    // unlike the path.
    QCOMPARE(lines.mid(first, 9),
             (QStringList{"usb-------------", "9585", "16641", "2", "65280", "\"Scripted pen\"", "0", "0",
                          "/dev/hidraw3"}));
    QCOMPARE(lines.last(), QStringLiteral("true"));
    QCOMPARE(hid.openedPaths(), QStringList{"/dev/hidraw3"});
    device.close();
}

void TestVyoUsb::collectionOpensTheFirstNodeOnce()
{
    ScriptedHid hid;
    QList<ScriptedHid::Device> devices = penNode();
    // A later node with the same ids shows that the first one is chosen by its place in the list.
    devices.append({Vendor, Product, "/dev/hidraw4"});
    hid.setDevices(devices);
    VyoHidDevice control(hid.api());
    VyoHidDevice keys(hid.api());
    QVERIFY(control.open(Vendor, Product, QStringLiteral("col03")));
    QVERIFY(keys.open(Vendor, Product, QStringLiteral("col02")));
    // Both collections share the one node; hidraw lets both hold it.
    QCOMPARE(hid.openedPaths(), (QStringList{"/dev/hidraw3", "/dev/hidraw3"}));
    QCOMPARE(hid.openHandles(), 2);
    control.close();
    keys.close();
    QCOMPARE(hid.openHandles(), 0);
}

void TestVyoUsb::noDeviceKeepsTheOpenHandle()
{
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    QVERIFY(device.open(Vendor, Product, QStringLiteral("col02")));
    // Unplugging is played by emptying the list. Both overloads then return before they reach
    // replace, so the old handle survives and no close is counted.
    hid.setDevices({});
    QVERIFY(!device.open(Vendor, Product, QStringLiteral("col02")));
    QVERIFY(!device.open(Vendor, Product, static_cast<QString *>(nullptr)));
    QVERIFY(device.isOpen());
    QCOMPARE(hid.closes(), 0);
    device.close();
}

void TestVyoUsb::reopenClosesTheOldHandle()
{
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    QVERIFY(device.open(Vendor, Product, QStringLiteral("col02")));
    QString serial = QStringLiteral("SN-0001");
    QVERIFY(device.open(Vendor, Product, &serial));
    // The second open briefly holds two handles and closes the first, which leaves one.
    QCOMPARE(hid.openHandles(), 1);
    device.close();
    device.close();
    QVERIFY(!device.isOpen());
    // One close comes from the reopening and one from the first close call; the second close call
    // finds no handle.
    QCOMPARE(hid.closes(), 2);
}

void TestVyoUsb::readHandsOutExactlyWhatArrived()
{
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    QVERIFY(device.open(Vendor, Product, QStringLiteral("col02")));
    QByteArray buffer("stale bytes");
    // Nothing is queued, so the read waits out its 20 ms and returns 0, and the stale content must
    // be gone.
    QCOMPARE(device.read(&buffer, 4, 20), 0);
    QVERIFY(buffer.isEmpty());

    hid.queueReport({QByteArray::fromHex("02000001"), 5});
    QCOMPARE(device.read(&buffer, 4, 100), 4);
    QCOMPARE(buffer, QByteArray::fromHex("02000001"));

    hid.queueReport({QByteArray::fromHex("0200"), 0});
    // A report shorter than the request must shrink the buffer to 2 bytes, not leave it padded to
    // 4.
    QCOMPARE(device.read(&buffer, 4, 100), 2);
    QCOMPARE(buffer, QByteArray::fromHex("0200"));

    hid.queueReport({QByteArray(), 0, true});
    QCOMPARE(device.read(&buffer, 4, 100), -1);
    QVERIFY(buffer.isEmpty());

    // -1 takes the buffer's size: nothing to read into, which hidapi refuses.
    QCOMPARE(device.read(&buffer, -1, 100), -1);
    QVERIFY(buffer.isEmpty());
    device.close();
}

void TestVyoUsb::closedObjectNeverReachesTheDevice_data()
{
    QTest::addColumn<DeviceCall>("call");
    using Call = DeviceCall;
    // These rows pass -1 to take the whole array, a valid length, so the refusal can come only
    // from the missing handle.
    QTest::newRow("write") << Call([](VyoHidDevice &d, QByteArray *b) { return d.write(b, -1); });
    QTest::newRow("read") << Call([](VyoHidDevice &d, QByteArray *b) { return d.read(b, 4, 10); });
    QTest::newRow("send feature") << Call([](VyoHidDevice &d, QByteArray *b) { return d.sendFeatureReport(b, -1); });
    QTest::newRow("get feature") << Call([](VyoHidDevice &d, QByteArray *b) { return d.getFeatureReport(b, 8); });
}

void TestVyoUsb::closedObjectNeverReachesTheDevice()
{
    QFETCH(DeviceCall, call);
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    QByteArray data = QByteArray::fromHex("0301020304010101");
    // The call is tried before the first open and again after a close, since both states must
    // refuse it.
    QCOMPARE(call(device, &data), -1);
    QVERIFY(device.open(Vendor, Product, QStringLiteral("col03")));
    device.close();
    QCOMPARE(call(device, &data), -1);
    // Opening and closing do not count as device calls, so zero proves that neither attempt got
    // through.
    QCOMPARE(hid.deviceCalls(), 0);
    QCOMPARE(device.serialNumber(), QStringLiteral("Device Closed"));
    QCOMPARE(device.manufacturer(), QStringLiteral("Device Closed"));
    QCOMPARE(device.product(), QStringLiteral("Device Closed"));
}

void TestVyoUsb::refusedSizesAndFeatureReports()
{
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    QVERIFY(device.open(Vendor, Product, QStringLiteral("col03")));
    QByteArray on = QByteArray::fromHex("0301020304010101");
    // Only -1 means the whole array; -2 stays negative and is refused.
    QCOMPARE(device.write(&on, -2), -1);
    QCOMPARE(device.sendFeatureReport(&on, 9), -1); // past the array
    QByteArray in("keep");
    // A refused read still empties the buffer, so old bytes cannot pass for a report.
    QCOMPARE(device.read(&in, -5, 10), -1);
    QVERIFY(in.isEmpty());
    QCOMPARE(hid.deviceCalls(), 0);

    QCOMPARE(device.sendFeatureReport(&on, -1), 8);
    QCOMPARE(device.write(&on, 3), 3);
    QCOMPARE(hid.featureReports(), QList<QByteArray>{on});
    QCOMPARE(hid.writes(), QList<QByteArray>{on.left(3)});
    QByteArray report("xxxxxxxx");
    // The back end writes one byte and returns 1, but the buffer keeps its 8 bytes: the first is 3
    // and the others are the zeros that replaced the old text.
    QCOMPARE(device.getFeatureReport(&report, -1), 1);
    QCOMPARE(report.size(), 8);
    QCOMPARE(report, QByteArray::fromHex("0300000000000000"));
    // Q_CHECK_PTR throws on null before the array is dereferenced.
    QVERIFY_EXCEPTION_THROWN(device.write(nullptr, -1), std::bad_alloc);
    device.close();
}

void TestVyoUsb::stringsAreCutToHidapisLength()
{
    ScriptedHid hid;
    hid.setDevices(penNode());
    VyoHidDevice device(hid.api());
    QVERIFY(device.open(Vendor, Product, QStringLiteral("col03")));
    QCOMPARE(device.serialNumber(), QStringLiteral("SN-0001"));
    QCOMPARE(device.product(), QStringLiteral("Scripted pen"));
    // The scripted name is longer than the buffer of 50, so 49 characters and the terminator fit.
    QCOMPARE(device.manufacturer().size(), 49);
    device.close();
}

OCUVI_TEST_CLASS(TestVyoUsb)
#include "tst_vyousb.moc"
