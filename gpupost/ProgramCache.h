#pragma once

#include "ClPrograms.h"

#include <CL/cl.h>

#include <string>
#include <vector>

// The program-binary cache. A cache file is named after the program path, the
// device (stripped of path characters) and a hash of the program text, the
// device name and the driver version, so a binary of another program, device
// or driver is never taken for this one. The binary is followed by a check
// trailer (length and SHA-256): a damaged file is refused before the driver,
// which may crash on one, ever sees it. Any thread.
namespace VYOAICL {

struct post_state;

class ProgramCache
{
public:
    // The cache file of the program path on the device; empty with *error
    // set when the device cannot be asked.
    static std::string fileName(const char *programPath, ProgramKind kind, cl_device_id device, cl_int *error);
    // The binary of an intact cache file; false when it is absent, damaged or
    // too large.
    static bool readBinary(const std::string &file, std::vector<unsigned char> *binary);
    // cl_my_write_binaries: 0, or -42 when the binary or the file failed.
    static cl_int write(const post_state *state, cl_program program, cl_device_id device, const char *programPath,
                        ProgramKind kind);
    // Whether a program built from a binary holds every kernel of its kind.
    static bool holdsKernels(cl_program program, ProgramKind kind);
};

} // namespace VYOAICL
