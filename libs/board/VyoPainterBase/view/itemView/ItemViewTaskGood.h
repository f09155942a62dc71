#pragma once

#include "VyoPainterBase/model/itemData/ItemDataTaskGood.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QMovie>
#include <QPixmap>

namespace VyoPainterBase {

// The good-work stamp's view: a translucent orange rounded frame over the
// dragged rectangle (at least 30 x 30) with a trophy centred on its top-left
// corner, animated once and then still.
class ItemViewTaskGood : public ItemViewObject, public ItemDataTaskGood::View
{
public:
    static constexpr double kMinimumSide = 30.0;
    static constexpr double kTrophySide = 60.0;

    explicit ItemViewTaskGood(BaseItemData *itemData);

    // The frame between the two corners, in either order.
    void setGeometry(const QPointF &a, const QPointF &b) override;
    void startMovie() override;
    QPointF frameTopLeft() const { return m_topLeft; }
    QPointF frameBottomRight() const { return m_bottomRight; }
    bool isMovieValid() const { return m_movie.isValid(); }
    bool isMovieFinished() const { return m_finished; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointF m_topLeft;
    QPointF m_bottomRight;
    QMovie m_movie;
    bool m_finished = false;
    QPixmap m_lastFrame;
};

} // namespace VyoPainterBase
