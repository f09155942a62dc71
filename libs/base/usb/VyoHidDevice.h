#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

struct VyoHidApi;
class VyoHidDevicePrivate;

// One open HID device: opened by vendor and product id, read with a time-out,
// written, and asked for feature reports and its strings. On hidraw one node
// serves every top-level collection of a USB interface, so a collection opens
// the first device of those ids and readers tell collections apart by report
// id. Calls on a closed object answer -1 without touching the device. Used by
// one thread at a time; any thread.
class VyoHidDevice : public QObject
{
    Q_OBJECT

public:
    explicit VyoHidDevice(QObject *parent = nullptr);
    // Over a given hidapi table; it must outlive the object.
    explicit VyoHidDevice(const VyoHidApi &api, QObject *parent = nullptr);
    ~VyoHidDevice() override;

    // Logs the devices of those ids, then opens the first (with that serial
    // number when one is given). An open device is closed first.
    bool open(quint16 vendorId, quint16 productId, QString *serialNumber);
    // An empty collection opens as above; another opens the first device's node.
    bool open(quint16 vendorId, quint16 productId, const QString &collection);
    void close();
    bool isOpen() const;

    // length and size -1 take the whole array; below -1 is refused with -1.
    int write(QByteArray *data, int length);
    // Bytes read, 0 on time-out, -1 on error; the buffer holds exactly what was read.
    int read(QByteArray *buffer, int size, int timeoutMs);
    int sendFeatureReport(QByteArray *data, int length);
    int getFeatureReport(QByteArray *buffer, int size);

    // "Device Closed" while closed.
    QString serialNumber() const;
    QString manufacturer() const;
    QString product() const;

private:
    std::unique_ptr<VyoHidDevicePrivate> d;
};
