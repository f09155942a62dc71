#include "VyoViewAnchor.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataChangeSize.h"
#include "VyoPainterBase/view/VyoViewControl.h"
#include "VyoPainterBase/view/utils/ItemPointsResize.h"

#include <QPainter>
#include <QSet>

namespace VyoPainterBase {

namespace {

// Item types whose corners resize through a size record, with their minimum.
struct ResizeRule
{
    int itemType;
    int minimum;
    bool keepCenter;
};
constexpr ResizeRule kResizeRules[] = {
    {ItemTypeRectangle, 16, false}, {ItemTypeSimpleLine, 16, false}, {ItemTypeCircle, 16, false},
    {ItemTypeEllipse, 16, false},   {ItemTypeTriangle, 16, true},
};

const ResizeRule *resizeRuleFor(int itemType)
{
    for (const ResizeRule &rule : kResizeRules) {
        if (rule.itemType == itemType)
            return &rule;
    }
    return nullptr;
}

// Thinner frames than this belong to a level line, whose corners coincide.
constexpr double kMinLineFrame = 10.0;

} // namespace

VyoViewAnchor::VyoViewAnchor(VyoGraphicsScene *scene, VyoGraphicsViewBase *view, VyoController *controller)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
{
    setZValue(kAnchorZValue);
}

VyoViewAnchor::~VyoViewAnchor() = default;

double VyoViewAnchor::xScale() const
{
    const double scale = m_view ? m_view->getXScale() : 1.0;
    return scale > 0 ? scale : 1.0;
}

double VyoViewAnchor::yScale() const
{
    const double scale = m_view ? m_view->getYScale() : 1.0;
    return scale > 0 ? scale : 1.0;
}

void VyoViewAnchor::clearHandles()
{
    prepareGeometryChange();
    m_currentItem = nullptr;
    m_handleRects.clear();
    m_contourPoints.clear();
    m_handlesRect = QRectF();
    m_rotateButtonRect = QRectF();
    m_rotateButtonShown = false;
    m_anchorRect = QRectF();
}

void VyoViewAnchor::updateHandles(const QList<QPointer<BaseItemData>> &items, const QRectF &frameRect)
{
    clearHandles();
    QSet<QString> keys;
    BaseItemData *entry = nullptr;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        BaseItemData *candidate = item;
        if (item->isInShapeGroup() || item->isShapeMember())
            candidate = item->getShapeGroup();
        if (!candidate)
            continue;
        keys.insert(candidate->getId().toString());
        entry = candidate;
    }
    // Several entries get neither handles nor button.
    if (keys.size() != 1 || entry->isLocked() || entry->isSizeLocked()) {
        update();
        return;
    }
    m_currentItem = entry;
    layoutHandles();
    // Rotation is not offered yet: the button is laid out, never shown.
    placeRotateButton(frameRect);
    m_anchorRect = m_handlesRect;
    update();
}

void VyoViewAnchor::layoutHandles()
{
    m_contourPoints = m_currentItem->getContourPoints();
    const double w = kHandleSize / xScale();
    const double h = kHandleSize / yScale();
    for (const ContourPointPair &pair : qAsConst(m_contourPoints)) {
        const ContourPoint &bound = pair.scenePoint;
        if (!bound.kind())
            continue;
        const QRectF square(bound.x() - w / 2, bound.y() - h / 2, w, h);
        m_handleRects.insert(bound.index(), square);
        m_handlesRect = m_handlesRect.united(square);
    }
}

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
        code = (m_currentItem && m_currentItem->isShapeMember()) || n > 3 ? 0 : kCodes[n];
        return true;
    }
    return false;
}

bool VyoViewAnchor::isOnRotateButton(const QPointF &point) const
{
    return m_rotateButtonShown && m_rotateButtonRect.contains(point);
}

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

void VyoViewAnchor::startResize(const QPointF &point)
{
    for (auto it = m_handleRects.cbegin(); it != m_handleRects.cend(); ++it) {
        if (it.value().contains(point))
            m_currentHandle = it.key();
    }
    if (!m_controller)
        return;
    m_operateId = m_controller->nextOperateId();
    resizeOperate(point, 0);
}

void VyoViewAnchor::moveResize(const QPointF &point)
{
    resizeOperate(point, 1);
}

void VyoViewAnchor::endResize(const QPointF &point)
{
    resizeOperate(point, 2);
}

void VyoViewAnchor::resizeOperate(const QPointF &point, int stage)
{
    // Recognised shapes resize through the shape kit, which is not here yet.
    if (!m_currentItem || !m_controller || m_currentItem->isShapeMember())
        return;
    const int type = m_currentItem->getItemType();
    const ResizeRule *rule = resizeRuleFor(type);
    if (!rule)
        return;
    if (type == ItemTypeSimpleLine && m_view && m_view->getViewControl()) {
        const QRectF frame = m_view->getViewControl()->selectionRect();
        if (frame.width() < kMinLineFrame || frame.height() < kMinLineFrame)
            return;
    }
    if (stage == 0)
        m_startPoints = m_currentItem->getScenePoints();
    QVector<QPointF> points = m_startPoints;
    if (stage > 0) {
        const int opposite = (m_currentHandle + 2) % 4;
        if (m_currentHandle < 0 || m_currentHandle >= m_contourPoints.size() || opposite >= m_contourPoints.size())
            return;
        const ContourPointPair &dragged = m_contourPoints.at(m_currentHandle);
        const ContourPointPair &fixed = m_contourPoints.at(opposite);
        if (dragged.flag || fixed.flag)
            return;
        const QPointF o(dragged.boxPoint.x(), dragged.boxPoint.y());
        const QPointF f(fixed.boxPoint.x(), fixed.boxPoint.y());
        const QPointF n = clampDragPoint(point, m_currentHandle, f, rule->minimum);
        const double angle = m_currentItem->getRotation();
        points = rule->keepCenter ? ItemPointsResize::resizeRotatedPointsKeepCenter(n, o, f, angle, points, rule->minimum)
                                  : ItemPointsResize::resizeRotatedPoints(n, o, f, angle, points, rule->minimum);
    }
    SizeEntry entry;
    entry.itemId = m_currentItem->getId();
    entry.itemType = type;
    for (const QPointF &p : qAsConst(points))
        entry.points.append(VyoXTabletPoint(p, 0, QPointF()));
    OperateDataChangeSize record(m_operateId, stage);
    record.addEntry(entry);
    m_controller->executeOperate(record);
}

void VyoViewAnchor::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!m_currentItem)
        return;
    // A white square with a grey rim, drawn 8 pixels wide in the 32-pixel
    // hit square.
    const double w = 8.0 / xScale();
    const double h = 8.0 / yScale();
    painter->setPen(QPen(QColor(QStringLiteral("#B0B0B2")), 0));
    painter->setBrush(Qt::white);
    for (const QRectF &square : qAsConst(m_handleRects))
        painter->drawRect(QRectF(square.center().x() - w / 2, square.center().y() - h / 2, w, h));
}

} // namespace VyoPainterBase
