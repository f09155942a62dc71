#pragma once

#include "PostState.h"

// The lazy OpenCL set-up of a program slot (device, context, queue, program
// built or loaded from the binary cache) and the release of an object's GPU
// resources. The set-up shared by all objects of the process (device,
// context, one program per kind) lives here too and is never released.
// An object's calls come from one thread at a time; slot set-ups of several
// objects take a process-wide lock.
namespace VYOAICL {

class SlotSetup
{
public:
    // _Init: 0 or an error code; a failed set-up leaves the slot released.
    static int init(post_state *state, int slot, const char *programPath);
    // _initGpuRes: adopts a device or context from outside (null keeps the
    // current one); returns 0.
    static int adopt(post_state *state, cl_device_id device, cl_context context);
    // _releaseGpuRes
    static void releaseAll(post_state *state);
    // release_slot
    static cl_int releaseSlot(post_state *state, int slot);
    // my_cl_build_program
    static cl_int build(const post_state *state, cl_program program, cl_device_id device, const char *options);

    // The process-wide timing mark of the set-up's and the light wrap's
    // timing lines: the microseconds since the last mark, and a new mark.
    static double millisecondsSinceMark();
    static void mark();
};

} // namespace VYOAICL
