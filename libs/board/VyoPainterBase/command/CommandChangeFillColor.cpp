#include "CommandChangeFillColor.h"

#include "VyoPainterBase/command/CommandChangeFillColorRedoUndo.h"

namespace VyoPainterBase {

CommandChangeFillColor::CommandChangeFillColor(const VyoXUuid &id)
    : CommandColorBase(CommandTypeChangeFillColor, id, true)
{
}

std::shared_ptr<CommandBase> CommandChangeFillColor::makeTwin(const ColorTable &table) const
{
    auto twin = std::make_shared<CommandChangeFillColorRedoUndo>();
    twin->setColorTable(table);
    return twin;
}

} // namespace VyoPainterBase
