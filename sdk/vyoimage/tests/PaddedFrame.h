#pragma once

#include <QImage>

// Pictures laid out as the file camera hands them over: RGB888 rows of
// FFALIGN(width * 3 + 64, 64) bytes over a buffer the picture owns, the
// padding of every row filled with a marker. A copy of such a picture shares
// the buffer; its first write detaches into tightly packed rows.
class PaddedFrame
{
public:
    static constexpr uchar kMarker = 0xa5;

    static int strideFor(int width);
    // content's pixels as RGB888 in a padded buffer of their own.
    static QImage of(const QImage &content);
    // Every row's padding still holds the marker.
    static bool paddingIntact(const QImage &frame);
};
