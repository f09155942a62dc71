#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <initializer_list>
#include <memory>

class QDataStream;

namespace VyoPainterBase {

class BaseItemData;
class BoardControl;

// The type code every command carries in its first wire byte. The factory
// builds the classes of the codes this library has; the others give no
// command.
enum CommandType : int {
    CommandTypeNone = 0,
    CommandTypeCompleteMfp = 1,
    CommandTypeClearAll = 2,
    CommandTypeEnterClassRoomComplete = 3,
    CommandTypeDraw = 71,
    CommandTypeChangeLockOrUnlock = 75,
    CommandTypeChangeZValue = 76,
    CommandTypeSeek = 81,
    CommandTypeSkinImage = 86,
    CommandTypeReplaceItem = 88,
    CommandTypeShapeInfo = 89,
    CommandTypeShapePackage = 90,
    CommandTypeMove = 91,
    CommandTypeDelete = 92,
    CommandTypeChangeSize = 93,
    CommandTypeChangeRotate = 94,
    CommandTypeChangeColor = 95,
    CommandTypeChangeFillColor = 96,
    CommandTypeChangeWidth = 97,
    CommandTypePackage = 98,
    CommandTypeChangeText = 99,
    CommandTypeEraser = 100,
    CommandTypeFileInfo = 101,
    CommandTypeChangePage = 200,
};

// The stage byte of a gesture's commands, which share one id; a gesture
// may also travel whole in one command.
enum CommandStage : int {
    CommandStageBegin = 0,
    CommandStageMove = 1,
    CommandStageEnd = 2,
    CommandStageWhole = 4,
};

// One change of a drawing board: applied to the board, encoded for peers,
// the command cache and the host, held for undo, and rebuilt from bytes.
// Commands live in shared pointers and reach items only through guarded
// pointers or by id. Built and decoded on any thread; applied, merged and
// undone on the board's thread only.
//
// Wire header, 20 big-endian bytes: type (0), format version (1), user id
// (2), packed word of group, device and sequence (10), stage (18), batch flag
// (19); the body of each class follows.
class CommandBase : public QObject
{
    Q_OBJECT

public:
    static constexpr int kHeaderSize = 20;
    static constexpr quint8 kFormatVersion = 40;
    static constexpr double kReferenceWidth = 1280.0;
    static constexpr double kReferenceHeight = 29500.0;

    CommandBase(int commandType, const VyoXUuid &id);
    ~CommandBase() override;

    // The empty command of the code with the id and board name; empty for a
    // code without a class.
    static std::shared_ptr<CommandBase> createCommand(const QString &boardName, int type, const VyoXUuid &id);
    // Bytes from any source, trusted or not, rebuilt at the reference size
    // width x height. Empty for an unknown code, and (with one log line) for
    // a short or inconsistent block.
    static std::shared_ptr<CommandBase> decodeCommand(const QString &boardName, const QByteArray &bytes, double width,
                                                      double height);

    void decodeScaled(int encodedSize, QDataStream &in, double width, double height);
    QByteArray encodeScaled(double width, double height);

    double normalizeX(double x) const { return x / m_referenceWidth; }
    double normalizeY(double y) const { return y / m_referenceHeight; }
    double denormalizeX(double v) const { return v * m_referenceWidth; }
    double denormalizeY(double v) const { return v * m_referenceHeight; }

    int getCommandType() const { return m_commandType; }
    VyoXUuid getId() const { return m_id; }
    quint64 getSequence() const { return m_id.getSequence(); }
    void setStage(int stage) { m_stage = stage; }
    int getStage() const { return m_stage; }
    bool isNotMoveStage() const { return m_stage != 1; }
    void setBatchFlag(bool batch) { m_batchFlag = batch; }
    bool hasBatchFlag() const { return m_batchFlag; }
    void setOption(quint8 option) { m_option = option; }
    quint8 getOption() const { return m_option; }
    void setNoUndo(bool noUndo) { m_noUndo = noUndo; }
    bool isNoUndo() const { return m_noUndo; }
    QString getBoardName() const { return m_boardName; }
    int getEncodedSize() const { return m_encodedSize; }
    // Applied on this board only: never encoded, sent or recorded.
    void setLocalOnly() { m_sync = false; }
    bool needSync() const { return m_sync; }
    bool isDirty() const { return m_dirty; }
    quint8 getFormatVersion() const { return m_formatVersion; }
    void setLocalOrigin() { m_localOrigin = true; }
    bool isLocalOrigin() const { return m_localOrigin; }
    bool isUndone() const { return m_undone; }

    // Gesture commands: a begin, moves and an end under one id (draw, shape
    // package, move, resize, rotate, text).
    static bool isStagedType(int type);

    // Acts on the whole board, not on items.
    virtual bool isGlobalCommand() const { return false; }
    virtual bool canMergeWith(const std::shared_ptr<CommandBase> &next) const;
    // Whether undo or redo is possible now.
    virtual bool canExecute() const { return false; }
    // Remembers the direction; the twin that restores the old (undo) or new
    // values, with a null id and type 0. The base has none.
    virtual std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo);
    // The items an undo or redo of this command puts back: the board keeps
    // a removed item only while a held command names it.
    virtual QList<QPointer<BaseItemData>> heldItems() const { return {}; }
    virtual QByteArray encode() const;
    // Reads the header; the bodies read on. A body that runs short or holds
    // inconsistent counts leaves the stream's status not Ok.
    virtual void decode(QDataStream &in);
    virtual void mergeFrom(const std::shared_ptr<CommandBase> &next);
    virtual void setCompleted() { m_stage = 2; }
    virtual void doCommand(QPointer<BoardControl> controller, bool remote);
    virtual void markDirty() { m_dirty = true; }

    // The view's author tip at the area's bottom-right corner, for a remote
    // live change.
    void showNickNameTip(const QRectF &area, bool remote, QPointer<BoardControl> controller) const;

    // Stream reads shared by the command bodies and their parts.
    // The bytes a reader has not reached yet.
    static qint64 bytesLeft(const QDataStream &in);
    // Marks the block corrupt unless count records of the size fit in what
    // is left, so a hostile count never allocates beyond the input.
    static bool countFits(QDataStream &in, quint64 count, int recordSize);
    // A quint32 length and the bytes (0xFFFFFFFF: a null array); a length
    // beyond the input marks the block corrupt.
    static bool readByteArray(QDataStream &in, QByteArray &bytes);
    static void requireFinite(QDataStream &in, std::initializer_list<double> values);

protected:
    // A live change (option not 0) marks the board changed; a bulk replay
    // leaves the mark as it is, so only saving and loading clear it.
    void markLiveChange(QPointer<BoardControl> controller) const;
    // A changed look repaints the item's view, its device cache included.
    static void repaintView(BaseItemData *item);
    // While anything is selected, redraws the selection frame over the
    // changed items; an undo or redo also closes the item menu's pop-ups.
    static void refreshSelectionFrame(QPointer<BoardControl> controller,
                                      const QList<QPointer<BaseItemData>> &items, bool closePopups);
    // What an undo or redo twin of a geometry change leaves alone: an item
    // gone, locked or size-locked, or so under its id on the board. An item
    // the board no longer lists is still changed.
    static bool isFrozenFor(QPointer<BoardControl> controller, const QPointer<BaseItemData> &item);
    quint8 reservedByte() const { return m_reserved; }
    void setReservedByte(quint8 value) { m_reserved = value; }

private:
    int m_commandType;
    bool m_batchFlag = false;
    int m_stage = 0;
    quint8 m_reserved = 0;
    bool m_undone = false;
    quint8 m_option = 0;
    bool m_noUndo = false;
    QString m_boardName;
    int m_encodedSize = 0;
    bool m_sync = true;
    bool m_dirty = false;
    quint8 m_formatVersion = kFormatVersion;
    double m_referenceWidth = kReferenceWidth;
    double m_referenceHeight = kReferenceHeight;
    bool m_localOrigin = false;
    VyoXUuid m_id;
};

// The author key of a command: user id, group id and device code in decimal,
// joined without separators ("712" for 7, 1, 2).
QString makeIdString(const CommandBase &command);

} // namespace VyoPainterBase

// Commands and lists of them travel through queued connections between the
// command cache's threads.
Q_DECLARE_METATYPE(std::shared_ptr<VyoPainterBase::CommandBase>)
Q_DECLARE_METATYPE(QList<std::shared_ptr<VyoPainterBase::CommandBase>>)
