#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// An image pasted from another program (operate type 51) becomes a picture
// item, fitted and placed the way an inserted picture is. A one-shot.
class OperateInsertImage : public BaseOperate
{
    Q_OBJECT

public:
    OperateInsertImage(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
