/*
 * Draws a guide line and emits sceneChanged when Qt has put the item into a scene other than
 * m_ownerScene, a null scene included.
 */
#include "QAlignIndicatorItem.h"

#include <QDebug>
#include <QGraphicsScene>

namespace VyoPainterBase {

QAlignIndicatorItem::QAlignIndicatorItem()
    : QGraphicsLineItem(nullptr)
{
}

QAlignIndicatorItem::~QAlignIndicatorItem()
{
    qDebug() << "[debugdelete] ~QAlignIndicatorItem()";
}

QVariant QAlignIndicatorItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // ItemSceneHasChanged comes after the move, so scene() already answers the new scene.
    if (change == ItemSceneHasChanged && scene() != m_ownerScene)
        emit sceneChanged(this);
    return QGraphicsLineItem::itemChange(change, value);
}

} // namespace VyoPainterBase
