#pragma once

#include "VyoPainterBase/model/itemData/BoardStrokeView.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPen>

namespace VyoPainterBase {

// The view of a translucent marker stroke (item type 15). A solid stroke
// shows its smoothed centre line over its filled body; a dashed one its live
// line while drawn and its final line once the item is finished.
class ItemViewMarkpen : public ItemViewObject, public BoardStrokeView
{
public:
    explicit ItemViewMarkpen(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability5() const override { return true; }
    bool capability6() const override { return false; }

    void setLivePath(const QPainterPath &path) override { m_livePath = path; }
    void setFinalPath(const QPainterPath &path) override { m_finalPath = path; }
    void setBodyPath(const QPainterPath &path) override { m_bodyPath = path; }
    bool isBodyPathEmpty() const { return m_bodyPath.isEmpty(); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The item's pen at twice its width in its colour at alpha 0.35.
    static QPen createMarkerPen(const BaseItemData &data);
    static QColor markerColor(const BaseItemData &data);

private:
    QPainterPath m_livePath;
    QPainterPath m_finalPath;
    QPainterPath m_bodyPath;
};

} // namespace VyoPainterBase
