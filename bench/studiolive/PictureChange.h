#pragma once

#include "StampCount.h"

#include <QRectF>
#include <QString>

// Whether two grey pictures of one size show different frames: some block of
// a 16 x 9 grid differs by more than a few levels on average. A frame shown
// again differs by nothing in the virtual camera and by its encoding's noise
// in a file; two frames of the test video differ by tens of levels somewhere.
bool picturesDiffer(const unsigned char *a, const unsigned char *b, int width, int height);

// The frames of a recorded file at its 30 fps from its first picture (a gap
// in its timestamps counts as the frame before shown again; the sound before
// the first picture does not), how many differ from the one before, and the
// stamped video's frames they showed, read where it shows (as fractions of
// the picture).
struct FileFrames
{
    QString error;
    int frames = 0;
    int changes = 0;
    StampCount stamps;
};
FileFrames countFileFrames(const QString &file, const QRectF &stampArea);
