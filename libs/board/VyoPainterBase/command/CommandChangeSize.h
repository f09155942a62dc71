#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeSizeRedoUndo.h"
#include "VyoPainterBase/command/ItemRecords.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"

#include <QMap>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// The new geometry of items after a resize (type 93), one command per
// gesture stage under one id: later stages replace the table (and the
// stage) of the first.
// The first run captures each item's geometry from before the gesture.
class CommandChangeSize : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandChangeSize(const VyoXUuid &id);
    ~CommandChangeSize() override;

    void setReserved(quint8 reserved) { m_reserved = reserved; }
    quint8 getReserved() const { return m_reserved; }
    // Replaces an entry of the same id.
    void addItem(const VyoXUuid &id, int itemType, const QVector<VyoXTabletPoint> &points);
    QMap<VyoXUuid, SizeInfo> getSizeTable() const { return m_sizeById; }
    SizeRecords getNewRecords() const { return m_newByItem; }
    SizeRecords getOldRecords() const { return m_oldByItem; }
    bool isRecorded() const { return m_recorded; }

    // Takes over the other resize's table; true only when that is empty.
    bool canMergeWith(const std::shared_ptr<CommandBase> &next) const override;
    // True while one applied item exists neither locked nor size-locked.
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    // The two geometry steps; the twin holds them, as it applies them too.
    static void applyPictureGeometry(const QPointer<BaseItemData> &item, const SizeInfo &info)
    {
        CommandChangeSizeRedoUndo::applyPictureGeometry(item, info);
    }
    static void applyPoints(const QPointer<BaseItemData> &item, const SizeInfo &info)
    {
        CommandChangeSizeRedoUndo::applyPoints(item, info);
    }

private:
    static SizeInfo currentGeometry(const BaseItemData &item);

    // Mutable: a merge check takes over the other's table (the history's
    // documented behaviour).
    mutable QMap<VyoXUuid, SizeInfo> m_sizeById;
    SizeRecords m_newByItem;
    SizeRecords m_oldByItem;
    bool m_recorded = false;
    quint8 m_reserved = 0;
};

} // namespace VyoPainterBase
