#pragma once

#include "VyoPainterBase/command/CommandChangeRotate.h"

namespace VyoPainterBase {

// Turns every item it holds back (undo) or again (redo) to its angle;
// memory only. Items locked or size-locked since are left alone.
class CommandChangeRotateRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeRotateRedoUndo();
    ~CommandChangeRotateRedoUndo() override;

    void setItems(const RotateRecords &records) { m_records = records; }
    RotateRecords getItems() const { return m_records; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    RotateRecords m_records;
};

} // namespace VyoPainterBase
