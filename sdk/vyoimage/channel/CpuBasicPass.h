#pragma once

#include "PassThroughCrop.h"
#include "beauty/BasicColourAdjustment.h"

#include <QImage>

#include <optional>

// A channel's basic picture pass while it changes only colour and opacity
// (at most with the crop it leaves to the merge): one pass over the picture
// on the CPU, with the basic program's arithmetic, instead of an upload, a
// draw and a read-back under the software renderer. Plain values; used on
// its channel's thread.
class CpuBasicPass
{
public:
    using ParameterMap = BasicColourAdjustment::ParameterMap;

    // The pass at these parameters (the filter's whole map); nothing when
    // they zoom, shape, mirror, tilt or turn the picture or lay out pages.
    static std::optional<CpuBasicPass> fromBasicParameters(const ParameterMap &parameters);

    explicit CpuBasicPass(const BasicColourAdjustment &colour, const PassThroughCrop &crop = PassThroughCrop());

    const PassThroughCrop &crop() const { return m_crop; }

    // The whole picture adjusted, premultiplied: RGBA8888_Premultiplied, or
    // RGBX8888 where nothing can be transparent. Straight and premultiplied
    // inputs alike; a null picture gives a null one.
    QImage apply(const QImage &picture) const;

private:
    // Fixed-point coefficients, 16 fraction bits, in 0-255 units: each
    // channel is own * c + the shared grey term + offset.
    struct Coefficients
    {
        int own;
        int red;
        int green;
        int blue;
        int offset;
        // The opacity limit, 15 fraction bits.
        int alpha;
    };
    template <int R, int G, int B, int A, int Bytes, bool Premultiplied>
    void applyRows(const QImage &picture, QImage &result) const;

    Coefficients m_coefficients;
    PassThroughCrop m_crop;
};
