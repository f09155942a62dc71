#pragma once

// Background work that must not take the CPU from the studio's own threads.
class BackgroundThread
{
public:
    // The calling thread becomes kNicer nicer than it was, at most 19 (each
    // Linux thread has its own nice value): others still preempt it when
    // they wake, yet it keeps a share of the CPU, so a lock it holds is soon
    // released (the idle scheduling class can leave it waiting for the CPU
    // for as long as the machine is busy). Without privileges this cannot be
    // undone, so only a thread that ends with its work may call it. False
    // when it failed.
    static bool lowerCurrent();

    // How much nicer lowerCurrent makes a thread.
    static constexpr int kNicer = 10;
};
