/*
 * Classifies commands by looking up their type number in one of two fixed tables. The history
 * check first asks the command itself whether it can be undone and needs syncing, and turns to its
 * table only after that.
 */
#include "CommandKinds.h"

#include "VyoPainterBase/command/CommandBase.h"

#include <algorithm>
#include <iterator>

namespace VyoPainterBase {

namespace {

// The one-step commands' types; 87 has no class.
constexpr int kPlainTypes[] = {
    CommandTypeCompleteMfp, CommandTypeClearAll, CommandTypeEnterClassRoomComplete, CommandTypeChangeLockOrUnlock,
    CommandTypeChangeZValue, CommandTypeSeek, CommandTypeSkinImage, 87, CommandTypeReplaceItem,
    CommandTypeShapeInfo, CommandTypeDelete, CommandTypeChangeColor, CommandTypeChangeFillColor,
    CommandTypeChangeWidth, CommandTypePackage, CommandTypeFileInfo,
};

// Types listed here stay out of the history even when the command itself could be undone and
// synced.
constexpr int kNoHistoryTypes[] = {
    CommandTypeClearAll,    CommandTypeEnterClassRoomComplete, CommandTypeChangeLockOrUnlock,
    CommandTypeSkinImage,   CommandTypeReplaceItem,            CommandTypeFileInfo,
};

template <std::size_t N>
bool listed(const int (&types)[N], int type)
{
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

} // namespace

bool CommandKinds::isPlainType(int type)
{
    return listed(kPlainTypes, type);
}

bool CommandKinds::keepsHistory(const std::shared_ptr<CommandBase> &command)
{
    // The null test has to come first because the later ones dereference the pointer; a null
    // command is simply not kept.
    if (!command || command->isNoUndo() || !command->needSync())
        return false;
    return !listed(kNoHistoryTypes, command->getCommandType());
}

} // namespace VyoPainterBase
