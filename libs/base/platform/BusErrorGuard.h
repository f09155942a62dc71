#pragma once

#include <functional>

// Reads and writes of a shared mapping that another process can shrink: a
// page past the object's new end raises SIGBUS, which inside run() ends the
// access instead of the program. A bus error anywhere else goes on to the
// handler that was there before (the crash report's), so the first run()
// comes after that one is installed. The access must take no lock and
// allocate nothing, as it may stop anywhere.
class BusErrorGuard
{
public:
    // False when the access hit a bus error. Any thread.
    static bool run(const std::function<void()> &access);
};
