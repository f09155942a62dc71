#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

// Whether the picture shows pure red at the point (composed pictures carry
// small rounding differences, hence the margins).
inline bool isRedAt(const QImage &image, const QPoint &point)
{
    if (image.isNull() || !image.rect().contains(point))
        return false;
    const QColor colour = image.pixelColor(point);
    return colour.red() > 240 && colour.green() < 15 && colour.blue() < 15;
}
