#pragma once

#include <cstddef>

// Every frame's pictures (1 to 9 MB each: pictures, NV12 frames, decoded
// frames, the encoder's own) come and go on many threads. glibc raises its
// mmap threshold to the largest block freed so far, so after the first
// frames every picture would come from a thread's arena, and each of the
// dozens of arenas keeps the freed memory of its busiest moment: a studio
// session of recordings and scene switches held several hundred megabytes of
// freed pictures that way. Here a block of kThreshold bytes or more gets a
// mapping of its own, returned to the system the moment it is freed; the
// frame roads take their pictures from pools, so such a block is made a few
// times a second at most and its first touch costs little. Kept in an arena
// instead, a freed picture stayed resident until the next pass of
// FreedMemoryReturn: a recording started on a starved machine opened its
// encoder (tens of megabytes) while the last piece's freed frames were still
// resident, and the process's peak rose by as much. The smaller blocks live
// in at most kMaxArenas arenas, each keeping at most kTrimThreshold of freed
// memory at its top.
// Call once, first thing in main, before any thread starts.
class LargeAllocationPolicy
{
public:
    // Below a 720p NV12 frame (1.3 MB), above the UI's own buffers.
    static constexpr std::size_t kThreshold = 1024 * 1024;
    static constexpr std::size_t kTrimThreshold = 16 * 1024 * 1024;
    // Fewer arenas: memory one thread freed serves the others instead of
    // staying in its own arena.
    static constexpr int kMaxArenas = 4;

    // False where the C library has no such setting.
    static bool install();
    // Hands the arenas' freed pages back to the system, wherever they lie.
    static void returnFreedMemory();
};
