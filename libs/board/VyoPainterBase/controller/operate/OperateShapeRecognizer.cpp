#include "OperateShapeRecognizer.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataShapeRecognizer.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace VyoPainterBase {

namespace {

VyoXTabletPoint keySample(const QPointF &point)
{
    return VyoXTabletPoint(point, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

} // namespace

OperateShapeRecognizer::OperateShapeRecognizer(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeShapeRecognizer, params, option, controller)
{
}

void OperateShapeRecognizer::doOperate(OperateDataBase &base)
{
    auto *record = qobject_cast<OperateDataShapeRecognizer *>(&base);
    if (!record || record->getOperateType() != OperateTypeShapeRecognizer || !controller())
        return;
    const QList<QPointF> keyPoints = record->getKeyPoints();
    if (keyPoints.size() < 2)
        return;
    // A point that is not a number would give a shape nobody can see or
    // erase: the stroke stays as drawn.
    if (!std::all_of(keyPoints.begin(), keyPoints.end(), UBGeometryUtils::isFinitePoint))
        return;
    switch (record->getShapeType()) {
    case ItemTypeSimpleLine:
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeEllipse:
    case ItemTypeTriangle:
        break;
    default:
        return;
    }
    // The stroke may have gone (erased, or a peer's clear) since it was held.
    if (!controller()->getItemData(record->getStrokeId()))
        return;
    drawRecognizedShape(record->getLineParam(), keyPoints, record->getShapeId(), record->getStrokeId(),
                        record->getShapeType());
}

void OperateShapeRecognizer::drawRecognizedShape(const LineParam &line, const QList<QPointF> &keyPoints,
                                                 const VyoXUuid &shapeId, const VyoXUuid &strokeId, int itemType)
{
    const int width = line.lineWidth();
    const QVector<qreal> dashes = controller()->getLineStyleData(line.lineStyle(), width);
    QVector<VyoXTabletPoint> samples;
    for (const QPointF &point : qAsConst(keyPoints))
        samples.append(keySample(point));
    const VyoXUuid drawId = getCommandId();
    sendShapeBatch(drawId, itemType, shapeId, controller()->nextTopZValue(), width, line.lineColor(), dashes, samples);
    // The package is the recognition's one undo step: undo puts the stroke back.
    sendReplacementPackage(drawId, strokeId, shapeId, true);
}

} // namespace VyoPainterBase
