/*
 * Decides whether an event is to be dropped while the lock is on: input types aimed at the given
 * window or a widget inside it are, and other types, such as painting and timers, pass.
 */
#include "StoryboardInputLock.h"

#include <QEvent>
#include <QWidget>

StoryboardInputLock::StoryboardInputLock(const QWidget *window)
    : m_window(window)
{
}

bool StoryboardInputLock::swallows(QObject *watched, QEvent *event) const
{
    if (!m_locked || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    // isAncestorOf() is false for the window itself, hence the separate comparison.
    const auto *widget = static_cast<QWidget *>(watched);
    return widget == m_window || m_window->isAncestorOf(widget);
}
