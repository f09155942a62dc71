#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Puts a host's text on the board (operate type 52) in the view's text
// colour and size: begin, content and end under one command id. A one-shot.
class OperateInsertText : public BaseOperate
{
    Q_OBJECT

public:
    OperateInsertText(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
