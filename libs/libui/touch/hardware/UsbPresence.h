#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;
struct udev;
struct udev_device;
struct udev_monitor;

// Vendor and product id from a device name: "VID_xxxx&PID_yyyy" (any case),
// or the udev forms HID_ID "bus:0000vvvv:0000pppp" and PRODUCT "v/p/rev". An
// id that is missing or not hexadecimal is 0.
void getPidVidFromDbccName(const QString &name, ushort &vid, ushort &pid);

// Which HID devices (hidraw nodes) and smart-card readers (USB interface
// class 0x0B) are present, from udev, and which come and go. GUI thread.
class UsbPresence : public QObject
{
    Q_OBJECT

public:
    enum Kind { NoDevice = 0, HidDevice = 1, SmartCardReader = 2 };

    // What one udev device is, from the properties the walk and the monitor collect:
    // SUBSYSTEM, DEVTYPE, HID_ID, INTERFACE (class/subclass/protocol, decimal), PRODUCT.
    struct Identity
    {
        Kind kind = NoDevice;
        ushort vid = 0;
        ushort pid = 0;
    };
    using Properties = QHash<QString, QString>;
    static Identity identify(const Properties &properties);

    explicit UsbPresence(QObject *parent = nullptr);
    ~UsbPresence() override;

    bool has(Kind kind, ushort vid, ushort pid) const;
    // Listens for devices plugged in and out; nothing when udev cannot be reached.
    void startMonitor();
    // Closes the monitor (presence answers stay available).
    void stopMonitor();
    // One device arriving or leaving, as the monitor reports it.
    void handle(const QString &action, const Properties &properties);

signals:
    void inserted(UsbPresence::Kind kind, ushort vid, ushort pid);
    void removed(UsbPresence::Kind kind, ushort vid, ushort pid);

private:
    void receive();
    static Properties propertiesOf(udev_device *device);

    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
