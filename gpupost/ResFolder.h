#pragma once

#include <string>

// The resource folder that holds the program-binary cache. It is the folder
// the caller sets, else a "gpu-cl-res" folder beside the library (or up to
// three levels above it), else the per-user cache folder; never a folder
// found from the working folder, where anybody could plant device code.
// Process-wide; any thread.
namespace VYOAICL {

class ResFolder
{
public:
    // SetGpuClResPath: null or empty changes nothing; "/" is appended and a
    // missing folder is created (one level).
    static void set(const char *folder);
    // GetGpuClResPath: the folder, ending in "/"; searched when none is set.
    static const char *get();
    // GetResFile: the folder followed by the name, valid for the next 127 calls.
    static const char *file(const char *name);

    // The folder the library was loaded from (empty when unknown).
    static std::string libraryFolder();
};

} // namespace VYOAICL
