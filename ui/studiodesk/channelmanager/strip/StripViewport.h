#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>

class QEvent;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QPushButton;
class QScrollBar;
class QWidget;

// The source strip's view: the row the strip lays out, the graphics view over
// the tile scene with the thin bar shown only under the pointer, and the round
// add button at the view's right edge, shown while the add tile is scrolled
// out of sight. The owner connects the parts and deletes the scene; the
// viewport never calls the owner. Main thread.
class StripViewport
{
public:
    // Lays the view into a new row of owner; the view's and the add button's
    // events pass owner's filter. The add button starts hidden.
    void build(QWidget *owner);

    QHBoxLayout *row() const { return m_row; }
    QGraphicsView *view() const { return m_view; }
    QGraphicsScene *scene() const { return m_scene; }
    QScrollBar *bar() const { return m_bar; }
    QPushButton *addButton() const { return m_addButton; }

    QRectF visibleSceneRect() const;
    // The add button hides while the add tile's inner part shows and is raised
    // at the view's right edge otherwise.
    void followAddTile(const QGraphicsItem *addTile);
    // Scrolls so the tile shows whole, margin px past the edge it crossed.
    void ensureVisible(const QGraphicsItem *tile, qreal margin);
    // A point of an item on the screen; (0, 0) before the view is built.
    QPoint mapToGlobal(const QGraphicsItem *item, const QPointF &pos) const;
    // While a tile is dragged: a step when the pointer or the scene point is
    // within zone of an edge of the view.
    void scrollNearEdgesAt(const QPoint &globalPos, int zone);
    void scrollNearEdgesAtScene(const QPointF &scenePos, int zone);
    // The view's wheel scrolls the bar; the bar shows while the pointer is in.
    void filterViewEvent(QEvent *event);
    // The view shows no scene from now on: the owner's tiles go with it.
    void releaseScene();

private:
    void placeAddButton();

    QHBoxLayout *m_row = nullptr;
    QGraphicsView *m_view = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QScrollBar *m_bar = nullptr;
    QPushButton *m_addButton = nullptr;
};
