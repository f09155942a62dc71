#pragma once

// What a crash test's child process does before and at its crash.
class CrashFixture
{
public:
    // Starts a thread of that name (at most 15 characters) that waits until
    // the process ends; returns once it runs. Its stack must be in the report.
    static void startWitness(const char *name);
    // A heap overrun as a faulty writer makes one: a block's header gets a
    // size that runs out of the heap, and freeing the block makes the
    // allocator abort with its lock held, where an allocating crash handler
    // would hang.
    static void corruptHeap();
};
