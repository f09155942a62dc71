#pragma once

#include "DiscMask.h"
#include "PassThroughCrop.h"
#include "beauty/BasicColourAdjustment.h"

#include <QImage>

#include <optional>

// A channel's basic picture pass while it changes only colour, opacity,
// zoom, mirroring and the round camera (at most with a clip): one pass on the
// CPU, with the basic program's arithmetic, instead of an upload, a draw or
// two and a read-back under the software renderer. Colour and mirroring keep
// the whole picture and leave the clip's crop to the merge; a zoom or the
// round camera cuts the part shown, in the picture's own pixels, for the
// merge to scale as it draws it: nothing is resampled here. Plain values;
// used on its channel's thread.
class CpuBasicPass
{
public:
    using ParameterMap = BasicColourAdjustment::ParameterMap;

    // The pass at these parameters (the filter's whole map); nothing when
    // they round the corners, tilt or turn the picture, zoom it out or lay
    // out pages.
    static std::optional<CpuBasicPass> fromBasicParameters(const ParameterMap &parameters);

    // shape: the crop with the zoom and the round camera's square in it.
    explicit CpuBasicPass(const BasicColourAdjustment &colour, const PassThroughCrop &shape = PassThroughCrop(),
                          bool mirrored = false);

    // The crop of apply's result the merge shows: the clip's, or all of a
    // result the pass cut itself.
    const PassThroughCrop &crop() const { return m_cutsItself ? m_whole : m_shape; }
    // A zoom or the round camera: the result is the part shown.
    bool cutsItself() const { return m_cutsItself; }

    // The picture adjusted (mirrored, cut, a round camera's disc faded out
    // at its rim), premultiplied: RGBA8888_Premultiplied, or RGBX8888 where
    // nothing can be transparent. Straight and premultiplied inputs alike; a
    // null picture gives a null one. disc keeps the round camera's mask from
    // one frame to the next.
    QImage apply(const QImage &picture, DiscMask &disc) const;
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
    // The part of the picture to adjust, in the mirrored picture's columns
    // when mirrored, and the coverage of the result's pixels (null: all).
    struct Area
    {
        QRect part;
        const uchar *coverage;
    };
    template <int R, int G, int B, int A, int Bytes, bool Premultiplied>
    void applyRows(const QImage &picture, const Area &area, QImage &result) const;

    Coefficients m_coefficients;
    PassThroughCrop m_shape;
    PassThroughCrop m_whole;
    bool m_mirrored = false;
    bool m_cutsItself = false;
};
