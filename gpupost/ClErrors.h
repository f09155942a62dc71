#pragma once

// The library's error codes beside OpenCL's, and the printing of their names.
namespace VYOAICL {

enum GpuError {
    ErrOutOfHostMemory = -6,
    ErrInvalidRequest = -30,       // no state, no slot, bad program name
    ErrInvalidDevice = -33,        // no image support, OpenCL below 1.2, device not in the context
    ErrInvalidBinary = -42,        // no usable cache file, failed cache write
    ErrInvalidLightWrap = -50,
    ErrIndexOutOfRange = -2000,
    ErrDeviceNotInteroperable = -2001,
    ErrFileOperation = -2002,
};

struct post_state;

class ClErrors
{
public:
    // The standard's name of an OpenCL 1.2 error or the library's own, or
    // null for any other code.
    static const char *name(int code);
    // print_cl_error: "Error: NAME\n" (or "Unknown error: %i\n") at level
    // 100; nothing for 0.
    static void print(const post_state *state, int code);
};

} // namespace VYOAICL
