#pragma once

#include <memory>

class CrashPlan;

// The signal side of crash capture. On SIGSEGV, SIGBUS, SIGFPE, SIGILL and
// SIGABRT the handler, on an alternate stack and with async-signal-safe calls
// only, runs the plan's flush, writes the report (header, signal, every thread's stack as the stack
// writer of CrashStackHelper reads them from outside, or the crashing
// thread's own backtrace without it) into the plan's pre-opened file, appends the event id to the crash id file, copies the
// report, starts the plan's program and lets the signal end the process with
// its default action.
class CrashHandler
{
public:
    // Installs the handlers, and an alternate stack for the calling thread,
    // and starts the stack writer. They stay until the process ends, its
    // exit included.
    static bool install();
    // Once installed, gives the calling thread an alternate stack of its own
    // until it ends, so that its stack overflow is reported too; nothing
    // before. The thread start hook (threadstart/) calls it first in every
    // thread a program starts. Any thread.
    static void guardThisThread();
    // Makes the plan the one a crash uses. Earlier plans stay alive to the
    // end of the process, as a handler on another thread may still read one.
    static void publish(std::unique_ptr<CrashPlan> plan);
    static const CrashPlan *currentPlan();
    // Starts the plan's program, detached (double fork, new session), with its
    // own argument list and environment. Async-signal-safe.
    static bool startDetached(const CrashPlan &plan);
};
