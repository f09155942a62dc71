#include "SharedMemorySegment.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool recordLock(int fd, short type, bool wait)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

SharedMemorySegment::SharedMemorySegment(const QString &name)
    : m_name(name)
{
}

SharedMemorySegment::~SharedMemorySegment()
{
    detach();
}

QByteArray SharedMemorySegment::objectPath() const
{
    return '/' + m_name.toLocal8Bit();
}

bool SharedMemorySegment::validName()
{
    if (!m_name.isEmpty() && !m_name.contains(QLatin1Char('/')) && m_name.size() < 250)
        return true;
    m_error = QStringLiteral("unusable segment name");
    qWarning() << "[SharedMemorySegment]" << m_name << "is not a usable object name";
    return false;
}

bool SharedMemorySegment::fail(const QString &what)
{
    m_error = what + QLatin1String(": ") + systemError();
    qWarning().noquote() << "[SharedMemorySegment]" << m_name << m_error;
    return false;
}

bool SharedMemorySegment::create(qint64 size)
{
    detach();
    if (!validName())
        return false;
    if (size <= 0) {
        m_error = QStringLiteral("size must be positive");
        qWarning() << "[SharedMemorySegment]" << m_name << "refused size" << size;
        return false;
    }
    const QByteArray path = objectPath();
    int fd = shm_open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // removeIfUnheld's own calls leave errno behind them, so what it
        // found decides: a leftover is made anew, one in use is opened.
        if (SharedMemorySegment::removeIfUnheld(path))
            fd = shm_open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            fd = shm_open(path.constData(), O_RDWR | O_CLOEXEC, 0);
    }
    if (fd < 0)
        return fail(QStringLiteral("cannot create"));
    struct stat info = {};
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid() || fchmod(fd, 0600) != 0
        || (info.st_size < size && ftruncate(fd, off_t(size)) != 0)) {
        close(fd);
        return fail(QStringLiteral("cannot size"));
    }
    m_creator = true;
    return mapOpened(fd, ReadWrite);
}

bool SharedMemorySegment::attach(Access access)
{
    detach();
    if (!validName())
        return false;
    const int fd = shm_open(objectPath().constData(), (access == ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (fd < 0) {
        m_error = systemError();
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid()) {
        close(fd);
        m_error = QStringLiteral("object of another user");
        qWarning() << "[SharedMemorySegment]" << m_name << "belongs to another user; not attached";
        return false;
    }
    // Nobody holds it: what it holds is stale, and its maker will make it anew.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        shm_unlink(objectPath().constData());
        close(fd);
        m_error = QStringLiteral("leftover object removed");
        qInfo() << "[SharedMemorySegment] removed a leftover object" << objectPath();
        return false;
    }
    return mapOpened(fd, access);
}

bool SharedMemorySegment::mapOpened(int fd, Access access)
{
    struct stat info = {};
    if (flock(fd, LOCK_SH | LOCK_NB) != 0 || fstat(fd, &info) != 0 || info.st_size <= 0) {
        close(fd);
        m_creator = false;
        return fail(QStringLiteral("cannot hold"));
    }
    const int protection = access == ReadWrite ? PROT_READ | PROT_WRITE : PROT_READ;
    void *view = mmap(nullptr, size_t(info.st_size), protection, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        close(fd);
        m_creator = false;
        return fail(QStringLiteral("cannot map"));
    }
    m_fd = fd;
    m_data = static_cast<uchar *>(view);
    m_size = info.st_size;
    m_access = access;
    m_error.clear();
    return true;
}

void SharedMemorySegment::detach()
{
    if (m_fd < 0)
        return;
    unlock();
    munmap(m_data, size_t(m_size));
    if (m_creator) {
        const QByteArray path = objectPath();
        flock(m_fd, LOCK_UN);
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0 && SharedMemorySegment::namesObject(m_fd, path))
            shm_unlink(path.constData());
    }
    close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_creator = false;
}

bool SharedMemorySegment::lock()
{
    if (m_fd < 0 || m_access != ReadWrite)
        return false;
    m_locked = m_locked || recordLock(m_fd, F_WRLCK, true);
    return m_locked;
}

bool SharedMemorySegment::tryLockForRead()
{
    if (m_fd < 0)
        return false;
    m_locked = m_locked || recordLock(m_fd, F_RDLCK, false);
    return m_locked;
}

void SharedMemorySegment::unlock()
{
    if (!m_locked)
        return;
    recordLock(m_fd, F_UNLCK, false);
    m_locked = false;
}

bool SharedMemorySegment::removeIfUnheld(const QByteArray &path)
{
    const int fd = shm_open(path.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return errno == ENOENT;
    const bool unheld = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (unheld) {
        shm_unlink(path.constData());
        qInfo() << "[SharedMemorySegment] removed a leftover object" << path;
    }
    close(fd);
    return unheld;
}

bool SharedMemorySegment::namesObject(int fd, const QByteArray &path)
{
    const int probe = shm_open(path.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (probe < 0)
        return false;
    struct stat mine = {};
    struct stat named = {};
    const bool same = fstat(fd, &mine) == 0 && fstat(probe, &named) == 0 && mine.st_dev == named.st_dev
                      && mine.st_ino == named.st_ino;
    close(probe);
    return same;
}

qint64 SharedMemorySegment::readObject(const QByteArray &path, void *to, qint64 count)
{
    const int fd = shm_open(path.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct stat info = {};
    qint64 copied = -1;
    if (fstat(fd, &info) == 0 && info.st_uid == geteuid())
        copied = pread(fd, to, size_t(qMax<qint64>(count, 0)), 0);
    close(fd);
    return copied;
}
