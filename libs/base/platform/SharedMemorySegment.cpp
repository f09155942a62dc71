#include "SharedMemorySegment.h"

#include <QDebug>
#include <QFile>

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

// Whether an object may be used: no other user may read or write it.
enum class Privacy { Required, Any };

bool isPrivate(const struct stat &info)
{
    return (info.st_mode & 077) == 0;
}

// Never waits on a FIFO or device put at the name, never follows a link, and
// gives only a regular file of this user, private unless said otherwise;
// errno tells the rest (EEXIST, ENOENT, ELOOP for a link, EPERM for anything
// else found).
int openOwned(const QByteArray &path, bool inFolder, int flags, mode_t mode, Privacy privacy = Privacy::Required)
{
    flags |= O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    const int fd = inFolder ? open(path.constData(), flags, mode) : shm_open(path.constData(), flags, mode);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
        && (privacy == Privacy::Any || isPrivate(info)))
        return fd;
    close(fd);
    errno = EPERM;
    return -1;
}

int unlinkObject(const QByteArray &path, bool inFolder)
{
    return inFolder ? unlink(path.constData()) : shm_unlink(path.constData());
}

bool sameObject(int fd, const QByteArray &path, bool inFolder)
{
    const int probe = openOwned(path, inFolder, O_RDONLY, 0, Privacy::Any);
    if (probe < 0)
        return false;
    struct stat mine = {};
    struct stat named = {};
    const bool same = fstat(fd, &mine) == 0 && fstat(probe, &named) == 0 && mine.st_dev == named.st_dev
                      && mine.st_ino == named.st_ino;
    close(probe);
    return same;
}

SharedMemorySegment::Leftover removeLeftover(const QByteArray &path, bool inFolder)
{
    using Leftover = SharedMemorySegment::Leftover;
    // A leftover goes whatever its mode; one in use that other users may
    // open is theirs as much as ours.
    const int fd = openOwned(path, inFolder, O_RDONLY, 0, Privacy::Any);
    if (fd < 0)
        return errno == ENOENT ? Leftover::None : Leftover::Foreign;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        struct stat info = {};
        const bool open = fstat(fd, &info) != 0 || !isPrivate(info);
        close(fd);
        return open ? Leftover::Foreign : Leftover::InUse;
    }
    const bool removed = unlinkObject(path, inFolder) == 0;
    const QString reason = systemError();
    close(fd);
    if (!removed) {
        qWarning().noquote() << "[SharedMemorySegment] could not remove the leftover object" << path << ":" << reason;
        return Leftover::NotRemoved;
    }
    qInfo() << "[SharedMemorySegment] removed a leftover object" << path;
    return Leftover::Removed;
}

} // namespace

SharedMemorySegment::SharedMemorySegment(const QString &name)
    : m_name(name)
{
}

SharedMemorySegment::SharedMemorySegment(const QString &name, const QString &folder)
    : m_name(name)
    , m_folder(folder)
    , m_inFolder(true)
{
}

SharedMemorySegment::~SharedMemorySegment()
{
    detach();
}

QByteArray SharedMemorySegment::objectPath() const
{
    return QFile::encodeName(m_folder) + '/' + QFile::encodeName(m_name);
}

int SharedMemorySegment::openObject(int flags, mode_t mode) const
{
    return openOwned(objectPath(), m_inFolder, flags, mode);
}

bool SharedMemorySegment::validName()
{
    if (m_inFolder && m_folder.isEmpty()) {
        m_error = QStringLiteral("no private folder");
        qWarning() << "[SharedMemorySegment]" << m_name << "has no private folder to live in";
        return false;
    }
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

// The last holder of an object may unlink it between this opening and this
// hold; a hold on a name that went is let go and the name tried again.
bool SharedMemorySegment::create(qint64 size, Sharing sharing)
{
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!createOnce(size, sharing))
            return false;
        if (sameObject(m_fd, objectPath(), m_inFolder))
            return true;
        detach();
    }
    errno = EAGAIN;
    return fail(QStringLiteral("the name keeps being removed"));
}

bool SharedMemorySegment::refuse(Leftover found, const QString &what)
{
    m_refusedFor = found;
    errno = EPERM;
    return fail(what);
}

bool SharedMemorySegment::createOnce(qint64 size, Sharing sharing)
{
    detach();
    m_refusedFor = Leftover::None;
    if (!validName())
        return false;
    if (size <= 0) {
        m_error = QStringLiteral("size must be positive");
        qWarning() << "[SharedMemorySegment]" << m_name << "refused size" << size;
        return false;
    }
    const QByteArray path = objectPath();
    int fd = openObject(O_RDWR | O_CREAT | O_EXCL, 0600);
    m_madeNew = fd >= 0;
    if (fd < 0 && errno == EEXIST) {
        // What removeLeftover found decides: a leftover is made anew, one in
        // use is opened, anything else is refused.
        switch (removeLeftover(path, m_inFolder)) {
        case Leftover::None:
        case Leftover::Removed:
            fd = openObject(O_RDWR | O_CREAT | O_EXCL, 0600);
            m_madeNew = fd >= 0;
            break;
        case Leftover::InUse:
            if (sharing == Sharing::OnlyNew)
                return refuse(Leftover::InUse, QStringLiteral("in use by another process"));
            fd = openObject(O_RDWR, 0);
            break;
        case Leftover::Foreign:
            return refuse(Leftover::Foreign, QStringLiteral("not a private object of this user"));
        case Leftover::NotRemoved:
            return refuse(Leftover::NotRemoved, QStringLiteral("leftover object not removable"));
        }
    }
    // Another creator took the name between the removal and this one.
    if (fd < 0 && errno == EEXIST && sharing == Sharing::OnlyNew)
        return refuse(Leftover::InUse, QStringLiteral("made meanwhile by another process"));
    if (fd < 0)
        return fail(QStringLiteral("cannot create"));
    // Held at once, so no other creator takes a new object for a leftover.
    flock(fd, LOCK_SH | LOCK_NB);
    struct stat info = {};
    if (fstat(fd, &info) != 0 || fchmod(fd, 0600) != 0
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
    const int fd = openOwned(objectPath(), m_inFolder, access == ReadWrite ? O_RDWR : O_RDONLY, 0, Privacy::Any);
    if (fd < 0 && errno != ENOENT) {
        m_error = QStringLiteral("not an object of this user");
        qWarning() << "[SharedMemorySegment]" << m_name << "is not a shared-memory object of this user; not attached";
        return false;
    }
    if (fd < 0) {
        m_error = systemError();
        return false;
    }
    // Nobody holds it: what it holds is stale, and its maker will make it anew.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        close(fd);
        removeLeftover(objectPath(), m_inFolder);
        m_error = QStringLiteral("leftover object");
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !isPrivate(info)) {
        close(fd);
        m_error = QStringLiteral("open to other users");
        qWarning() << "[SharedMemorySegment]" << m_name << "is open to other users; not attached";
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

SharedMemorySegment::Size SharedMemorySegment::keepSize()
{
    if (m_fd < 0 || m_access != ReadWrite)
        return Size::Lost;
    struct stat info = {};
    if (fstat(m_fd, &info) != 0)
        return Size::Lost;
    if (info.st_size == m_size)
        return Size::Kept;
    // The mapping stays: the pages past the cut come back as zero pages.
    // The caller logs it once; it may meet this every write.
    if (ftruncate(m_fd, off_t(m_size)) != 0) {
        m_error = QStringLiteral("cannot size back from %1 bytes: %2").arg(qint64(info.st_size)).arg(systemError());
        return Size::Lost;
    }
    return Size::Restored;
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
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0 && sameObject(m_fd, path, m_inFolder))
            unlinkObject(path, m_inFolder);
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

bool SharedMemorySegment::unlock()
{
    if (!m_locked)
        return false;
    m_locked = false;
    return recordLock(m_fd, F_UNLCK, false);
}

SharedMemorySegment::Leftover SharedMemorySegment::removeIfUnheld(const QByteArray &path)
{
    return removeLeftover(path, false);
}

qint64 SharedMemorySegment::readObject(const QByteArray &path, void *to, qint64 count)
{
    const int fd = openOwned(path, false, O_RDONLY, 0);
    if (fd < 0)
        return -1;
    const qint64 copied = pread(fd, to, size_t(qMax<qint64>(count, 0)), 0);
    close(fd);
    return copied;
}
