/*
 * Paints a tip box with an arrow behind a widget's own content by filtering that widget's events.
 * On each event for which NinePieceBox hands back a widget, it draws the box first and the arrow
 * over it, then lets the event go on.
 */
#include "TipBackgroundArrowDecoration.h"

#include "NinePieceBox.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

TipBackgroundArrowDecoration::TipBackgroundArrowDecoration(QWidget *widget, Qt::ArrowType arrow, int arrowOffset)
    : QObject(widget)
    , m_arrow(arrow)
    , m_arrowOffset(arrowOffset)
{
    // A null widget gets no filter and leaves this object without a parent to delete it.
    if (widget)
        widget->installEventFilter(this);
}

bool TipBackgroundArrowDecoration::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *widget = NinePieceBox::paintedWidget(watched, event);
    if (!widget)
        return QObject::eventFilter(watched, event);
    QPainter painter(widget);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QString folder = QStringLiteral(":/images/BackgroundDecoration/tipArrow");
    const int w = widget->width();
    const int h = widget->height();
    const bool centred = m_arrowOffset < 0;
    // Half the 16 px arrow is taken off the middle: a height of 100 gives 42, so the arrow covers
    // 42 to 58.
    const int alongHeight = centred ? h / 2 - 8 : m_arrowOffset;
    const int alongWidth = centred ? w / 2 - 8 : m_arrowOffset;
    // The arrow is 16 deep and starts at the widget's edge, so it overlaps the box by 8 px.
    NinePieceBox::paint(painter, folder, widget->rect().adjusted(8, 8, -8, -8));
    QString piece;
    QRect target;
    switch (m_arrow) {
    case Qt::LeftArrow: piece = QStringLiteral("arrowLeft"); target = {0, alongHeight, 16, 16}; break;
    case Qt::UpArrow: piece = QStringLiteral("arrowTop"); target = {alongWidth, 0, 16, 16}; break;
    case Qt::RightArrow: piece = QStringLiteral("arrowRight"); target = {w - 16, alongHeight, 16, 16}; break;
    case Qt::DownArrow: piece = QStringLiteral("arrowBottom"); target = {alongWidth, h - 16, 16, 16}; break;
    case Qt::NoArrow: break;
    }
    if (!piece.isEmpty())
        NinePieceBox::renderPiece(painter, folder + QLatin1Char('/') + piece + QStringLiteral(".svg"), target);
    // Ended before the event goes on, because the widget's own paint code may open a painter on
    // the same widget and Qt allows one at a time.
    painter.end();
    return QObject::eventFilter(watched, event);
}
