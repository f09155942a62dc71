/*
 * Builds the scroll view, its scene and the floating add button inside the owner's widget, then
 * turns item positions into scroll steps and button placement. build has to run first; the
 * scrolling and mapping calls do nothing useful until the view exists. Events reach the viewport
 * only through the owner, whose event filter hands them to filterViewEvent. The scrolling for the
 * wheel and the edges is done by StripScrolling, which gets the bar and an x inside the view from
 * here.
 */
#include "StripViewport.h"

#include "studiodesk/channelmanager/strip/StripScrolling.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Left of the view's right edge and below its top.
const QRect kViewportAddButtonOffset(-80, 54, 50, 50);

} // namespace

void StripViewport::build(QWidget *owner)
{
    // Becomes the owner's own layout, so the owner must not have one yet.
    m_row = new QHBoxLayout(owner);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_row->addLayout(column, 0);

    m_view = new QGraphicsView(owner);
    m_view->setStyleSheet(QStringLiteral("border:none; background:transparent;"));
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_bar = m_view->horizontalScrollBar();
    m_bar->setStyleSheet(StripScrolling::thinHorizontalBarStyle());
    m_bar->hide();
    m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Without this a scene smaller than the view would be centred, and the row would not start at
    // the left edge.
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->installEventFilter(owner);
    column->addWidget(m_view, 0);

    // The scene has no parent and setScene takes no ownership, so it lives until the owner deletes
    // it.
    m_scene = new QGraphicsScene(QRectF(0, 0, m_view->width(), m_view->height()));
    m_view->setScene(m_scene);
    m_view->show();

    // In no layout, so it floats over the view wherever placeAddButton puts it.
    m_addButton = new QPushButton(owner);
    m_addButton->setObjectName(QStringLiteral("addItemButton"));
    m_addButton->setFixedSize(kViewportAddButtonOffset.size());
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton#%1{border-image:url(:/surface/resources/surface/channel/additem.png);}"
                       "QPushButton#%1:hover{border-image:url(:/surface/resources/surface/channel/additem_hover.png);}"
                       "QPushButton#%1:disabled{border-image:url(:/surface/resources/surface/channel/"
                       "additem_disable.png);}")
            .arg(m_addButton->objectName()));
    m_addButton->installEventFilter(owner);
    m_addButton->hide();
}

QRectF StripViewport::visibleSceneRect() const
{
    return StripScrolling::visibleSceneRect(m_view);
}

void StripViewport::followAddTile(const QGraphicsItem *addTile)
{
    if (!m_view || !m_scene || !addTile || !m_addButton)
        return;
    // A visible strip of the empty margin does not count. A 196 by 119 tile at (400, 0) gives an
    // area from (409, 8) to (587, 111). pos() is a scene position only for an item without a
    // parent.
    const QRectF addArea = QRectF(addTile->pos(), addTile->boundingRect().size()).adjusted(9, 8, -9, -8);
    if (visibleSceneRect().intersects(addArea)) {
        m_addButton->hide();
        return;
    }
    placeAddButton();
    m_addButton->show();
    m_addButton->raise();
}

void StripViewport::placeAddButton()
{
    // For a view at left 0 and 1000 wide the button starts at 920 and ends 30 px before the right
    // edge.
    const QRect view = m_view->geometry();
    m_addButton->setGeometry(view.left() + view.width() + kViewportAddButtonOffset.x(),
                             view.top() + kViewportAddButtonOffset.y(), kViewportAddButtonOffset.width(),
                             kViewportAddButtonOffset.height());
}

void StripViewport::ensureVisible(const QGraphicsItem *tile, qreal margin)
{
    if (!tile || !m_view || !m_scene || !m_bar)
        return;
    const QRectF visible = visibleSceneRect();
    const QRectF area(tile->pos(), tile->boundingRect().size());
    qreal offset = 0;
    // With 0 to 800 visible, a tile from 700 to 896 and margin 10 give an offset of 106. A tile
    // that crosses both edges follows the right one, which is tested last.
    if (area.left() < visible.left())
        offset = area.left() - visible.left() - margin;
    if (area.right() > visible.right())
        offset = area.right() - visible.right() + margin;
    m_bar->setSliderPosition(qMax(0, static_cast<int>(m_bar->sliderPosition() + offset)));
}

QPoint StripViewport::mapToGlobal(const QGraphicsItem *item, const QPointF &pos) const
{
    if (!item || !m_view || !m_scene)
        return QPoint();
    // mapFromScene answers in viewport coordinates, so the viewport, not the view, maps on to the
    // screen.
    return m_view->viewport()->mapToGlobal(m_view->mapFromScene(item->mapToScene(pos)));
}

void StripViewport::scrollNearEdgesAt(const QPoint &globalPos, int zone)
{
    if (!m_scene || !m_view || !m_bar)
        return;
    StripScrolling::scrollNearEdges(m_bar, m_view->width(), m_view->mapFromGlobal(globalPos).x(), zone);
}

void StripViewport::scrollNearEdgesAtScene(const QPointF &scenePos, int zone)
{
    if (!m_scene || !m_view || !m_bar)
        return;
    StripScrolling::scrollNearEdges(m_bar, m_view->width(), m_view->mapFromScene(scenePos).x(), zone);
}

// The sender is not known here, so the owner must pass on the view's events only; the add button's
// events run through the same filter, and its Leave would hide the bar.
void StripViewport::filterViewEvent(QEvent *event)
{
    if (!m_bar)
        return;
    if (event->type() == QEvent::Wheel)
        StripScrolling::scrollByWheel(m_bar, static_cast<QWheelEvent *>(event));
    else if (event->type() == QEvent::Enter)
        m_bar->show();
    else if (event->type() == QEvent::Leave)
        m_bar->hide();
}

void StripViewport::releaseScene()
{
    if (m_view)
        m_view->setScene(nullptr);
}
