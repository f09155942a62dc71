#pragma once

#include "VyoPainterBase/model/itemData/ItemDataTwoPointShape.h"

namespace VyoPainterBase {

// An axis-aligned rectangle (item type 1) spanned by a start and an end
// corner in the order drawn; the end starts one unit right of and below the
// start. Its record carries its fill colour.
class ItemDataRectangle : public ItemDataTwoPointShape
{
    Q_OBJECT

public:
    ItemDataRectangle(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                      const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    // While it is dragged out the rectangle counts as unfinished.
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    void updateView(bool keepPosition = false) override;

private:
};

} // namespace VyoPainterBase
