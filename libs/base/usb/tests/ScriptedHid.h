#pragma once

#include "usb/VyoHidApi.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

// A HID back end for tests: replays a recorded enumeration and queued input
// reports, records what was opened, written and sent. Thread-safe, since a
// reader thread and the GUI thread use one device at once, as on hidraw.
class ScriptedHid
{
public:
    struct Device
    {
        quint16 vendorId;
        quint16 productId;
        QByteArray path;
        quint16 usagePage = 0xff00;
        quint16 usage = 1;
        QString product = QStringLiteral("Scripted pen");
    };
    // One queued input report, handed out after waiting delayMs (within the
    // caller's time-out) or as an error when error is set.
    struct Report
    {
        QByteArray bytes;
        int delayMs = 0;
        bool error = false;
    };

    ScriptedHid();
    ~ScriptedHid();

    const VyoHidApi &api() const { return m_api; }

    void setDevices(const QList<Device> &devices);
    void queueReport(const Report &report);

    QStringList openedPaths() const;
    int openHandles() const;
    int closes() const;
    QList<QByteArray> featureReports() const;
    QList<QByteArray> writes() const;
    // Calls that reached the back end with a device handle.
    int deviceCalls() const;

private:
    hid_device_info *enumerate(unsigned short vendorId, unsigned short productId);
    hid_device *openPath(const char *path);
    int readTimeout(unsigned char *data, size_t length, int timeoutMs);

    VyoHidApi m_api;
    mutable QMutex m_mutex;
    QList<Device> m_devices;
    std::deque<Report> m_reports;
    std::deque<std::unique_ptr<int>> m_handles;
    QStringList m_openedPaths;
    int m_openHandles = 0;
    int m_closes = 0;
    int m_deviceCalls = 0;
    QList<QByteArray> m_featureReports;
    QList<QByteArray> m_writes;
};
