#pragma once

#include <memory>

namespace VyoPainterBase {

class CommandBase;

// How the controller treats a command by its type: the types that run in
// one step, and the commands the undo history keeps.
class CommandKinds
{
public:
    static bool isPlainType(int type);
    // Neither a command that is never undone or never travels, nor one of
    // the board-wide kinds (clearing, the replay's end, locks, skins, item
    // replacement, file records).
    static bool keepsHistory(const std::shared_ptr<CommandBase> &command);
};

} // namespace VyoPainterBase
