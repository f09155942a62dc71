#pragma once

#include <QColor>
#include <QPair>
#include <QString>
#include <QVector>

namespace VyoPainterBase {

// A palette colour and the resource of its dark colour icon.
using PaletteIcon = QPair<QColor, QString>;

// The font box's twelve colours with their icons, row by row.
QVector<PaletteIcon> paletteIconTable();
// The same and transparent, the thirteenth, for fills.
QVector<PaletteIcon> paletteIconTableWithTransparent();

// The table's colour equal to the colour, else the one with the smallest
// sum of red, green and blue differences (alpha ignored, the earlier row on
// a tie). The table holds at least one row. Any thread.
QColor nearestColorInTable(const QVector<PaletteIcon> &table, const QColor &color);
// The same over the board menu palette.
QColor nearestPaletteColor(const QColor &color);

} // namespace VyoPainterBase
