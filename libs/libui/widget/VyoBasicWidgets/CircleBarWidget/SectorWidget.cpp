/*
 * Builds the items of a ring sector, paints them and turns a release or an index into clicks on
 * them. makeItem grows m_hitPath by the item's path and addItem also lists the item in m_items;
 * releaseOnItems tests the path first and then clicks the list, while paintSector and clickIndex
 * walk the list alone. A subclass that rebuilds its items has to empty both.
 */
#include "SectorWidget.h"

#include "SectorPattern.h"
#include "VyoSectorToolButton.h"

#include <QDebug>
#include <QPainter>

SectorWidget::SectorWidget(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent)
    : QWidget(parent)
    , m_outerRadius(outerRadius)
    , m_innerRadius(innerRadius)
    , m_radius(radius)
    , m_scale(scale)
    , m_owner(parent)
{
    SectorPattern::setUpWidget(this, radius);
}

void SectorWidget::setMoved(bool moved)
{
    m_moved = moved;
    qDebug() << "moved" << moved;
}

VyoSectorToolButton *SectorWidget::makeItem(int i, double start, double sweep, int imageSide,
                                            const QString &normal, const QString &checked)
{
    VyoSectorToolButton *item = SectorPattern::makeItem(i, start, sweep, m_outerRadius, m_innerRadius, m_scale,
                                                        m_owner, imageSide, normal, checked);
    // An item made without addItem still widens the path, so a release on it clicks the listed
    // items as misses.
    m_hitPath = m_hitPath.united(item->path());
    // Rebuilt items get their check back here, so m_pickedIndex has to be set before the items are
    // made.
    if (i == m_pickedIndex)
        item->changeChecked(true);
    return item;
}

VyoSectorToolButton *SectorWidget::addItem(int i, double start, double sweep, int imageSide, const QString &normal,
                                           const QString &checked)
{
    VyoSectorToolButton *item = makeItem(i, start, sweep, imageSide, normal, checked);
    m_items.append(item);
    return item;
}

bool SectorWidget::releaseOnItems(const QPoint &p)
{
    if (m_moved || !m_hitPath.contains(QPointF(p)))
        return false;
    SectorPattern::clickItems(m_items, p);
    return true;
}

void SectorWidget::paintSector(const QStringList &backgrounds)
{
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    SectorPattern::renderImages(painter, m_radius, backgrounds);
    for (VyoSectorToolButton *item : qAsConst(m_items))
        item->paint(&painter);
}

void SectorWidget::clickIndex(int n)
{
    for (VyoSectorToolButton *item : qAsConst(m_items))
        item->click(SectorPattern::itemIndex(item) == n);
}
