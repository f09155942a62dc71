#pragma once

#include <QColor>
#include <QPair>
#include <QString>
#include <QVector>

namespace VyoPainterBase {

// A colour and the resource path of the font box's dark icon for it.
using PaletteIcon = QPair<QColor, QString>;

// The twelve opaque colours of the font box's icons, in row order.
QVector<PaletteIcon> paletteIconTable();
// The same followed by transparent (row 12).
QVector<PaletteIcon> paletteIconTableWithTransparent();
// The colour itself when a row holds exactly it, else the row colour with
// the smallest sum of red, green and blue differences (alpha ignored, the
// earlier row on a tie). The table must not be empty. Any thread.
QColor nearestColorInTable(QVector<PaletteIcon> table, const QColor &color);
// The same search over the board menu palette. Any thread.
QColor nearestPaletteColor(const QColor &color);

} // namespace VyoPainterBase
