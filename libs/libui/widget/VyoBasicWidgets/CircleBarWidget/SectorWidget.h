#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QList>
#include <QPainterPath>
#include <QWidget>

class VyoSectorToolButton;

// Base of the pen pop-out's sectors: a square as large as the whole
// pop-out, masked to its ring sector, whose items are invisible sector
// buttons picked on release. Items are children of the owner (the parent
// given here), so they live as long as the pop-out.
class VYOBASICWIDGETS_EXPORT SectorWidget : public QWidget
{
    Q_OBJECT

public:
    void setMoved(bool moved);
    bool isMoved() const { return m_moved; }
    int currentIndex() const { return m_pickedIndex; }
    QList<VyoSectorToolButton *> items() const { return m_items; }
    QPainterPath hitPath() const { return m_hitPath; }

protected:
    SectorWidget(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    // The item of index i from start over sweep with its images, added to
    // the items; checked when it is the pick.
    VyoSectorToolButton *addItem(int i, double start, double sweep, int imageSide, const QString &normal,
                                 const QString &checked);
    VyoSectorToolButton *makeItem(int i, double start, double sweep, int imageSide, const QString &normal,
                                  const QString &checked);
    // Clicks every item with whether it holds p, unless the menu moves or p
    // is off the items. True when the items were clicked.
    bool releaseOnItems(const QPoint &p);
    // The background images, then the items.
    void paintSector(const QStringList &backgrounds);
    // Every item whose index is n is clicked on, every other one off.
    void clickIndex(int n);

    double m_outerRadius;
    double m_innerRadius;
    double m_radius;
    double m_scale;
    QWidget *m_owner;
    double m_startAngle = 0;
    double m_endAngle = 0;
    QList<VyoSectorToolButton *> m_items;
    QPainterPath m_hitPath;
    int m_pickedIndex = 0;
    bool m_moved = false;
};
