#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class CommandBase;
class CommandSeek;
class BoardControl;

// The board's undo and redo history. Undo and redo make a seek command that
// every board, this one too, applies when it comes back, so that all boards
// move the same ids between the two lists in the same order. Also keeps the
// gesture commands still in progress. Interface thread only.
class VyoSnapshot : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLimit = 100;

    explicit VyoSnapshot(BoardControl *controller);

    // Records the command, or applies a seek; false when its id is already
    // among the undo ids.
    bool record(const std::shared_ptr<CommandBase> &command);
    // The seek and the reverting command of the newest command that can be
    // undone; both null when there is none. The lists stay as they are.
    void takeUndo(std::shared_ptr<CommandBase> &seek, std::shared_ptr<CommandBase> &twin);
    void takeRedo(std::shared_ptr<CommandBase> &seek, std::shared_ptr<CommandBase> &twin);

    std::shared_ptr<CommandBase> getInProgress(const VyoXUuid &id) const;
    std::shared_ptr<CommandBase> getRecorded(const VyoXUuid &id) const;
    void removeInProgress(const VyoXUuid &id);
    QHash<QString, std::shared_ptr<CommandBase>> getInProgressCommands() const { return m_inProgress; }
    QList<VyoXUuid> getUndoIds() const { return m_undoIds; }
    QList<VyoXUuid> getRedoIds() const { return m_redoIds; }
    // The items its commands can put back on the board.
    QList<QPointer<BaseItemData>> heldItems() const;
    void clear();

private:
    void take(const QList<VyoXUuid> &ids, bool undo, std::shared_ptr<CommandBase> &seek,
              std::shared_ptr<CommandBase> &twin);
    void applySeek(const CommandSeek &seek);

    QPointer<BoardControl> m_controller;
    QList<VyoXUuid> m_undoIds;
    QList<VyoXUuid> m_redoIds;
    QHash<QString, std::shared_ptr<CommandBase>> m_recorded;
    QHash<QString, std::shared_ptr<CommandBase>> m_inProgress;
};

} // namespace VyoPainterBase
