/*
 * Puts an inotify watch on one path and turns its events into a signal. If the watch cannot be set
 * up, the object lives on without a notifier and never emits.
 */
#include "OpenWatch.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

OpenWatch::OpenWatch(const QString &path, QObject *parent)
    : QObject(parent)
    , m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0
        && ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)
               < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0) {
        qWarning().noquote() << "[OpenWatch] cannot watch" << path << ":"
                             << QString::fromLocal8Bit(std::strerror(errno))
                             << "; consumers are looked for now and then only";
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &OpenWatch::drain);
}

OpenWatch::~OpenWatch()
{
    // The notifier must go before the descriptor it watches is closed.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void OpenWatch::drain()
{
    alignas(inotify_event) char events[4096];
    bool any = false;
    // Reading until the descriptor is empty keeps the notifier from firing again for old events,
    // and gives one signal for a whole burst.
    while (::read(m_fd, events, sizeof events) > 0)
        any = true;
    if (any)
        emit openedOrClosed();
}
