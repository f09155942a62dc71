/*
 * Takes write access away from a folder in up to two steps, permissions and then the immutable
 * flag, and undoes them in reverse. m_locked makes release() do its work once, so the destructor
 * may follow an explicit call.
 */
#include "UnwritableFolder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

UnwritableFolder::UnwritableFolder(const QString &folder)
    : m_folder(folder)
    , m_before(QFile::permissions(folder))
{
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner)) {
        m_why = QStringLiteral("the permissions of %1 cannot be changed").arg(folder);
        return;
    }
    // Only root needs the flag; if it is refused, the permissions go back at once.
    m_locked = geteuid() != 0 || setImmutable(true);
    if (!m_locked)
        QFile::setPermissions(folder, m_before);
}

UnwritableFolder::~UnwritableFolder()
{
    release();
}

void UnwritableFolder::release()
{
    if (!m_locked)
        return;
    m_locked = false;
    // The flag goes first, because an immutable folder refuses permission changes.
    if (m_immutable)
        setImmutable(false);
    QFile::setPermissions(m_folder, m_before);
}

bool UnwritableFolder::setImmutable(bool on)
{
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only this bit changes; the folder's other flags are kept.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!done)
        m_why = QStringLiteral("root writes in read-only folders, and %1 takes no immutable flag here (%2)")
                    .arg(m_folder, QString::fromLocal8Bit(std::strerror(errno)));
    // Closed after the message is built, as close() may change errno.
    if (fd >= 0)
        ::close(fd);
    m_immutable = on && done;
    return done;
}
