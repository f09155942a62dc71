#include "BusErrorGuard.h"

#include <csetjmp>
#include <csignal>

namespace {

// Where a guarded access of this thread goes back to; null outside one.
thread_local sigjmp_buf *t_guardedAccess = nullptr;

struct sigaction &previousAction()
{
    static struct sigaction previous = {};
    return previous;
}

void onBusError(int signalNumber, siginfo_t *info, void *context)
{
    if (t_guardedAccess)
        siglongjmp(*t_guardedAccess, 1);
    // Not ours: the handler from before takes it, once the faulting
    // instruction runs again.
    sigaction(SIGBUS, &previousAction(), nullptr);
    (void)signalNumber;
    (void)info;
    (void)context;
}

void installOnce()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, &previousAction()) == 0;
    }();
    (void)installed;
}

} // namespace

bool BusErrorGuard::run(const std::function<void()> &access)
{
    installOnce();
    sigjmp_buf back;
    if (sigsetjmp(back, 1) != 0) {
        t_guardedAccess = nullptr;
        return false;
    }
    t_guardedAccess = &back;
    access();
    t_guardedAccess = nullptr;
    return true;
}
