/*
 * Turns pointer drags on the single selected entry into resize and rotate operations, and draws
 * the corner squares and the button that begin them. updateHandles stores the layout, which the
 * hit tests, the painting and the corner drags then read. A drag runs as start, move and end,
 * passed on as stages 0, 1 and 2 under an operation id drawn at the start. The start call also
 * records the points or angle from which later stages are computed, so it has to come first. Plain
 * items are changed through size and rotation records, shape groups through the shape kit.
 */
#include "VyoViewAnchor.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/operate/OperateDataChangeSize.h"
#include "VyoPainterBase/model/operate/OperateDataContorLine.h"
#include "VyoPainterBase/controller/BoardShapeKit.h"
#include "VyoPainterBase/model/operate/OperateDataRotate.h"
#include "VyoPainterBase/view/VyoViewRotateView.h"
#include "VyoPainterBase/model/utils/ItemPointsResize.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include <QPainter>
#include <QPolygonF>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The shape type of an ellipse group, which turns with its first member.
const int kEllipseShapeType = 2317;

// How a corner drag scales an item type's points: about the opposite
// corner, the same with the triangle's centre kept, or with the average of
// both directions' factors (pictures).
enum class ResizeGeometry { FixedCorner, KeepCenter, Average };

// Item types whose corners resize through a size record, with their minimum
// and whether the equal-sides marker follows the drag.
struct ResizeRule
{
    int itemType;
    // Passed both to clampDragPoint and to the resize functions, so the two limits stay the same
    // for a type.
    int minimum;
    ResizeGeometry geometry;
    // Not the last word: runContourOperate returns early for ItemTypeSimpleLine although its row
    // says true.
    bool contourLine;
};
constexpr ResizeRule kResizeRules[] = {
    {ItemTypeRectangle, 16, ResizeGeometry::FixedCorner, true},
    {ItemTypeSimpleLine, 16, ResizeGeometry::FixedCorner, true},
    {ItemTypeCircle, 16, ResizeGeometry::FixedCorner, true},
    {ItemTypeEllipse, 16, ResizeGeometry::FixedCorner, true},
    {ItemTypeTriangle, 16, ResizeGeometry::KeepCenter, false},
    {ItemTypePixmap, 40, ResizeGeometry::Average, false},
};

// Null means the type has no corner resize, and resizeOperate then sends nothing for it.
const ResizeRule *resizeRuleFor(int itemType)
{
    for (const ResizeRule &rule : kResizeRules) {
        if (rule.itemType == itemType)
            return &rule;
    }
    return nullptr;
}

// n is where the dragged corner goes, o where it was when the handles were laid out, and f the
// opposite corner. The points are those of the drag's start, not the item's present ones.
QVector<QPointF> resizedPoints(const ResizeRule &rule, const QPointF &n, const QPointF &o, const QPointF &f,
                               double angle, const QVector<QPointF> &points)
{
    switch (rule.geometry) {
    case ResizeGeometry::KeepCenter:
        return ItemPointsResize::resizeRotatedPointsKeepCenter(n, o, f, angle, points, rule.minimum);
    case ResizeGeometry::Average:
        return ItemPointsResize::resizeRotatedPointsAverage(n, o, f, angle, points, rule.minimum);
    // Leaves the switch for the return below, which also catches a value without a case, so each
    // path returns points.
    case ResizeGeometry::FixedCorner:
        break;
    }
    return ItemPointsResize::resizeRotatedPoints(n, o, f, angle, points, rule.minimum);
}

// A shape's drag ignores steps of this much or less in both directions.
constexpr double kShapeDragStep = 2.0;

// Thinner frames than this belong to a level line, whose corners coincide.
constexpr double kMinLineFrame = 10.0;

} // namespace

VyoViewAnchor::VyoViewAnchor(VyoGraphicsScene *scene, BoardWidgetFace *view, VyoController *controller)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
{
    setZValue(kAnchorZValue);
}

VyoViewAnchor::~VyoViewAnchor() = default;

double VyoViewAnchor::xScale() const
{
    // Without a view, or with a scale of zero or less, 1.0 is used, because the layout divides by
    // the result.
    const double scale = m_view ? m_view->painter()->getXScale() : 1.0;
    return scale > 0 ? scale : 1.0;
}

double VyoViewAnchor::yScale() const
{
    const double scale = m_view ? m_view->painter()->getYScale() : 1.0;
    return scale > 0 ? scale : 1.0;
}

void VyoViewAnchor::clearHandles()
{
    // Has to run before m_anchorRect changes, since boundingRect returns that field and the scene
    // needs notice while the old area is still known.
    prepareGeometryChange();
    m_currentItem = nullptr;
    m_handleRects.clear();
    m_contourPoints.clear();
    m_handlesRect = QRectF();
    m_rotateButtonRect = QRectF();
    m_rotateButtonShown = false;
    m_anchorRect = QRectF();
}

// Starts from an empty layout, so an early return leaves nothing to hit or paint. Items that
// belong to a shape are replaced by their group before counting: three selected members of one
// group count as one entry and get handles, while two separate items get none.
void VyoViewAnchor::updateHandles(const QList<QPointer<BaseItemData>> &items, const QRectF &frameRect)
{
    clearHandles();
    QSet<QString> keys;
    BaseItemData *entry = nullptr;
    for (const QPointer<BaseItemData> &item : items) {
        // The list holds QPointers, so an item destroyed since it was selected shows up as null.
        if (!item)
            continue;
        BaseItemData *candidate = item;
        if (item->isInShapeGroup() || item->isShapeMember())
            candidate = item->getShapeGroup();
        if (!candidate)
            continue;
        // Counted by id, so a group reached through several members is entered once.
        keys.insert(candidate->getId().toString());
        // Keeps the last candidate. It is read only after the check for exactly one key, which
        // also rules out null.
        entry = candidate;
    }
    // Several entries get neither handles nor button.
    if (keys.size() != 1 || entry->isLocked() || entry->isSizeLocked()) {
        update();
        return;
    }
    m_currentItem = entry;
    layoutHandles();
    placeRotateButton(frameRect);
    m_rotateButtonShown = true;
    // Taken after both layout steps, as each of them enlarges m_handlesRect; copied earlier, the
    // bounding rectangle would miss the rotate button.
    m_anchorRect = m_handlesRect;
    update();
}

void VyoViewAnchor::layoutHandles()
{
    m_contourPoints = m_currentItem->getContourPoints();
    // Dividing by the scale keeps the squares constant on screen: at scale 2 a handle of 32 pixels
    // is 16 scene units wide.
    const double w = kHandleSize / xScale();
    const double h = kHandleSize / yScale();
    for (const ContourPointPair &pair : qAsConst(m_contourPoints)) {
        const ContourPoint &bound = pair.scenePoint;
        if (!bound.kind())
            continue;
        const QRectF square(bound.x() - w / 2, bound.y() - h / 2, w, h);
        // The key is the contour point's index, which startResize takes as the handle number. QMap
        // sorts by key, so hitTestHandle walks the squares in index order.
        m_handleRects.insert(bound.index(), square);
        m_handlesRect = m_handlesRect.united(square);
    }
}

// Centres the button on the frame's top edge, directly above it, then pushes it into the visible
// part of the scene. With a frame top of 10, a height of 32 and a visible top of 0, y goes from
// -22 to 0. Right and bottom are tested last, so they win when the view is smaller than the
// button.
void VyoViewAnchor::placeRotateButton(const QRectF &frameRect)
{
    const double w = kHandleSize / xScale();
    const double h = kHandleSize / yScale();
    float x = float(frameRect.center().x() - w / 2);
    float y = float(frameRect.top() - h);
    const QRectF visible = m_view ? m_view->getVisibleSceneRect() : QRectF();
    if (!visible.isNull()) {
        if (x <= visible.left())
            x = float(visible.left());
        if (x + w > visible.right())
            x = float(visible.right() - w);
        if (y <= visible.top())
            y = float(visible.top());
        if (y + h > visible.bottom())
            y = float(visible.bottom() - h);
    }
    m_rotateButtonRect = QRectF(x, y, w, h);
    m_handlesRect = m_handlesRect.united(m_rotateButtonRect);
}

bool VyoViewAnchor::hitTestHandle(const QPointF &point, int &code) const
{
    static constexpr int kCodes[] = {1, 3, 5, 7};
    int n = 0;
    for (auto it = m_handleRects.cbegin(); it != m_handleRects.cend(); ++it, ++n) {
        if (!it.value().contains(point))
            continue;
        // The code comes from the position in the map, not from the key: the third square gives 5.
        // The test for n > 3 also keeps the index inside the four codes.
        code = (m_currentItem && m_currentItem->isShapeMember()) || n > 3 ? 0 : kCodes[n];
        return true;
    }
    return false;
}

bool VyoViewAnchor::isOnRotateButton(const QPointF &point) const
{
    return m_rotateButtonShown && m_rotateButtonRect.contains(point);
}

// Handles 0 to 3 run clockwise from the top left. Only a coordinate that has crossed the opposite
// corner is changed: for handle 0, an opposite x of 100 and a minimum of 16, x 130 becomes 84,
// while 95 stays and is left to the resize functions. Other handle numbers return the point as it
// came.
QPointF VyoViewAnchor::clampDragPoint(const QPointF &point, int handle, const QPointF &opposite, double minimum)
{
    QPointF p = point;
    const bool left = handle == 0 || handle == 3;
    const bool top = handle == 0 || handle == 1;
    if (handle < 0 || handle > 3)
        return p;
    if (left && p.x() > opposite.x())
        p.setX(opposite.x() - minimum);
    if (!left && p.x() < opposite.x())
        p.setX(opposite.x() + minimum);
    if (top && p.y() > opposite.y())
        p.setY(opposite.y() - minimum);
    if (!top && p.y() < opposite.y())
        p.setY(opposite.y() + minimum);
    return p;
}

// The point should lie on a handle, as otherwise the index of the previous drag stays. Where
// squares overlap, the highest index is taken.
void VyoViewAnchor::startResize(const QPointF &point)
{
    for (auto it = m_handleRects.cbegin(); it != m_handleRects.cend(); ++it) {
        if (it.value().contains(point))
            m_currentHandle = it.key();
    }
    if (!m_controller)
        return;
    // Two ids, because the size change and the equal-sides marker are separate operations; each id
    // is kept until the next drag starts.
    m_operateId = m_controller->nextOperateId();
    m_contourOperateId = m_controller->nextOperateId();
    if (!m_currentItem)
        return;
    resizeOperate(point, 0);
    // Reported at the start, so a drag counts once however many moves follow.
    trackResize();
}

void VyoViewAnchor::moveResize(const QPointF &point)
{
    resizeOperate(point, 1);
}

void VyoViewAnchor::endResize(const QPointF &point)
{
    resizeOperate(point, 2);
}

// Null for an item outside any shape, which callers take as the sign to treat it as a plain item.
ItemDataShapeGroup *VyoViewAnchor::currentShapeGroup() const
{
    if (!m_currentItem || !(m_currentItem->isShapeMember() || m_currentItem->isInShapeGroup()))
        return nullptr;
    return m_currentItem->getShapeGroup();
}

// Falls back to the group's own angle when an ellipse group has no first member, and to 0 without
// a current item.
double VyoViewAnchor::entryRotation() const
{
    ItemDataShapeGroup *group = currentShapeGroup();
    if (!group)
        return m_currentItem ? m_currentItem->getRotation() : 0.0;
    const QList<QPointer<BaseItemData>> members = group->getItems();
    // An ellipse group turns with its first member.
    if (group->getShapeType() == kEllipseShapeType && !members.isEmpty() && members.first())
        return members.first()->getRotation();
    return group->getRotationAngle();
}

void VyoViewAnchor::startRotate(const QPointF &point)
{
    if (!m_controller)
        return;
    m_operateId = m_controller->nextOperateId();
    m_rotateStartPoint = point;
    if (m_currentItem) {
        // Centre and angle are read once here, so each move is measured from the start and
        // rounding does not add up over the drag.
        m_rotateCenter = m_currentItem->boundingRect().center();
        m_startAngle = entryRotation();
    }
    rotateOperate(point, 0);
}

void VyoViewAnchor::moveRotate(const QPointF &point)
{
    rotateOperate(point, 1);
}

void VyoViewAnchor::endRotate(const QPointF &point)
{
    rotateOperate(point, 2);
    // Comes after the last rotation step, so the reported degrees are read once that step has been
    // sent.
    trackRotate();
}

double VyoViewAnchor::dragAngle(const QPointF &start, const QPointF &centre, const QPointF &point)
{
    const float ax = float(start.x() - centre.x());
    const float ay = float(start.y() - centre.y());
    const float bx = float(point.x() - centre.x());
    const float by = float(point.y() - centre.y());
    // Each arm's length, multiplied for the cosine below. It is zero when the start or the pointer
    // sits on the centre, and the result is then half a turn instead of a division by zero.
    const float lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // acos covers only 0 to pi. The clamp is needed because float rounding can push the cosine
    // slightly past 1 or -1, where acos returns NaN.
    const float theta = lengths == 0.0f ? float(M_PI) : std::acos(std::fmax(-1.0f, std::fmin(1.0f, (ax * bx + ay * by) / lengths)));
    // The sign tells the side of the turn. With the start straight above the centre, a pointer to
    // the right gives a negative value and theta stays at 90 degrees; a pointer to the left gives
    // a positive one and the result is 270.
    const float side = float((start.x() - point.x()) * (centre.y() - point.y())
                             - (start.y() - point.y()) * (centre.x() - point.x()));
    // Zero is returned as it is, since the subtraction below would make it a full turn.
    if (side < 0 || theta == 0.0f)
        return theta;
    return 6.2831855f - theta;
}

int VyoViewAnchor::snapAngle(double degrees)
{
    // The fraction is cut off before snapping. So 94.9 counts as 94 and snaps to 90, while 95
    // stays; likewise 4 and 356 become 0, but 5 and 355 are kept.
    const int d = int(degrees) % 360;
    if (d < 5 || d > 355)
        return 0;
    for (int right : {90, 180, 270}) {
        if (d > right - 5 && d < right + 5)
            return right;
    }
    return d;
}

void VyoViewAnchor::rotateOperate(const QPointF &point, int stage)
{
    if (!m_currentItem || !m_controller)
        return;
    // Radians become degrees and are added to the angle at the start: 350 plus a drag of 12 passes
    // the full turn, comes to about 2 and snaps to 0.
    const int angle = snapAngle(dragAngle(m_rotateStartPoint, m_rotateCenter, point) * 57.29577951308232 + m_startAngle)
                      % 360;
    showRotateIndicator(angle, stage, point);
    // A shape group turns through the shape kit; its begin and end steps
    // carry the angle the group has.
    if (ItemDataShapeGroup *group = currentShapeGroup()) {
        BoardShapeKit::rotateItem(*m_controller, m_controller->getShapeKit(), *group,
                                  stage == 1 ? angle : entryRotation(), stage);
        return;
    }
    OperateDataRotate record(m_operateId, stage);
    // The begin step repeats the starting angle, moves carry the snapped one, and the end step
    // sends the rotation the item now has, so letting go adds no further turn.
    const double sent = stage == 0 ? m_startAngle : stage == 1 ? angle : m_currentItem->getRotation();
    record.addItem(m_currentItem->getId(), m_currentItem->pos(), sent);
    m_controller->executeOperate(record);
}

void VyoViewAnchor::showRotateIndicator(int angle, int stage, const QPointF &point)
{
    if (stage == 0 && m_scene) {
        // Removes a marker left by a drag that never reached its end; deleting null does nothing.
        delete m_rotateView.data();
        m_rotateView = new VyoViewRotateView(m_view ? m_view->painter() : nullptr);
        m_scene->addItem(m_rotateView);
        // The handles stay hidden while the entry turns, as their layout belongs to the old angle;
        // stage 2 shows them again.
        hide();
    }
    if (!m_rotateView)
        return;
    if (stage < 2) {
        m_rotateView->setAngle(angle);
        m_rotateView->moveTo(point.x(), point.y());
    } else {
        show();
    }
    if (m_controller)
        m_controller->addDirtyRect(m_rotateView->sceneBoundingRect());
    if (stage == 2) {
        if (QGraphicsScene *scene = m_rotateView->scene())
            scene->removeItem(m_rotateView);
        delete m_rotateView.data();
    }
}

void VyoViewAnchor::trackRotate()
{
    VyoInterfaceMngr *services = m_controller ? m_controller->getInterfaceMngr().data() : nullptr;
    VyoMix *mix = services ? services->getMixMngr() : nullptr;
    if (!mix || !m_currentItem)
        return;
    QMap<QString, QVariant> usage;
    if (ItemDataShapeGroup *group = currentShapeGroup()) {
        usage = {{QStringLiteral("degrees"), group->getRotation()}, {QStringLiteral("shapeCode"), group->getShapeType()}};
    } else if (!m_currentItem->isShapeMember()) {
        usage = {{QStringLiteral("degrees"), m_currentItem->getRotation()},
                 {QStringLiteral("itemType"), m_currentItem->getItemType()}};
    }
    // Sent even with empty details, which happens for a shape member without a group; trackResize
    // sends nothing in that case.
    mix->trackEvent(VyoEventRotate, usage);
}

void VyoViewAnchor::trackResize()
{
    VyoInterfaceMngr *services = m_controller ? m_controller->getInterfaceMngr().data() : nullptr;
    VyoMix *mix = services ? services->getMixMngr() : nullptr;
    if (!mix || !m_currentItem)
        return;
    const bool shape = m_currentItem->isShapeMember() || m_currentItem->isInShapeGroup();
    if (!shape) {
        mix->trackEvent(VyoEventItemResize, {{QStringLiteral("itemType"), m_currentItem->getItemType()}});
        return;
    }
    if (const ItemDataShapeGroup *group = currentShapeGroup())
        mix->trackEvent(VyoEventShapeResize, {{QStringLiteral("shapeCode"), group->getShapeType()}});
}

// Works on a copy, so the stored key points of the start stay intact for the next step. The moved
// point keeps its kind, and an unknown index changes nothing.
QVector<ContourPoint> VyoViewAnchor::movedKeyPoints(const QVector<ContourPoint> &keyPoints, int index,
                                                    const QPointF &point)
{
    QVector<ContourPoint> moved = keyPoints;
    for (ContourPoint &key : moved) {
        if (key.index() == index)
            key = ContourPoint(key.kind(), float(point.x()), float(point.y()), index);
    }
    return moved;
}

void VyoViewAnchor::resizeShapeGroup(ItemDataShapeGroup *group, const QPointF &point, int stage)
{
    if (stage == 0) {
        m_shapeKeyPoints = group->getKeyPoints();
        m_shapeOffsetX = group->getOffsetX();
        m_shapeOffsetY = group->getOffsetY();
    }
    // Compared with the last accepted point, so slow movement still adds up. From (100, 100), the
    // point (102, 101) is ignored and (103, 100) is taken. An ignored step is still sent, with the
    // old point.
    if (std::abs(point.x() - m_lastDragPoint.x()) > kShapeDragStep
        || std::abs(point.y() - m_lastDragPoint.y()) > kShapeDragStep)
        m_lastDragPoint = point;
    // Key points are relative to the group's offset: with offsets 50 and 20, the scene point (130,
    // 90) becomes (80, 70).
    const QPointF local = m_lastDragPoint - QPointF(m_shapeOffsetX, m_shapeOffsetY);
    m_controller->sendItemToShapeKit(m_shapeOffsetX, m_shapeOffsetY, group, m_currentHandle,
                                     movedKeyPoints(m_shapeKeyPoints, m_currentHandle, local), stage);
    runContourOperate(stage);
}

void VyoViewAnchor::resizeOperate(const QPointF &point, int stage)
{
    // A lost or broken sample must not turn the item's points into NaN.
    if (!m_currentItem || !m_controller || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    if (m_currentItem->isShapeMember()) {
        if (ItemDataShapeGroup *group = currentShapeGroup())
            resizeShapeGroup(group, point, stage);
        return;
    }
    const int type = m_currentItem->getItemType();
    const ResizeRule *rule = resizeRuleFor(type);
    if (!rule)
        return;
    if (type == ItemTypeSimpleLine && m_view && m_view->selectionFace()) {
        // Either side being too thin is enough: a frame of 200 by 6 sends nothing at any stage.
        const QRectF frame = m_view->selectionFace()->selectionRect();
        if (frame.width() < kMinLineFrame || frame.height() < kMinLineFrame)
            return;
    }
    OperateDataChangeSize record(m_operateId, stage);
    if (stage == 0) {
        // The begin step sends these points unchanged and keeps them as the base for the later
        // stages.
        m_startPoints = m_currentItem->getScenePoints();
        addSizeEntry(record, m_startPoints);
    } else if (m_currentHandle >= 0 && m_currentHandle < m_contourPoints.size()
               && (m_currentHandle + 2) % 4 < m_contourPoints.size()) {
        const ContourPointPair &dragged = m_contourPoints.at(m_currentHandle);
        // Two corners on is the opposite one: 0 pairs with 2, and 1 with 3. The range checks above
        // cover both indexes.
        const ContourPointPair &fixed = m_contourPoints.at((m_currentHandle + 2) % 4);
        if (!dragged.flag && !fixed.flag) {
            const QPointF o(dragged.boxPoint.x(), dragged.boxPoint.y());
            const QPointF f(fixed.boxPoint.x(), fixed.boxPoint.y());
            const QPointF n = clampDragPoint(point, m_currentHandle, f, rule->minimum);
            // Every stage scales the points of the start, so steps never compound.
            addSizeEntry(record, resizedPoints(*rule, n, o, f, m_currentItem->getRotation(), m_startPoints));
        }
    }
    m_controller->executeOperate(record);
    // After the size step, so the marker measures the new size, not the last.
    if (rule->contourLine)
        runContourOperate(stage);
}

void VyoViewAnchor::addSizeEntry(OperateDataChangeSize &record, const QVector<QPointF> &points) const
{
    if (m_currentItem->getItemType() != ItemTypePixmap) {
        record.addItemPoints(m_currentItem->getId(), m_currentItem->getItemType(), points);
        return;
    }
    // A picture is recorded as position and size, so its points are reduced to their bounding box:
    // corners (10, 10) and (110, 60) give 100 by 50 at (10, 10).
    const QRectF box = QPolygonF(points).boundingRect();
    record.addItemRect(m_currentItem->getId(), box.topLeft(), box.width(), box.height());
}

void VyoViewAnchor::runContourOperate(int stage)
{
    // The controller is not tested here; resizeOperate, where both paths to this method begin, has
    // done so.
    if (!m_currentItem || m_currentItem->getItemType() == ItemTypeSimpleLine)
        return;
    OperateDataContorLine record(m_contourOperateId, stage);
    record.setItem(m_currentItem);
    m_controller->executeOperate(record);
}

void VyoViewAnchor::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!m_currentItem)
        return;
    if (m_rotateButtonShown) {
        QSvgRenderer button(QStringLiteral(":/images/blackboard/rotatebutton.svg"));
        button.render(painter, m_rotateButtonRect);
    }
    QSvgRenderer corner(m_currentItem->isShapeMember() ? QStringLiteral(":/images/blackboard/shapegroupcorner.svg")
                                                       : QStringLiteral(":/images/blackboard/controlcorner.svg"));
    // Drawn after the button, so a corner stays visible where the button was pushed onto it.
    for (const QRectF &square : qAsConst(m_handleRects))
        corner.render(painter, square);
}

} // namespace VyoPainterBase
