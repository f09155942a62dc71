#pragma once

#include <QColor>

namespace VyoPainterBase {

// The board menu palette colour equal to the colour, else the one with the
// smallest sum of red, green and blue differences (alpha ignored, the
// earlier row on a tie). Any thread.
QColor nearestPaletteColor(const QColor &color);

} // namespace VyoPainterBase
