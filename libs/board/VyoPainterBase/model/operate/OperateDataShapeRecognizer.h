#pragma once

#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QPointF>

namespace VyoPainterBase {

// A recognised stroke (operate type 56): the shape that replaces it, by its
// item type (straight line, rectangle, circle, ellipse or triangle) and key
// points in scene coordinates. A one-shot.
class OperateDataShapeRecognizer : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataShapeRecognizer(const OperateParams &params);

    void setResult(const VyoXUuid &strokeId, const VyoXUuid &shapeId, int shapeType, const QList<QPointF> &keyPoints,
                   const LineParam &lineParam);
    LineParam getLineParam() const { return m_lineParam; }
    int getShapeType() const { return m_shapeType; }
    QList<QPointF> getKeyPoints() const { return m_keyPoints; }
    VyoXUuid getStrokeId() const { return m_strokeId; }
    VyoXUuid getShapeId() const { return m_shapeId; }

private:
    LineParam m_lineParam;
    int m_shapeType = 0;
    QList<QPointF> m_keyPoints;
    VyoXUuid m_strokeId;
    VyoXUuid m_shapeId;
};

} // namespace VyoPainterBase
