/*
 * A command without fields of its own: it adds no encode or decode, so the base class alone shapes
 * its bytes.
 */
#pragma once

#include "VyoPainterBase/command/CommandBase.h"

namespace VyoPainterBase {

// Ends a bulk replay (type 3).
class CommandEnterClassRoomComplete : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandEnterClassRoomComplete(const VyoXUuid &id);

    bool isGlobalCommand() const override { return true; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
};

} // namespace VyoPainterBase
