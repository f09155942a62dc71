#include "TouchScreenWatch.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

const char inputSubsystem[] = "input";
const char touchScreenProperty[] = "ID_INPUT_TOUCHSCREEN";

// Only the evdev nodes; the same device also has a mouse or joystick node.
QString eventNode(udev_device *device)
{
    const char *node = udev_device_get_devnode(device);
    const QString path = node ? QString::fromUtf8(node) : QString();
    return path.startsWith(QLatin1String("/dev/input/event")) ? path : QString();
}

bool isTouchScreen(udev_device *device)
{
    const char *value = udev_device_get_property_value(device, touchScreenProperty);
    return value && qstrcmp(value, "1") == 0;
}

}

TouchScreenWatch::TouchScreenWatch(const NodeHandler &added, const NodeHandler &removed, QObject *parent)
    : QObject(parent), m_added(added), m_removed(removed)
{
}

TouchScreenWatch::~TouchScreenWatch()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void TouchScreenWatch::start()
{
    if (m_udev)
        return;
    m_udev = udev_new();
    if (!m_udev) {
        qInfo() << "udev cannot be reached; touch screens' own samples are not read";
        return;
    }
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor && udev_monitor_filter_add_match_subsystem_devtype(m_monitor, inputSubsystem, nullptr) >= 0
        && udev_monitor_enable_receiving(m_monitor) >= 0) {
        m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TouchScreenWatch::receive);
    } else {
        qInfo() << "The udev monitor cannot be opened; touch screens plugged in later are not read";
    }

    udev_enumerate *enumerate = udev_enumerate_new(m_udev);
    udev_enumerate_add_match_subsystem(enumerate, inputSubsystem);
    udev_enumerate_add_match_property(enumerate, touchScreenProperty, "1");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device *device = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        const QString node = eventNode(device);
        udev_device_unref(device);
        if (!node.isEmpty())
            m_added(node);
    }
    udev_enumerate_unref(enumerate);
}

void TouchScreenWatch::receive()
{
    udev_device *device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const QString node = eventNode(device);
    const char *action = udev_device_get_action(device);
    const bool touchScreen = isTouchScreen(device);
    udev_device_unref(device);
    if (node.isEmpty() || !action)
        return;
    if (qstrcmp(action, "add") == 0 && touchScreen)
        m_added(node);
    else if (qstrcmp(action, "remove") == 0)
        m_removed(node);
}
