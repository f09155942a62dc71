#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class BoardViewFace;
class BoardClock;
class BoardStrokeAcceleration;
class CommandBase;
class ItemDataSkin;
class OperateDataBase;
class UtilsPixmapMngr;
class VyoDataMngr;
class VyoInterfaceMngr;

// The board's controller as its items, operations and commands reach it:
// ids and stacking order, the items on the board and its selection, the
// repaint area, running records and commands made here, and the board's
// parts. The controller implements it; the model, the commands and the
// controller's own helpers know no more of it, so they build without the
// controller. Interface thread only.
class BoardControl : public QObject
{
    Q_OBJECT

public:
    // The board registered under the shape kit's engine id, or null.
    static BoardControl *findById(int engineId);

    // A new random item id; a command id of the view's user with the next
    // sequence.
    virtual VyoXUuid createItemId() const = 0;
    virtual VyoXUuid createCommandId() = 0;
    // The next operation number.
    virtual OperateParams nextOperateId() = 0;

    // Raises the highest z-value by one and returns it.
    virtual int nextTopZValue() = 0;
    virtual int getMaxZValue() const = 0;
    virtual int getMinZValue() const = 0;
    virtual void updateMaxZValue(int zValue) = 0;
    virtual void updateMinZValue(int zValue) = 0;

    // Runs an input record by its stage.
    virtual void executeOperate(OperateDataBase &record) = 0;
    // A command made on this board: sent when it is to travel, applied at
    // once.
    virtual void handleLocalCommand(std::shared_ptr<CommandBase> command) = 0;
    // Encoded at the board's size and sent, to the host as well when the
    // command is this board's user's own.
    virtual void sendEncoded(const std::shared_ptr<CommandBase> &command) = 0;
    // The held commands of the ids, in order; unknown ids are skipped.
    virtual QList<std::shared_ptr<CommandBase>> findCommandsByIds(const QList<VyoXUuid> &ids) const = 0;
    // Drops the commands of a finished gesture's parts from the batch tables.
    virtual void handleCommandItems(const QList<VyoXUuid> &ids) = 0;
    // The end of a bulk replay: sent as a command, and its arrival.
    virtual void sendEnterClassRoomComplete() = 0;
    virtual void onEnterClassRoomComplete() = 0;
    // The scene reports the end of a remote load once no picture still
    // downloads.
    virtual void checkRemoteDataLoaded() = 0;
    virtual void clearItems(bool clearData, bool turn2FirstPage) = 0;
    // Takes the board's skin item off before a file brings its own.
    virtual void removeSkinItem() = 0;
    // The board's background picture, owned by its scene; null without one.
    virtual ItemDataSkin *getSkinItem() const = 0;
    // A null skin keeps the current one.
    virtual void setSkinItem(ItemDataSkin *skin) = 0;
    virtual void turnPage(double page, bool animated) = 0;
    // False while a bulk of remote commands runs.
    virtual bool isSmallBatch() const = 0;
    virtual bool isSkippedItemId(const VyoXUuid &id) const = 0;

    // False when the board refuses the item (a null id, an id already on
    // the board, no board).
    virtual bool addItemData(BaseItemData *item) = 0;
    virtual QPointer<BaseItemData> getItemData(const VyoXUuid &id) const = 0;
    virtual QList<QPointer<BaseItemData>> getItemDataList(const QList<VyoXUuid> &ids) const = 0;
    virtual void removeItemsByIds(const QList<VyoXUuid> &ids) = 0;
    // The history dropped commands that held these items: deletes the
    // removed items that neither the history nor a command still on its way
    // can put back.
    virtual void releaseRemovedItems(const QList<QPointer<BaseItemData>> &dropped) = 0;
    virtual QList<QPointer<BaseItemData>> getSelectedItems() const = 0;
    virtual void updateSelectionFrame(const QList<QPointer<BaseItemData>> &items) = 0;
    // The outline under this board's own eraser: hidden for an empty size,
    // left in place for a null position.
    virtual void updateEraserOutline(const QSizeF &size, const QPointF &position) = 0;
    virtual void reselectItems(const QList<QPointer<BaseItemData>> &items) = 0;
    virtual void selectItems(const QList<QPointer<BaseItemData>> &items, bool update) = 0;
    // The lock word of the item a shape change last took off the board.
    virtual void setLastRemovedLockState(quint32 state) = 0;
    virtual quint32 getLastRemovedLockState() const = 0;
    // The item a gesture's command id draws; null when none is recorded.
    virtual void addIdMapping(const VyoXUuid &commandId, const VyoXUuid &itemId) = 0;
    virtual VyoXUuid mapItemId(const VyoXUuid &commandId) const = 0;
    virtual void removeIdMapping(const VyoXUuid &commandId) = 0;
    // The items of an opened board file: their replay is no change.
    virtual void appendItemIdLists(const QList<VyoXUuid> &ids) = 0;
    // On a homework board, a tracked item's first change is counted.
    virtual void markHomeworkItemChanged(const VyoXUuid &id) = 0;

    virtual void addDirtyRect(const QRectF &rect) = 0;
    virtual QRectF getDirtyRect() const = 0;
    virtual void flushDirtyRect() = 0;
    // The data manager's content-changed flag.
    virtual void setContextChanged(bool changed) = 0;

    // A stroke turned into a shape while the pen is still down.
    virtual void onShapeRecognized(const VyoXUuid &groupId) = 0;
    virtual bool isShapeRecognized(const VyoXUuid &groupId) const = 0;
    virtual void clearShapeRecognized(const VyoXUuid &groupId) = 0;
    // Where the pen last moved by the shake range, kept between strokes.
    virtual QPointF getRecognitionAnchor() const = 0;
    virtual void setRecognitionAnchor(const QPointF &anchor) = 0;
    // The shape kit's command bytes, applied as made here.
    virtual void onShapeKitCommandData(const QByteArray &bytes) = 0;

    // The name commands of this board carry.
    virtual QString boardName() const = 0;
    // The kind of board its scene holds; 0 without a scene.
    virtual int boardType() const = 0;
    // The view as the model and the commands reach it; null without one.
    virtual BoardViewFace *getViewFace() const = 0;
    // Whether the board's scene is there to show what a command changes.
    virtual bool hasScene() const = 0;
    virtual QPointer<VyoDataMngr> getDataMngr() const = 0;
    virtual UtilsPixmapMngr *getPixmapMngr() const = 0;
    virtual QPointer<VyoInterfaceMngr> getInterfaceMngr() const = 0;
    // The pencil of a remote author follows its stroke to the scene point.
    virtual void updatePenCursor(const VyoXUuid &commandId, const QPointF &scenePoint) = 0;
    virtual BoardStrokeAcceleration *getStrokeAccelerate() const = 0;
    virtual quint64 getBlackBoardItemCount() const = 0;
    virtual quint64 getBlackBoardPictureNum() const = 0;
    virtual QVector<qreal> getLineStyleData(int lineStyle, int lineWidth) const = 0;
    // What the board times by.
    virtual BoardClock &clock() = 0;
};

} // namespace VyoPainterBase
