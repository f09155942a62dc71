#pragma once

#include <QString>

// Whether a recorded piece plays: libavformat opens it and reads a packet of
// its video stream. Pieces are fragmented MP4, so the part written before a
// failure is readable.
class RecordPieceProbe
{
public:
    static bool isReadable(const QString &file);
};
