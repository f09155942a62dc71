#pragma once

#include "VyoPainterBase/command/CommandColorBase.h"

namespace VyoPainterBase {

// Sets the line colour of items (type 95); a shape group's member colours its group too.
class CommandChangeColor : public CommandColorBase
{
    Q_OBJECT

public:
    explicit CommandChangeColor(const VyoXUuid &id);

protected:
    std::shared_ptr<CommandBase> makeTwin(const ColorTable &table) const override;
};

} // namespace VyoPainterBase
