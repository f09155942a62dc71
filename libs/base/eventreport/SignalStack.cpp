/*
 * Gives a thread a mapped alternate signal stack and takes it back. install and remove leave the
 * pointer with the caller, while installUntilThreadEnd stores it under a pthread key whose
 * destructor unmaps it. Both ways of giving back compare the stack with the one the kernel has
 * registered, so that another owner's stack is not switched off.
 */
#include "SignalStack.h"

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <pthread.h>
#include <sys/mman.h>

namespace {

bool isCurrent(void *stack)
{
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_sp == stack;
}

void disable()
{
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
}

// At its end the thread runs no handler any more and nobody gives the stack
// back: it is unmapped even where another stack took its place.
void releaseAtThreadEnd(void *stack)
{
    if (isCurrent(stack))
        disable();
    munmap(stack, SignalStack::kSize);
}

pthread_key_t threadStackKey()
{
    // The static is initialised once even when several threads arrive together, so they share one
    // key; each thread has its own value under it.
    static const pthread_key_t key = [] {
        pthread_key_t made{};
        if (pthread_key_create(&made, releaseAtThreadEnd) != 0)
            qFatal("event report: no key for the threads' signal stacks");
        return made;
    }();
    return key;
}

} // namespace

void *SignalStack::install()
{
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return nullptr;
    void *memory = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        qWarning("event report: no alternate signal stack: %s", strerror(errno));
        return nullptr;
    }
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, kSize);
        return nullptr;
    }
    return memory;
}

void SignalStack::remove(void *stack)
{
    if (!stack || !isCurrent(stack))
        return;
    // Switched off before the unmapping, or the kernel would still hold the address of memory that
    // is gone.
    disable();
    munmap(stack, kSize);
}

void SignalStack::installUntilThreadEnd()
{
    // A second call on the same thread gets null from install and leaves the stored pointer alone.
    const pthread_key_t key = threadStackKey();
    if (void *stack = install())
        pthread_setspecific(key, stack);
}
