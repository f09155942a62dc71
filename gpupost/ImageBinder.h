#pragma once

#include "PostState.h"

// Binds host images to the OpenCL images of a program slot: creates them when
// the sizes change (reusing them otherwise), chooses the result buffer and
// uploads the inputs. Large transfers go in bands, yielding between them.
// Called on the object's thread.
namespace VYOAICL {

class ImageBinder
{
public:
    // The result parameter: null, or a pointer to a buffer pointer that is
    // either the caller's buffer or null (then it receives the slot's own).
    // _bindImage2 (slot 0): input 0, temporary and output of w x h x n.
    static bool bind2(post_state *state, int slot, const uchar *input, uchar **result, int w, int h, int n);
    // _bindImage4 (slots 1, 2): input 0 of n0 channels; inputs 1, 2 and the
    // output of n1 channels.
    static bool bind4(post_state *state, int slot, const uchar *in0, const uchar *in1, const uchar *in2,
                      uchar **result, int w, int h, int n0, int n1);
    // _bindImage7 (slot 3): input w0 x h0 x n0, output w1 x h1 x 1 and the
    // five images of the mask chain.
    static bool bind7(post_state *state, int slot, const uchar *input, uchar **result, int w0, int h0, int n0, int w1,
                      int h1);

    // Rows of one band of a transfer over an image of the width.
    static int bandRows(int width);
    // Band-wise upload, not waiting; the first failing band's error.
    static cl_int uploadBands(cl_command_queue queue, cl_mem image, const uchar *data, int w, int h, int n);
    // Whether warm-up pacing holds for the slot (its first binds after a pause).
    static bool warmingUp(const program_slot &slot);
};

} // namespace VYOAICL
