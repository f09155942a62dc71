#pragma once

#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QStringList>

class QPainter;
class QPoint;
class QSize;
class QWidget;
class VyoSectorToolButton;

// What the circle menu's ring widgets share: the widget set-up, the masks
// drawn as a pie clipped to a ring, annular sector paths, the invisible
// sector items, centre coordinates and the background painting. Angles are
// degrees from three o'clock, counter-clockwise; paths are round (0, 0).
class SectorPattern
{
public:
    // Frameless, translucent, touch, mouse tracking, pointing hand, no
    // margins, a square of side (int)(2·radius + 8).
    static void setUpWidget(QWidget *widget, double radius);
    // The elliptic region of the s x s square whose top-left corner is the
    // widget's centre minus (h, h).
    static QRegion ellipse(const QWidget *widget, int h, int s);
    // Sets the widget's mask to a black pie (start and sweep in degrees,
    // drawn in pieRect) clipped to the region; returns the mask's size.
    static QSize setPieMask(QWidget *widget, const QRegion &clip, const QRect &pieRect, double start, double sweep);
    // A pie slice of the outer square from start over sweep, less the
    // ellipse of that square moved in by inset on every side.
    static QPainterPath ringSector(const QRectF &outer, int inset, double start, double sweep);
    // The same on the square of outerRadius, moved in by (int)(outer − inner).
    static QPainterPath ringSector(double outerRadius, double innerRadius, double start, double sweep);
    // An invisible sector with its images, named by its index.
    static VyoSectorToolButton *makeItem(int index, double start, double sweep, double outerRadius,
                                         double innerRadius, double scale, QObject *owner, int imageSide,
                                         const QString &normal, const QString &checked);
    // pos relative to the widget's centre (integer halves).
    static QPoint centred(const QWidget *widget, const QPoint &pos);
    // A painter state every ring paints in: antialiased, smooth pictures, no
    // pen, origin at the widget's centre.
    static void beginPaint(QPainter &painter, const QWidget *widget);
    // Renders each SVG into the square of side 2·radius round the centre.
    static void renderImages(QPainter &painter, double radius, const QStringList &images);
    // Clicks every item with whether it holds p.
    static void clickItems(const QList<VyoSectorToolButton *> &items, const QPoint &p);
    // The item's object name read as a decimal number.
    static int itemIndex(const QObject *item);

    // A ring's buttons by tool name.
    using ButtonMap = QMap<QString, QPointer<VyoSectorToolButton>>;
    // Presses every live, enabled button holding p; the name of the last
    // one hit, empty for none. With logDead a vanished button is logged.
    static QString pressButtons(const ButtonMap &buttons, const QPoint &p, bool logDead);
    // Unchecks every live momentary button but the hand-up one.
    static void uncheckMomentary(const ButtonMap &buttons, bool logDead);
    static void logDeadButton(const QString &name);
};
