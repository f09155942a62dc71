#include "hardware/UsbPresence.h"

#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

using Presence = UsbPresence;
Q_DECLARE_METATYPE(UsbPresence::Properties)
Q_DECLARE_METATYPE(UsbPresence::Kind)

class TestPresence : public QObject
{
    Q_OBJECT

private slots:
    void idsFromNames_data();
    void idsFromNames();
    void identify_data();
    void identify();
    void monitorEvents();
};

void TestPresence::idsFromNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::newRow("hardware id") << "HID\\VID_1A2B&PID_3C4D&REV_0100" << 0x1A2B << 0x3C4D;
    QTest::newRow("lower case markers") << "hid\\vid_1a2b&pid_3c4d" << 0x1A2B << 0x3C4D;
    QTest::newRow("interface name") << "\\\\?\\HID#VID_2571&PID_4101&MI_00#7&1#{4d1e55b2}" << 0x2571 << 0x4101;
    QTest::newRow("no product marker") << "USB\\VID_2571" << 0x2571 << 0;
    QTest::newRow("short vendor") << "VID_25" << 0 << 0;
    QTest::newRow("non-hex ids") << "VID_ZZ71&PID_41G1" << 0 << 0;
    QTest::newRow("nothing") << "USBSTOR\\DISK" << 0 << 0;
    QTest::newRow("udev HID_ID") << "0003:00002571:00004101" << 0x2571 << 0x4101;
    QTest::newRow("udev HID_ID non-hex") << "0003:0000XY71:00004101" << 0 << 0x4101;
    QTest::newRow("udev HID_ID too large") << "0003:00012571:00004101" << 0 << 0x4101;
    QTest::newRow("udev PRODUCT") << "76b/3021/101" << 0x076B << 0x3021;
}

void TestPresence::idsFromNames()
{
    QFETCH(QString, name);
    QFETCH(int, vid);
    QFETCH(int, pid);
    ushort v = 7;
    ushort p = 7;
    getPidVidFromDbccName(name, v, p);
    QCOMPARE(int(v), vid);
    QCOMPARE(int(p), pid);
}

void TestPresence::identify_data()
{
    QTest::addColumn<Presence::Properties>("properties");
    QTest::addColumn<Presence::Kind>("kind");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::newRow("hidraw node of the pen") << Presence::Properties{{"SUBSYSTEM", "hidraw"}, {"HID_ID", "0003:00002571:00004101"}}
                                            << Presence::HidDevice << 0x2571 << 0x4101;
    QTest::newRow("hidraw without ids") << Presence::Properties{{"SUBSYSTEM", "hidraw"}} << Presence::NoDevice << 0 << 0;
    QTest::newRow("CCID reader") << Presence::Properties{{"SUBSYSTEM", "usb"}, {"DEVTYPE", "usb_interface"},
                                                         {"INTERFACE", "11/0/0"}, {"PRODUCT", "76b/3021/101"}}
                                 << Presence::SmartCardReader << 0x076B << 0x3021;
    QTest::newRow("mass storage") << Presence::Properties{{"SUBSYSTEM", "usb"}, {"DEVTYPE", "usb_interface"},
                                                          {"INTERFACE", "8/6/80"}, {"PRODUCT", "781/5567/100"}}
                                  << Presence::NoDevice << 0 << 0;
    QTest::newRow("reader as a whole device") << Presence::Properties{{"SUBSYSTEM", "usb"}, {"DEVTYPE", "usb_device"},
                                                                      {"PRODUCT", "76b/3021/101"}}
                                              << Presence::NoDevice << 0 << 0;
    QTest::newRow("garbled interface") << Presence::Properties{{"SUBSYSTEM", "usb"}, {"DEVTYPE", "usb_interface"},
                                                               {"INTERFACE", "x/0/0"}}
                                       << Presence::NoDevice << 0 << 0;
}

void TestPresence::identify()
{
    QFETCH(Presence::Properties, properties);
    QFETCH(Presence::Kind, kind);
    QFETCH(int, vid);
    QFETCH(int, pid);
    const Presence::Identity identity = Presence::identify(properties);
    QCOMPARE(identity.kind, kind);
    QCOMPARE(int(identity.vid), vid);
    QCOMPARE(int(identity.pid), pid);
}

void TestPresence::monitorEvents()
{
    Presence presence;
    QSignalSpy in(&presence, &Presence::inserted);
    QSignalSpy out(&presence, &Presence::removed);
    const Presence::Properties node{{"SUBSYSTEM", "hidraw"}, {"HID_ID", "0003:00002571:00004101"}};
    const Presence::Properties hid{{"SUBSYSTEM", "hid"}, {"HID_ID", "0003:00002571:00004101"}};
    const Presence::Properties reader{{"SUBSYSTEM", "usb"}, {"DEVTYPE", "usb_interface"}, {"INTERFACE", "11/0/0"},
                                      {"PRODUCT", "76b/3021/101"}};
    // A pen arrives as a hid device, then its node; it leaves the other way round.
    presence.handle("add", hid);
    presence.handle("add", node);
    presence.handle("bind", node);
    presence.handle("remove", node);
    presence.handle("remove", hid);
    presence.handle("add", reader);
    presence.handle("remove", reader);
    presence.handle("add", {{"SUBSYSTEM", "hidraw"}});
    QCOMPARE(in.size(), 2);
    QCOMPARE(out.size(), 2);
    QCOMPARE(in.at(0).at(0).value<Presence::Kind>(), Presence::HidDevice);
    QCOMPARE(in.at(0).at(1).value<ushort>(), ushort(0x2571));
    QCOMPARE(in.at(1).at(0).value<Presence::Kind>(), Presence::SmartCardReader);
    QCOMPARE(out.at(0).at(2).value<ushort>(), ushort(0x4101));
    QVERIFY(!presence.has(Presence::HidDevice, 0x2571, 0x4101)); // no such device on this machine
}

OCUVI_TEST_CLASS(TestPresence)
#include "tst_presence.moc"
