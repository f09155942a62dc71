#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"
#include "VyoPainterBase/model/operate/ScaleGestureFields.h"

namespace VyoPainterBase {

// One stage of a two-finger pinch over the selection (operate type 62).
class OperateDataTwoHandleScal : public OperateDataBase, public ScaleGestureFields
{
    Q_OBJECT

public:
    OperateDataTwoHandleScal(const OperateParams &params, int option);
};

} // namespace VyoPainterBase
