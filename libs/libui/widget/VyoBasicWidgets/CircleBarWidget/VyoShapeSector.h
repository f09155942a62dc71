#pragma once

#include "VyoBasicWidgets/CircleBarWidget/SectorWidget.h"

#include <vector>

// The pen pop-out's shape sector: free curve, straight line, ellipse and
// rectangle; its pictures switch between a solid and a dashed set with the
// line type.
class VYOBASICWIDGETS_EXPORT VyoShapeSector : public SectorWidget
{
    Q_OBJECT

public:
    VyoShapeSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    // BoardToolType::ShapeType of the pick.
    int shapeType() const { return m_shapeTypes[size_t(m_pickedIndex)]; }
    void selectIndex(int n);
    // A shape the sector does not offer unchecks every item.
    void selectShapeType(int value);
    // 1 shows the dashed set, anything else the solid one.
    void updateLineStyleImages(int lineStyle);

signals:
    void shapeChange();
    void track(const QString &event, const QString &object, const QString &value);

protected slots:
    void shapeChanged(bool clicked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<int> m_shapeTypes;
};
