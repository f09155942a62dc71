/*
 * Composes a box of any size from nine SVG images, and helps event filters pick out the widget
 * paint events they draw on.
 */
#include "NinePieceBox.h"

#include <QEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

void NinePieceBox::paint(QPainter &painter, const QString &folder, const QRect &box)
{
    const int l = box.x();
    const int t = box.y();
    // r and b lie one past the last pixel, unlike QRect::right() and bottom(), so r - 10 is the
    // exact start of a right corner.
    const int r = l + box.width();
    const int b = t + box.height();
    // For a width of 100 the corners cover 0 to 10 and 90 to 100; the edge starts at 9 and is 82
    // wide, ending at 91.
    const int w = box.width() - 18;
    const int h = box.height() - 18;
    const struct {
        const char *name;
        QRect rect;
    } pieces[] = {
        {"topLeft", {l, t, 10, 10}},
        {"bottomLeft", {l, b - 10, 10, 10}},
        {"left", {l, t + 9, 10, h}},
        {"topRight", {r - 10, t, 10, 10}},
        {"bottomRight", {r - 10, b - 10, 10, 10}},
        {"right", {r - 10, t + 9, 10, h}},
        {"top", {l + 9, t, w, 10}},
        {"center", {l + 9, t + 9, w, h}},
        {"bottom", {l + 9, b - 10, w, 10}},
    };
    for (const auto &piece : pieces)
        renderPiece(painter, folder + QLatin1Char('/') + QLatin1String(piece.name) + QStringLiteral(".svg"), piece.rect);
}

void NinePieceBox::renderPiece(QPainter &painter, const QString &file, const QRectF &target)
{
    // A box 18 px or less in a direction leaves no room for the edges and centre along it, so
    // those pieces are skipped.
    if (target.width() <= 0 || target.height() <= 0)
        return;
    QSvgRenderer renderer(file);
    if (renderer.isValid())
        renderer.render(&painter, target);
}

QWidget *NinePieceBox::paintedWidget(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return nullptr;
    return qobject_cast<QWidget *>(watched);
}
