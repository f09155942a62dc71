#include "PaletteUtils.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"

#include <cstdlib>

namespace VyoPainterBase {

namespace {

struct IconColour
{
    int row;
    QRgb rgb;
};

// The icons show these rows brighter than the menu palette does.
const IconColour kIconColours[] = {{0, 0xFFFFFF}, {4, 0xFF0000}, {6, 0xFFD400}};

const int kOpaqueRows = 12;

int colourDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

template<typename Colours, typename ColourAt>
QColor nearestOf(const Colours &colours, ColourAt colourAt, const QColor &color)
{
    for (const auto &entry : colours) {
        if (colourAt(entry) == color)
            return color;
    }
    QColor best = colourAt(colours.front());
    int bestDistance = 1000;
    for (const auto &entry : colours) {
        const int distance = colourDistance(color, colourAt(entry));
        if (distance < bestDistance) {
            best = colourAt(entry);
            bestDistance = distance;
        }
    }
    return best;
}

QVector<PaletteIcon> iconRows(int count)
{
    const QList<QColor> &palette = VyoDrawingDefaults::palette();
    QVector<PaletteIcon> table;
    table.reserve(count);
    for (int row = 0; row < count && row < palette.size(); ++row)
        table.append({palette.at(row), QStringLiteral(":/images/fontbox/dark/color_off_%1.svg").arg(row)});
    for (const IconColour &icon : kIconColours)
        table[icon.row].first = QColor(icon.rgb);
    return table;
}

} // namespace

QVector<PaletteIcon> paletteIconTable()
{
    return iconRows(kOpaqueRows);
}

QVector<PaletteIcon> paletteIconTableWithTransparent()
{
    return iconRows(kOpaqueRows + 1);
}

QColor nearestColorInTable(QVector<PaletteIcon> table, const QColor &color)
{
    if (table.isEmpty())
        return color;
    return nearestOf(table, [](const PaletteIcon &icon) { return icon.first; }, color);
}

QColor nearestPaletteColor(const QColor &color)
{
    return nearestOf(VyoDrawingDefaults::palette(), [](const QColor &entry) { return entry; }, color);
}

} // namespace VyoPainterBase
