/*
 * Keeps one hidapi handle behind a table of functions, so callers get Qt types and a single place
 * decides whether the device may be touched. Both ways of opening enumerate the ids first and
 * leave the current handle alone when nothing is listed; otherwise the new handle goes through
 * replace, which closes the previous one. Transfers and string queries check that shared handle
 * and the requested length before they call the table.
 */
#include "VyoHidDevice.h"

#include "VyoHidApi.h"

#include <QDebug>

#include <vector>

namespace {

// hidapi copies at most this many wide characters, the terminator included.
constexpr int HidStringLength = 50;
const char ClosedText[] = "Device Closed";

}

class VyoHidDevicePrivate
{
public:
    explicit VyoHidDevicePrivate(const VyoHidApi &table) : api(table) { api.init(); }

    // The whole array for -1; anything below stays negative and is refused.
    static int lengthFor(const QByteArray &data, int length) { return length == -1 ? data.size() : length; }

    // The caller hands in the table entry to ask, so the closed check, the buffer and the
    // termination are the same for each string. A failed query gives a null QString, which differs
    // from the closed text.
    QString string(const std::function<int(hid_device *, wchar_t *, size_t)> &query) const
    {
        if (!handle)
            return QString::fromLocal8Bit(ClosedText);
        wchar_t text[HidStringLength] = {};
        if (query(handle, text, HidStringLength) < 0)
            return QString();
        // A string that fills the buffer may arrive without a terminator, and fromWCharArray reads
        // until it meets one. Forcing it here leaves at most 49 characters.
        text[HidStringLength - 1] = L'\0';
        return QString::fromWCharArray(text);
    }

    void replace(hid_device *opened)
    {
        // With a null argument this is a plain close, and a second close finds no handle and does
        // nothing.
        if (handle)
            api.close(handle);
        handle = opened;
    }

    const VyoHidApi &api;
    hid_device *handle = nullptr;
};

VyoHidDevice::VyoHidDevice(QObject *parent) : VyoHidDevice(VyoHidApi::system(), parent)
{
}

VyoHidDevice::VyoHidDevice(const VyoHidApi &api, QObject *parent)
    : QObject(parent), d(std::make_unique<VyoHidDevicePrivate>(api))
{
}

VyoHidDevice::~VyoHidDevice() = default;

bool VyoHidDevice::open(quint16 vendorId, quint16 productId, QString *serialNumber)
{
    hid_device_info *devices = d->api.enumerate(vendorId, productId);
    for (hid_device_info *info = devices; info; info = info->next) {
        qDebug() << "usb-------------";
        qDebug() << info->vendor_id;
        qDebug() << info->product_id;
        qDebug() << info->usage;
        qDebug() << info->usage_page;
        qDebug() << QString::fromWCharArray(info->product_string ? info->product_string : L"");
        qDebug() << info->release_number;
        qDebug() << info->interface_number;
        qDebug() << info->path;
    }
    // Presence is noted before the list is freed, because the entries must not be read afterwards.
    const bool present = devices != nullptr;
    d->api.freeEnumeration(devices);
    if (!present) {
        qDebug() << false;
        return false;
    }
    std::vector<wchar_t> serial;
    if (serialNumber && !serialNumber->isEmpty()) {
        // toWCharArray writes no terminator, so one extra zeroed element supplies it. An empty
        // vector later means that no serial number was asked for.
        serial.resize(size_t(serialNumber->size()) + 1, L'\0');
        serialNumber->toWCharArray(serial.data());
    }
    // The argument is evaluated before replace runs, so the old handle is still open while the new
    // one is requested. A null result closes the old handle all the same.
    d->replace(d->api.open(vendorId, productId, serial.empty() ? nullptr : serial.data()));
    qDebug() << isOpen();
    return isOpen();
}

bool VyoHidDevice::open(quint16 vendorId, quint16 productId, const QString &collection)
{
    if (collection.isEmpty())
        return open(vendorId, productId, static_cast<QString *>(nullptr));
    hid_device_info *devices = d->api.enumerate(vendorId, productId);
    // The path belongs to the enumeration, so it is copied before the list is freed.
    const QByteArray path = devices && devices->path ? QByteArray(devices->path) : QByteArray();
    d->api.freeEnumeration(devices);
    if (path.isEmpty())
        return false;
    d->replace(d->api.openPath(path.constData()));
    return isOpen();
}

void VyoHidDevice::close()
{
    d->replace(nullptr);
}

bool VyoHidDevice::isOpen() const
{
    return d->handle != nullptr;
}

int VyoHidDevice::write(QByteArray *data, int length)
{
    Q_CHECK_PTR(data);
    const int n = VyoHidDevicePrivate::lengthFor(*data, length);
    // A length past the array would make hidapi read beyond it: 9 is refused for 8 bytes.
    if (!d->handle || n < 0 || n > data->size())
        return -1;
    return d->api.write(d->handle, reinterpret_cast<const unsigned char *>(data->constData()), size_t(n));
}

int VyoHidDevice::read(QByteArray *buffer, int size, int timeoutMs)
{
    Q_CHECK_PTR(buffer);
    const int n = VyoHidDevicePrivate::lengthFor(*buffer, size);
    if (!d->handle || n < 0) {
        buffer->clear();
        return -1;
    }
    // fill also resizes, so the old content is gone and hidapi has n bytes to write into.
    buffer->fill('\0', n);
    const int got = d->api.readTimeout(d->handle, reinterpret_cast<unsigned char *>(buffer->data()), size_t(n),
                                       timeoutMs);
    // An error counts as 0 here and empties the buffer; 2 bytes received out of 4 leave a size of
    // 2.
    buffer->resize(qMax(got, 0));
    return got;
}

int VyoHidDevice::sendFeatureReport(QByteArray *data, int length)
{
    Q_CHECK_PTR(data);
    const int n = VyoHidDevicePrivate::lengthFor(*data, length);
    if (!d->handle || n < 0 || n > data->size())
        return -1;
    return d->api.sendFeatureReport(d->handle, reinterpret_cast<const unsigned char *>(data->constData()),
                                    size_t(n));
}

int VyoHidDevice::getFeatureReport(QByteArray *buffer, int size)
{
    Q_CHECK_PTR(buffer);
    const int n = VyoHidDevicePrivate::lengthFor(*buffer, size);
    if (!d->handle || n < 0)
        return -1;
    // The buffer keeps all n bytes whatever count comes back, with zeros where nothing was
    // written, so callers need the return value to know the report's length.
    buffer->fill('\0', n);
    return d->api.getFeatureReport(d->handle, reinterpret_cast<unsigned char *>(buffer->data()), size_t(n));
}

QString VyoHidDevice::serialNumber() const
{
    return d->string(d->api.serialNumberString);
}

QString VyoHidDevice::manufacturer() const
{
    return d->string(d->api.manufacturerString);
}

QString VyoHidDevice::product() const
{
    return d->string(d->api.productString);
}
