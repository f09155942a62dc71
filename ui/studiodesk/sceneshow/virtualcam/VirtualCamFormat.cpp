/*
 * Publishes a small record with a format number and a name in shared memory and reads it back. The
 * writing side creates a handle that owns the segment and writes records through it; the reading
 * side opens a handle that holds a copy of the record. readVirtualCamFormat accepts both kinds,
 * and readVirtualCamConsumer does open, read and close in one call.
 */
#include "VirtualCamFormat.h"

#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstring>

using namespace VirtualCamFormatLayout;

namespace {

// Every look at the record in the process, the writers' and the scene
// switch's, goes under this lock.
QMutex &formatMutex()
{
    static QMutex mutex;
    return mutex;
}

QString formatSegmentName()
{
    return virtualCamObjectPrefix() + QLatin1String("OcuviFormat");
}

} // namespace

QString virtualCamFormatObjectName()
{
    return QLatin1Char('/') + formatSegmentName();
}

// The caller owns the returned handle and gives it back through closeVirtualCamFormat. Null means
// the segment could not be created.
VirtualCamFormatHandle *createVirtualCamFormat()
{
    auto handle = std::make_unique<VirtualCamFormatHandle>();
    handle->segment = std::make_unique<SharedMemorySegment>(formatSegmentName());
    if (!handle->segment->create(qint64(kObjectSize))) {
        qWarning() << "[VirtualCamFormat::create] cannot create" << virtualCamFormatObjectName() << ":"
                   << handle->segment->errorString();
        return nullptr;
    }
    return handle.release();
}

void writeVirtualCamFormat(VirtualCamFormatHandle *handle, int format, const char *name)
{
    if (!handle || !handle->segment)
        return;
    VirtualCamFormatRecord record;
    // Clearing the whole record keeps stray stack bytes and remains of a longer earlier name out
    // of the shared object.
    std::memset(&record, 0, sizeof record);
    // The name "cam1" has 4 bytes and gives a length of 8. Names are cut at kNameBytes and may
    // then lack a terminating zero, so readers bound their search too.
    const size_t bytes = name ? strnlen(name, kNameBytes) : 0;
    record.length = quint32(bytes + 4);
    record.format = format;
    std::memcpy(record.name, name ? name : "", bytes);
    std::memcpy(handle->segment->data(), &record, sizeof record);
}

// The record is copied once at opening, so later writes show only through a new handle.
VirtualCamFormatHandle *openVirtualCamFormat()
{
    auto handle = std::make_unique<VirtualCamFormatHandle>();
    const qint64 copied = SharedMemorySegment::readObject(virtualCamFormatObjectName().toLocal8Bit(),
                                                          &handle->record, sizeof handle->record);
    if (copied < 0)
        return nullptr;
    if (copied < qint64(sizeof handle->record)) {
        // A short object is logged once per process, as callers may ask repeatedly.
        static std::atomic_bool logged{false};
        if (!logged.exchange(true))
            qWarning() << "[VirtualCamFormat::open] record object too short:" << copied << "bytes";
        return nullptr;
    }
    return handle.release();
}

bool readVirtualCamFormat(const VirtualCamFormatHandle *handle, VirtualCamFormatRecord *record)
{
    // A null handle is an ordinary case: readVirtualCamConsumer passes on a failed open without
    // checking it.
    if (!handle || !record)
        return false;
    if (handle->segment)
        std::memcpy(record, handle->segment->constData(), sizeof *record);
    else
        *record = handle->record;
    return true;
}

void closeVirtualCamFormat(VirtualCamFormatHandle *handle)
{
    delete handle;
}

QString virtualCamFormatName(const VirtualCamFormatRecord &record)
{
    return QString::fromUtf8(record.name, int(strnlen(record.name, kNameBytes)));
}

QString virtualCamEscapedName(const QString &name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar c : name) {
        const ushort code = c.unicode();
        // Control characters become visible text: a line feed turns into \x0a, while a letter such
        // as é (0xe9) stays as it is.
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            escaped += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

// A null consumer just asks whether a record exists. When none is found, the consumer's fields
// stay untouched.
bool readVirtualCamConsumer(VirtualCamConsumer *consumer)
{
    QMutexLocker lock(&formatMutex());
    const std::unique_ptr<VirtualCamFormatHandle> handle(openVirtualCamFormat());
    VirtualCamFormatRecord record;
    const bool found = readVirtualCamFormat(handle.get(), &record);
    if (found && consumer) {
        consumer->format = record.format;
        consumer->name = virtualCamFormatName(record);
    }
    return found;
}
