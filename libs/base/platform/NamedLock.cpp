/*
 * Turns a name into a lock file in the runtime folder and holds it with flock. tryLock opens the
 * file once and keeps the descriptor after a failed attempt, so lock can poll cheaply; unlock
 * closes it and leaves the file in place.
 */
#include "NamedLock.h"

#include "UserFolders.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;

// The name becomes one file name inside the runtime folder and nothing more.
QString safeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    // "a/b c" becomes "a_b_c", so names that differ only in replaced characters share one lock.
    for (const QChar c : name)
        safe.append(c.isLetterOrNumber() || c == '_' || c == '-' || c == '.' ? c : QChar('_'));
    // A leading dot would make a hidden file: ".x" becomes "_x".
    while (safe.startsWith('.'))
        safe[0] = '_';
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

} // namespace

NamedLock::NamedLock(const QString &name)
{
    const QString dir = UserFolders::runtimeDir();
    if (dir.isEmpty())
        return;
    m_path = dir + '/' + safeFileName(name) + QStringLiteral(".lock");
}

NamedLock::~NamedLock()
{
    unlock();
}

bool NamedLock::tryLock()
{
    if (m_locked)
        return true;
    if (m_path.isEmpty())
        return false;
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            qWarning("NamedLock: cannot open %s: %s", qPrintable(m_path), strerror(errno));
            return false;
        }
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_locked = true;
        return true;
    }
    // EWOULDBLOCK only means that another holder has the lock, which is no error.
    if (errno != EWOULDBLOCK)
        qWarning("NamedLock: flock on %s failed: %s", qPrintable(m_path), strerror(errno));
    return false;
}

bool NamedLock::lock(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!tryLock()) {
        // Without a descriptor there is nothing to wait for. The time is checked after an attempt,
        // so a timeout of 0 still tries once.
        if (m_fd < 0 || timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

void NamedLock::unlock()
{
    if (m_fd < 0)
        return;
    if (m_locked)
        ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_locked = false;
}

bool NamedLock::isLocked() const { return m_locked; }
QString NamedLock::path() const { return m_path; }
