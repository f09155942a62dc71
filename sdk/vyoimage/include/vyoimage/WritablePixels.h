#pragma once

#include <QImage>

// A picture's pixels made its own, with the layout that goes with them. A
// picture that shares its pixels (with a copy, or a read-only buffer it was
// made over) gets new, tightly packed ones when first written, so a stride
// or size read before that no longer fits the pointer: all three are taken
// here at once, after the detach. They stay valid while the picture is not
// changed, copied or destroyed; a copy made meanwhile would see the writes.
struct WritablePixels
{
    uchar *data = nullptr;
    // Bytes from the start of a row to the start of the next.
    int stride = 0;
    // Bytes of the whole block, row padding included.
    qsizetype size = 0;

    // Null data for a null picture.
    static WritablePixels of(QImage &picture);
};
