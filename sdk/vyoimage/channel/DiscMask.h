#pragma once

#include <QByteArray>

// The coverage of the disc inside a square of some side, a byte a pixel
// (255 inside, 0 outside, fading smoothly from a fade's width inside the rim
// to as far outside): the round camera's shape, made once for a side and
// kept while the side and fade stay. Plain values; used on one thread.
class DiscMask
{
public:
    // Row after row, side bytes each; made anew only for another side or
    // fade (in pixels, at least half of one).
    const uchar *forSide(int side, double fade);

private:
    int m_side = 0;
    double m_fade = 0.0;
    QByteArray m_coverage;
};
