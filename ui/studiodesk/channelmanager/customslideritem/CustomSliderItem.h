#pragma once

#include "studiodesk/channelmanager/customslideritem/CustomRangeItem.h"

#include <optional>

// The horizontal progress slider of a channel item's control bar and of the
// media tiles of the channel strip. Pictures come from a folder:
// "groove.svg", and "handle.svg" or "handle.png".
class CustomSliderItem : public CustomRangeItem
{
    Q_OBJECT

public:
    CustomSliderItem(const QRectF &rect, const QString &pictureFolder, const QSize &handleSize, int grooveHeight,
                     QGraphicsItem *parent = nullptr);

    QRectF handleRect() const override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    qreal along(const QPointF &point) const override { return point.x(); }
    qreal alongLength() const override { return m_rect.width(); }
    QRectF handlePressRect() const override;
    qreal positionForValue() const override;
    void dragStep(const QPointF &point) override;
    void jumpTo(const QPointF &point) override;

private:
    int halfHandle() const { return m_handleSize.width() / 2; }
    qreal pixelsPerStep() const;
    QRectF grooveRect() const;
    qreal clampToTrack(qreal position) const;
    std::optional<int> valueAtPosition(qreal position) const;
    void followHandle();
};
