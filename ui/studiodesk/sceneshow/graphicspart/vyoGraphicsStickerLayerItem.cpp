/*
 * Composes the stickers of a scene into one transparent picture and sends it to the engine as a
 * channel frame. A refresh collects the stickers, paints them and then replaces the stored picture
 * and count together. The ids start at -1, so setLayerChannel belongs before the first refresh.
 */
#include "vyoGraphicsStickerLayerItem.h"

#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsStickerItem.h"
#include "vyoimage/OpenglImageManager.h"

#include <QGraphicsScene>
#include <QPainter>

vyoGraphicsStickerLayerItem::vyoGraphicsStickerLayerItem(QRect rect, QGraphicsItem *parent)
    : QGraphicsWidget(parent)
    , m_layerRect(rect)
{
    // Accepting no button lets presses pass to the items beneath, although this item covers the
    // whole layer rectangle.
    setAcceptedMouseButtons(Qt::NoButton);
    setEnabled(false);
    setZValue(99);
    m_layerImage = QImage(rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGBA8888);
    m_layerImage.fill(Qt::transparent);
}

void vyoGraphicsStickerLayerItem::setLayerChannel(int sceneId, int channelId, const QString &sceneIdText)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    m_strSceneId = sceneIdText;
}

void vyoGraphicsStickerLayerItem::refreshLayerImage()
{
    if (!scene())
        return;
    QList<vyoGraphicsStickerItem *> stickers;
    for (QGraphicsItem *item : scene()->items(Qt::DescendingOrder)) {
        if (vyoGraphicsStickerItem *sticker = OcuviGraphics::CanvasItemLookup::staticStickerOf(item))
            stickers << sticker;
    }
    QImage picture(m_layerRect.toRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGBA8888);
    picture.fill(Qt::transparent);
    {
        // The painter's scope closes before the assignment to m_layerImage, because QImage makes a
        // full copy of an image still being painted on.
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The layer's picture starts at the scene origin; higher stickers cover lower ones.
        for (auto it = stickers.crbegin(); it != stickers.crend(); ++it) {
            QImage rendered;
            // Sticker outlines are already in scene coordinates, so no offset is added. Excluded
            // stickers are not rendered, yet they still count in m_iStickerCount.
            if (!(*it)->isExcludedFromOutput() && (*it)->renderStickerImage(rendered))
                painter.drawImage((*it)->outlineBoundingRect(), rendered);
        }
    }
    m_layerImage = picture;
    m_iStickerCount = stickers.size();
    OpenglImageManager::instance()->sendChannelFrame(m_iSceneId, m_iChannelId, m_layerImage, false, true, false);
}

void vyoGraphicsStickerLayerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->fillRect(boundingRect(), QBrush(Qt::transparent));
}
