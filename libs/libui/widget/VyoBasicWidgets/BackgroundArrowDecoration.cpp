#include "BackgroundArrowDecoration.h"

#include "NinePieceBox.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

BackgroundArrowDecoration::BackgroundArrowDecoration(QWidget *widget, Qt::ArrowType arrow, bool blue)
    : QObject(widget)
    , m_arrow(arrow)
    , m_imageFolder(blue ? QStringLiteral(":/images/BackgroundDecoration/blueArrow")
                         : QStringLiteral(":/images/BackgroundDecoration/downArrow"))
{
    if (widget)
        widget->installEventFilter(this);
}

bool BackgroundArrowDecoration::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *widget = NinePieceBox::paintedWidget(watched, event);
    if (!widget)
        return QObject::eventFilter(watched, event);
    QPainter painter(widget);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int w = widget->width();
    const int h = widget->height();
    NinePieceBox::paint(painter, m_imageFolder, widget->rect().adjusted(10, 10, -10, -10));
    QString piece;
    QRect target;
    switch (m_arrow) {
    case Qt::LeftArrow: piece = QStringLiteral("arrowLeft"); target = {0, h / 2 - 6, 20, 12}; break;
    case Qt::UpArrow: piece = QStringLiteral("arrowTop"); target = {w / 2 - 6, 0, 12, 20}; break;
    case Qt::RightArrow: piece = QStringLiteral("arrowRight"); target = {w - 20, h / 2 - 6, 20, 12}; break;
    case Qt::DownArrow: piece = QStringLiteral("arrowBottom"); target = {w / 2 - 6, h - 20, 12, 20}; break;
    case Qt::NoArrow: break;
    }
    if (!piece.isEmpty())
        NinePieceBox::renderPiece(painter, m_imageFolder + QLatin1Char('/') + piece + QStringLiteral(".svg"), target);
    painter.end();
    return QObject::eventFilter(watched, event);
}
