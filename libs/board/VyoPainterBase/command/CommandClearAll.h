#pragma once

#include "VyoPainterBase/command/CommandBase.h"

namespace VyoPainterBase {

// Clears the board (type 2). A received one turns to the first page; the
// board's own, made after it has cleared itself, does not.
class CommandClearAll : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandClearAll(const VyoXUuid &id);

    void setTurn2FirstPage(bool turn) { m_turn2FirstPage = turn; }
    bool getTurn2FirstPage() const { return m_turn2FirstPage; }

    bool isGlobalCommand() const override { return true; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    bool m_turn2FirstPage = true;
};

} // namespace VyoPainterBase
