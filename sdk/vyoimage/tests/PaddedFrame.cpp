/*
 * Copies a picture into rows padded with a marker byte and later checks those bytes, so that a
 * test can tell whether code wrote past a row's pixels.
 */
#include "PaddedFrame.h"

#include <cstring>

int PaddedFrame::strideFor(int width)
{
    // Width 64 gives 192 + 64 = 256 bytes; width 97 gives 291 + 64 = 355, rounded up to 384.
    return (width * 3 + 64 + 63) / 64 * 64;
}

QImage PaddedFrame::of(const QImage &content)
{
    const QImage rgb = content.convertToFormat(QImage::Format_RGB888);
    const int stride = strideFor(rgb.width());
    const size_t bytes = size_t(stride) * size_t(rgb.height());
    auto *pixels = new uchar[bytes];
    std::memset(pixels, kMarker, bytes);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels + size_t(y) * size_t(stride), rgb.constScanLine(y), size_t(rgb.width()) * 3);
    // QImage runs the lambda once the last copy sharing the buffer is gone.
    return QImage(
        pixels, rgb.width(), rgb.height(), stride, QImage::Format_RGB888,
        [](void *buffer) { delete[] static_cast<uchar *>(buffer); }, pixels);
}

bool PaddedFrame::paddingIntact(const QImage &frame)
{
    const int used = frame.width() * 3;
    for (int y = 0; y < frame.height(); ++y) {
        const uchar *row = frame.constScanLine(y);
        for (qsizetype x = used; x < frame.bytesPerLine(); ++x) {
            if (row[x] != kMarker)
                return false;
        }
    }
    return true;
}
