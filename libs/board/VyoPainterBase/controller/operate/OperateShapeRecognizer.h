#pragma once

#include "VyoPainterBase/interface/LineParam.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QList>
#include <QPointF>

namespace VyoPainterBase {

// A recognised stroke becomes its clean shape (operate type 56, one-shot):
// the shape is drawn through its key points at the top of the board and
// takes the stroke's place and id, all in one package.
class OperateShapeRecognizer : public BaseOperate
{
    Q_OBJECT

public:
    OperateShapeRecognizer(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;

private:
    void drawRecognizedShape(const LineParam &line, const QList<QPointF> &keyPoints, const VyoXUuid &shapeId,
                             const VyoXUuid &strokeId, int itemType);
};

} // namespace VyoPainterBase
