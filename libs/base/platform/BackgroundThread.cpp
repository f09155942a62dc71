#include "BackgroundThread.h"

#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// A thread already nicer than background work (the whole program started
// with nice) keeps its value: going back up would need privileges.
bool BackgroundThread::lowerCurrent()
{
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return false;
    return nice >= kNice || setpriority(PRIO_PROCESS, thread, kNice) == 0;
}
