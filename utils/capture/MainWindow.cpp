#include "MainWindow.h"

#include "VyoExternalMediaManager.h"

#include <QDebug>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

const char kSubsystem[] = "video4linux";

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    openMonitor();
    connect(VyoExternalMediaManager::instance(), &VyoExternalMediaManager::VideoDeviceChangedSig, this,
            [this] { handleDeviceChange(); });
}

MainWindow::~MainWindow()
{
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void MainWindow::openMonitor()
{
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, kSubsystem, nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        qWarning() << "MainWindow: the udev monitor cannot be opened; plugged cameras are not reported";
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
        return;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MainWindow::readDevice);
}

bool MainWindow::isListening() const
{
    return m_monitor != nullptr;
}

void MainWindow::setCallBack(std::function<void(bool)> callBack)
{
    m_callBack = std::move(callBack);
}

void MainWindow::readDevice()
{
    struct udev_device *device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    DeviceProperties properties;
    for (struct udev_list_entry *entry = udev_device_get_properties_list_entry(device); entry;
         entry = udev_list_entry_get_next(entry)) {
        const char *value = udev_list_entry_get_value(entry);
        properties.insert(udev_list_entry_get_name(entry), value ? QByteArray(value) : QByteArray());
    }
    udev_device_unref(device);
    handleDeviceEvent(properties);
}

bool MainWindow::isVideoCaptureChange(const DeviceProperties &properties)
{
    const QByteArray action = properties.value("ACTION");
    if (action != "add" && action != "remove")
        return false;
    if (properties.value("SUBSYSTEM") != kSubsystem)
        return false;
    return properties.value("ID_V4L_CAPABILITIES").contains(":capture:");
}

void MainWindow::handleDeviceEvent(const DeviceProperties &properties)
{
    if (isVideoCaptureChange(properties))
        handleDeviceChange();
}

void MainWindow::handleDeviceChange()
{
    if (m_callBack)
        m_callBack(true);
}
