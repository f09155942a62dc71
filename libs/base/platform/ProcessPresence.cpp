#include "ProcessPresence.h"

#include <cerrno>
#include <csignal>
#include <limits>

bool ProcessPresence::isAlive(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(pid), 0) == 0)
        return true;
    // Only ESRCH proves the process gone. EPERM means it runs under another
    // user; any other answer proves nothing, and a live process taken for
    // gone would let a second primary instance start or drop a share that
    // still shows.
    return errno != ESRCH;
}
