/*
 * Strokes a path it only points to, reading it afresh at each paint, with the colour and width
 * last set.
 */
#include "VyoBorderFixedWidget.h"

#include <QPainter>
#include <QPainterPath>

VyoBorderFixedWidget::VyoBorderFixedWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

void VyoBorderFixedWidget::setFixedPainterPath(const QPainterPath *path)
{
    // There is no check for an equal pointer: the path behind the same address may have new
    // contents, and this call schedules their repaint.
    m_path = path;
    update();
}

void VyoBorderFixedWidget::setBorderColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void VyoBorderFixedWidget::setBorderSize(unsigned int size)
{
    if (size == m_borderSize)
        return;
    m_borderSize = size;
    update();
}

void VyoBorderFixedWidget::paintEvent(QPaintEvent *)
{
    if (!m_path || m_path->isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(m_color), qreal(m_borderSize)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(*m_path);
}
