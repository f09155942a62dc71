#include "VirtualCamFormat.h"

#include "VirtualCamQueue.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace VirtualCamFormatLayout;

namespace {

QMutex &formatMutex()
{
    static QMutex mutex;
    return mutex;
}

QByteArray objectName()
{
    return virtualCamFormatObjectName().toLocal8Bit();
}

// Shared by every user of the record in the process, under formatMutex().
VirtualCamFormatHandle *s_sharedHandle = nullptr;

} // namespace

QString virtualCamFormatObjectName()
{
    return QLatin1Char('/') + virtualCamObjectPrefix() + QLatin1String("OcuviFormat");
}

VirtualCamFormatHandle *createVirtualCamFormat()
{
    const QByteArray name = objectName();
    const int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        qWarning() << "[VirtualCamFormat::create] cannot open" << name << ":" << std::strerror(errno);
        return nullptr;
    }
    struct stat info = {};
    const bool sized = fstat(fd, &info) == 0
                       && (info.st_size >= off_t(kObjectSize) || ftruncate(fd, off_t(kObjectSize)) == 0);
    void *view = sized ? mmap(nullptr, kObjectSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (view == MAP_FAILED) {
        qWarning() << "[VirtualCamFormat::create] cannot size or map" << name << ":" << std::strerror(errno);
        close(fd);
        return nullptr;
    }
    auto *handle = new VirtualCamFormatHandle;
    handle->fd = fd;
    handle->view = static_cast<unsigned char *>(view);
    return handle;
}

void writeVirtualCamFormat(VirtualCamFormatHandle *handle, int format, const char *name)
{
    if (!handle || !handle->view)
        return;
    VirtualCamFormatRecord record;
    std::memset(&record, 0, sizeof record);
    const size_t bytes = name ? strnlen(name, kNameBytes) : 0;
    record.length = quint32(bytes + 4);
    record.format = format;
    std::memcpy(record.name, name ? name : "", bytes);
    std::memcpy(handle->view, &record, sizeof record);
}

VirtualCamFormatHandle *openVirtualCamFormat()
{
    const QByteArray name = objectName();
    const int fd = shm_open(name.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    struct stat info = {};
    if (fstat(fd, &info) != 0 || info.st_size < off_t(sizeof(VirtualCamFormatRecord))) {
        static std::atomic_bool logged{false};
        if (!logged.exchange(true))
            qWarning() << "[VirtualCamFormat::open] record object too short:" << info.st_size << "bytes";
        close(fd);
        return nullptr;
    }
    auto *handle = new VirtualCamFormatHandle;
    handle->fd = fd;
    return handle;
}

bool readVirtualCamFormat(const VirtualCamFormatHandle *handle, VirtualCamFormatRecord *record)
{
    if (!handle || !record)
        return false;
    if (handle->view) {
        std::memcpy(record, handle->view, sizeof *record);
        return true;
    }
    if (handle->fd < 0)
        return false;
    VirtualCamFormatRecord copy;
    if (pread(handle->fd, &copy, sizeof copy, 0) != ssize_t(sizeof copy))
        return false;
    *record = copy;
    return true;
}

void closeVirtualCamFormat(VirtualCamFormatHandle *handle)
{
    if (!handle)
        return;
    if (handle->view)
        munmap(handle->view, kObjectSize);
    if (handle->fd >= 0)
        close(handle->fd);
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
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            escaped += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

bool readVirtualCamConsumer(VirtualCamConsumer *consumer)
{
    QMutexLocker lock(&formatMutex());
    s_sharedHandle = openVirtualCamFormat();
    VirtualCamFormatRecord record;
    const bool found = readVirtualCamFormat(s_sharedHandle, &record);
    closeVirtualCamFormat(s_sharedHandle);
    s_sharedHandle = nullptr;
    if (found && consumer) {
        consumer->format = record.format;
        consumer->name = virtualCamFormatName(record);
    }
    return found;
}
