#pragma once

// The three OpenCL C programs of the library, as text, and the names they go
// by: "pp2" the separable filters, "pp4" blending, light wrap and mask
// binarisation, "pp6" the chain that cleans and enlarges a small mask. Any
// OpenCL 1.2 host can build them with empty options.
namespace VYOAICL {

enum class ProgramKind { Filters = 0, Blending = 1, MaskChain = 2 };
constexpr int kProgramKinds = 3;

class ClPrograms
{
public:
    static const char *source(ProgramKind kind);
    // "pp2", "pp4", "pp6"
    static const char *name(ProgramKind kind);
    // The kind a program path names by its last character ('2', '4', '6');
    // false for any other ending or an empty path.
    static bool kindOfPath(const char *path, ProgramKind *kind);
    // Kernels the program of the kind must hold (a cached binary without
    // them belongs to another program).
    static const char *const *kernelNames(ProgramKind kind, int *count);
};

} // namespace VYOAICL
