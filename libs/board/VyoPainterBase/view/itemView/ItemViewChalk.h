#pragma once

#include "VyoPainterBase/model/itemData/BoardPathView.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

#include <QPixmap>

namespace VyoPainterBase {

// The view of a chalk stroke (item type 23): its path drawn with a pen twice
// the line width whose brush is the chalk texture, so the texture's own
// colours show whatever the line colour.
class ItemViewChalk : public ItemViewObject, public BoardPathView
{
public:
    explicit ItemViewChalk(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }

    void setPath(const QPainterPath &path) override { m_path = path; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPainterPath m_path;
    QPixmap m_texture;
};

} // namespace VyoPainterBase
