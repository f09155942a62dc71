#include "storyboard/CurrentSelectorDraggableTitleBar.h"

#include <QMouseEvent>

CurrentSelectorDraggableTitleBar::CurrentSelectorDraggableTitleBar(QWidget *parent)
    : QWidget(parent)
{
}

void CurrentSelectorDraggableTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_pressOffset = event->globalPos() - window()->frameGeometry().topLeft();
    event->accept();
}

void CurrentSelectorDraggableTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    window()->move(event->globalPos() - m_pressOffset);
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
