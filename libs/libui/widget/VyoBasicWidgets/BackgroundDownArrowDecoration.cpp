#include "BackgroundDownArrowDecoration.h"

#include "NinePieceBox.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

BackgroundDownArrowDecoration::BackgroundDownArrowDecoration(QWidget *widget)
    : QObject(widget)
{
    if (widget)
        widget->installEventFilter(this);
}

bool BackgroundDownArrowDecoration::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *widget = NinePieceBox::paintedWidget(watched, event);
    if (!widget)
        return QObject::eventFilter(watched, event);
    QPainter painter(widget);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect box = widget->rect().adjusted(0, 0, 0, -10);
    const QString folder = QStringLiteral(":/images/BackgroundDecoration/downArrow");
    NinePieceBox::paint(painter, folder, box);
    NinePieceBox::renderPiece(painter, folder + QStringLiteral("/arrow.svg"),
                              QRect(widget->width() / 2 - 6, widget->height() - 20, 12, 20));
    painter.end();
    return QObject::eventFilter(watched, event);
}
