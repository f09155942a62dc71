/*
 * Stamps a frame number into a picture as black and white blocks and reads it back. draw() paints
 * the layout and ffmpegFilter() describes it as a filter string, while read() and readLuma() hand
 * a brightness lookup to one shared decoder that works in 1280-wide coordinates.
 */
#include "FrameStamp.h"

#include <QPainter>
#include <QStringList>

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
            // Samples the middle of a block, away from edges blurred by scaling: block 3 is read
            // at x 140, y 20.
            const int level = brightness(int((block + 0.5) * kBlockWidth), kRows / 2);
            return level < kDark ? 0 : level > kLight ? 1 : -1;
        };
        const int set = value(bit);
        const int complement = value(kBits + bit);
        // Both blocks of a bit must be clearly dark or light and must differ, so an all-black band
        // fails at bit 0.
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
    return readLuma(luma, width, height, QRectF(0, 0, 1, 1));
}

int readLuma(const unsigned char *luma, int width, int height, const QRectF &area)
{
    if (!luma || width <= 0 || height <= 0)
        return -1;
    const double left = area.x() * width;
    const double top = area.y() * height;
    // One factor serves both axes: a full frame 640 wide gives 0.5, so point (20, 20) is read at
    // (10, 10).
    const double scale = area.width() * width / kWidth;
    return readWith([&](int x, int y) {
        const int column = qBound(0, int(left + x * scale), width - 1);
        const int row = qBound(0, int(top + y * scale), height - 1);
        return int(luma[row * width + column]);
    });
}

QString ffmpegFilter(int width)
{
    const int blockWidth = kBlockWidth * width / kWidth;
    const int rows = kRows * width / kWidth;
    QStringList boxes;
    const auto box = [&](int block, int bit, int set) {
        // n is ffmpeg's frame counter: for bit 2 the term is 1 on frames 4 to 7, then 12 to 15.
        boxes << QStringLiteral("drawbox=x=%1:y=0:w=%2:h=%3:color=white:t=fill:enable='eq(mod(floor(n/%4),2),%5)'")
                     .arg(block * blockWidth)
                     .arg(blockWidth)
                     .arg(rows)
                     .arg(1 << bit)
                     .arg(set);
    };
    // Filters apply in order, so the black band has to precede the white boxes.
    boxes << QStringLiteral("drawbox=x=0:y=0:w=%1:h=%2:color=black:t=fill").arg(width).arg(rows);
    for (int bit = 0; bit < kBits; ++bit) {
        box(bit, bit, 1);
        box(kBits + bit, bit, 0);
    }
    return boxes.join(QLatin1Char(','));
}

}
