#include "CommandChangeColor.h"

#include "VyoPainterBase/command/CommandChangeColorRedoUndo.h"

namespace VyoPainterBase {

CommandChangeColor::CommandChangeColor(const VyoXUuid &id)
    : CommandColorBase(CommandTypeChangeColor, id, false)
{
}

std::shared_ptr<CommandBase> CommandChangeColor::makeTwin(const ColorTable &table) const
{
    auto twin = std::make_shared<CommandChangeColorRedoUndo>();
    twin->setColorTable(table);
    return twin;
}

} // namespace VyoPainterBase
