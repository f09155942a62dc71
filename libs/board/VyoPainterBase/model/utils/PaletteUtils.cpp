/*
 * Maps a colour to the closest entry of a fixed palette and supplies the icon table of the font
 * box. Both lookups share nearestOf, but the menu palette and the icon table differ in some
 * colours, so the same input can give different results.
 */
#include "PaletteUtils.h"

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

QColor nearestOf(const QVector<QColor> &colors, const QColor &color)
{
    // Equality includes alpha, so transparent is found here. The distance below ignores alpha, and
    // black, an earlier row with the same red, green and blue, would win over it.
    if (colors.contains(color))
        return color;
    int best = 0;
    // Above the largest possible distance, 3 * 255 = 765, so the first row is taken as a start.
    int bestDistance = 1000;
    for (int row = 0; row < colors.size(); ++row) {
        const QColor &entry = colors.at(row);
        const int distance = std::abs(color.red() - entry.red()) + std::abs(color.green() - entry.green())
                             + std::abs(color.blue() - entry.blue());
        if (distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
    }
    return colors.value(best);
}

} // namespace

QVector<PaletteIcon> paletteIconTableWithTransparent()
{
    const QColor colors[] = {QColor(0xFFFFFF), QColor(0x9B9B9B), QColor(0x2E3037), QColor(Qt::black),
                             QColor(0xFF0000), QColor(0xFF6E00), QColor(0xFFD400), QColor(0x98CD46),
                             QColor(0x00D7D1), QColor(0x0097F0), QColor(0x8B6DC2), QColor(0xFF9B9E),
                             QColor(Qt::transparent)};
    QVector<PaletteIcon> table;
    // The row number picks the icon, so reordering the colours pairs them with other icons.
    for (int row = 0; row < int(std::size(colors)); ++row)
        table.append({colors[row], QStringLiteral(":/images/fontbox/dark/color_off_%1.svg").arg(row)});
    return table;
}

QVector<PaletteIcon> paletteIconTable()
{
    QVector<PaletteIcon> table = paletteIconTableWithTransparent();
    // Relies on transparent being the last row.
    table.removeLast();
    return table;
}

QColor nearestColorInTable(const QVector<PaletteIcon> &table, const QColor &color)
{
    QVector<QColor> colors;
    colors.reserve(table.size());
    for (const PaletteIcon &row : table)
        colors.append(row.first);
    return nearestOf(colors, color);
}

QColor nearestPaletteColor(const QColor &color)
{
    // Pure red gives 0xF33B1F, at distance 12 + 59 + 31 = 102, ahead of 0xFF6E00 at 110.
    return nearestOf(menuPalette(), color);
}

} // namespace VyoPainterBase
