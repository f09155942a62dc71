#pragma once

#include "VyoPainterBase/command/CommandChangeZValue.h"

namespace VyoPainterBase {

// Puts the stacking values of its table back (undo) or again (redo);
// memory only.
class CommandChangeZValueRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeZValueRedoUndo();

    void setZValueTable(const CommandChangeZValue::ZValueTable &table) { m_table = table; }
    CommandChangeZValue::ZValueTable getZValueTable() const { return m_table; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    CommandChangeZValue::ZValueTable m_table;
};

} // namespace VyoPainterBase
