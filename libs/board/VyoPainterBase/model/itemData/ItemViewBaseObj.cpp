/*
 * Deletes the graphics object together with the companion, unless it died or was detached first.
 * The view pointer is not guarded itself, so it is handed out only while the graphics object
 * lives.
 */
#include "ItemViewBaseObj.h"

#include <QGraphicsObject>

namespace VyoPainterBase {

ItemViewBaseObj::ItemViewBaseObj(BoardItemView *view, QGraphicsObject *graphicsObject)
    : m_view(view)
    , m_graphicsObject(graphicsObject)
{
}

ItemViewBaseObj::~ItemViewBaseObj()
{
    delete m_graphicsObject.data();
}

BoardItemView *ItemViewBaseObj::getItemView() const
{
    return m_graphicsObject ? m_view : nullptr;
}

QGraphicsItem *ItemViewBaseObj::getGraphicsItem() const
{
    return m_graphicsObject.data();
}

void ItemViewBaseObj::detachView()
{
    m_view = nullptr;
    m_graphicsObject = nullptr;
}

} // namespace VyoPainterBase
