/*
 * Reports where a left-button drag that began on the grip ends, by handing the release's global
 * position to the owner's handler.
 */
#include "StoryboardDragHandle.h"

#include "studiodesk/storyboard/SvgIconButton.h"

#include <QMouseEvent>

StoryboardDragHandle::StoryboardDragHandle(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::SizeVerCursor);
    setFixedSize(12, 16);
    applySvgIconToLabel(
        this, QStringLiteral(":/res/resources/surface/current_scene_auto_record/storyboard_drag_handle.svg"));
}

void StoryboardDragHandle::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button during the drag clears this, so the later left release reports
    // nothing.
    m_pressed = event->button() == Qt::LeftButton;
    // An accepted press stays with the handle instead of passing to the parent.
    if (m_pressed)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void StoryboardDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed && event->button() == Qt::LeftButton && m_releaseHandler)
        m_releaseHandler(event->globalPos());
    m_pressed = false;
    event->accept();
}

