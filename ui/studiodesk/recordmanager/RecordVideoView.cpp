/*
 * setImage stores the picture and only schedules a repaint; paintEvent draws whatever was stored
 * last, so several calls before one repaint show just the newest picture.
 */
#include "RecordVideoView.h"

#include <QPainter>

RecordVideoView::RecordVideoView(QWidget *parent)
    : QWidget(parent)
{
}

void RecordVideoView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void RecordVideoView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), QColor(249, 249, 249));
    if (!m_image.isNull())
        painter.drawImage(rect(), m_image);
}
