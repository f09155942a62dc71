#pragma once

#include <QImage>
#include <QRect>

// Shrinks part of a picture of four-byte pixels by a power of two on the CPU,
// each output pixel the rounded mean of its block, every byte on its own (so
// premultiplied pixels stay premultiplied). A layer drawn at less than half
// its size costs less this way under a software renderer than a full upload
// and mipmaps: a quarter of the bytes go up, and nothing is built per frame.
class PictureReducer
{
public:
    // The level a picture of that size is drawn from at the drawn size: 0
    // while it is drawn at half its size or larger, else the deepest halving
    // that is still at least the drawn size.
    static int levelFor(const QSize &picture, const QSizeF &drawn);

    // The region of picture (a 32-bit format) halved level times into out,
    // which keeps its buffer when it has the size and format already and is
    // not shared. Odd last rows and columns of a halving are left out.
    static void reduce(const QImage &picture, const QRect &region, int level, QImage &out);
};
