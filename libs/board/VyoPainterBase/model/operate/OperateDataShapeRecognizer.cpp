/*
 * Builds the one-shot recognition record with the fixed option 3 and stores the whole result in
 * one call.
 */
#include "OperateDataShapeRecognizer.h"

namespace VyoPainterBase {

OperateDataShapeRecognizer::OperateDataShapeRecognizer(const OperateParams &params)
    : OperateDataBase(OperateTypeShapeRecognizer, params, 3)
{
}

// Both ids have the same type, so swapped arguments still compile: the drawn stroke comes first,
// its replacement shape second.
void OperateDataShapeRecognizer::setResult(const VyoXUuid &strokeId, const VyoXUuid &shapeId, int shapeType,
                                           const QList<QPointF> &keyPoints, const LineParam &lineParam)
{
    m_lineParam = lineParam;
    m_shapeType = shapeType;
    m_keyPoints = keyPoints;
    m_strokeId = strokeId;
    m_shapeId = shapeId;
}

} // namespace VyoPainterBase
