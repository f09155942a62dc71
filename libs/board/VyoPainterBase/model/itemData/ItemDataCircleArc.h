#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

// A circular arc (item type 16) with, optionally, its two radii. Angles are
// in radians from the positive x axis towards the positive y axis (clockwise
// on the screen); the path runs from the end radius to the start radius.
class ItemDataCircleArc : public BaseItemData
{
    Q_OBJECT

public:
    ItemDataCircleArc(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                      const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    // The centre.
    QVector<VyoXTabletPoint> getPoints() const override;
    void setLineWidth(int width) override;

    void setArc(const QPointF &centre, double radius, double startAngle, double endAngle, bool clockwise,
                bool showArc, bool showRadii);
    // While the arc is dragged.
    void setSweep(double endAngle, bool clockwise);

    QPointF getCenter() const { return QPointF(m_centerX, m_centerY); }
    double getRadius() const { return m_radius; }
    double getStartAngle() const { return m_startAngle; }
    double getEndAngle() const { return m_endAngle; }
    bool isClockwise() const { return m_clockwise; }
    bool isShowArc() const { return m_showArc; }
    bool isShowRadii() const { return m_showRadii; }
    QPainterPath arcPath() const { return m_arcPath; }
    void updateView(bool keepPosition);

private:
    void buildArcPath();

    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    quint8 m_clockwise = 0;
    quint8 m_showArc = 0;
    quint8 m_showRadii = 0;
    QPainterPath m_arcPath;
};

} // namespace VyoPainterBase
