#pragma once

#include <functional>

// Reads of a shared mapping that another process can shrink: a page past the
// object's new end raises SIGBUS, which inside run() ends the read instead of
// the program. A bus error anywhere else goes on to the handler that was there
// before. The read must take no lock and allocate nothing, as it may stop
// anywhere.
class BusErrorGuard
{
public:
    // False when the read hit a bus error. Any thread.
    static bool run(const std::function<void()> &read);
};
