#pragma once

#include <cstddef>

// An alternate signal stack for one thread: the crash handler runs on it,
// so a thread that used up its own stack still leaves its report. Each call
// acts on the calling thread; any thread.
class SignalStack
{
public:
    static constexpr size_t kSize = 256 * 1024;

    // Maps a stack and makes it the calling thread's; null when the thread
    // has one already or none could be made.
    static void *install();
    // Takes the stack away from the calling thread and unmaps it, unless
    // someone put another one in its place (who may give it back).
    static void remove(void *stack);
    // A stack for the calling thread that is unmapped when the thread ends.
    static void installUntilThreadEnd();
};
