/*
 * Keeps at most one marker in the scene for the item named by the start record. Start and move
 * both end in updateMarker, which measures the item anew and then shows, refreshes or removes the
 * marker; end and the destructor remove it. The item and the marker are held by QPointer, so
 * either may be destroyed elsewhere during the gesture without leaving a dangling pointer here.
 */
#include "OPerateContorLine.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataContorLine.h"

#include <QGraphicsObject>
#include <QPolygonF>

#include <cmath>

namespace VyoPainterBase {

namespace {

// A plain shape counts as square within this, a recognised one within 1.
constexpr double kSquareTolerance = 0.0001;
constexpr double kGroupSquareTolerance = 1.0;
// Smaller squares get no marker.
constexpr double kMinMarkedSide = 20.0;
constexpr quint16 kShapeTypeTwoPointLines = 1003;

bool isMarkedSquare(const QRectF &rect, double tolerance)
{
    // The tolerance is strict, and one side of 20 is enough. A box of 100 by 100.5 is square for a
    // recognised shape (0.5 < 1) but not for a plain one.
    return std::abs(rect.height() - rect.width()) < tolerance
           && (rect.width() >= kMinMarkedSide || rect.height() >= kMinMarkedSide);
}

} // namespace

OPerateContorLine::OPerateContorLine(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeContorLine, params, option, controller)
{
}

OPerateContorLine::~OPerateContorLine()
{
    // An operation dropped before its end (a board reset) takes its marker.
    removeMarker();
}

void OPerateContorLine::startOperate(OperateDataBase &record)
{
    // The type test guards the static_cast below, which checks nothing itself.
    if (record.getOperateType() != OperateTypeContorLine)
        return;
    BaseOperate::startOperate(record);
    m_item = static_cast<OperateDataContorLine &>(record).getItem();
    updateMarker();
}

void OPerateContorLine::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeContorLine)
        updateMarker();
}

void OPerateContorLine::endOperate(OperateDataBase &record)
{
    // Also when the item went first: the marker would stay in the scene.
    if (record.getOperateType() == OperateTypeContorLine)
        removeMarker();
}

QRectF OPerateContorLine::groupRect(const ItemDataShapeGroup &group)
{
    QRectF rect;
    for (const QPointer<BaseItemData> &member : group.getItems()) {
        // Arcs never set the rectangle. Each counting member overwrites the one before, so the
        // rectangles are not united and the member order matters.
        if (!member || member->getItemType() == ItemTypeCircleArc)
            continue;
        const QVector<QPointF> points = member->getScenePoints();
        if (group.getShapeType() == kShapeTypeTwoPointLines && points.size() != 2)
            continue;
        rect = QPolygonF(points).boundingRect();
    }
    // Stays a null rectangle when no member counts; its zero width fails the minimum side, so
    // updateMarker then takes the marker away.
    return rect;
}

void OPerateContorLine::updateMarker()
{
    if (!m_item)
        return;
    if (m_item->isShapeMember() || m_item->isInShapeGroup() || m_item->getItemType() == ItemTypeShapeGroup) {
        ItemDataShapeGroup *group = m_item->getShapeGroup();
        if (group && isMarkedSquare(groupRect(*group), kGroupSquareTolerance))
            showMarker(group);
        else if (group)
            removeMarker();
        // Group members never reach the plain test below. Without a group to measure, a marker
        // already shown stays as it is.
        return;
    }
    const int type = m_item->getItemType();
    if (type != ItemTypeRectangle && type != ItemTypeCircle && type != ItemTypeEllipse)
        return;
    if (isMarkedSquare(m_item->boundingRect(), kSquareTolerance))
        showMarker(m_item);
    else
        removeMarker();
}

void OPerateContorLine::showMarker(BaseItemData *target)
{
    BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    if (!view)
        return;
    // An existing marker is only laid out again and the target is ignored, so repeated moves do
    // not pile up markers in the scene.
    if (m_marker) {
        view->updateSquareMarker(m_marker);
        return;
    }
    m_marker = view->createSquareMarker(target);
    // Laid out at once, so the first square step already shows it.
    if (m_marker)
        view->updateSquareMarker(m_marker);
}

void OPerateContorLine::removeMarker()
{
    if (!m_marker)
        return;
    // The area has to be read before the delete, as it is what gets repainted afterwards. The
    // delete also clears the QPointer, so a second call, such as the destructor's after a normal
    // end, returns at once.
    const QRectF area = m_marker->sceneBoundingRect();
    delete m_marker.data();
    if (BoardControl *board = controller())
        board->addDirtyRect(area);
}

} // namespace VyoPainterBase
