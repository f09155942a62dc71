#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

// A frame number drawn into the top band of a 1280x720 picture as black and
// white blocks: 16 bits, then their complements, wide enough to come through
// the merge, a scaling and an NV12 conversion intact.
namespace FrameStamp {

constexpr int kBits = 16;
// Frame numbers are stamped modulo this.
constexpr int kModulo = 1 << kBits;
constexpr int kBlocks = 2 * kBits;
constexpr int kRows = 40;

void draw(QImage &picture, int frame);

// The frame number a picture shows; -1 when the band is no clean stamp.
int read(const QImage &picture);

// The same from the luma plane of an NV12 frame of the given size, the band
// scaled with the frame from 1280 pixels wide.
int readLuma(const unsigned char *luma, int width, int height);
// The same where the stamped picture fills only an area of the frame, given
// as fractions of the frame's width and height.
int readLuma(const unsigned char *luma, int width, int height, const QRectF &area);

// The ffmpeg filters that draw the stamp of each frame's number into a video
// of that width, as draw() does into one 1280 pixels wide, the band scaled
// with the width.
QString ffmpegFilter(int width);

}
