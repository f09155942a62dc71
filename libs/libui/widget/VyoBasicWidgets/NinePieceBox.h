#pragma once

#include <QRect>
#include <QString>

class QEvent;
class QObject;
class QPainter;
class QWidget;

// Paints a rounded box from the nine SVG pieces of one folder: 10 px corners,
// 10 px edges and the centre, the edges and centre overlapping the corners by
// one pixel so no seam shows.
class NinePieceBox
{
public:
    // Draws "<folder>/<piece>.svg" for every piece into box.
    static void paint(QPainter &painter, const QString &folder, const QRect &box);
    // The widget a decoration paints on for this event: only paint events of
    // widgets; null for everything else, which passes untouched.
    static QWidget *paintedWidget(QObject *watched, QEvent *event);
    // Renders one SVG stretched into target; a file that does not load draws nothing.
    static void renderPiece(QPainter &painter, const QString &file, const QRectF &target);
};
