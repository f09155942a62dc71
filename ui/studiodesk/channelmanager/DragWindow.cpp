/*
 * Paints one pixmap over a child widget of exactly that pixmap's size, which lets mouse events
 * through to the widgets under it, so the picture never gets in the way of the pointer.
 */
#include "DragWindow.h"

#include <QPainter>

DragWindow::DragWindow(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DragWindow::~DragWindow() = default;

void DragWindow::setPixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    resize(pixmap.width(), pixmap.height());
    m_pixmap = pixmap;
    update();
}

void DragWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_pixmap);
    painter.end();
    QWidget::paintEvent(event);
}
