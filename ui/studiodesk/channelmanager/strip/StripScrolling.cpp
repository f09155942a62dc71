/*
 * Scrolling and scene geometry shared by the horizontal strips. The functions keep no state: they
 * act on the bar, scene or view passed in. Wheel events go through wheelDistance to become bar
 * steps, while the scene functions keep the scrollable area matched to the view and its content.
 */
#include "StripScrolling.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

QString StripScrolling::thinHorizontalBarStyle()
{
    return QStringLiteral(
        "QScrollBar:horizontal{border:none; background:transparent; height:6px; margin:0px;}"
        "QScrollBar::handle:horizontal{background:#797979; min-width:30px; border-radius:3px; border:none;}"
        "QScrollBar::add-line:horizontal{border:0px solid; background:none; height:0px; subcontrol-position:right;"
        " subcontrol-origin:margin;}"
        "QScrollBar::sub-line:horizontal{border:0px solid; background:none; height:0px; subcontrol-position:left;"
        " subcontrol-origin:margin;}"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none; width:0px; height:0px;}");
}

int StripScrolling::wheelDistance(const QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    if (!pixels.isNull())
        return pixels.x() != 0 ? pixels.x() : pixels.y();
    const QPoint degrees = event->angleDelta();
    if (degrees.isNull())
        return 0;
    const auto steps = [](int angle) {
        // Angles come in eighths of a degree: 120 is 15 degrees, one step. A turn of 60 still
        // rounds up to one, while 56 rounds to 0 and is dropped, not saved for the next event.
        return static_cast<int>(std::lround(std::lround(angle / 8.0) / 15.0));
    };
    const int x = steps(degrees.x());
    return x != 0 ? x : steps(degrees.y());
}

void StripScrolling::scrollByWheel(QScrollBar *bar, const QWheelEvent *event)
{
    // The sign is turned, so a positive distance lowers the position: one notch with a single step
    // of 20 moves the bar by -20.
    bar->setSliderPosition(bar->sliderPosition() + bar->singleStep() * -wheelDistance(event));
}

QRectF StripScrolling::visibleSceneRect(const QGraphicsView *view)
{
    return QRectF(view->mapToScene(QPoint(0, 0)), view->mapToScene(QPoint(view->width(), view->height())));
}

void StripScrolling::fitSceneRect(QGraphicsScene *scene, const QGraphicsView *view, int contentWidth)
{
    // At least as wide as the view, so a short strip still fills it.
    scene->setSceneRect(0, 0, qMax(view->width(), contentWidth), view->height());
    scene->update();
}

void StripScrolling::boundSceneRect(QGraphicsScene *scene, const QRectF &rect, qreal bottom)
{
    QRectF bounded = rect;
    if (bounded.left() < 0)
        bounded.setLeft(0);
    if (bounded.top() < 0)
        bounded.setTop(0);
    if (bounded.bottom() > bottom)
        bounded.setBottom(bottom);
    // Setting a new rectangle makes the scene emit sceneRectChanged; stopping here keeps a slot on
    // that signal from calling itself without end.
    if (bounded == rect)
        return;
    scene->setSceneRect(bounded);
    scene->update();
}

void StripScrolling::scrollNearEdges(QScrollBar *bar, int viewWidth, int x, int zone)
{
    // The right edge is tested first and wins where the zones overlap. Each call moves by one, so
    // the caller has to repeat it to keep scrolling; on a bar from 0 to 100 it stops at 99 and 1.
    if (viewWidth - x <= zone) {
        const int value = bar->value() + 1;
        if (value < bar->maximum())
            bar->setValue(value);
    } else if (x <= zone) {
        const int value = bar->value() - 1;
        if (value > bar->minimum())
            bar->setValue(value);
    }
}
