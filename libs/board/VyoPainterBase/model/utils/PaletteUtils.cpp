#include "PaletteUtils.h"

#include <QVector>

#include <cstdlib>

namespace VyoPainterBase {

namespace {

const QVector<QColor> &menuPalette()
{
    static const QVector<QColor> palette{
        QColor(0xCDD1D3), QColor(0x9B9B9B), QColor(0x2E3037), QColor(Qt::black),
        QColor(0xF33B1F), QColor(0xFF6E00), QColor(0xF9BD10), QColor(0x98CD46),
        QColor(0x00D7D1), QColor(0x0097F0), QColor(0x8B6DC2), QColor(0xFF9B9E),
        QColor(Qt::transparent)};
    return palette;
}

} // namespace

QColor nearestPaletteColor(const QColor &color)
{
    const QVector<QColor> &palette = menuPalette();
    if (palette.contains(color))
        return color;
    int best = 0;
    int bestDistance = 1000;
    for (int row = 0; row < palette.size(); ++row) {
        const QColor &entry = palette.at(row);
        const int distance = std::abs(color.red() - entry.red()) + std::abs(color.green() - entry.green())
                             + std::abs(color.blue() - entry.blue());
        if (distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return palette.at(best);
}

} // namespace VyoPainterBase
