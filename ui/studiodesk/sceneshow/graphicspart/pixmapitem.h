#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QRectF>

// A picture shown in a rectangle of its scene, over the dark studio
// background: the scene-switch page and the camera preview use it. Painted by
// an OpenGL viewport the background is filled on the first paint only, since
// the framebuffer keeps it.
class pixmapitem : public QGraphicsItem
{
public:
    pixmapitem(const QRect &rect, QGraphicsItem *unused = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setItemRect(const QRect &rect);
    void submitImage(const QImage &picture);
    // A null picture stays null.
    void fill(const QColor &colour);
    QImage image() const;

private:
    QImage m_image;
    QRectF m_itemRect;
    bool m_bFirstPaint = true;
};
