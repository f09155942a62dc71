#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

// An ellipse (item type 6) dragged from a first point to the current one,
// corner to corner or from the centre out. The eraser removes it whole.
class ItemDataEllipse : public ItemDataLine
{
    Q_OBJECT

public:
    ItemDataEllipse(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                    const QVector<qreal> &dashPattern);

    // The stroked, rotated ellipse's scene rectangle.
    QRectF boundingRect() const override;
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<ContourPointPair> getContourPoints() const override;
    // The two corners of the ellipse's box, top-left first.
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;
    void setDrawMode(int mode) override { setFromCenter(mode); }
    // A click alone gives a 2 x 2 ellipse.
    void startPoint(const VyoXTabletPoint &sample) override;
    // A single sample closer than 2 units to the first point in x or y moves
    // 2 units on in both.
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    virtual bool isFromCenter() const { return m_fromCenter; }
    virtual void setFromCenter(int fromCenter) { m_fromCenter = fromCenter != 0; }
    virtual QRectF rectFromPoints(const QPointF &a, const QPointF &b) const;
    virtual QVector<QPointF> outlinePoints(const QPointF &a, const QPointF &b) const;

    QRectF ellipseRect() const { return m_ellipseRect; }
    void updateView(bool keepPosition);

protected:
    QPointF firstPoint() const { return m_firstPoint; }

private:
    // The ellipse through the scene corners, turned by the item's rotation.
    QPainterPath rotatedScenePath(double strokeWidth) const;

    QPointF m_firstPoint;
    QPointF m_lastPoint;
    bool m_fromCenter = false;
    QRectF m_ellipseRect;
    int m_minExtent = 2;
};

} // namespace VyoPainterBase
