#pragma once

#include <QGraphicsObject>
#include <QSizeF>

namespace VyoPainterBase {

// An eraser's icon on the board's scene as the eraser manager moves and
// sizes it: the eraser's size and whether it is pressed. The board's view
// side makes them (EraserIconFactory). GUI thread only.
class EraserIcon : public QGraphicsObject
{
public:
    using QGraphicsObject::QGraphicsObject;

    virtual void setEraserSize(const QSizeF &size) = 0;
    virtual QSizeF eraserSize() const = 0;
    // Non-zero while the eraser is pressed.
    virtual void setEraseState(int state) = 0;
    virtual int eraseState() const = 0;
};

} // namespace VyoPainterBase
