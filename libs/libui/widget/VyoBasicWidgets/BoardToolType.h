#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QObject>

// The drawing tools' shared values; the studio's tool bars, the circle menu
// and the drawing board store and compare these numbers.
namespace BoardToolType {
Q_NAMESPACE_EXPORT(VYOBASICWIDGETS_EXPORT)

enum ShapeType {
    Traceline = 0,
    Rectangle = 1,
    Ellipse = 6,
    SimpleLine = 7,
    Triangle = 9,
};
Q_ENUM_NS(ShapeType)

enum EraserType {
    EraserSmall = 0,
    EraserMiddle = 1,
    EraserBig = 2,
    // The owner clears the whole board.
    EraserAll = 3,
};
Q_ENUM_NS(EraserType)

enum LineStyle {
    SolidLine = 0,
    DottedLine = 1,
};
Q_ENUM_NS(LineStyle)

// Registers the three enumerations under their key names, so queued
// connections and QVariant carry them; safe to call more than once.
VYOBASICWIDGETS_EXPORT void registerMetaTypes();

} // namespace BoardToolType
