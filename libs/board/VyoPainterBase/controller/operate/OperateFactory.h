#pragma once

namespace VyoPainterBase {

class BaseOperate;
class BoardControl;
class OperateParams;

// Builds the operation class of an operation type.
class OperateFactory
{
public:
    // The operation of the type, owned by the caller; null for a type whose
    // class the board does not have.
    static BaseOperate *createOperate(int operateType, const OperateParams &params, int option,
                                      BoardControl *controller);
};

} // namespace VyoPainterBase
