#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QMap>

namespace VyoPainterBase {

class BaseItemData;

// Puts the stacking values of its table back (undo) or again (redo);
// memory only.
class CommandChangeZValueRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    using ZValueTable = QMap<VyoXUuid, int>;

    CommandChangeZValueRedoUndo();

    void setZValueTable(const ZValueTable &table) { m_table = table; }
    ZValueTable getZValueTable() const { return m_table; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    // The item and its shape group take the value; the board's range widens
    // to cover it. The stacking command applies its values by this step too.
    static void applyZValue(BoardControl &controller, BaseItemData &item, int zValue);

private:
    ZValueTable m_table;
};

} // namespace VyoPainterBase
