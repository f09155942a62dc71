#include "CurrentSelectorDraggableTitleBar.h"

#include <QMouseEvent>

CurrentSelectorDraggableTitleBar::CurrentSelectorDraggableTitleBar(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void CurrentSelectorDraggableTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPos() - window()->frameGeometry().topLeft();
    event->accept();
}

void CurrentSelectorDraggableTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    window()->move(event->globalPos() - m_dragOffset);
    event->accept();
}

void CurrentSelectorDraggableTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    event->accept();
}
