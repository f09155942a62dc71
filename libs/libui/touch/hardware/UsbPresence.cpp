#include "UsbPresence.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

// USB interface class of chip-card readers (CCID).
constexpr int SmartCardClass = 0x0B;
const char *const PropertyNames[] = {"SUBSYSTEM", "DEVTYPE", "HID_ID", "INTERFACE", "PRODUCT"};

ushort hexId(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok && value <= 0xFFFF ? ushort(value) : 0;
}

}

void getPidVidFromDbccName(const QString &name, ushort &vid, ushort &pid)
{
    vid = 0;
    pid = 0;
    const int p = name.indexOf(QLatin1String("VID_"), 0, Qt::CaseInsensitive);
    if (p != -1) {
        const QString vendor = name.mid(p + 4, 4);
        if (vendor.size() == 4)
            vid = hexId(vendor);
        if (name.mid(p + 8, 5).toUpper() == QLatin1String("&PID_")) {
            const QString product = name.mid(p + 13, 4);
            qDebug() << product;
            if (product.size() == 4)
                pid = hexId(product);
        }
        return;
    }
    // HID_ID: bus, vendor and product, each in hexadecimal.
    const QStringList hid = name.split(QLatin1Char(':'));
    if (hid.size() == 3) {
        vid = hexId(hid.at(1));
        pid = hexId(hid.at(2));
        return;
    }
    // PRODUCT of a USB device or interface: vendor/product/release.
    const QStringList usb = name.split(QLatin1Char('/'));
    if (usb.size() == 3) {
        vid = hexId(usb.at(0));
        pid = hexId(usb.at(1));
    }
}

UsbPresence::Identity UsbPresence::identify(const Properties &properties)
{
    Identity identity;
    const QString subsystem = properties.value(QStringLiteral("SUBSYSTEM"));
    if (subsystem == QLatin1String("hidraw") || subsystem == QLatin1String("hid")) {
        const QString ids = properties.value(QStringLiteral("HID_ID"));
        if (ids.isEmpty())
            return identity;
        identity.kind = HidDevice;
        getPidVidFromDbccName(ids, identity.vid, identity.pid);
        return identity;
    }
    if (subsystem != QLatin1String("usb") || properties.value(QStringLiteral("DEVTYPE")) != QLatin1String("usb_interface"))
        return identity;
    bool ok = false;
    const int interfaceClass = properties.value(QStringLiteral("INTERFACE")).section(QLatin1Char('/'), 0, 0).toInt(&ok);
    if (!ok || interfaceClass != SmartCardClass)
        return identity;
    identity.kind = SmartCardReader;
    getPidVidFromDbccName(properties.value(QStringLiteral("PRODUCT")), identity.vid, identity.pid);
    return identity;
}

UsbPresence::UsbPresence(QObject *parent) : QObject(parent), m_udev(udev_new())
{
    if (!m_udev)
        qInfo() << "udev cannot be reached; HID devices and card readers read as absent";
}

UsbPresence::~UsbPresence()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

UsbPresence::Properties UsbPresence::propertiesOf(udev_device *device)
{
    Properties properties;
    for (const char *name : PropertyNames) {
        if (const char *value = udev_device_get_property_value(device, name))
            properties.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    // A hidraw node carries no ids itself; its hid parent does.
    udev_device *hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    if (hid && !properties.contains(QStringLiteral("HID_ID"))) {
        if (const char *value = udev_device_get_property_value(hid, "HID_ID"))
            properties.insert(QStringLiteral("HID_ID"), QString::fromLatin1(value));
    }
    return properties;
}

bool UsbPresence::has(Kind kind, ushort vid, ushort pid) const
{
    if (!m_udev)
        return false;
    udev_enumerate *enumerate = udev_enumerate_new(m_udev);
    if (kind == HidDevice) {
        udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    } else {
        udev_enumerate_add_match_subsystem(enumerate, "usb");
        udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_interface");
    }
    udev_enumerate_scan_devices(enumerate);
    bool found = false;
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device *device = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        const Identity identity = identify(propertiesOf(device));
        udev_device_unref(device);
        if (identity.kind == kind && identity.vid == vid && identity.pid == pid) {
            found = true;
            break;
        }
    }
    udev_enumerate_unref(enumerate);
    return found;
}

void UsbPresence::startMonitor()
{
    if (!m_udev || m_monitor)
        return;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // Arrivals from the hidraw node (ready to open), removals from the hid
    // device (its event still carries the ids); readers from their interface.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hid", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_interface") < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        qInfo() << "The udev monitor cannot be opened; HID devices plugged in later are not seen";
        return;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UsbPresence::receive);
}

void UsbPresence::stopMonitor()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
}

void UsbPresence::receive()
{
    udev_device *device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const char *action = udev_device_get_action(device);
    const QString text = action ? QString::fromLatin1(action) : QString();
    const Properties properties = propertiesOf(device);
    udev_device_unref(device);
    handle(text, properties);
}

void UsbPresence::handle(const QString &action, const Properties &properties)
{
    const Identity identity = identify(properties);
    if (identity.kind == NoDevice)
        return;
    const bool hidNode = properties.value(QStringLiteral("SUBSYSTEM")) == QLatin1String("hidraw");
    const bool hidDevice = properties.value(QStringLiteral("SUBSYSTEM")) == QLatin1String("hid");
    if (action == QLatin1String("add") && !hidDevice)
        emit inserted(identity.kind, identity.vid, identity.pid);
    else if (action == QLatin1String("remove") && !hidNode)
        emit removed(identity.kind, identity.vid, identity.pid);
}
