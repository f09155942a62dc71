#include "DialogStacking.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void DialogStacking::keepAbove(QWidget *dialog)
{
    if (dialog)
        dialog->installEventFilter(new DialogStacking(dialog));
}

void DialogStacking::raiseOver(const QWidget *window)
{
    if (!window)
        return;
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        auto *watcher = shown->findChild<DialogStacking *>(QString(), Qt::FindDirectChildrenOnly);
        if (watcher && shown->isVisible() && watcher->belongsUnder(window))
            watcher->raiseSoon();
    }
}

DialogStacking::DialogStacking(QWidget *dialog)
    : QObject(dialog), m_dialog(dialog)
{
}

bool DialogStacking::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
        return false;
    if (watched == m_dialog) {
        // The application's events are watched only while the dialog shows.
        if (type == QEvent::Show && m_dialog->isWindow()) {
            qApp->installEventFilter(this);
            raiseSoon();
        } else if (type == QEvent::Hide) {
            qApp->removeEventFilter(this);
        }
        return false;
    }
    if (type != QEvent::Hide && watched->isWidgetType() && belongsUnder(static_cast<QWidget *>(watched)))
        raiseSoon();
    return false;
}

bool DialogStacking::belongsUnder(const QWidget *window) const
{
    if (!window->isWindow() || window == m_dialog || ownedByDialog(window))
        return false;
    const QWidget *parent = m_dialog->parentWidget();
    if (parent && parent->window() == window)
        return true;
    const Qt::WindowType kind = window->windowType();
    return m_dialog->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == m_dialog
           && kind != Qt::Popup && kind != Qt::ToolTip;
}

// A window the dialog opened (its file dialog, its pop-up) lies above it, as
// a transient of it: isAncestorOf stops at the window's own edge.
bool DialogStacking::ownedByDialog(const QWidget *window) const
{
    for (const QWidget *owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == m_dialog)
            return true;
    }
    return false;
}

// After the window that showed is mapped: a window maps on top of the others.
void DialogStacking::raiseSoon()
{
    if (m_raisePending)
        return;
    m_raisePending = true;
    QTimer::singleShot(0, this, [this] {
        m_raisePending = false;
        if (m_dialog->isVisible())
            m_dialog->raise();
    });
}
