// pthread_create of the program: every new thread first asks the crash
// handler for a signal stack of its own, then runs what it was started for.
// The libraries' calls reach this definition before the C library's, which
// it calls in turn (or the sanitizers', which come next where they are).
#include "eventreport/CrashHandler.h"

#include <cerrno>
#include <new>

#include <dlfcn.h>
#include <pthread.h>

namespace {

using CreateThread = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

struct ThreadStart
{
    void *(*routine)(void *);
    void *argument;
};

void *startGuarded(void *data)
{
    const ThreadStart start = *static_cast<ThreadStart *>(data);
    delete static_cast<ThreadStart *>(data);
    CrashHandler::guardThisThread();
    return start.routine(start.argument);
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*routine)(void *),
                              void *argument)
{
    static const auto next = reinterpret_cast<CreateThread>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!next)
        return EAGAIN;
    auto *start = new (std::nothrow) ThreadStart{routine, argument};
    if (!start)
        return next(thread, attributes, routine, argument);
    const int result = next(thread, attributes, startGuarded, start);
    if (result != 0)
        delete start;
    return result;
}
