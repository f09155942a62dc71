/*
 * Builds the geometry, masks and painting that the ring widgets have in common. Paths, hit points
 * and painting all use an origin at the widget's centre, so a point from centred can be tested
 * directly against a path from ringSector. Masks are the exception: they are in widget
 * coordinates, counted from the top-left corner. The button helpers walk a map of guarded pointers
 * and skip entries whose button is gone.
 */
#include "SectorPattern.h"

#include "VyoSectorToolButton.h"

#include "ToolBarWidgets/ToolConfig.h"

#include <QBitmap>
#include <QDebug>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

void SectorPattern::setUpWidget(QWidget *widget, double radius)
{
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->setMouseTracking(true);
    widget->setCursor(Qt::PointingHandCursor);
    widget->setContentsMargins(0, 0, 0, 0);
    // The cast drops the fraction: a radius of 100.3 gives 208.6 and so a side of 208.
    const int side = int(2 * radius + 8);
    widget->resize(side, side);
}

QRegion SectorPattern::ellipse(const QWidget *widget, int h, int s)
{
    const QPoint corner = widget->rect().center() - QPoint(h, h);
    return QRegion(QRect(corner, QSize(s, s)), QRegion::Ellipse);
}

QSize SectorPattern::setPieMask(QWidget *widget, const QRegion &clip, const QRect &pieRect, double start,
                                double sweep)
{
    // QBitmap turns dark pixels into set bits, and set bits are the visible part of a mask. So the
    // black pie shows and the white rest is cut away.
    QPixmap pixmap(widget->size());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::black);
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setClipRegion(clip);
    // QPainter counts angles in sixteenths of a degree: -70 becomes -1120 and a sweep of 60
    // becomes 960.
    painter.drawPie(pieRect, int(start * 16), int(sweep * 16));
    // Painting has to end before the pixmap is converted.
    painter.end();
    widget->setMask(QBitmap(pixmap));
    return pixmap.size();
}

QPainterPath SectorPattern::ringSector(const QRectF &outer, int inset, double start, double sweep)
{
    QPainterPath path;
    // A new path starts at (0, 0), and arcTo draws a line from there to the arc. That makes the
    // pie slice, provided the outer square is centred on the origin.
    path.arcTo(outer, start, sweep);
    QPainterPath hole;
    hole.addEllipse(outer.adjusted(inset, inset, -inset, -inset));
    return path - hole;
}

QPainterPath SectorPattern::ringSector(double outerRadius, double innerRadius, double start, double sweep)
{
    const QRectF outer(-outerRadius, -outerRadius, 2 * outerRadius, 2 * outerRadius);
    // The inset is cut to whole pixels: radii 100.5 and 60 give 40, so the hole has radius 60.5.
    return ringSector(outer, int(outerRadius - innerRadius), start, sweep);
}

VyoSectorToolButton *SectorPattern::makeItem(int index, double start, double sweep, double outerRadius,
                                             double innerRadius, double scale, QObject *owner, int imageSide,
                                             const QString &normal, const QString &checked)
{
    auto *item = new VyoSectorToolButton(QString(), start, start + sweep,
                                         ringSector(outerRadius, innerRadius, start, sweep), scale, QString(),
                                         owner);
    const QColor clear(QStringLiteral("#00000000"));
    item->setBorderColors(clear, clear);
    item->setFillColors(clear, clear);
    item->setRadii(innerRadius, outerRadius);
    // itemIndex reads this name back as the number, so it must not be changed later.
    item->setObjectName(QString::number(index));
    item->setImageSize(imageSide, imageSide);
    item->setImage(QStringList{normal, checked});
    return item;
}

QPoint SectorPattern::centred(const QWidget *widget, const QPoint &pos)
{
    // These are the same integer halves as in beginPaint, so a hit point and a painted shape agree
    // to the pixel.
    return pos - QPoint(widget->width() / 2, widget->height() / 2);
}

void SectorPattern::beginPaint(QPainter &painter, const QWidget *widget)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.translate(widget->width() / 2, widget->height() / 2);
}

void SectorPattern::renderImages(QPainter &painter, double radius, const QStringList &images)
{
    const QRect square(int(-radius), int(-radius), int(2 * radius), int(2 * radius));
    for (const QString &image : images)
        QSvgRenderer(image).render(&painter, QRectF(square));
}

void SectorPattern::clickItems(const QList<VyoSectorToolButton *> &items, const QPoint &p)
{
    // Items that do not hold the point are called as well, with false.
    for (VyoSectorToolButton *item : items)
        item->click(item->contains(p));
}

int SectorPattern::itemIndex(const QObject *item)
{
    // Null gives -1, as 0 is a real index.
    return item ? item->objectName().toInt() : -1;
}

QString SectorPattern::pressButtons(const ButtonMap &buttons, const QPoint &p, bool logDead)
{
    QString hit;
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        VyoSectorToolButton *button = it.value();
        if (!button) {
            if (logDead)
                logDeadButton(it.key());
            continue;
        }
        // A disabled button never gets pressAt. Where sectors overlap, each enabled one is pressed
        // and the last in name order is returned, since QMap iterates by key.
        if (button->isEnabled() && button->pressAt(p))
            hit = it.key();
    }
    return hit;
}

void SectorPattern::uncheckMomentary(const ButtonMap &buttons, bool logDead)
{
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        VyoSectorToolButton *button = it.value();
        if (!button) {
            if (logDead)
                logDeadButton(it.key());
            continue;
        }
        // The hand-up button is left to its handler, which RingWidget tells of the release
        // separately.
        if (button->isMomentary() && it.key() != ToolConfig::ButtonHandup)
            button->changeChecked(false);
    }
}

void SectorPattern::logDeadButton(const QString &name)
{
    qDebug() << "========" << name << "====is NUll";
}
