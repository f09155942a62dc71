/*
 * Answers what lies under a canvas point and keeps the layout and bounds of the item's anchors and
 * tool bar. Most queries shift the point into item coordinates, then test it against the geometry
 * with content and hit state gathered afresh from the item's other parts, so no copy can go stale.
 * Layout runs separately: placeAnchors and layOut must follow a change of the item's rectangle, or
 * hits are tested against old positions.
 */
#include "ChannelItemFrame.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelShareWatch.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelViewRects.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "SettingsDataManager.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace {

const qreal kFrameWidth = 1;

} // namespace

// Keeps references only, so all five sources must outlive the frame.
ChannelItemFrame::ChannelItemFrame(const ChannelItemState &state, const ChannelViewRects &viewRects,
                                   const DocumentPaging &paging, const ChannelShareWatch &share,
                                   const ChannelItemDrag &drag)
    : m_state(state)
    , m_viewRects(viewRects)
    , m_paging(paging)
    , m_share(share)
    , m_drag(drag)
{
}

ChannelItemGeometry::Content ChannelItemFrame::content() const
{
    ChannelItemGeometry::Content content;
    content.sourceKind = m_state.sourceKind;
    content.pageCount = m_paging.pageCount();
    content.slideShow = m_state.slideShowSource;
    content.sourceLoaded = m_state.sourceLoaded;
    content.sharedWindowHidden = m_share.isWindowHidden();
    content.mirrorSettings = SettingsDataManager::Instance()->isEnableAirSettings();
    return content;
}

// The popup flags come from the hover state, so showing or hiding a popup changes the next hit
// test without a new layout.
ChannelItemGeometry::HitState ChannelItemFrame::hitState() const
{
    ChannelItemGeometry::HitState state;
    state.editable = m_state.isEditable();
    state.active = m_state.active;
    state.dragging = m_drag.isDragging();
    state.volumeBarShown = m_hover.isVolumeBarShown();
    state.speedMenuShown = m_hover.isSpeedMenuShown();
    return state;
}

// A plain subtraction is enough without scaling or rotation: scene point (300, 200) on an item at
// (100, 50) becomes (200, 150).
QPointF ChannelItemFrame::toItem(const QPointF &scenePoint) const
{
    return scenePoint - m_viewRects.scenePos();
}

int ChannelItemFrame::hitArea(const QPointF &scenePoint) const
{
    return m_geometry.hitTest(toItem(scenePoint), content(), hitState());
}

bool ChannelItemFrame::hits(const QPointF &scenePoint) const
{
    return m_viewRects.itemRect().contains(scenePoint) || hitArea(scenePoint) != NoArea;
}

bool ChannelItemFrame::isInItem(const QPointF &scenePoint) const
{
    return m_viewRects.itemRect().contains(toItem(scenePoint));
}

bool ChannelItemFrame::isOutside(const QPointF &scenePoint) const
{
    const QPointF point = toItem(scenePoint);
    if (m_viewRects.itemRect().contains(point) || m_geometry.toolBarRect().contains(point))
        return false;
    // Walks the anchors by number, so they must stay contiguous from LeftTop to Left.
    for (int anchor = LeftTop; anchor <= Left; ++anchor) {
        if (m_geometry.anchorRect(anchor).contains(point))
            return false;
    }
    return !controlRect(VolumeBar).contains(point) && !controlRect(SpeedMenu).contains(point);
}

ChannelItemDrag::Probe ChannelItemFrame::probe(const QPointF &scenePoint) const
{
    return {hitArea(scenePoint), isInItem(scenePoint), isOutside(scenePoint)};
}

// The volume bar is tested first and wins where the two overlap.
int ChannelItemFrame::popupAt(const QPointF &scenePoint) const
{
    const QPointF point = toItem(scenePoint);
    if (controlRect(VolumeBar).contains(point))
        return VolumeBar;
    return controlRect(SpeedMenu).contains(point) ? SpeedMenu : NoArea;
}

bool ChannelItemFrame::isOnBar(const QPointF &scenePoint) const
{
    return m_geometry.toolBarRect().contains(toItem(scenePoint)) || popupAt(scenePoint) != NoArea;
}

void ChannelItemFrame::placeAnchors()
{
    m_geometry.placeAnchors(m_viewRects.itemRect(), kFrameWidth);
}

QRectF ChannelItemFrame::layOut()
{
    return m_geometry.layOut(m_viewRects.itemRect(), visibleItemArea(), content());
}

// Lays out the tool bar and fills bounds even when it returns false. It does not store them:
// setBounds has to follow, or the next call reports the same difference again.
bool ChannelItemFrame::boundsChange(QRectF &bounds)
{
    bounds = layOut();
    return !(qFuzzyCompare(bounds.x(), m_rectBounding.x()) && qFuzzyCompare(bounds.y(), m_rectBounding.y())
             && qFuzzyCompare(bounds.width(), m_rectBounding.width()) && qFuzzyCompare(bounds.height(), m_rectBounding.height()));
}

QRectF ChannelItemFrame::visibleItemArea() const
{
    const QGraphicsScene *canvas = m_viewRects.canvas();
    if (!canvas || canvas->views().isEmpty())
        return QRectF();
    // Just the first view counts. Its top-left corner is mapped, while its size is taken in
    // pixels, one per scene unit. With the item at (100, 50) and the view starting at the scene's
    // origin, the area starts at (-100, -50).
    QGraphicsView *view = canvas->views().first();
    return QRectF(toItem(view->mapToScene(QPoint(0, 0))), QSizeF(view->width(), view->height()));
}

void ChannelItemFrame::setCursor(int shape) const
{
    const QGraphicsScene *canvas = m_viewRects.canvas();
    if (!canvas || canvas->views().isEmpty())
        return;
    canvas->views().first()->setCursor(QCursor(Qt::CursorShape(shape)));
}
