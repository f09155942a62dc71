#include "PointerItem.h"

#include <QPainter>

namespace {

const QRectF kMarker(0, 0, 1, 70);
const QColor kActiveColour(66, 87, 255);
const QColor kInactiveColour(161, 168, 178);

} // namespace

PointerItem::PointerItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setFlags(ItemSendsGeometryChanges);
    setZValue(101);
}

QRectF PointerItem::boundingRect() const
{
    return kMarker;
}

void PointerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->fillRect(kMarker, m_bActive ? kActiveColour : kInactiveColour);
}

QPointF PointerItem::getSceneCenter() const
{
    return mapToScene(kMarker.center());
}

void PointerItem::setState(bool active)
{
    m_bActive = active;
    update();
}

bool PointerItem::isActive() const
{
    return m_bActive;
}
