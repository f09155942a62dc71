#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

// A chain of straight segments through its vertices (item type 13), drawn
// with the item's pen; one vertex shows a dot. A hidden polyline (show flag
// off) is not painted but is still hit. The eraser leaves it alone.
class ItemDataPolyline : public ItemDataLine
{
    Q_OBJECT

public:
    // What the polyline asks of its view besides its outline and path.
    class View
    {
    public:
        // A hidden polyline keeps its area and outline but paints nothing.
        virtual void setShown(bool shown) = 0;

    protected:
        ~View() = default;
    };

    ItemDataPolyline(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                     const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void restartPoints() override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    void setShowLine(bool show) { m_showLine = show; }
    bool isShowLine() const { return m_showLine; }
    QPainterPath linePath() const { return m_path; }
    void updateView(bool keepPosition);

private:
    QVector<QPointF> m_points;
    QPainterPath m_path;
    quint8 m_showLine = 1;
};

} // namespace VyoPainterBase
