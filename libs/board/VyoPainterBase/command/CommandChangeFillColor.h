#pragma once

#include "VyoPainterBase/command/CommandColorBase.h"

namespace VyoPainterBase {

// Sets the fill colour of items (type 96); a shape group's member fills its group too.
class CommandChangeFillColor : public CommandColorBase
{
    Q_OBJECT

public:
    explicit CommandChangeFillColor(const VyoXUuid &id);

protected:
    std::shared_ptr<CommandBase> makeTwin(const ColorTable &table) const override;
};

} // namespace VyoPainterBase
