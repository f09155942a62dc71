#pragma once

#include "VyoPainterBase/model/itemData/BoardStrokeView.h"
#include "VyoPainterBase/model/itemData/ItemDataTraceline.h"
#include "VyoPainterBase/view/itemView/ItemViewObject.h"

namespace VyoPainterBase {

// The view of a pen stroke (item type 0). A solid stroke shows the live
// smoothed curve with its filled tip; a dashed one its live curve while drawn
// and its finished path once the item is done.
class ItemViewTraceline : public ItemViewObject, public BoardStrokeView, public ItemDataTraceline::View
{
public:
    explicit ItemViewTraceline(BaseItemData *itemData);

    bool capability3() const override { return false; }
    bool capability6() const override { return false; }

    void setLivePath(const QPainterPath &path) override { m_livePath = path; }
    void setFinalPath(const QPainterPath &path) override { m_finalPath = path; }
    void setBodyPath(const QPainterPath &path) override { m_bodyPath = path; }
    QPainterPath getBodyPath() const override { return m_bodyPath; }
    void setDashedMode(int mode) override { m_dashedMode = mode; }
    int getDashedMode() const { return m_dashedMode; }
    // The hit outline is the path stroked at the width, made when it is
    // first asked for: a stroke being drawn is rarely hit-tested, and
    // stroking its whole path at every sample would cost more than painting.
    void setShapeSource(const QPainterPath &path, double width) override;

    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPainterPath m_shapeSource;
    double m_shapeWidth = 0.0;
    mutable QPainterPath m_shape;
    mutable bool m_shapeMade = true;
    QPainterPath m_livePath;
    QPainterPath m_finalPath;
    QPainterPath m_bodyPath;
    int m_dashedMode = 0;
};

} // namespace VyoPainterBase
