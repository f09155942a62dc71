/*
 * Forwards pictures to the image engine under a stored scene and channel id, while the item itself
 * only holds a rectangle in the canvas.
 */
#include "DrawingBoardItem.h"

#include "vyoimage/OpenglImageManager.h"

#include <QImage>

DrawingBoardItem::DrawingBoardItem(const QRectF &rect, QGraphicsItem *parent)
    : QObject(nullptr), QGraphicsItem(parent), m_rect(rect)
{
    setZValue(100);
}

void DrawingBoardItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void DrawingBoardItem::setRect(const QRectF &rect)
{
    // The canvas must hear of the change while boundingRect still returns the old rectangle,
    // otherwise its item index goes stale.
    prepareGeometryChange();
    m_rect = rect;
}

void DrawingBoardItem::setFrameTarget(int sceneId, int channelId)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
}

// A null picture has nothing to show; the engine keeps the last frame.
void DrawingBoardItem::sendImage(const QImage &image)
{
    if (image.isNull())
        return;
    const QImage copy = image.copy();
    OpenglImageManager::instance()->sendChannelFrame(m_iSceneId, m_iChannelId, copy, false, true, false);
}
