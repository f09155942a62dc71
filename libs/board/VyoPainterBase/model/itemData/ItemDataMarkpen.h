#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

#include <memory>

namespace VyoPainterBase {

class BezierCurveMPGenerator;
// The highlighter stroke (item type 15): a translucent stroke twice the line
// width along a smoothed curve through its samples; a click leaves a dot.
// An invalid sample stops it for good. The eraser cuts it into new markers
// on the same layer; its record holds the input points. Interface thread
// only.
class ItemDataMarkpen : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataMarkpen(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                    const QVector<qreal> &dashPattern);
    ~ItemDataMarkpen() override;

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    // Twice the line width, as the byte the pen takes.
    int markerWidth() const { return quint8(2 * getLineWidth()); }
    QPainterPath getMarkPath() const { return m_markPath; }

private:
    void updateView();
    ItemDataMarkpen *makePiece(QPointer<BoardControl> controller, const QVector<QPointF> &run) const;

    bool m_valid = false;
    QPainterPath m_markPath;
    std::unique_ptr<BezierCurveMPGenerator> m_generator;
};

} // namespace VyoPainterBase
