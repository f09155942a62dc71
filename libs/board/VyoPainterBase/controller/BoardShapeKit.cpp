#include "BoardShapeKit.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"

#include <QtEndian>
#include <array>
#include <memory>
#include <vector>
#include <QtMath>

namespace VyoPainterBase {

namespace {

constexpr int kEllipseType = 2317;

// The kit's colour bytes of a packed board colour.
std::array<uchar, 4> kitColor(quint32 packed)
{
    std::array<uchar, 4> bytes{};
    qToBigEndian(packed, bytes.data());
    return bytes;
}

} // namespace

void BoardShapeKit::sendItem(VyoController &board, double x, double y, const ItemDataShapeGroup &group,
                             int movedIndex, const QVector<ContourPoint> &points, int stage)
{
    SKShapeEngine *kit = board.getShapeKit();
    VyoGraphicsViewBase *view = board.getView();
    if (!kit || !view || points.isEmpty())
        return;
    const double width = view->getPageWidth();
    const double height = double(view->getPageHeight()) * view->getPageNum();
    if (width * height < 1 || !qIsFinite(x) || !qIsFinite(y))
        return;
    std::vector<SKPoint> kitPoints;
    for (const ContourPoint &point : points) {
        if (!qIsFinite(point.x()) || !qIsFinite(point.y()))
            return;
        kitPoints.emplace_back(point.x() / width, point.y() / height, point.isVertex() ? 1 : 0);
    }
    const QList<QPointer<BaseItemData>> members = group.getItems();
    double rotation = group.getRotationAngle();
    if (group.getShapeType() == kEllipseType && !members.isEmpty() && members.first())
        rotation = members.first()->getRotation();
    const std::array<uchar, 4> line = kitColor(group.getLineColorValue());
    const std::array<uchar, 4> fill = kitColor(group.getFillColorValue());
    kit->setDrawStyle(group.getLineWidth(), group.getShapeFlag(), line.data(), fill.data());
    kit->setContentSize(width, height);
    std::vector<std::unique_ptr<SKData>> ids;
    std::vector<const SKData *> memberIds;
    for (const QPointer<BaseItemData> &member : members) {
        if (!member)
            continue;
        ids.emplace_back(member->getId().toSKData());
        memberIds.push_back(ids.back().get());
    }
    const QByteArray groupId = group.getId().toData();
    kit->processShape(group.getShapeType(), group.getZValue(), group.isLocked() ? SKShapeEngine::ModeEditEnd : stage,
                      groupId.constData(), nullptr, x / width, y / height, group.getShapeWidth() / width,
                      group.getShapeHeight() / height, &kitPoints, movedIndex, rotation, &memberIds);
}

void BoardShapeKit::createShape(VyoController &board, int shapeType, const QRectF &box)
{
    SKShapeEngine *kit = board.getShapeKit();
    VyoGraphicsViewBase *view = board.getView();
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
