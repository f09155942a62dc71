#pragma once

#include "VyoPainterBase/command/CommandBase.h"

namespace VyoPainterBase {

// The marker behind the commands of a bulk replay (type 1): reached, it
// queues the replay's end and lets the scene report the remote data loaded.
class CommandCompleteMfp : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandCompleteMfp(const VyoXUuid &id);

    bool isGlobalCommand() const override { return true; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
};

} // namespace VyoPainterBase
