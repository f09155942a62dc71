#pragma once

#include <QGraphicsWidget>
#include <QImage>
#include <QRectF>
#include <QString>

// The picture of all stickers of a canvas: drawn into one transparent
// picture of the visible scene rectangle and handed to the image-effects
// engine as the frame of an engine channel of its own, which the canvas's
// merge lays over its channels. Shows nothing on the canvas itself. Main
// thread only: the refresh thread gets the picture through the canvas's
// published tick state.
class vyoGraphicsStickerLayerItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    enum { Type = QGraphicsItem::UserType + 3 };

    explicit vyoGraphicsStickerLayerItem(QRect rect, QGraphicsItem *parent = nullptr);

    void setLayerChannel(int sceneId, int channelId, const QString &sceneIdText);
    int channelId() const { return m_iChannelId; }
    QString sceneIdString() const { return m_strSceneId; }
    // Draws the stickers of the scene, lowest first, and hands the new
    // picture to the engine.
    void refreshLayerImage();
    QImage layerImage() const { return m_layerImage; }
    // The sticker count the last refresh found.
    int stickerCount() const { return m_iStickerCount; }
    bool hasStickerItems() const { return m_iStickerCount > 0; }

    QRectF boundingRect() const override { return m_layerRect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    QRectF m_layerRect;
    int m_iSceneId = -1;
    int m_iChannelId = -1;
    QString m_strSceneId;
    QImage m_layerImage;
    int m_iStickerCount = 0;
};
