#include "PersonalManagerWidget.h"

#include <QTimer>

PersonalManagerWidget::PersonalManagerWidget(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PersonalManagerWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown once its owner has connected the anchor request.
    QTimer::singleShot(0, this, &QWidget::show);
}

// Placed at every show: the anchor moves with the main window.
void PersonalManagerWidget::showEvent(QShowEvent *event)
{
    QPoint anchor;
    emit signalGetBaseLocation(anchor);
    move(anchor);
    QWidget::showEvent(event);
}
