/*
 * Adds two shortcut actions to a widget and ties their callbacks to its lifetime.
 */
#include "WritePadShortcuts.h"

#include <QAction>
#include <QWidget>

void WritePadShortcuts::install(QWidget *widget, const std::function<void()> &next, const std::function<void()> &sure)
{
    auto *nextAction = new QAction(widget);
    nextAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_K));
    QObject::connect(nextAction, &QAction::triggered, widget, next);
    // Parentage alone would not activate the shortcut; the action has to be added to a widget.
    widget->addAction(nextAction);
    auto *sureAction = new QAction(widget);
    sureAction->setShortcut(QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_T));
    QObject::connect(sureAction, &QAction::triggered, widget, sure);
    widget->addAction(sureAction);
}
