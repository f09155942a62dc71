/*
 * Turns a release anywhere on the masked tab into extend while m_moved is false; nothing here
 * resets that flag, so the owner has to after a drag.
 */
#include "SectorTab.h"

#include "SectorPattern.h"

#include <QPainter>

SectorTab::SectorTab(double radius, const QString &image, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_image(image)
{
    SectorPattern::setUpWidget(this, radius);
}

void SectorTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SectorPattern::beginPaint(painter, this);
    SectorPattern::renderImages(painter, m_radius, {m_image});
}

void SectorTab::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_moved)
        emit extend();
    QWidget::mouseReleaseEvent(event);
}
