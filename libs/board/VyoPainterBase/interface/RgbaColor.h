#pragma once

#include <QColor>
#include <QtGlobal>

namespace VyoPainterBase {

// A colour as item data and command records hold it: red, green, blue and
// alpha bytes. Packed as an int, red is the lowest byte and alpha the highest;
// a record stream carries the packed value as one quint32.
struct RgbaColor
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    quint8 alpha = 0;

    RgbaColor() = default;
    RgbaColor(const QColor &color) { *this = color; }
    RgbaColor &operator=(const QColor &color);

    static RgbaColor fromPacked(quint32 packed);
    quint32 packed() const;
    QColor toQColor() const { return QColor(red, green, blue, alpha); }

    bool operator==(const RgbaColor &other) const { return packed() == other.packed(); }
    bool operator!=(const RgbaColor &other) const { return !(*this == other); }
};

} // namespace VyoPainterBase
