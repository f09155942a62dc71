#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QRectF>

class QImage;

// An invisible canvas item that stands for a drawing-board picture in a
// scene's layout: it takes its rectangle, paints nothing, and hands each
// picture to the image engine as the newest frame of one engine channel, so
// the engine's filters and merge treat it like any channel source. The
// engine drops frames of a scene or channel it does not know. Main thread.
class DrawingBoardItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum { Type = QGraphicsItem::UserType + 11 };

    DrawingBoardItem(const QRectF &rect, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

    void setRect(const QRectF &rect);
    // The engine ids the pictures go to; -1 and -1 until set.
    void setFrameTarget(int sceneId, int channelId);
    // A deep copy goes to the engine, so the caller may paint on at once; a
    // null picture is dropped.
    void sendImage(const QImage &image);

    int sceneId() const { return m_iSceneId; }
    int channelId() const { return m_iChannelId; }

private:
    QRectF m_rect;
    int m_iSceneId = -1;
    int m_iChannelId = -1;
};
