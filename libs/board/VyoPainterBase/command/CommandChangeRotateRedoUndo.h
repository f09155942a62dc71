#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ItemRecords.h"

#include <QPointF>

namespace VyoPainterBase {

class BaseItemData;

// One item's turn: the centre it turns about, in scene coordinates, and its
// angle in degrees.
struct RotateInfo
{
    QPointF center;
    double angle = 0.0;
};

using RotateRecord = ItemRecord<RotateInfo>;
using RotateRecords = ItemRecords<RotateInfo>;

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

    // Turns the item's view to the angle and collects the repaint area. The
    // rotation command turns its items by this step too.
    static void applyAngle(QPointer<BoardControl> controller, BaseItemData &item, double angle);

private:
    RotateRecords m_records;
};

} // namespace VyoPainterBase
