#pragma once

#include <QString>

// The program that writes every thread's stack at a crash
// (stackdump/, "ocuvi-crashstacks"): started while the process is healthy,
// allowed to trace it, waiting on a socket. Unwinding from outside needs
// nothing of the crashed process: no allocator, no lock, no loader state.
class CrashStackHelper
{
public:
    // Normal context. Starts the program beside this library; false when it
    // is missing or cannot start (a crash then writes its own thread only).
    static bool start();
    // Normal context. Closes the socket, which ends the program, and reaps it.
    static void stop();
    static bool isRunning();

    // Async-signal-safe. Asks for the stacks and copies the answer to fd,
    // waiting at most timeoutMs; the program is killed when it does not
    // answer in time. True when stacks came back.
    static bool writeStacks(int fd, int timeoutMs);

    static QString programPath();
};
