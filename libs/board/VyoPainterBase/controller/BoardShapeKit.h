#pragma once

#include "VyoPainterBase/model/itemData/ContourPoint.h"

#include <QRectF>
#include <QVector>

class SKShapeEngine;

namespace VyoPainterBase {

class ItemDataShapeGroup;
class BoardControl;

// The board's side of its shape kit: the kit is told the board's content
// size and the view's pen before each call, and its commands come back
// through the bridge into the board's local command handling. Each call
// names the board's kit; without one it does nothing. Interface thread.
class BoardShapeKit
{
public:
    // A shape of the kit's type code in the scene box: inserted (mode 4),
    // then ended (mode 2) under the same ids. Nothing for a box that is not
    // finite or without a view.
    static void createShape(BoardControl &board, SKShapeEngine *kit, int shapeType, const QRectF &box);
    // A shape group's moved control points (scene units, relative to
    // (x, y)) rebuilt by the kit at the stage (0 begin, 2 end; 2 alone for
    // a locked group); movedIndex names the dragged point.
    static void sendItem(BoardControl &board, SKShapeEngine *kit, double x, double y, const ItemDataShapeGroup &group,
                         int movedIndex, const QVector<ContourPoint> &points, int stage);
    // A shape group turned by the kit from its rotation angle to the angle
    // (degrees) at the stage (0 begin, 1 a step, 2 end; 2 alone for a
    // locked group).
    static void rotateItem(BoardControl &board, SKShapeEngine *kit, const ItemDataShapeGroup &group, double angle,
                           int stage);
    // A shape group drawn again by the kit with a new pen width, as one
    // edit (begin, then end) of a package under a new command id.
    static void changeLineWidth(BoardControl &board, SKShapeEngine *kit, const ItemDataShapeGroup &group,
                                int lineWidth);

private:
    struct GroupCall;
    // False, with the kit left untold, when there is no kit, view, page or
    // point, or a coordinate is not finite. The kit draws with lineWidth.
    static bool prepareGroupCall(BoardControl &board, SKShapeEngine *kit, double x, double y,
                                 const ItemDataShapeGroup &group, const QVector<ContourPoint> &points, int lineWidth,
                                 GroupCall &call);
};

} // namespace VyoPainterBase
