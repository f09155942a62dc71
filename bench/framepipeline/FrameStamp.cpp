/*
 * Writes a frame number into the top rows of a picture as black and white blocks and reads it
 * back. draw puts down each bit twice, the second time inverted, and both readers hand readWith a
 * brightness lookup, so one decoder serves pictures and luma planes. A stamp that can't be read
 * gives -1.
 */
#include "FrameStamp.h"

#include <QPainter>

#include <functional>

namespace FrameStamp {

namespace {

constexpr int kWidth = 1280;
constexpr int kBlockWidth = kWidth / kBlocks;
constexpr int kDark = 64;
constexpr int kLight = 192;

// Reads the stamp through a brightness lookup at a point of the 1280-wide band.
int readWith(const std::function<int(int x, int y)> &brightness)
{
    int frame = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const auto value = [&](int block) {
            const int level = brightness(int((block + 0.5) * kBlockWidth), kRows / 2);
            // Levels from 64 to 192 count as neither black nor white, so a blended block spoils
            // the whole read.
            return level < kDark ? 0 : level > kLight ? 1 : -1;
        };
        const int set = value(bit);
        const int complement = value(kBits + bit);
        // An even black or white band fails here, as a bit then equals its complement.
        if (set < 0 || complement < 0 || set == complement)
            return -1;
        frame |= set << bit;
    }
    return frame;
}

}

void draw(QImage &picture, int frame)
{
    QPainter painter(&picture);
    for (int bit = 0; bit < kBits; ++bit) {
        const bool set = (frame >> bit) & 1;
        painter.fillRect(bit * kBlockWidth, 0, kBlockWidth, kRows, set ? Qt::white : Qt::black);
        painter.fillRect((kBits + bit) * kBlockWidth, 0, kBlockWidth, kRows, set ? Qt::black : Qt::white);
    }
}

int read(const QImage &picture)
{
    if (picture.width() != kWidth || picture.height() < kRows)
        return -1;
    return readWith([&picture](int x, int y) { return qGray(picture.pixel(x, y)); });
}

int readLuma(const unsigned char *luma, int width, int height)
{
    if (!luma || width <= 0 || height <= 0)
        return -1;
    const double scale = double(width) / kWidth;
    // Rows are taken as packed, width bytes each. At width 320 the scale is 0.25, so x 640 reads
    // column 160.
    return readWith([&](int x, int y) { return int(luma[int(y * scale) * width + int(x * scale)]); });
}

}
