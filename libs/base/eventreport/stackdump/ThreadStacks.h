#pragma once

#include <string>

#include <sys/types.h>

// The stacks of every thread of another process, unwound from outside with
// the call-frame information of its loaded files. The process is stopped
// one thread at a time while that thread is read, and runs on afterwards.
class ThreadStacks
{
public:
    // One section per thread: "thread <tid> <name>", then one line per frame,
    // innermost first, as "<file>(<symbol>+0x<offset>) [0x<address>]" (or
    // "<file>(+0x<offset from the file's load address>)" without a symbol).
    // Empty when the process cannot be read; *error then says why.
    static std::string of(pid_t pid, std::string *error);

    static constexpr int kMaxThreads = 512;
    static constexpr int kMaxFrames = 128;
};
