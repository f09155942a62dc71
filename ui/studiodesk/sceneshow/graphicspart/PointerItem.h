#pragma once

#include <QGraphicsObject>
#include <QPointF>

// The thin vertical marker of the clip editor's timeline: blue while active,
// grey otherwise. One pixel wide and 70 high, above the timeline's items.
class PointerItem : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit PointerItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QPointF getSceneCenter() const;
    void setState(bool active);
    bool isActive() const;

private:
    bool m_bActive = true;
};
