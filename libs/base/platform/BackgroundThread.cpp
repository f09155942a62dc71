/*
 * Raises the nice value of the calling thread alone, found by its kernel thread id.
 */
#include "BackgroundThread.h"

#include <QtGlobal>

#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The largest nice value Linux knows.
const int kNicestOfAll = 19;

} // namespace

bool BackgroundThread::lowerCurrent()
{
    const auto thread = id_t(syscall(SYS_gettid));
    // -1 is also a valid nice value, so only errno tells a failure.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return false;
    return setpriority(PRIO_PROCESS, thread, qMin(nice + kNicer, kNicestOfAll)) == 0;
}
