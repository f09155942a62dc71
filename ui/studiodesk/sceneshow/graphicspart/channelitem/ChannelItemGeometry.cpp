/*
 * Computes where a channel item's handles, frame strips, tool bar and popups lie, finds which of
 * them is under a point, and works out the rectangles that dragging, moving, maximising and
 * rescaling lead to. placeAnchors and layOut fill the member rectangles, while hitTest and the
 * rectangle getters just read them, so both have to run again after the item or the visible area
 * changes. The popups are not stored: popupRect derives them from the bar and the open flags at
 * each call. The static functions use no member state and work on the values passed in.
 */
#include "ChannelItemGeometry.h"

#include "studiodesk/scenario/ScenarioGeometry.h"
#include "studiodesk/SourceType.h"

#include <QVector>

#include <algorithm>

namespace {

const qreal kHandleSize = 12;
// Half of kHandleSize; the two have to change together or the handles are no longer centred on the
// corners. layOut also uses it as the margin around the item.
const qreal kHandleHalf = 6;
const qreal kEdgeHitMargin = 6;
// layOutControls relies on this height: 6 above the buttons, 22 for a button and 6 below make 34.
const qreal kBarHeight = 34;

// One axis of an anchor drag: the edge that follows the point and the edge
// that stays, both in whole pixels; the high edge is inclusive when the low
// edge moves, so the extent is high - low + 1 there.
struct AxisDrag
{
    int start = 0;
    int extent = 0;
};

// The low edge (left or top) follows m; fixed is the inclusive high edge.
AxisDrag dragLowEdge(int fixed, qreal point, int length, bool overflow)
{
    // Truncates towards zero, so a point at -0.7 gives pixel 0.
    int m = int(point);
    if (overflow) {
        const qreal centre = (fixed + point) / 2;
        // The fixed edge lies outside the scene. The extent is capped first: with length 1000,
        // fixed 1200 and point -900 the centre would be 150, below 200, so m becomes -800 and the
        // item spans twice the scene.
        if (fixed >= length) {
            if (centre < fixed - length) {
                m = fixed - 2 * length;
            } else if (centre >= length) {
                // The centre has reached the scene's far side, so the fixed edge gives way and
                // mirrors m about that side. With length 1000, fixed 1200 and point 900 the centre
                // would be 1050; fixed becomes 1100 and the centre is 1000 again. Nearer than 60
                // to the side, both edges stop 60 away from it, which keeps the minimum extent.
                if (m < length - 60) {
                    fixed = 2 * length - m;
                } else {
                    m = length - 60;
                    fixed = length + 60;
                }
            }
        } else if (int(centre) <= 0) {
            // Puts the centre on 0: with fixed 400 and point -500, m becomes -400.
            m = -fixed;
        }
    }
    // Runs after the overflow rules because they can move either edge. The high edge is inclusive,
    // so the smallest extent returned here is 121 pixels.
    if (fixed - m < ChannelItemGeometry::kMinimumExtent)
        m = fixed - ChannelItemGeometry::kMinimumExtent;
    return {m, fixed - m + 1};
}

// The high edge (right or bottom) follows m; fixed is the low edge.
AxisDrag dragHighEdge(int fixed, qreal point, int length, bool overflow)
{
    int m = int(point);
    if (overflow) {
        const qreal centre = (fixed + point) / 2;
        if (fixed < 0) {
            // Mirror image of dragLowEdge's first case. The test for a positive centre comes first
            // so that, with fixed far below -length, a centre left of 0 still goes to the branch
            // that holds it at 0.
            if (int(centre) > 0 && centre > fixed + length) {
                m = fixed + 2 * length;
            } else if (int(centre) <= 0) {
                // The fixed edge gives way here too: with fixed -200 and point 100 the centre
                // would be -50, so fixed becomes -100 and the item runs from -100 to 100. At 60 or
                // less both edges stop 60 away from 0.
                if (m > 60) {
                    fixed = -m;
                } else {
                    m = 60;
                    fixed = -60;
                }
            }
        } else if (centre > length) {
            // Holds the centre on the far side: with length 1000, fixed 300 and point 1900, m
            // becomes 1700 and the centre is 1000.
            m = 2 * length - fixed;
        }
    }
    // m is exclusive here, unlike the high edge in dragLowEdge, so the extent needs no extra pixel
    // and its minimum is exactly kMinimumExtent.
    if (m - fixed <= ChannelItemGeometry::kMinimumExtent)
        m = fixed + ChannelItemGeometry::kMinimumExtent;
    return {fixed, m - fixed};
}

} // namespace

// The strips lie outside the rectangle and run on by t at both ends, so they meet in the corners.
// For a rectangle at 100, 50 of 400 x 300 and t 2, the left strip is at 98, 48 and is 2 x 304, and
// the lower left handle starts at 94, 346.
void ChannelItemGeometry::placeAnchors(const QRectF &r, qreal t)
{
    const qreal right = r.x() + r.width();
    const qreal bottom = r.y() + r.height();
    m_rectAnchorHandle[LeftTop] = QRectF(r.x() - kHandleHalf, r.y() - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[RightTop] = QRectF(right - kHandleHalf, r.y() - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[LeftBottom] = QRectF(r.x() - kHandleHalf, bottom + t - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[RightBottom] = QRectF(right - kHandleHalf, bottom + t - kHandleHalf, kHandleSize, kHandleSize);
    m_rectAnchorHandle[Left] = QRectF(r.x() - t, r.y() - t, t, r.height() + 2 * t);
    m_rectAnchorHandle[Right] = QRectF(right, r.y() - t, t, r.height() + 2 * t);
    m_rectAnchorHandle[Top] = QRectF(r.x() - t, r.y() - t, r.width() + 2 * t, t);
    m_rectAnchorHandle[Bottom] = QRectF(r.x() - t, bottom, r.width() + 2 * t, t);
    // A thin strip is hard to grab, so the hit rectangle is widened by 6 on both sides across the
    // edge, not along it: a strip 2 wide is hit over 14.
    for (int edge : {Left, Right})
        m_rectEdgeHit[edge] = m_rectAnchorHandle[edge].adjusted(-kEdgeHitMargin, 0, kEdgeHitMargin, 0);
    for (int edge : {Top, Bottom})
        m_rectEdgeHit[edge] = m_rectAnchorHandle[edge].adjusted(0, -kEdgeHitMargin, 0, kEdgeHitMargin);
    for (int corner : {LeftTop, RightTop, RightBottom, LeftBottom})
        m_rectEdgeHit[corner] = m_rectAnchorHandle[corner];
}

// The bar goes below the item when the visible area has room there, else
// above it, else inside the item's bottom; it is centred on the visible part
// of the item and pushed back into the visible area when wider than that part.
QRectF ChannelItemGeometry::layOut(const QRectF &itemRect, const QRectF &visible, const Content &content)
{
    QRectF bounds = itemRect.adjusted(-kHandleHalf, -kHandleHalf, kHandleHalf, kHandleHalf);
    // Returns before any member changes, so the bar, its controls and the side flag keep the
    // values of the last full layout.
    if (visible.isNull())
        return bounds;
    qreal barTop = 0;
    // barTop has to be read before the bounds grow in each of the first two branches, otherwise
    // the bar would land one bar height too far out.
    if (visible.bottom() > bounds.bottom() + kBarHeight) {
        barTop = bounds.bottom();
        bounds.setBottom(bounds.bottom() + kBarHeight);
        m_bToolBarBelow = true;
    } else if (bounds.top() - kBarHeight > visible.top()) {
        barTop = bounds.top() - kBarHeight;
        bounds.setTop(bounds.top() - kBarHeight);
        m_bToolBarBelow = false;
    } else {
        // No band is free on either side, so the bounds don't grow and the bar overlaps the item.
        // With a bounds bottom of 706 and a visible bottom of 720 it starts at 706 - 48 = 658.
        // Counting as below makes the popups open upwards.
        barTop = qMin(visible.bottom(), bounds.bottom()) - 14 - kBarHeight;
        m_bToolBarBelow = true;
    }
    const qreal width = toolBarWidth(content);
    const qreal left = qMax(visible.left(), bounds.left());
    const qreal right = qMin(visible.right(), bounds.right());
    const qreal available = right - left;
    QRectF bar;
    // available turns negative when the item lies beside the visible area, and that case lands
    // here as well.
    if (width > available) {
        if (bounds.right() > visible.right()) {
            // Aligns the bar with the visible right edge and stretches the bounds left to hold it.
            // With that edge at 1280, bounds from 1200 to 1400 and a width of 186, the bar and the
            // bounds both start at 1094.
            bar = QRectF(visible.right() - width, barTop, width, kBarHeight);
            bounds.setLeft(qMin(bounds.left(), bar.left()));
        } else {
            const qreal barLeft = bounds.left() > visible.left() ? bounds.left() : visible.left();
            bar = QRectF(barLeft, barTop, width, kBarHeight);
            // Adds just the missing width, which brings the right of the bounds to the bar's right
            // edge.
            bounds.setRight(bounds.right() + width - available);
        }
    } else {
        bar = QRectF(left + (available - width) / 2, barTop, width, kBarHeight);
    }
    m_rectControls[ControlBar] = bar;
    // Has to follow the assignment above, since the controls are placed from the stored bar
    // rectangle.
    layOutControls();
    return bounds;
}

// Buttons are 22 high, 6 below the bar's top; x counts from the bar's left.
// The bar's width tells which controls it carries.
void ChannelItemGeometry::layOutControls()
{
    const QRectF bar = m_rectControls[ControlBar];
    const qreal l = bar.left();
    const qreal t = bar.top() + 6;
    auto after = [](const QRectF &rect) { return rect.left() + rect.width() + 2; };
    // Clears what an earlier bar of another kind left behind, so hitTest can't find a control that
    // the present bar lacks. The button codes set below need no clearing when they lie past
    // ControlBar, as they are written on each call.
    for (int area = PreviousPage; area < ControlBar; ++area)
        m_rectControls[area] = QRectF();
    m_rectControls[MaximizeButton] = QRectF(l + 7, t, 25, 22);
    m_rectControls[BringToTopButton] =
        QRectF(after(m_rectControls[MaximizeButton]), t, qFuzzyCompare(bar.width(), 64) ? 25 : 22, 22);
    // The cases are the widths toolBarWidth returns, so a width changed there has to change here
    // too. The plain bar of 64 carries just the two buttons above and falls to the default.
    switch (int(bar.width())) {
    case 186:
        m_rectControls[PreviousPage] = QRectF(l + 69, t, 22, 22);
        m_rectControls[NextPage] = QRectF(l + 155, t, 25, 22);
        break;
    case 160:
        m_rectControls[CircleShapeButton] = QRectF(l + 69, t, 22, 22);
        m_rectControls[RectShapeButton] = QRectF(after(m_rectControls[CircleShapeButton]), t, 22, 22);
        m_rectControls[CameraSettingsButton] = QRectF(l + 129, t, 25, 22);
        break;
    case 262:
        m_rectControls[PlayPause] = QRectF(l + 75, t, 22, 22);
        // Whole pixels for the slider's origin; 11 above and 12 high leave 11 below, which centres
        // it in the bar.
        m_rectControls[ProgressSlider] = QRectF(int(l + 98), int(bar.top() + 11), 70, 12);
        m_rectControls[VolumeButton] = QRectF(l + 173, t, 22, 22);
        m_rectControls[LoopButton] = QRectF(after(m_rectControls[VolumeButton]), t, 22, 22);
        m_rectControls[SpeedButton] = QRectF(after(m_rectControls[LoopButton]), t, 37, 22);
        break;
    case 176:
        m_rectControls[ShowSourceButton] = QRectF(l + 67, t, 102, 22);
        break;
    case 136:
        m_rectControls[AirPlayClipButton] = QRectF(l + 69, t, 22, 22);
        m_rectControls[AirPlaySettingsButton] = QRectF(l + 105, t, 25, 22);
        break;
    default:
        break;
    }
}

QRectF ChannelItemGeometry::anchorRect(int anchor) const
{
    return isAnchor(anchor) ? m_rectEdgeHit[anchor] : QRectF();
}

QRectF ChannelItemGeometry::edgeRect(int anchor) const
{
    const bool edge = anchor == Top || anchor == Right || anchor == Bottom || anchor == Left;
    return edge ? m_rectAnchorHandle[anchor] : QRectF();
}

QRectF ChannelItemGeometry::handleRect(int corner) const
{
    const bool isCorner = corner == LeftTop || corner == RightTop || corner == RightBottom || corner == LeftBottom;
    return isCorner ? m_rectAnchorHandle[corner] : QRectF();
}

QRectF ChannelItemGeometry::controlRect(int area, const HitState &state) const
{
    if (area == VolumeBar || area == SpeedMenu)
        return popupRect(area, state);
    // Keeps the index inside m_rectControls and drops the anchors, which have arrays of their own.
    // Codes within the range that name no control yield the null rectangle they were created with.
    if (area <= Left || area > BringToTopButton || area == NoArea)
        return QRectF();
    return m_rectControls[area];
}

// The open volume popup or speed menu, above the bar when the bar lies below
// the item and the other way round; null while closed.
QRectF ChannelItemGeometry::popupRect(int area, const HitState &state) const
{
    const QRectF bar = m_rectControls[ControlBar];
    if (area == VolumeBar && state.volumeBarShown) {
        const int top = int(m_bToolBarBelow ? bar.top() - 131 : bar.bottom() - 5);
        // Centred on the volume button: 9 + 22 + 9 = 40. That button has a place just on the media
        // bar, which is why hitTest checks the source kind before asking.
        return QRectF(m_rectControls[VolumeButton].left() - 9, top, 40, 136);
    }
    if (area == SpeedMenu && state.speedMenuShown) {
        const int top = int(m_bToolBarBelow ? bar.top() - 161 : bar.bottom() - 5);
        return QRectF(bar.left() + 190, top, 66, 166);
    }
    return QRectF();
}

int ChannelItemGeometry::hitTest(const QPointF &p, const Content &content, const HitState &state) const
{
    // The corners come before the sides because the side strips run the full height and overlap
    // them.
    for (int anchor : {LeftTop, LeftBottom, RightTop, RightBottom, Left, Right}) {
        if (state.editable && m_rectEdgeHit[anchor].contains(p))
            return anchor;
    }
    // Tested before the top and bottom edges because an open popup extends from the bar across the
    // nearer of them; in the other order, a point on that crossing would start a resize.
    if (state.active && !state.dragging && isMedia(content.sourceKind)) {
        for (int popup : {VolumeBar, SpeedMenu}) {
            if (popupRect(popup, state).contains(p))
                return popup;
        }
    }
    for (int anchor : {Top, Bottom}) {
        if (state.editable && m_rectEdgeHit[anchor].contains(p))
            return anchor;
    }
    if (!state.active || state.dragging)
        return NoArea;
    // The candidates follow the content, the rectangles follow the last layout. A control without
    // a place there has a null rectangle, which contains no point.
    QVector<int> candidates;
    if (showsPages(content))
        candidates << PreviousPage << NextPage;
    if (isMedia(content.sourceKind))
        candidates << PlayPause << ProgressSlider << VolumeButton << LoopButton << SpeedButton;
    if (content.sourceKind == SourceType::LocalCamera)
        candidates << CameraSettingsButton << CircleShapeButton << RectShapeButton;
    if (showsWindowButton(content))
        candidates << ShowSourceButton;
    if (showsMirrorButtons(content))
        candidates << AirPlayClipButton << AirPlaySettingsButton;
    // The bar comes last since it encloses the buttons; tested earlier it would hide them.
    candidates << MaximizeButton << BringToTopButton << ControlBar;
    for (int area : qAsConst(candidates)) {
        if (m_rectControls[area].contains(p))
            return area;
    }
    return NoArea;
}

// Each width doubles as the key by which layOutControls picks the controls, so two bars with
// different controls can't share one.
qreal ChannelItemGeometry::toolBarWidth(const Content &content)
{
    if (content.sourceKind == SourceType::LocalCamera)
        return 160;
    if (showsPages(content))
        return 186;
    if (isMedia(content.sourceKind))
        return 262;
    if (showsWindowButton(content))
        return 176;
    if (showsMirrorButtons(content))
        return 136;
    return 64;
}

bool ChannelItemGeometry::isMedia(int sourceKind)
{
    return sourceKind == SourceType::Video || sourceKind == SourceType::Audio;
}

// A slide show counts even with a single page.
bool ChannelItemGeometry::showsPages(const Content &content)
{
    return content.pageCount > 1 || content.slideShow;
}

bool ChannelItemGeometry::showsWindowButton(const Content &content)
{
    return content.sourceKind == SourceType::SharedWindow && content.sourceLoaded && !content.sharedWindowHidden;
}

bool ChannelItemGeometry::showsMirrorButtons(const Content &content)
{
    const bool mirror =
        content.sourceKind == SourceType::AirPlayMirror || content.sourceKind == SourceType::AndroidMirror;
    return mirror && content.sourceLoaded && content.mirrorSettings;
}

// The anchor codes run from 0 to 7 without a gap, so this also serves as the index check for the
// two arrays of eight.
bool ChannelItemGeometry::isAnchor(int area)
{
    return area >= LeftTop && area <= Left;
}

int ChannelItemGeometry::cursorFor(int area)
{
    switch (area) {
    case LeftTop:
    case RightBottom:
        return Qt::SizeFDiagCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case RightTop:
    case LeftBottom:
        return Qt::SizeBDiagCursor;
    case Right:
    case Left:
        return Qt::SizeHorCursor;
    case ControlBar:
    case NoArea:
        return Qt::ArrowCursor;
    default:
        break;
    }
    // ControlBar and NoArea lie inside this range and get the arrow from the switch above. The
    // slider and both popups get the hand like the buttons; 8 is no area code.
    if (area > Left && area <= BringToTopButton && area != 8)
        return Qt::PointingHandCursor;
    return Qt::ArrowCursor;
}

// A corner changes both axes, an edge one, and the other axis keeps its values. QRect::right() is
// left + width - 1, the inclusive edge dragLowEdge expects: dragging Left of a rectangle at 100
// with width 400 to 50 keeps 499 and gives width 450.
QRect ChannelItemGeometry::anchorDragRect(const QRect &current, int anchor, const QPointF &point, const QSize &scene,
                                          bool overflow)
{
    const int w = scene.width();
    const int h = scene.height();
    AxisDrag x{current.left(), current.width()};
    AxisDrag y{current.top(), current.height()};
    const bool movesLeft = anchor == LeftTop || anchor == LeftBottom || anchor == Left;
    const bool movesRight = anchor == RightTop || anchor == RightBottom || anchor == Right;
    const bool movesTop = anchor == LeftTop || anchor == RightTop || anchor == Top;
    const bool movesBottom = anchor == LeftBottom || anchor == RightBottom || anchor == Bottom;
    if (movesLeft)
        x = dragLowEdge(current.right(), point.x(), w, overflow);
    else if (movesRight)
        x = dragHighEdge(current.left(), point.x(), w, overflow);
    if (movesTop)
        y = dragLowEdge(current.bottom(), point.y(), h, overflow);
    else if (movesBottom)
        y = dragHighEdge(current.top(), point.y(), h, overflow);
    return QRect(x.start, y.start, x.extent, y.extent);
}

QRectF ChannelItemGeometry::movedRect(const QRectF &rect, const QPointF &delta, const QSize &scene)
{
    QRectF moved = rect.translated(delta);
    // Truncated, so a centre less than one pixel outside still counts as inside and isn't moved.
    const QPoint centre(int(moved.center().x()), int(moved.center().y()));
    if (centre.x() < 0)
        moved.moveLeft(-moved.width() / 2);
    else if (centre.x() > scene.width())
        moved.moveLeft(scene.width() - moved.width() / 2);
    if (centre.y() < 0)
        moved.moveTop(-moved.height() / 2);
    else if (centre.y() > scene.height())
        moved.moveTop(scene.height() - moved.height() / 2);
    return moved;
}

QRectF ChannelItemGeometry::maximisedRect(const QRectF &rect, const QRectF &visible, bool portrait)
{
    // The width is a divisor below, so an empty rectangle takes the whole visible area as in
    // landscape.
    if (!portrait || !(rect.width() > 0))
        return visible;
    // For a visible area of 720 x 1280, an item of 400 x 300 becomes 720 x 540. One of 100 x 400
    // would become 2880 high, more than twice 1280, and takes 1280 instead.
    qreal height = rect.height() * visible.width() / rect.width();
    if (int(height) > int(2 * visible.height()))
        height = visible.height();
    qreal top = rect.top();
    if (int(top + height / 2) < 0)
        top = -height / 2;
    else if (top + height / 2 > int(visible.height()))
        top = visible.height() - height / 2;
    return QRectF(0, top, visible.width(), height);
}

QRectF ChannelItemGeometry::withMinimumExtent(const QRectF &rect, const QPointF &visibleCentre)
{
    QRectF target = rect;
    const QPointF centre = rect.center();
    if (target.width() < kMinimumExtent) {
        // Keeps the edge farther from the visible centre. With that centre at 640, a side from 100
        // to 140 becomes 100 to 220, and one from 1000 to 1040 becomes 920 to 1040.
        const qreal left = visibleCentre.x() >= centre.x() ? target.left() : target.right() - kMinimumExtent;
        target.setRect(left, target.top(), kMinimumExtent, target.height());
    }
    if (target.height() < kMinimumExtent) {
        const qreal top = visibleCentre.y() >= centre.y() ? target.top() : target.bottom() - kMinimumExtent;
        target.setRect(target.left(), top, target.width(), kMinimumExtent);
    }
    return target;
}

QRect ChannelItemGeometry::toOutput(const QRect &sceneRect, const QRectF &visible, const QSize &output)
{
    if (!(visible.width() > 0) || !(visible.height() > 0))
        return QRect();
    const qreal sx = output.width() / visible.width();
    const qreal sy = output.height() / visible.height();
    // Position and size are truncated separately: at a factor of 1.5, x 5 and width 5 both become
    // 7.
    return QRect(int(sceneRect.x() * sx), int(sceneRect.y() * sy), int(sceneRect.width() * sx),
                 int(sceneRect.height() * sy));
}

// The axes scale independently, so a scene of another shape is stretched. The scene's sides are
// divisors and must not be zero.
QRectF ChannelItemGeometry::toFixedOutput(const QRectF &rect, const QSizeF &scene, bool portrait)
{
    const qreal outputWidth = portrait ? 720 : 1280;
    const qreal outputHeight = portrait ? 1280 : 720;
    const qreal sx = outputWidth / scene.width();
    const qreal sy = outputHeight / scene.height();
    return QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy);
}

QRectF ChannelItemGeometry::centredOn(const QPointF &centre, const QSize &size)
{
    // QSize holds integers, so the halving drops the remainder: width 101 centred on 200 starts at
    // 150.
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

QRectF ChannelItemGeometry::rescaled(const QRectF &rect, const QRect &oldView, const QRect &newView)
{
    // The cast keeps the fraction that integer division would lose. The old view must not be
    // empty, and the origins of the views play no part.
    const qreal sx = qreal(newView.width()) / oldView.width();
    const qreal sy = qreal(newView.height()) / oldView.height();
    return QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy);
}

QRectF ChannelItemGeometry::intoPortrait(const QRectF &rect, const QRect &oldView, const QRect &newView)
{
    return ScenarioGeometry::intoPortrait(rect, oldView, newView);
}

QRectF ChannelItemGeometry::intoLandscape(const QRectF &rect, const QRect &oldView, const QRect &newView)
{
    return ScenarioGeometry::intoLandscape(rect, oldView, newView);
}

QRect ChannelItemGeometry::fitCentred(const QRect &view, const QSize &source)
{
    // The smaller factor makes both sides fit: a source of 1440 x 1440 in a view of 1280 x 720
    // gets 0.5 and becomes 720 x 720, starting at x 280 if the view starts at 0.
    const qreal scale = qMin(qreal(view.width()) / source.width(), qreal(view.height()) / source.height());
    QRect fitted(0, 0, int(source.width() * scale), int(source.height() * scale));
    fitted.moveCenter(view.center());
    return fitted;
}

QSize ChannelItemGeometry::fitSizeKeepingAspect(int boundWidth, int boundHeight, int width, int height)
{
    if (boundWidth <= 0 || boundHeight <= 0 || width <= 0 || height <= 0)
        return QSize(width, height);
    if (width > boundWidth || height > boundHeight) {
        // The side that exceeds its bound most decides: 1920 x 1440 in 1280 x 720 gives factors
        // 1.5 and 2, hence 960 x 720.
        const float factor = qMax(float(width) / boundWidth, float(height) / boundHeight);
        return QSize(int(width / factor), int(height / factor));
    }
    // Growing needs room on both axes; a size that already touches one bound is returned
    // unchanged. 320 x 240 in 1280 x 720 grows by the smaller factor, 3, to 960 x 720.
    if (width < boundWidth && height < boundHeight) {
        const float factor = qMin(float(boundWidth) / width, float(boundHeight) / height);
        return QSize(int(width * factor), int(height * factor));
    }
    return QSize(width, height);
}
