/*
 * Converts between QColor, four separate bytes and one packed integer.
 */
#include "RgbaColor.h"

namespace VyoPainterBase {

RgbaColor &RgbaColor::operator=(const QColor &color)
{
    red = quint8(color.red());
    green = quint8(color.green());
    blue = quint8(color.blue());
    alpha = quint8(color.alpha());
    return *this;
}

RgbaColor RgbaColor::fromPacked(quint32 packed)
{
    // Each cast keeps the low 8 bits, so 0x44332211 gives red 0x11, green 0x22, blue 0x33 and
    // alpha 0x44.
    RgbaColor color;
    color.red = quint8(packed);
    color.green = quint8(packed >> 8);
    color.blue = quint8(packed >> 16);
    color.alpha = quint8(packed >> 24);
    return color;
}

quint32 RgbaColor::packed() const
{
    return quint32(red) | quint32(green) << 8 | quint32(blue) << 16 | quint32(alpha) << 24;
}

} // namespace VyoPainterBase
