#pragma once

#include <cstddef>

// Every frame's pictures (2 to 8 MB each) come and go on many threads. glibc
// raises its mmap threshold to the largest block freed so far, so after the
// first frames every picture comes from a thread's arena, and each of the
// dozens of arenas keeps the freed memory of its busiest moment: a studio
// session of recordings and scene switches held several hundred megabytes of
// freed pictures that way. Here at most kMaxArenas arenas hold the blocks
// below kThreshold, each keeping at most kThreshold of freed memory at its
// top; a block of kThreshold bytes or more gets a mapping of its own,
// returned to the system when it is freed. A frame's picture, up to a
// 1080p one, is taken again from its arena's freed memory 30 times a second:
// a mapping of its own would be faulted in page by page on every frame.
// Call once, first thing in main, before any thread starts.
class LargeAllocationPolicy
{
public:
    static constexpr std::size_t kThreshold = 16 * 1024 * 1024;
    // Fewer arenas: memory one thread freed serves the others instead of
    // staying in its own arena.
    static constexpr int kMaxArenas = 4;

    // False where the C library has no such setting.
    static bool install();
    // Hands the arenas' freed pages back to the system, wherever they lie.
    static void returnFreedMemory();
};
