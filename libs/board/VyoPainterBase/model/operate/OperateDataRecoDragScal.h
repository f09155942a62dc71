#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"
#include "VyoPainterBase/model/operate/ScaleGestureFields.h"

namespace VyoPainterBase {

// One stage of a recognised shape dragged to a new size; read by the drag-scale operation (operate type 63).
class OperateDataRecoDragScal : public OperateDataBase, public ScaleGestureFields
{
    Q_OBJECT

public:
    OperateDataRecoDragScal(const OperateParams &params, int option);
};

} // namespace VyoPainterBase
