/*
 * Carries a signal out of handler context to the event loop through a pipe that is one per
 * process, so one installed watcher at a time is assumed. install() makes the pipe, then the
 * notifier, then the handlers. A signal writes a byte, the notifier wakes, and onSignalled()
 * empties the pipe before it emits or quits.
 */
#include "TerminationWatcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};

void writeWakeByte(int)
{
    // The handler can interrupt code that is about to look at errno, which write() may overwrite.
    const int savedErrno = errno;
    const char byte = 1;
    const ssize_t written = ::write(signalPipe[1], &byte, 1);
    (void)written;
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : WatchedSignals)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationWatcher::TerminationWatcher(QObject *parent)
    : QObject(parent)
{
}

TerminationWatcher::~TerminationWatcher()
{
    if (!m_notifier)
        return;
    // Default handling comes back before the pipe closes, or a later signal would write to a
    // closed descriptor.
    setHandler(SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

bool TerminationWatcher::install()
{
    if (m_notifier)
        return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "termination signals are not watched:" << strerror(errno);
        return false;
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::onSignalled);
    setHandler(writeWakeByte);
    return true;
}

void TerminationWatcher::onSignalled()
{
    char bytes[16];
    // The pipe is non-blocking, so read() fails once it is empty and the loop ends.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    qInfo() << "termination requested";
    if (isSignalConnected(QMetaMethod::fromSignal(&TerminationWatcher::terminationRequested)))
        emit terminationRequested();
    else
        QCoreApplication::quit();
}
