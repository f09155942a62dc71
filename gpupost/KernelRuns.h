#pragma once

#include "PostState.h"

// The kernel runs over a bound slot: arguments, launch, the completion model,
// read-back and the fps statistics. 0 or an error code; called on the
// object's thread.
namespace VYOAICL {

class KernelRuns
{
public:
    static int erosion(post_state *state, int slot, int size);
    static int dilation(post_state *state, int slot, int size);
    static int blurBox(post_state *state, int slot, int size);
    // dual_pass_blurGauss: source replaces input 0 when given; without
    // read-back the kernels are only enqueued.
    static int blurGauss(post_state *state, int slot, cl_mem source, int size, float sigma, bool readBack);
    static int grayToBW(post_state *state, int slot, bool smooth);
    static int blend(post_state *state, int slot, bool threeInputs);
    static int maskBlend(post_state *state, int slot, float ratio);
    static int lightWrap(post_state *state, int slot, cl_mem mask, float covX, float covY, float wrap, bool blend);
    // myPp6: the mask chain of slot 3.
    static int maskChain(post_state *state, int slot, bool readBack);

    // The kernel of the object, created from the slot's program on first use.
    static cl_kernel kernel(post_state *state, const program_slot &slot, KernelId id, cl_int *error);
};

} // namespace VYOAICL
