#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ItemRecords.h"

namespace VyoPainterBase {

// Puts moved items back (undo) or forward again (redo); memory only. Items
// locked since are left where they are.
class CommandMoveRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandMoveRedoUndo();
    ~CommandMoveRedoUndo() override;

    void setMoves(const ItemPositions &moves) { m_moves = moves; }
    ItemPositions getMoves() const { return m_moves; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    ItemPositions m_moves;
};

} // namespace VyoPainterBase
