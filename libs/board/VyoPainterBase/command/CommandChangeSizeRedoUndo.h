#pragma once

#include "VyoPainterBase/command/CommandChangeSize.h"

namespace VyoPainterBase {

// Puts every item it holds back (undo) or again (redo) to its geometry;
// memory only. Items locked or size-locked since are left alone.
class CommandChangeSizeRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeSizeRedoUndo();
    ~CommandChangeSizeRedoUndo() override;

    void setItems(const SizeRecords &records) { m_records = records; }
    SizeRecords getItems() const { return m_records; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    SizeRecords m_records;
};

} // namespace VyoPainterBase
