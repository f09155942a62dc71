#include "BoardShapeKit.h"

#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"

#include <QtEndian>
#include <array>
#include <memory>
#include <vector>
#include <QtMath>

namespace VyoPainterBase {

namespace {

// The board's page layout is read through its painter face.
VyoPainter *painterOf(const BoardControl &board)
{
    BoardViewFace *face = board.getViewFace();
    return face ? face->painter() : nullptr;
}

constexpr int kEllipseType = 2317;

// The kit's colour bytes of a packed board colour.
std::array<uchar, 4> kitColor(quint32 packed)
{
    std::array<uchar, 4> bytes{};
    qToBigEndian(packed, bytes.data());
    return bytes;
}

} // namespace

// The kit's side of a call about a shape group: the kit told the board's
// content size and the group's pen, the points and member ids converted.
struct BoardShapeKit::GroupCall
{
    SKShapeEngine *kit = nullptr;
    double width = 0.0;
    double height = 0.0;
    std::vector<SKPoint> points;
    std::vector<std::unique_ptr<SKData>> ids;
    std::vector<const SKData *> memberIds;
    QByteArray groupId;
};

bool BoardShapeKit::prepareGroupCall(BoardControl &board, SKShapeEngine *kit, double x, double y,
                                     const ItemDataShapeGroup &group, const QVector<ContourPoint> &points,
                                     int lineWidth, GroupCall &call)
{
    call.kit = kit;
    VyoPainter *view = painterOf(board);
    if (!call.kit || !view || points.isEmpty())
        return false;
    call.width = view->getPageWidth();
    call.height = double(view->getPageHeight()) * view->getPageNum();
    if (call.width * call.height < 1 || !qIsFinite(x) || !qIsFinite(y))
        return false;
    for (const ContourPoint &point : points) {
        if (!qIsFinite(point.x()) || !qIsFinite(point.y()))
            return false;
        call.points.emplace_back(point.x() / call.width, point.y() / call.height, point.isVertex() ? 1 : 0);
    }
    const std::array<uchar, 4> line = kitColor(group.getLineColorValue());
    const std::array<uchar, 4> fill = kitColor(group.getFillColorValue());
    call.kit->setDrawStyle(lineWidth, group.getShapeFlag(), line.data(), fill.data());
    call.kit->setContentSize(call.width, call.height);
    for (const QPointer<BaseItemData> &member : group.getItems()) {
        if (!member)
            continue;
        call.ids.emplace_back(member->getId().toSKData());
        call.memberIds.push_back(call.ids.back().get());
    }
    call.groupId = group.getId().toData();
    return true;
}

void BoardShapeKit::sendItem(BoardControl &board, SKShapeEngine *kit, double x, double y,
                             const ItemDataShapeGroup &group, int movedIndex, const QVector<ContourPoint> &points,
                             int stage)
{
    GroupCall call;
    if (!prepareGroupCall(board, kit, x, y, group, points, group.getLineWidth(), call))
        return;
    const QList<QPointer<BaseItemData>> members = group.getItems();
    double rotation = group.getRotationAngle();
    if (group.getShapeType() == kEllipseType && !members.isEmpty() && members.first())
        rotation = members.first()->getRotation();
    call.kit->processShape(group.getShapeType(), group.getZValue(),
                           group.isLocked() ? SKShapeEngine::ModeEditEnd : stage, call.groupId.constData(), nullptr,
                           x / call.width, y / call.height, group.getShapeWidth() / call.width,
                           group.getShapeHeight() / call.height, &call.points, movedIndex, rotation,
                           &call.memberIds);
}

void BoardShapeKit::rotateItem(BoardControl &board, SKShapeEngine *kit, const ItemDataShapeGroup &group, double angle,
                               int stage)
{
    const double x = group.getOffsetX();
    const double y = group.getOffsetY();
    GroupCall call;
    if (!prepareGroupCall(board, kit, x, y, group, group.getKeyPoints(), group.getLineWidth(), call))
        return;
    call.kit->rotateShape(group.getShapeType(), group.getZValue(),
                          group.isLocked() ? SKShapeEngine::ModeEditEnd : stage, call.groupId.constData(), nullptr,
                          x / call.width, y / call.height, group.getShapeWidth() / call.width,
                          group.getShapeHeight() / call.height, &call.points, group.getRotationAngle(), angle,
                          &call.memberIds);
}

void BoardShapeKit::changeLineWidth(BoardControl &board, SKShapeEngine *kit, const ItemDataShapeGroup &group,
                                    int lineWidth)
{
    const double x = group.getOffsetX();
    const double y = group.getOffsetY();
    GroupCall call;
    if (!prepareGroupCall(board, kit, x, y, group, group.getKeyPoints(), lineWidth, call))
        return;
    const QByteArray packageId = board.createCommandId().toData();
    for (const int mode : {int(SKShapeEngine::ModeEditBegin), int(SKShapeEngine::ModeEditEnd)})
        call.kit->processShape(group.getShapeType(), group.getZValue(), mode, call.groupId.constData(),
                               packageId.constData(), x / call.width, y / call.height,
                               group.getShapeWidth() / call.width, group.getShapeHeight() / call.height,
                               &call.points, 0, group.getRotationAngle(), &call.memberIds);
}

void BoardShapeKit::createShape(BoardControl &board, SKShapeEngine *kit, int shapeType, const QRectF &box)
{
    VyoPainter *view = painterOf(board);
    if (!kit || !view || !qIsFinite(box.x()) || !qIsFinite(box.y()) || !qIsFinite(box.width()) ||
        !qIsFinite(box.height()))
        return;
    const double width = view->getPageWidth();
    const double height = double(view->getPageHeight()) * view->getPageNum();
    kit->setContentSize(width, height);
    if (width * height < 1) {
        // The kit logs it and sends nothing.
        kit->processShape(shapeType, 0, SKShapeEngine::ModeCreate, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0, 0.0,
                          nullptr);
        return;
    }
    const LineParam pen = view->getLineParam();
    const std::array<uchar, 4> color = kitColor(RgbaColor(pen.lineColor()).packed());
    kit->setDrawStyle(pen.lineWidth(), pen.lineStyle(), color.data(), nullptr);
    const QByteArray itemId = board.createItemId().toData();
    const QByteArray packageId = board.createCommandId().toData();
    const int zValue = board.nextTopZValue();
    for (const int mode : {int(SKShapeEngine::ModeCreate), int(SKShapeEngine::ModeEditEnd)})
        kit->processShape(shapeType, zValue, mode, itemId.constData(), packageId.constData(), box.x() / width,
                          box.y() / height, box.width() / width, box.height() / height, nullptr, 0, 0.0, nullptr);
}

} // namespace VyoPainterBase
