/*
 * Supplies three OpenCL C programs as source text, with the short name and the kernel names of
 * each. kPrograms ties these together; source(), name() and kernelNames() look them up by
 * ProgramKind, while kindOfPath() goes the other way, from the end of a file path to a kind. The
 * kernels run one work item per output pixel and take input and output as separate read_only and
 * write_only images, so a chain of passes needs a target apart from its source at every step. A
 * kernel name listed here must match the spelling in its program's source.
 */
#include "ClPrograms.h"

#include <cstring>

namespace VYOAICL {

namespace {

// Separable filters. Pass 1 (names ending in 1) runs along the row, pass 2
// along the column; only pixels inside the image take part.
const char kFilters[] = R"CLC(
#define IN_ROW(A, x, y, d) ((x) + (d) >= 0 && (x) + (d) < get_image_width(A))
#define IN_COL(A, x, y, d) ((y) + (d) >= 0 && (y) + (d) < get_image_height(A))
#define AT_ROW(x, y, d) (int2)((x) + (d), (y))
#define AT_COL(x, y, d) (int2)((x), (y) + (d))

#define MIN_MAX_PASS(NAME, START, OP, INSIDE, AT)                                  \
__kernel void NAME(read_only image2d_t A, write_only image2d_t B, int e)         \
{                                                                                 \
    const int x = get_global_id(0), y = get_global_id(1);                         \
    const int e2 = e / 2;                                                         \
    uint4 r = (uint4)(START, START, START, 255);                                  \
    for (int d = -e2; d <= e2; ++d) {                                             \
        if (!INSIDE(A, x, y, d))                                                  \
            continue;                                                             \
        const uint4 p = read_imageui(A, AT(x, y, d));                             \
        r.xyz = OP(r.xyz, p.xyz);                                                 \
    }                                                                             \
    r.w = 255;                                                                    \
    write_imageui(B, (int2)(x, y), r);                                            \
}

MIN_MAX_PASS(erosion1, 255, min, IN_ROW, AT_ROW)
MIN_MAX_PASS(erosion2, 255, min, IN_COL, AT_COL)
MIN_MAX_PASS(dilation1, 0, max, IN_ROW, AT_ROW)
MIN_MAX_PASS(dilation2, 0, max, IN_COL, AT_COL)

#define BOX_PASS(NAME, INSIDE, AT)                                                \
__kernel void NAME(read_only image2d_t A, write_only image2d_t B, int e)         \
{                                                                                 \
    const int x = get_global_id(0), y = get_global_id(1);                         \
    const int e2 = e / 2;                                                         \
    uint4 sum = (uint4)(0);                                                       \
    uint count = 0;                                                               \
    for (int d = -e2; d <= e2; ++d) {                                             \
        if (!INSIDE(A, x, y, d))                                                  \
            continue;                                                             \
        sum += read_imageui(A, AT(x, y, d));                                      \
        ++count;                                                                  \
    }                                                                             \
    write_imageui(B, (int2)(x, y), count ? sum / count : (uint4)(0));             \
}

BOX_PASS(blurBox1, IN_ROW, AT_ROW)
BOX_PASS(blurBox2, IN_COL, AT_COL)

#define GAUSS_PASS(NAME, INSIDE, AT)                                              \
__kernel void NAME(read_only image2d_t A, write_only image2d_t B, int e2,        \
                   __constant int *kern)                                          \
{                                                                                 \
    const int x = get_global_id(0), y = get_global_id(1);                         \
    uint4 sum = (uint4)(0);                                                       \
    uint weights = 0;                                                             \
    for (int d = -e2; d <= e2; ++d) {                                             \
        if (!INSIDE(A, x, y, d))                                                  \
            continue;                                                             \
        const uint k = (uint)kern[e2 + d];                                        \
        sum += read_imageui(A, AT(x, y, d)) * k;                                  \
        weights += k;                                                             \
    }                                                                             \
    write_imageui(B, (int2)(x, y), weights > 0 ? sum / weights : (uint4)(0));     \
}

GAUSS_PASS(blurGauss1, IN_ROW, AT_ROW)
GAUSS_PASS(blurGauss2, IN_COL, AT_COL)
)CLC";

// Blending, light wrap, temporal mask smoothing and binarisation. Writes clamp
// at 255 as the image format does; neighbour reads stay inside the image.
const char kBlending[] = R"CLC(
#define ONE_255 0.00392156f

uint4 clampedAt(read_only image2d_t img, int x, int y)
{
    const int2 d = get_image_dim(img);
    return read_imageui(img, (int2)(clamp(x, 0, d.x - 1), clamp(y, 0, d.y - 1)));
}

void put(write_only image2d_t img, int2 p, uint4 v)
{
    write_imageui(img, p, min(v, (uint4)(255)));
}

float smooth_step(float edge0, float edge1, float x)
{
    if (x <= edge0)
        return 0.0f;
    if (x > edge1)
        return 1.0f;
    const float u = (x - edge0) / (edge1 - edge0);
    return u * u * (3.0f - 2.0f * u);
}

__kernel void blend2(read_only image2d_t alphaImg, read_only image2d_t bkImg, write_only image2d_t outImg)
{
    const int2 p = (int2)(get_global_id(0), get_global_id(1));
    const uint4 I = read_imageui(alphaImg, p);
    const uint4 B = read_imageui(bkImg, p);
    const uint a = I.w, b = B.w;
    uint4 r;
    if (a != 0 && b != 0) {
        r = (I * a + B * (255 - a)) / 255;
        r.w = 255 - (255 - a) * (255 - b) / 255;
    } else if (a == 0) {
        r = B;
    } else {
        r = I;
    }
    put(outImg, p, r);
}

__kernel void blend3(read_only image2d_t maskImg, read_only image2d_t bkImg, read_only image2d_t image,
                     write_only image2d_t outImg)
{
    const int2 p = (int2)(get_global_id(0), get_global_id(1));
    const uint4 B = read_imageui(bkImg, p);
    const uint4 I = read_imageui(image, p);
    const uint a = read_imageui(maskImg, p).x;
    uint4 r = (I * a + B * (255 - a)) / 255;
    if (B.w == 0) {
        r = I;
        r.w = a;
    }
    put(outImg, p, r);
}

__kernel void mask_smoothing(read_only image2d_t cur_mask, read_only image2d_t pre_mask, write_only image2d_t blend_mask,
                             float combine_with_previous_ratio_)
{
    const int2 p = (int2)(get_global_id(0), get_global_id(1));
    const float n = read_imageui(cur_mask, p).x * ONE_255;
    const float pr = read_imageui(pre_mask, p).x * ONE_255;
    const float t = n - 0.5f;
    const float x = t * t;
    const float c1 = 5.68842f, c2 = -0.748699f, c3 = -57.8051f, c4 = 291.309f, c5 = -624.717f;
    const float uncertainty = 1.0f - fmin(1.0f, x * (c1 + x * (c2 + x * (c3 + x * (c4 + x * c5)))));
    const float blended = n + (pr - n) * (uncertainty * combine_with_previous_ratio_);
    const uint v = (uint)(255.0f * clamp(blended, 0.0f, 1.0f));
    put(blend_mask, p, (uint4)(v, v, v, 255));
}

uint4 backgroundLight(uint4 B, float m, float cov_y, float wrap_cof)
{
    if (B.w == 0)
        return (uint4)(0);
    // cov_y of 1 or more: no fall-off (and no division by zero).
    const float wrap = cov_y < 1.0f ? 1.0f - fmax(0.0f, m - cov_y) / (1.0f - cov_y) : 1.0f;
    const uint k = (uint)(wrap_cof * wrap * 8192.0f);
    return B * k / 8192;
}

__kernel void light_wrap_linear(read_only image2d_t maskImg, read_only image2d_t bkImg, read_only image2d_t image,
                                write_only image2d_t outImg, float cov_x, float cov_y, float wrap_cof)
{
    const int2 p = (int2)(get_global_id(0), get_global_id(1));
    const uint4 B = read_imageui(bkImg, p);
    const uint4 I = read_imageui(image, p);
    const float m = read_imageui(maskImg, p).x * ONE_255;
    const uint4 L = backgroundLight(B, m, cov_y, wrap_cof);
    const uint u = (uint)(smooth_step(cov_x, cov_y, m) * 255.0f);
    uint4 r = (uint4)(0);
    if (u != 0) {
        r = I + L;
        r.w = u;
    }
    put(outImg, p, r);
}

__kernel void light_wrap_linear_blend(read_only image2d_t maskImg, read_only image2d_t bkImg, read_only image2d_t image,
                                      write_only image2d_t outImg, float cov_x, float cov_y, float wrap_cof)
{
    const int2 p = (int2)(get_global_id(0), get_global_id(1));
    const uint4 B = read_imageui(bkImg, p);
    const uint4 I = read_imageui(image, p);
    const float m = read_imageui(maskImg, p).x * ONE_255;
    const uint a = (uint)(smooth_step(cov_x, cov_y, m) * 255.0f);
    uint4 r;
    if (m > 0.001f && B.w > 0) {
        const uint4 W = I + backgroundLight(B, m, cov_y, wrap_cof);
        r = (W * a + B * (255 - a)) / 255;
    } else if (B.w == 0) {
        r = I;
        r.w = a;
    } else {
        r = B;
    }
    put(outImg, p, r);
}

__kernel void GrayToBW1(read_only image2d_t tex0, read_only image2d_t tex1, write_only image2d_t tex2, int iFirst)
{
    const int x = get_global_id(0), y = get_global_id(1);
    const uint4 H = read_imageui(tex0, (int2)(x, y));
    const int v = (int)read_imageui(tex1, (int2)(x, y)).x;
    int c = v;
    if (iFirst == 0) {
        int a[6];
        a[0] = (int)clampedAt(tex1, x - 1, y).x;
        a[1] = (int)clampedAt(tex1, x, y - 1).x;
        a[2] = abs(v - (int)H.x) > 160 ? v : (int)H.x;
        a[3] = abs(v - (int)H.y) > 160 ? v : (int)H.y;
        a[4] = (int)H.z;
        a[5] = v;
        int lo = a[0], hi = a[0], sum = 0;
        for (int i = 0; i < 6; ++i) {
            lo = min(lo, a[i]);
            hi = max(hi, a[i]);
            sum += a[i];
        }
        c = (sum - lo - hi + (int)H.y + (int)H.z + 2 * v) / 8;
    }
    put(tex2, (int2)(x, y), (uint4)(H.y, (uint)v, (uint)c, 255));
}

__kernel void GrayToBW2(write_only image2d_t tex0, read_only image2d_t tex2, write_only image2d_t texOut)
{
    const int x = get_global_id(0), y = get_global_id(1);
    const uint4 T = read_imageui(tex2, (int2)(x, y));
    put(tex0, (int2)(x, y), T);
    const uint s = T.z;
    const uint l = clampedAt(tex2, x - 1, y).z, r = clampedAt(tex2, x + 1, y).z;
    const uint t = clampedAt(tex2, x, y - 1).z, b = clampedAt(tex2, x, y + 1).z;
    const uint c = 3 * s + l + r + t + b > 892 ? 255 : 0;
    put(texOut, (int2)(x, y), (uint4)(c, c, c, 255));
}
)CLC";

// The chain that cleans a small mask and enlarges it: erosion, dilation, an
// edge-aware 5x enlargement, a resampling vote, a smoothing vote and a 2x
// enlargement that trims corners. Only component 0 carries the mask.
const char kMaskChain[] = R"CLC(
uint at(read_only image2d_t img, int x, int y)
{
    const int2 d = get_image_dim(img);
    return read_imageui(img, (int2)(clamp(x, 0, d.x - 1), clamp(y, 0, d.y - 1))).x;
}

void put(write_only image2d_t img, int x, int y, uint f)
{
    write_imageui(img, (int2)(x, y), (uint4)(f, f, f, 255));
}

__kernel void cl_p1(read_only image2d_t tex0, write_only image2d_t tex1)
{
    const int x = get_global_id(0), y = get_global_id(1);
    uint f = at(tex0, x, y);
    if (f > 0)
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                f = min(f, at(tex0, x + i, y + j));
    put(tex1, x, y, f);
}

__kernel void cl_p2(read_only image2d_t tex0, write_only image2d_t tex1)
{
    const int x = get_global_id(0), y = get_global_id(1);
    uint f = at(tex0, x, y);
    if (f < 255)
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                f = max(f, at(tex0, x + i, y + j));
    put(tex1, x, y, f);
}

__kernel void cl_p3(read_only image2d_t tex0, write_only image2d_t tex1)
{
    const int x = get_global_id(0), y = get_global_id(1);
    const int px = x / 5, py = y / 5;
    const uint C = at(tex0, px, py);
    const uint left = at(tex0, px - 1, py), right = at(tex0, px + 1, py);
    const uint above = at(tex0, px, py - 1), below = at(tex0, px, py + 1);
    uint f = C;
    if (left != right && above != below) {
        const int ix = x % 5 - 3 + (C != left ? 2 : 0);
        const int iy = y % 5 - 3 + (C != above ? 2 : 0);
        f = at(tex0, px + ix, py + iy);
    }
    put(tex1, x, y, f);
}

__kernel void cl_p4(read_only image2d_t tex0, write_only image2d_t tex1)
{
    const int x = get_global_id(0), y = get_global_id(1);
    const int2 s0 = get_image_dim(tex0);
    const int px = x * s0.x / (int)get_global_size(0), py = y * s0.y / (int)get_global_size(1);
    uint u = 0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i)
            u += at(tex0, px + 2 * i, py + 2 * j);
    u -= at(tex0, px, py);
    put(tex1, x, y, u >= 13 * 255 ? 255 : 0);
}

__kernel void cl_p5(read_only image2d_t tex0, write_only image2d_t tex1)
{
    const int x = get_global_id(0), y = get_global_id(1);
    uint u = 0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i)
            u += at(tex0, x + i, y + j);
    u -= at(tex0, x, y);
    put(tex1, x, y, u >= 11 * 255 ? 255 : 0);
}

__kernel void cl_p6(read_only image2d_t tex0, write_only image2d_t tex1)
{
    const int x = get_global_id(0), y = get_global_id(1);
    const uint C = at(tex0, x / 2, y / 2);
    const uint left = at(tex0, (x - 1) >> 1, y >> 1), right = at(tex0, (x + 1) >> 1, y >> 1);
    const uint above = at(tex0, x >> 1, (y - 1) >> 1), below = at(tex0, x >> 1, (y + 1) >> 1);
    uint f = C;
    if (f > 127 && left != right && above != below)
        f = 0;
    put(tex1, x, y, f);
}
)CLC";

// The 1 pass and the 2 pass each cover one direction, so a full filter runs both, the second on
// the first's output. For erosion, dilation and box, e is a width and e / 2 the reach, so 4 and 5
// both cover five pixels; the Gauss kernels take the reach e2 itself and need 2 * e2 + 1 weights,
// none negative, in kern. Pixels outside the image are also left out of the divisor, so edges
// don't darken: a box with e = 3 at x = 0 over 10 and 20 gives 30 / 2 = 15.
const char *const kFilterKernels[] = {"erosion1", "erosion2", "dilation1", "dilation2",
                                      "blurBox1", "blurBox2", "blurGauss1", "blurGauss2"};
// blend2 with alpha 128 mixes 200 over an opaque 100 to (200 * 128 + 100 * 127) / 255 = 150.
// mask_smoothing leans on the previous mask most where the current one is near 0.5, and hardly at
// all near 0 or 1. The light wrap fades from full at cov_y to none at a mask of 1. GrayToBW1 runs
// before GrayToBW2, which copies tex2 into tex0, the history GrayToBW1 reads, and thresholds 3 * s
// plus four neighbours at 892, half of 7 * 255: a lone 255 reaches 765 and turns black.
const char *const kBlendingKernels[] = {"blend2", "blend3", "mask_smoothing", "light_wrap_linear",
                                        "light_wrap_linear_blend", "GrayToBW1", "GrayToBW2"};
// cl_p1 and cl_p2 take the 3x3 minimum, then the maximum, which drops specks. cl_p3 expects an
// output 5 times the input size and cl_p6 one twice as large, since they divide their coordinates
// by that. In cl_p4, 24 samples two pixels apart vote, and 13 white ones are needed: 12 * 255 =
// 3060 stays below 3315. cl_p5 asks for 11 of the 24 pixels around the centre. Reads are clamped,
// so an edge pixel can count more than once. cl_p6 clears a white quarter pixel whose outer
// neighbours on both axes differ from it.
const char *const kChainKernels[] = {"cl_p1", "cl_p2", "cl_p3", "cl_p4", "cl_p5", "cl_p6"};

// The pointers lead to constants with static storage, so a row owns nothing, and callers of the
// lookups may keep what they get without copying or freeing it.
struct ProgramRow
{
    const char *name;
    // A complete program, to be built on its own: kBlending and kMaskChain both define put() with
    // different parameters, which OpenCL C doesn't allow within one program.
    const char *source;
    // Not closed by a null entry, so it can only be walked together with kernelCount.
    const char *const *kernels;
    int kernelCount;
};

// Indexed by int(kind), so the rows must stand in the order of ProgramKind's values. The last
// character of each name is what kindOfPath() tests, so a new or renamed row needs a matching case
// there. The counts, 8, 7 and 6, are taken from the arrays and follow when a kernel name is added.
// If kProgramKinds grows without a row here, the code still compiles, but the new row holds null
// pointers and a count of 0.
const ProgramRow kPrograms[kProgramKinds] = {
    {"pp2", kFilters, kFilterKernels, int(sizeof kFilterKernels / sizeof *kFilterKernels)},
    {"pp4", kBlending, kBlendingKernels, int(sizeof kBlendingKernels / sizeof *kBlendingKernels)},
    {"pp6", kMaskChain, kChainKernels, int(sizeof kChainKernels / sizeof *kChainKernels)},
};

} // namespace

// kind must be one of the table's rows, as in the other lookups by kind, since it is used directly
// as the index.
const char *ClPrograms::source(ProgramKind kind) { return kPrograms[int(kind)].source; }

// The names differ in their last digit alone, which lets kindOfPath() recover the kind from a path
// that ends in the name.
const char *ClPrograms::name(ProgramKind kind) { return kPrograms[int(kind)].name; }

// Only the last character decides: a path ending in "pp4" gives Blending, and so does any other
// that ends in 4, while "pp4.bin" ends in n and gives false. On false *kind is left as it was, so
// the caller must test the result before using it.
bool ClPrograms::kindOfPath(const char *path, ProgramKind *kind)
{
    // Null counts as empty. The test below then keeps length - 1 from wrapping round to a huge
    // index, as size_t has no negative values.
    const size_t length = path ? std::strlen(path) : 0;
    if (length == 0)
        return false;
    // The digits 2, 4 and 6 come from the names in kPrograms and are not row numbers, so a digit
    // can't simply be cast to a kind.
    switch (path[length - 1]) {
    case '2': *kind = ProgramKind::Filters; return true;
    case '4': *kind = ProgramKind::Blending; return true;
    case '6': *kind = ProgramKind::MaskChain; return true;
    default: return false;
    }
}

// Returns the table's own array and sets *count to its length, so count must not be null. The
// order is that of the arrays above, and a caller that stores kernels by position depends on it:
// for the filters, index 6 is blurGauss1.
const char *const *ClPrograms::kernelNames(ProgramKind kind, int *count)
{
    *count = kPrograms[int(kind)].kernelCount;
    return kPrograms[int(kind)].kernels;
}

} // namespace VYOAICL
