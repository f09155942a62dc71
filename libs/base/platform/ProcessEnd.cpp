/*
 * Asks processes to end and kills those that do not. One pass checks and signals them, a second
 * waits on the pidfds, so their grace periods run side by side.
 */
#include "ProcessEnd.h"

#include <QDeadlineTimer>
#include <QDebug>

#include <cerrno>
#include <csignal>
#include <poll.h>
// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

namespace {

// Waits up to ms for the process of the pidfd to end.
bool waitForEnd(int pidfd, int ms)
{
    pollfd watched{pidfd, POLLIN, 0};
    int ready = -1;
    do {
        // A pidfd becomes readable when its process ends; a signal caught meanwhile only restarts
        // the wait.
        ready = poll(&watched, 1, ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

bool ProcessEnd::sameProcess(const ProcessScan::Process &a, const ProcessScan::Process &b)
{
    // A start time of 0 counts as unknown and never matches.
    return a.pid == b.pid && a.startTime != 0 && a.startTime == b.startTime && a.executable == b.executable;
}

int ProcessEnd::end(const QVector<ProcessScan::Process> &processes, const ProcessScan &scan, int graceMs)
{
    QVector<int> held;
    for (const ProcessScan::Process &process : processes) {
        // Opened before the process is read again: from then on the descriptor stands for this one
        // process, even if its id is reused after the check.
        const int pidfd = pidfd_open(pid_t(process.pid), 0);
        if (pidfd < 0)
            continue;
        ProcessScan::Process again;
        if (scan.current(process.pid, &again) && sameProcess(process, again)
            && pidfd_send_signal(pidfd, SIGTERM, nullptr, 0) == 0) {
            qInfo().noquote() << QStringLiteral("ending process %1 (%2)").arg(process.pid).arg(process.name);
            held.append(pidfd);
            continue;
        }
        close(pidfd);
    }
    const QDeadlineTimer grace(graceMs);
    for (const int pidfd : qAsConst(held)) {
        // The deadline is shared: after it passes, the remaining time is 0 and poll only looks
        // without waiting.
        if (!waitForEnd(pidfd, int(grace.remainingTime()))) {
            pidfd_send_signal(pidfd, SIGKILL, nullptr, 0);
            waitForEnd(pidfd, graceMs);
        }
        close(pidfd);
    }
    return held.size();
}
