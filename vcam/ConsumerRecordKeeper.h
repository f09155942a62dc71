#pragma once

#include "platform/ProcessScan.h"

#include <QString>
#include <QtGlobal>

struct VirtualCamFormatHandle;

// Tells the studio which program uses the camera, as the camera driver does:
// while one of this user's programs holds the camera's file open, the
// consumer record names it (the file name of its program, format NV12); when
// none does, the record goes. A consumer keeps its place while it holds on;
// among newcomers the lowest process id is named.
//
// Main thread of the bridge.
class ConsumerRecordKeeper
{
public:
    // procRoot is "/proc" but for tests.
    explicit ConsumerRecordKeeper(const QString &cameraFile, const QString &procRoot = QStringLiteral("/proc"));
    ~ConsumerRecordKeeper();
    ConsumerRecordKeeper(const ConsumerRecordKeeper &) = delete;
    ConsumerRecordKeeper &operator=(const ConsumerRecordKeeper &) = delete;

    // Looks again who holds the file and writes or removes the record.
    void refresh();
    // The program named now; empty without a consumer.
    QString consumer() const { return m_name; }

private:
    void remove();

    QString m_file;
    ProcessScan m_scan;
    VirtualCamFormatHandle *m_record = nullptr;
    qint64 m_pid = 0;
    QString m_name;
};
