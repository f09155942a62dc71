/*
 * Turns the recorder's first frame into a normal picture. A frame in any format but RGB444 is
 * copied; an RGB444 one is read as raw NV12 and converted pixel by pixel.
 */
#include "RecordThumbnail.h"

namespace {

uchar clampByte(int value)
{
    return uchar(qBound(0, value, 255));
}

} // namespace

RecordThumbnail::Bgr RecordThumbnail::nv12ToBgr(int y, int u, int v)
{
    const int du = u - 128;
    const int dv = v - 128;
    // Fixed point with 8 fraction bits: y 100, u 128, v 228 gives red 100 + 141 = 241, green 100 -
    // 71 = 29 and blue 100.
    return {clampByte(y + ((455 * du + 128) >> 8)), clampByte(y - ((88 * du + 184 * dv - 128) >> 8)),
            clampByte(y + ((360 * dv + 128) >> 8))};
}

// The NV12 bytes run on through the picture's rows as one block: w*h bytes
// of Y, then w*h/2 of interleaved U and V.
QImage RecordThumbnail::fromEngineFrame(const QImage &frame)
{
    if (frame.format() != QImage::Format_RGB444)
        return frame.copy();
    const int width = frame.width();
    const int height = frame.height();
    const qint64 needed = qint64(width) * height * 3 / 2;
    if (width <= 0 || height <= 0 || frame.sizeInBytes() < needed)
        return QImage();
    const uchar *bytes = frame.constBits();
    QImage bgr(width, height, QImage::Format_BGR888);
    for (int row = 0; row < height; ++row) {
        uchar *out = bgr.scanLine(row);
        const uchar *luma = bytes + qint64(row) * width;
        // Two picture rows share one chroma row: at height 4, rows 2 and 3 both start at width *
        // 5.
        const uchar *chroma = bytes + qint64(width) * (height + row / 2);
        for (int x = 0; x < width; ++x) {
            const int pair = x & ~1;
            const Bgr pixel = nv12ToBgr(luma[x], chroma[pair], chroma[pair + 1]);
            out[3 * x] = pixel.b;
            out[3 * x + 1] = pixel.g;
            out[3 * x + 2] = pixel.r;
        }
    }
    return bgr;
}
