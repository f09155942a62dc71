/*
 * Fills a hidapi function table with lambdas that work on lists in memory instead of a device. A
 * test sets the device list and queues reports; calls through the table consume the reports and
 * append to logs, which the getters return as copies. One mutex guards that state, and it is not
 * held while a read sleeps. Handles are not told apart, so all open handles share the same queue
 * and logs.
 */
#include "ScriptedHid.h"

#include <QMutexLocker>
#include <QThread>

#include <cstring>
#include <cwchar>

namespace {

wchar_t *copyWide(const QString &text)
{
    // The trailing parentheses zero the array, which gives the terminator that toWCharArray leaves
    // out. freeList releases the array.
    auto *wide = new wchar_t[size_t(text.size()) + 1]();
    text.toWCharArray(wide);
    return wide;
}

void freeList(hid_device_info *devices)
{
    while (devices) {
        // The link is read before its node is deleted. What is freed here must match what
        // enumerate allocates for a node.
        hid_device_info *next = devices->next;
        delete[] devices->path;
        delete[] devices->product_string;
        delete devices;
        devices = next;
    }
}

}

ScriptedHid::ScriptedHid()
{
    m_api.init = [] { return 0; };
    m_api.enumerate = [this](unsigned short v, unsigned short p) { return enumerate(v, p); };
    m_api.freeEnumeration = freeList;
    // The serial number is ignored and the first match opens. The mutex is not taken here because
    // enumerate and openPath each lock it, and a plain QMutex would deadlock on a second lock by
    // the same thread.
    m_api.open = [this](unsigned short v, unsigned short p, const wchar_t *) -> hid_device * {
        hid_device_info *devices = enumerate(v, p);
        const QByteArray path = devices ? QByteArray(devices->path) : QByteArray();
        freeList(devices);
        return path.isEmpty() ? nullptr : openPath(path.constData());
    };
    m_api.openPath = [this](const char *path) { return openPath(path); };
    m_api.close = [this](hid_device *) {
        QMutexLocker lock(&m_mutex);
        ++m_closes;
        --m_openHandles;
    };
    m_api.write = [this](hid_device *, const unsigned char *data, size_t length) {
        QMutexLocker lock(&m_mutex);
        ++m_deviceCalls;
        m_writes.append(QByteArray(reinterpret_cast<const char *>(data), int(length)));
        return int(length);
    };
    m_api.readTimeout = [this](hid_device *, unsigned char *data, size_t length, int timeoutMs) {
        return readTimeout(data, length, timeoutMs);
    };
    m_api.sendFeatureReport = [this](hid_device *, const unsigned char *data, size_t length) {
        QMutexLocker lock(&m_mutex);
        ++m_deviceCalls;
        m_featureReports.append(QByteArray(reinterpret_cast<const char *>(data), int(length)));
        return int(length);
    };
    m_api.getFeatureReport = [this](hid_device *, unsigned char *data, size_t length) {
        QMutexLocker lock(&m_mutex);
        ++m_deviceCalls;
        // An empty buffer is refused like a failing device, yet the call has already been counted.
        if (length == 0)
            return -1;
        // One byte is written and the rest left alone, so a test can see what the caller put there
        // beforehand.
        data[0] = 3;
        return 1;
    };
    // Builds one query per string. The pointer is kept, not the text, so values must outlive the
    // table, as literals do.
    const auto text = [this](const wchar_t *value) {
        return [this, value](hid_device *, wchar_t *out, size_t length) {
            QMutexLocker lock(&m_mutex);
            ++m_deviceCalls;
            std::wcsncpy(out, value, length);
            // wcsncpy adds no terminator when the value is as long as the buffer; with a length of
            // 50 this keeps 49 characters.
            out[length - 1] = L'\0';
            return 0;
        };
    };
    m_api.serialNumberString = text(L"SN-0001");
    m_api.manufacturerString = text(L"A maker whose name runs well past the fifty wide characters hidapi copies");
    m_api.productString = text(L"Scripted pen");
}

ScriptedHid::~ScriptedHid() = default;

void ScriptedHid::setDevices(const QList<Device> &devices)
{
    QMutexLocker lock(&m_mutex);
    m_devices = devices;
}

void ScriptedHid::queueReport(const Report &report)
{
    QMutexLocker lock(&m_mutex);
    m_reports.push_back(report);
}

hid_device_info *ScriptedHid::enumerate(unsigned short vendorId, unsigned short productId)
{
    QMutexLocker lock(&m_mutex);
    hid_device_info *head = nullptr;
    // Pointing at the link to fill next keeps the order of m_devices, which decides what counts as
    // the first device.
    hid_device_info **tail = &head;
    for (const Device &device : qAsConst(m_devices)) {
        if (device.vendorId != vendorId || device.productId != productId)
            continue;
        // Value initialisation leaves the fields not set below at zero or null, including the link
        // that ends the list.
        auto *info = new hid_device_info();
        info->path = new char[size_t(device.path.size()) + 1]();
        std::memcpy(info->path, device.path.constData(), size_t(device.path.size()));
        info->vendor_id = device.vendorId;
        info->product_id = device.productId;
        info->usage_page = device.usagePage;
        info->usage = device.usage;
        info->product_string = copyWide(device.product);
        *tail = info;
        tail = &info->next;
    }
    return head;
}

hid_device *ScriptedHid::openPath(const char *path)
{
    QMutexLocker lock(&m_mutex);
    m_openedPaths.append(QString::fromLatin1(path));
    ++m_openHandles;
    // Any distinct address serves as a handle; the device never reads it.
    m_handles.push_back(std::make_unique<int>(0));
    // The integers stay owned by m_handles after a close, so no later handle gets an address
    // already used.
    return reinterpret_cast<hid_device *>(m_handles.back().get());
}

int ScriptedHid::readTimeout(unsigned char *data, size_t length, int timeoutMs)
{
    Report report;
    {
        QMutexLocker lock(&m_mutex);
        ++m_deviceCalls;
        if (length == 0)
            return -1;
        // A report due after the time-out stays queued with the waited time taken off. With a
        // delay of 30 and a time-out of 20, the first read returns 0 and leaves 10; the next waits
        // 10 and delivers.
        if (m_reports.empty() || m_reports.front().delayMs > timeoutMs) {
            if (!m_reports.empty())
                m_reports.front().delayMs -= timeoutMs;
            // Sleeping with the mutex held would block writes and other calls from a second
            // thread.
            lock.unlock();
            QThread::msleep(ulong(qMax(timeoutMs, 0)));
            return 0;
        }
        report = m_reports.front();
        m_reports.pop_front();
    }
    // The report is already a local copy off the queue, so this wait needs no lock. An error
    // report waits its delay too.
    QThread::msleep(ulong(report.delayMs));
    if (report.error)
        return -1;
    // Bytes beyond the caller's buffer are dropped, not kept for the next read.
    const size_t n = qMin(length, size_t(report.bytes.size()));
    std::memcpy(data, report.bytes.constData(), n);
    return int(n);
}

QStringList ScriptedHid::openedPaths() const
{
    QMutexLocker lock(&m_mutex);
    return m_openedPaths;
}

int ScriptedHid::openHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_openHandles;
}

int ScriptedHid::closes() const
{
    QMutexLocker lock(&m_mutex);
    return m_closes;
}

QList<QByteArray> ScriptedHid::featureReports() const
{
    QMutexLocker lock(&m_mutex);
    return m_featureReports;
}

QList<QByteArray> ScriptedHid::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

int ScriptedHid::deviceCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_deviceCalls;
}
