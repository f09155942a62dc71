#pragma once

#include <QImage>

// The thumbnail of a recording made from the recorder's first frame. The
// engine hands either a plain picture or NV12 bytes dressed as an RGB444
// picture of the frame's width and height.
class RecordThumbnail
{
public:
    struct Bgr
    {
        uchar b, g, r;
    };

    // A BGR888 picture of the same size for an RGB444 one, else a copy.
    static QImage fromEngineFrame(const QImage &frame);
    // One pixel, by the integer formula the engine's own converter uses.
    static Bgr nv12ToBgr(int y, int u, int v);
};
