#pragma once

#include <QByteArray>
#include <QHash>
#include <QMainWindow>

#include <functional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

// The capture library's hidden window that hears video capture devices
// (cameras) being plugged in or removed: it watches udev's "video4linux"
// subsystem, and the camera engine's synthetic devices being announced or
// withdrawn, and calls the one callback with true for each. Never shown; all
// of it runs on the thread that made it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The keys of a udev event that the window reads.
    using DeviceProperties = QHash<QByteArray, QByteArray>;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Replaces the callback.
    void setCallBack(std::function<void(bool)> callBack);
    // Whether the udev monitor is open (a netlink socket may be refused).
    bool isListening() const;
    // One event: an "add" or "remove" of a video4linux device that captures
    // calls the callback with true; anything else is passed over.
    void handleDeviceEvent(const DeviceProperties &properties);
    static bool isVideoCaptureChange(const DeviceProperties &properties);

private:
    void openMonitor();
    void readDevice();
    void handleDeviceChange();

    std::function<void(bool)> m_callBack;
    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
