#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

// A chalk stroke (item type 23): a polyline through its pen samples, painted
// with the chalk texture, and cut into new chalk strokes where the eraser
// crosses it.
class ItemDataChalk : public ItemDataLine
{
    Q_OBJECT

public:
    // How far apart the eraser walk probes a long segment.
    static constexpr double kEraseStep = 9.439572576153752;

    ItemDataChalk(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                  const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    // Keeps what lies outside the eraser path as new chalk strokes with new
    // ids on top of the board. An eraser that takes nothing changes nothing.
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    void updateView(bool keepPosition);

protected:
    ItemDataLine *newPiece(const VyoXUuid &id, int zValue) const override;

private:
    QVector<QPointF> m_chalkPoints;
    QPainterPath m_chalkPath;
};

} // namespace VyoPainterBase
