#pragma once

#include "VyoPainterBase/command/CommandColorBase.h"

namespace VyoPainterBase {

// Puts the colours of its table back (undo) or again (redo); memory only.
class CommandChangeColorRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeColorRedoUndo();

    void setColorTable(const CommandColorBase::ColorTable &table) { m_table = table; }
    CommandColorBase::ColorTable getColorTable() const { return m_table; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    CommandColorBase::ColorTable m_table;
};

} // namespace VyoPainterBase
