#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/interface/RgbaColor.h"

#include <QList>
#include <QMap>

namespace VyoPainterBase {

class BaseItemData;

// What the line-colour and fill-colour commands share: one new colour, per
// item id the colour before (the undo table and the wire's list), and what
// each run gave which item (the redo table). Ids are walked and written in
// ascending order; missing and locked items are skipped.
class CommandColorBase : public CommandBase
{
    Q_OBJECT

public:
    using ColorTable = QMap<VyoXUuid, RgbaColor>;

    void setColorValue(const RgbaColor &color) { m_newColor = color; }
    RgbaColor getColorValue() const { return m_newColor; }
    // A later call for the same id replaces the old colour.
    void addItem(const VyoXUuid &id, const RgbaColor &oldColor) { m_oldColors.insert(id, oldColor); }
    ColorTable getOldColors() const { return m_oldColors; }
    ColorTable getAppliedColors() const { return m_appliedColors; }
    QList<QPointer<BaseItemData>> getChangedItems() const { return m_changedItems; }

    // True while one changed item exists unlocked; false before the first run.
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    // The twins' run: every unlocked item of the table, and its shape group,
    // gets its colour; a non-empty table marks the board changed.
    static void applyTable(QPointer<BoardControl> controller, const ColorTable &table, bool fill);

protected:
    CommandColorBase(int commandType, const VyoXUuid &id, bool fill);
    virtual std::shared_ptr<CommandBase> makeTwin(const ColorTable &table) const = 0;

private:
    static void setItemColor(BaseItemData &item, const RgbaColor &color, bool fill);

    ColorTable m_appliedColors;
    RgbaColor m_newColor;
    ColorTable m_oldColors;
    QList<QPointer<BaseItemData>> m_changedItems;
    int m_ownType;
    bool m_fill;
};

} // namespace VyoPainterBase
