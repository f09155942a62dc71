#pragma once

#include "VyoPainterBase/controller/EraserIcon.h"
#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QPointer>
#include <QSizeF>

class QSvgRenderer;

class ItemViewEraserTestAccess;

namespace VyoPainterBase {

class VyoPainter;

// The eraser cursor on the scene while an eraser command runs: the idle or
// the active icon at the eraser's size, centred on the item's position.
// The icons belong to the eraser manager. GUI thread only.
class ItemViewEraser : public EraserIcon
{
public:
    // Just below the page markers.
    static constexpr qreal kZValue = 999999999999996.0;

    ItemViewEraser(VyoPainter *view, const VyoXUuid &id, const QSizeF &size, QSvgRenderer *idleIcon,
                   QSvgRenderer *activeIcon);

    VyoXUuid getId() const { return m_id; }
    void setEraserSize(const QSizeF &size) override;
    QSizeF eraserSize() const override { return m_size; }
    // Non-zero while the eraser is pressed.
    void setEraseState(int state) override;
    int eraseState() const override { return m_eraseState; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    friend class ::ItemViewEraserTestAccess;

    QPointer<VyoPainter> m_view;
    QSizeF m_size;
    VyoXUuid m_id;
    int m_eraseState = 0;
    QPointer<QSvgRenderer> m_idleIcon;
    QPointer<QSvgRenderer> m_activeIcon;
};

} // namespace VyoPainterBase
