#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeWidthRedoUndo.h"

#include <QList>
#include <QMap>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// Sets line width and dash pattern of items (type 97). Old and new styles
// travel; a width of 0 leaves an item's width and pattern as they are.
class CommandChangeWidth : public CommandBase
{
    Q_OBJECT

public:
    using StyleTable = CommandChangeWidthRedoUndo::StyleTable;
    // A dash count is a qint8 on the wire and patterns pair dash and gap.
    static constexpr int kMaxWireDashes = 126;

    explicit CommandChangeWidth(const VyoXUuid &id);

    // A later call for the same id replaces both styles.
    void addItem(const VyoXUuid &id, quint8 oldWidth, quint8 newWidth, const QVector<qreal> &oldDash,
                 const QVector<qreal> &newDash);
    StyleTable getOldStyles() const { return m_oldStyles; }
    StyleTable getNewStyles() const { return m_newStyles; }
    QList<QPointer<BaseItemData>> getChangedItems() const { return m_changedItems; }

    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    // An odd pattern travels as count 0; at most kMaxWireDashes entries,
    // each truncated and clamped to 0..127.
    static void writeDash(QDataStream &out, const QVector<qreal> &pattern);
    static QVector<qreal> readDash(QDataStream &in);

private:
    StyleTable m_oldStyles;
    StyleTable m_newStyles;
    QList<QPointer<BaseItemData>> m_changedItems;
};

} // namespace VyoPainterBase
