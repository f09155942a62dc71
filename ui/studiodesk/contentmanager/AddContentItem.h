#pragma once

#include <QGraphicsObject>
#include <QPointF>
#include <QRectF>

// The "Add Source" item at the end of a channel strip drawn in a graphics
// scene. Passive: its owner enables it while the channel can take another
// source and decides what a click does; hover signals come in both states so
// the owner can show its limit tip.
class AddContentItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit AddContentItem(QGraphicsItem *parent = nullptr);

    void setAddEnabled(bool enabled);
    bool isAddEnabled() const { return m_bEnabled; }
    // The drawn part of the item, for placing the owner's limit tip.
    static QRectF innerRect();
    // Where the owner's add-content window has its bottom edge centred.
    static QPointF addContentWindowOffset();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signalHoverAddItem();
    void signalLeaveAddItem();
    void signalClickedAddItem();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QRectF m_hitRect;
    bool m_bEnabled = false;
    QPointF m_pressPos;
    bool m_bHovered = false;
};
