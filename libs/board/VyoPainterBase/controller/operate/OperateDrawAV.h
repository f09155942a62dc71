#pragma once

#include "VyoPainterBase/controller/operate/BaseOperate.h"

namespace VyoPainterBase {

// Places one audio clip (type 0) or video card (any other type) a host asks
// for (operate type 55): a begin command with every media field and an end
// command under one command id. A homework board takes at most 10 clips and
// 5 cards; beyond them the view warns and nothing is placed.
class OperateDrawAV : public BaseOperate
{
    Q_OBJECT

public:
    static constexpr quint64 kAudioLimit = 10;
    static constexpr quint64 kVideoLimit = 5;

    OperateDrawAV(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;
};

} // namespace VyoPainterBase
