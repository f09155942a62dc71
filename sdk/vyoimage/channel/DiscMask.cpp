/*
 * Fills a square with a disc's soft-edged coverage, from the distance of each pixel's centre to
 * the square's centre, and keeps the last mask for repeated requests.
 */
#include "DiscMask.h"

#include <algorithm>
#include <cmath>

namespace {

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

const uchar *DiscMask::forSide(int side, double fade)
{
    if (side <= 0)
        return nullptr;
    // The floor also keeps smoothstep's two edges apart, whose difference it divides by.
    fade = std::max(fade, 0.5);
    if (side == m_side && fade == m_fade)
        return reinterpret_cast<const uchar *>(m_coverage.constData());
    m_side = side;
    m_fade = fade;
    // Refilling overwrites and may move the bytes, so a pointer from an earlier call must not be
    // used after this.
    m_coverage.resize(side * side);
    auto *out = reinterpret_cast<uchar *>(m_coverage.data());
    const double radius = side / 2.0;
    for (int y = 0; y < side; ++y) {
        const double dy = y + 0.5 - radius;
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - radius;
            const double share = 1.0 - smoothstep(radius - fade, radius + fade, std::sqrt(dx * dx + dy * dy));
            *out++ = uchar(std::lround(share * 255.0));
        }
    }
    return reinterpret_cast<const uchar *>(m_coverage.constData());
}
