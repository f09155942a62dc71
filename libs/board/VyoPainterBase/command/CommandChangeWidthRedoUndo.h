#pragma once

#include "VyoPainterBase/command/CommandChangeWidth.h"

namespace VyoPainterBase {

// Puts the widths and patterns of its table back (undo) or again (redo);
// memory only.
class CommandChangeWidthRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeWidthRedoUndo();

    void setWidthTable(const CommandChangeWidth::StyleTable &table) { m_table = table; }
    CommandChangeWidth::StyleTable getWidthTable() const { return m_table; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    CommandChangeWidth::StyleTable m_table;
};

} // namespace VyoPainterBase
