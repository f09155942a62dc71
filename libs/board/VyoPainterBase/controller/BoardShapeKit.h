#pragma once

#include <QRectF>

namespace VyoPainterBase {

class VyoController;

// The board's side of its shape kit: the kit is told the board's content
// size and the view's pen before each call, and its commands come back
// through the bridge into the board's local command handling. Interface
// thread.
class BoardShapeKit
{
public:
    // A shape of the kit's type code in the scene box: inserted (mode 4),
    // then ended (mode 2) under the same ids. Nothing for a box that is not
    // finite or without a view.
    static void createShape(VyoController &board, int shapeType, const QRectF &box);
};

} // namespace VyoPainterBase
