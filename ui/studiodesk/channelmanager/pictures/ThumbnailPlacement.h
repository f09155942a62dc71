#pragma once

#include <QRect>
#include <QSize>

// Where a share tile shows the live picture of a window, in device pixels of
// the tile: the picture area (the tile less 3 pixels at the sides and the top
// and 25 at the bottom) takes the window fitted and centred; the part of it
// outside the tile's visible region is cut away, and with it the matching
// part of the window, so a tile scrolled partly out at the top shows the
// lower part of the window.
struct ThumbnailPlacement
{
    QRect area;          // A: the picture area
    QRect destination;   // D: the whole window fitted into the area
    QRect shown;         // I: the part of D that is visible
    QRect source;        // the window pixels that go into I
    bool visible = false;

    // tileSize and visibleRect in widget pixels, windowSize in window pixels,
    // ratio the device pixel ratio of the host window's screen.
    static ThumbnailPlacement compute(const QSize &tileSize, const QRect &visibleRect, const QSize &windowSize,
                                      qreal ratio);
};
