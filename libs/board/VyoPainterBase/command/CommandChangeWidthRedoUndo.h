#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QMap>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// A line width and dash pattern as the width command carries them.
struct LineStyleRecord
{
    QVector<qreal> dashPattern;
    quint8 lineWidth = 0;
};

// Puts the widths and patterns of its table back (undo) or again (redo);
// memory only.
class CommandChangeWidthRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    using StyleTable = QMap<VyoXUuid, LineStyleRecord>;

    CommandChangeWidthRedoUndo();

    void setWidthTable(const StyleTable &table) { m_table = table; }
    StyleTable getWidthTable() const { return m_table; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    // Width and pattern on the item and its shape group (whose shape flag
    // tells whether it is dashed); width 0 changes nothing. The width
    // command applies its styles by this step too.
    static void applyStyle(BaseItemData &item, const LineStyleRecord &style);

private:
    StyleTable m_table;
};

} // namespace VyoPainterBase
