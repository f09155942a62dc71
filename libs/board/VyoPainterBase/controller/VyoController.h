#pragma once

#include "VyoPainterBase/controller/BoardEntryReplay.h"
#include "VyoPainterBase/controller/BoardHost.h"
#include "VyoPainterBase/controller/BoardPictureResults.h"
#include "VyoPainterBase/controller/BoardShapeKit.h"
#include "VyoPainterBase/controller/CommandLedger.h"
#include "VyoPainterBase/controller/RemoteBatchBacklog.h"
#include "VyoPainterBase/controller/RunningOperations.h"
#include "VyoPainterBase/controller/tables/OpenedItemIds.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/BoardClock.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class SKShapeEngine;

class VyoControllerTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class ContourPoint;
class ItemDataShapeGroup;
class ItemDataSkin;
class CommandBase;
class OperateDataBase;
class VyoCache;
class VyoDataMngr;
class VyoEraserMngr;
class EraserIcon;
class UtilsDrawCursorMngr;
class VyoSnapshot;
class UtilsPixmapMngr;
class VyoInterfaceMngr;
class VyoGraphicsScene;
class VyoGraphicsViewBase;

// The command dispatcher of one drawing board. Commands made on the board
// are applied at once, encoded and sent (offline: back into the board's own
// command cache, where they come back as their echo); commands from outside
// arrive in batches through the cache and are applied by type, staged
// gestures folded into their first command. It hands out ids and stacking
// order, routes input records to operations, runs bulk replays with repaints
// off, clears the board, and keeps the repaint area. The board scene owns
// it. Interface thread only; the cache's workers reach it through queued
// signals.
class VyoController : public BoardControl
{
    Q_OBJECT

public:
    // A remote gesture silent longer than this (s) is finished.
    static constexpr qint64 kUnfinishedSeconds = 15;
    static constexpr int kPageTurnDelayMs = 200;

    // Width and height are the board's drawing area (one page wide, all
    // pages high). The host is the board's widget and scene; without one the
    // steps that need them are skipped.
    explicit VyoController(std::unique_ptr<BoardHost> host = nullptr, double width = 0.0, double height = 0.0);
    ~VyoController() override;

    // The controller registered under the engine id, or null.
    static VyoController *findById(int engineId);
    int getEngineId() const { return m_engineId; }
    SKShapeEngine *getShapeKit() const { return m_shapeEngine.get(); }
    // A shape of the kit's type code in the scene box (x, y, w, h).
    void createShape(int shapeType, double x, double y, double w, double h)
    {
        BoardShapeKit::createShape(*this, getShapeKit(), shapeType, QRectF(x, y, w, h));
    }
    // A recognised shape's corner drag (offsets, dragged key-point index,
    // its new key points, stage) for the shape engine, whose commands then
    // change the shape. Nothing without a group or an engine.
    void sendItemToShapeKit(double offsetX, double offsetY, ItemDataShapeGroup *group, int keyIndex,
                            const QVector<ContourPoint> &keyPoints, int stage);

    // A new random item id: the 16 bytes of a new RFC 4122 uuid.
    VyoXUuid createItemId() const override;
    // The view's user, group and device with the next sequence.
    VyoXUuid createCommandId() override;
    // The same with user id 0: the board's own control commands.
    VyoXUuid createLocalCommandId();
    // The next operation number; the first is 11.
    OperateParams nextOperateId() override { return OperateParams(++m_operateCounter); }
    quint64 getUid() const;
    uchar getGroupId() const;
    uchar getDeviceCode() const;

    // Raises the highest z-value by one and returns it.
    int nextTopZValue() override { return ++m_maxZValue; }
    int getMaxZValue() const override { return m_maxZValue; }
    int getMinZValue() const override { return m_minZValue; }
    void updateMaxZValue(int zValue) override { m_maxZValue = qMax(m_maxZValue, zValue); }
    void updateMinZValue(int zValue) override { m_minZValue = qMin(m_minZValue, zValue); }

    // Runs an input record: stage 0 starts an operation, 1 and 2 reach the
    // running one of the record's number, 3 runs a one-shot. Invalid
    // numbers, unknown types and moves or ends without a start change
    // nothing.
    void executeOperate(OperateDataBase &record) override;

    // A command made on this board: encoded and sent when it is to travel,
    // applied at once.
    void handleLocalCommand(std::shared_ptr<CommandBase> command) override;
    // Applies a command as made here without sending it.
    void applyLocalCommand(const std::shared_ptr<CommandBase> &command);
    void sendEncoded(const std::shared_ptr<CommandBase> &command) override;
    // Into the command cache, behind what it holds.
    void cacheLocalCommand(const std::shared_ptr<CommandBase> &command);
    // Encoded commands for the board, through the cache.
    void addRemoteCmd2Cache(const QString &name, const QByteArrayList &blocks, bool isRealTimeData, double width,
                            double height);

    // Bulk replay: repaints off and drawing authority withdrawn until the
    // replayed commands and the marker queued behind them have run.
    void startProcessEntryClassroom(bool showProgress);
    void sendEnterClassRoomComplete() override;
    void onEnterClassRoomComplete() override;
    void checkRemoteDataLoaded() override;
    bool isEnteringClassroom() const { return m_replay.isRunning(); }
    void onStartCopyPath();
    void onFinshCopyCommandData();

    // Takes everything off the board and out of the tables and the cache.
    void clearAll();
    void clearItems(bool clearData, bool turn2FirstPage) override;
    // Reverts or restores one step of the history on every board; own
    // commands still awaiting their echo go first.
    void undo();
    void redo();
    void releaseRemovedItems(const QList<QPointer<BaseItemData>> &dropped) override;
    // Null without a host.
    QPointer<VyoEraserMngr> getEraserMngr() const { return m_eraserMngr; }
    // A view of this board's own eraser under its reserved id, for the
    // caller to add to the scene; null without an eraser manager.
    EraserIcon *createEraserView(const QSizeF &size);
    void updateEraserOutline(const QSizeF &size, const QPointF &position) override;
    // The remote authors' pencils; null without a board widget.
    UtilsDrawCursorMngr *getDrawCursorMngr() const;
    // The eraser icons' pictures while idle and while erasing.
    void setEraserIconSvg(const QString &idleFile, const QString &activeFile);
    // A new eraser icon under the board's eraser id, or null without an
    // eraser manager; the caller adds it to the scene and owns it.
    // Ids no command or item takes: kinds 0, 1 and 2 (the eraser view) get
    // sequences 1, 2 and 3, any other kind 10.
    static VyoXUuid reservedId(int kind);
    // Whether the command may enter the undo history.
    static bool isHistoryCommand(const std::shared_ptr<CommandBase> &command);
    // The view's page handler moves the board's window.
    void turnPage(double page, bool animated) override;

    // Puts the item on the board through the data manager; false when the
    // board refuses it (a null id, an id already on the board, no board).
    bool addItemData(BaseItemData *item) override;
    QPointer<BaseItemData> getItemData(const VyoXUuid &id) const override;
    QList<QPointer<BaseItemData>> getItemDataList(const QList<VyoXUuid> &ids) const override;
    // The selection drops them first; null ids are skipped.
    void removeItemsByIds(const QList<VyoXUuid> &ids) override;
    // The board's selection; empty without a view.
    QList<QPointer<BaseItemData>> getSelectedItems() const override;
    void updateSelectionFrame(const QList<QPointer<BaseItemData>> &items) override;
    // A selection holding a locked item ends the view's running gesture on
    // it; the frame is redrawn for the items either way.
    void reselectItems(const QList<QPointer<BaseItemData>> &items) override;
    // The view control's selection becomes the items; nothing without one.
    void selectItems(const QList<QPointer<BaseItemData>> &items, bool update) override;
    // The held commands of the ids, in order; unknown ids are skipped.
    QList<std::shared_ptr<CommandBase>> findCommandsByIds(const QList<VyoXUuid> &ids) const override;
    // Drops the commands of a finished gesture's parts from the batch
    // tables, the local one first.
    void handleCommandItems(const QList<VyoXUuid> &ids) override;
    // The lock word of the item a shape change last took off this board;
    // its undo gives it to the items it puts back.
    void setLastRemovedLockState(quint32 state) override { m_lastRemovedLockState = state; }
    quint32 getLastRemovedLockState() const override { return m_lastRemovedLockState; }

    // Items of the scene meeting the area (topmost first), each once, a
    // shape group's member as its group; only laid-out items count.
    QList<QPointer<BaseItemData>> itemsInRect(const QRectF &rect, bool locked) const;
    QList<QPointer<BaseItemData>> itemsInPath(const QPainterPath &path, bool locked) const;
    // The laid-out item of the highest z-value under the view point.
    BaseItemData *itemAtPoint(const QPoint &viewPoint, bool includeLocked) const;

    // The item a gesture's command id draws; null when none is recorded.
    void addIdMapping(const VyoXUuid &commandId, const VyoXUuid &itemId) override
    {
        m_idReplacements.insert(commandId, itemId);
    }
    VyoXUuid mapItemId(const VyoXUuid &commandId) const override { return m_idReplacements.value(commandId); }
    void removeIdMapping(const VyoXUuid &commandId) override { m_idReplacements.remove(commandId); }

    // The items of an opened board file: their replay does not count as a
    // change, and on a homework board their later changes are counted.
    void appendItemIdLists(const QList<VyoXUuid> &ids) override;
    // On a homework board, a tracked item's first change is counted.
    void markHomeworkItemChanged(const VyoXUuid &id) override;
    int getChangedHomeworkItemCount() const { return m_openedItems.changedCount(); }

    void addDirtyRect(const QRectF &rect) override { m_dirtyRect = m_dirtyRect.united(rect); }
    QRectF getDirtyRect() const override { return m_dirtyRect; }
    // Repaints the pending area, unless the view's updates are off (a bulk
    // replay): then it is kept for later.
    void flushDirtyRect() override;

    // The data manager's content-changed flag; a change is announced to a
    // view that asks for it.
    void setContextChanged(bool changed) override;
    // False while a bulk of more than ten remote commands runs.
    bool isSmallBatch() const override { return m_backlog.isSmallBatch(); }
    bool isSkippedItemId(const VyoXUuid &id) const override;

    // The eraser in view terms: 64 x 96 by the process's DPI factors over
    // the view's scales.
    QSizeF getEraserSize() const;
    QSizeF getScaledSize(const QSizeF &size) const;
    static void setBoardDpiScale(double x, double y);
    // A size of 0, negative or not finite erases nothing: refused (false),
    // the last good size stays.
    bool setEraserParam(const QSizeF &size);
    static bool isEraserSize(const QSizeF &size);
    QSizeF getEraserParam() const { return m_eraserSize; }

    // A stroke turned into a shape while the pen is still down: the rest of
    // the gesture drags the shape, and the board's stroke acceleration ends.
    void onShapeRecognized(const VyoXUuid &groupId) override;
    bool isShapeRecognized(const VyoXUuid &groupId) const override { return m_recognisedStrokes.contains(groupId); }
    void clearShapeRecognized(const VyoXUuid &groupId) override { m_recognisedStrokes.removeAll(groupId); }
    // Where the pen last moved by the shake range, kept between strokes.
    QPointF getRecognitionAnchor() const override { return m_recognitionAnchor; }
    void setRecognitionAnchor(const QPointF &anchor) override { m_recognitionAnchor = anchor; }

    // The shape kit's command bytes, applied as made here.
    void onShapeKitCommandData(const QByteArray &bytes) override;

    QString boardName() const override;
    int boardType() const override;
    void removeSkinItem() override;
    ItemDataSkin *getSkinItem() const override;
    void setSkinItem(ItemDataSkin *skin) override;
    BoardViewFace *getViewFace() const override;
    // The board's widget; null without one.
    VyoGraphicsViewBase *getView() const;
    QPointer<VyoGraphicsViewBase> getViewPointer() const;
    QPointer<VyoGraphicsScene> getScene() const;
    bool hasScene() const override;
    QPointer<VyoDataMngr> getDataMngr() const override;
    // The data manager's picture manager; null without a data manager.
    UtilsPixmapMngr *getPixmapMngr() const override;
    QPointer<VyoInterfaceMngr> getInterfaceMngr() const override;
    void updatePenCursor(const VyoXUuid &commandId, const QPointF &scenePoint) override;
    // The board's stroke acceleration, made on first use where the host's
    // services give acceleration settings; none otherwise (the studio's).
    BoardStrokeAcceleration *getStrokeAccelerate() const override;
    quint64 getBlackBoardItemCount() const override;
    quint64 getBlackBoardPictureNum() const override;
    QVector<qreal> getLineStyleData(int lineStyle, int lineWidth) const override;

    // What the board times by: the unfinished-gesture check, the open-board
    // operation's duration and its wait for uploads. Tests give their own.
    BoardClock &clock() override { return m_clock; }
    // Sees every input record before it runs; tests check the records of
    // operations the board does not have yet.
    void setRecordObserver(std::function<void(const OperateDataBase &)> observer) { m_recordObserver = std::move(observer); }

public slots:
    // Applies a batch now, after what waits in the backlog.
    void onHandleRemoteCommand(QList<std::shared_ptr<VyoPainterBase::CommandBase>> cmds, bool isClear)
    {
        m_backlog.append(cmds, isClear);
        applyBacklog(-1);
    }
    void handleTimeoutCmdOfUnfinish();
    // The host's background removal answered for a picture.
    void onMattingFinished(const VyoXUuid &id, bool isSucceed, const QString &newImageUrl)
    {
        m_pictureResults.onMattingFinished(id, isSucceed, newImageUrl);
    }

private slots:
    void onProcessEntryClassroom(int index, int count, bool isClear);
    void onCacheBatch(QList<std::shared_ptr<VyoPainterBase::CommandBase>> cmds, bool isClear);
    void updateCurrentViewSubEntity(bool turn2FirstPage);
    void onTimerOutTurnPage();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class ::VyoControllerTestAccess;

    void onHandleLocalCommand(const std::shared_ptr<CommandBase> &command);
    void sendLocalCommand(const std::shared_ptr<CommandBase> &command);
    void sendCommandBytes(const QByteArray &bytes, const std::shared_ptr<CommandBase> &command);
    void handleCommand(const std::shared_ptr<CommandBase> &command, bool isLocal);
    void handlePlainCommand(const std::shared_ptr<CommandBase> &command, bool isLocal);
    void handleCmdDuration(const std::shared_ptr<CommandBase> &command, bool isLocal);
    void handleRemoteStage(const std::shared_ptr<CommandBase> &command);
    void handleBatchCommand(const std::shared_ptr<CommandBase> &command, bool isLocal);
    void handlePageCommand(const std::shared_ptr<CommandBase> &command, bool isLocal);
    void handleEraserCommand(const std::shared_ptr<CommandBase> &command, bool isLocal);
    // A clear batch seen during a replay stays seen until the replay ends.
    void updateReplayClearFlag(bool isClear);
    bool isReplayClear() const { return m_backlog.clearSeenInReplay(); }
    bool recordInHistory(const std::shared_ptr<CommandBase> &command) const;
    void stepHistory(bool undo);
    // Applies the backlog for sliceMs (all of it when negative) and leaves
    // the rest to the backlog's timer.
    void applyBacklog(int sliceMs);
    void raiseSequence(const CommandBase &command);
    bool isOwnId(const VyoXUuid &id) const;
    void applyTwins(bool undo);
    double boardWidth() const;
    double boardHeight() const;

    std::unique_ptr<SKShapeEngine> m_shapeEngine;
    QSizeF m_eraserSize = QSizeF(64, 96);
    QRectF m_dirtyRect;
    int m_minZValue = 0;
    int m_maxZValue = 0;
    quint64 m_commandSequence = 0;
    std::unique_ptr<BoardHost> m_host;
    QPointer<VyoCache> m_cache;
    QPointer<VyoSnapshot> m_snapshot;
    QPointer<VyoEraserMngr> m_eraserMngr;
    RunningOperations m_operations;
    // The echo-wait list and the sent, echoed, remote gesture, gesture
    // time, batch and held draw tables.
    CommandLedger m_ledger;
    RemoteBatchBacklog m_backlog;
    BoardPictureResults m_pictureResults{this};
    QTimer m_backlogTimer;
    // Items added since the last repaint, by id text.
    QHash<QString, QPointer<BaseItemData>> m_repaintItems;
    QMap<VyoXUuid, VyoXUuid> m_idReplacements;
    QList<VyoXUuid> m_recognisedStrokes;
    QPointF m_recognitionAnchor;
    OpenedItemIds m_openedItems;
    int m_operateCounter = 10;
    int m_unfinishedTimerId = 0;
    BoardEntryReplay m_replay;
    QList<QString> m_pageTurnAuthors;
    QTimer m_pageTurnTimer;
    std::shared_ptr<CommandBase> m_pendingPageCommand;
    int m_engineId = 0;
    BoardClock m_clock;
    std::function<void(const OperateDataBase &)> m_recordObserver;
    quint32 m_lastRemovedLockState = 0;
};

} // namespace VyoPainterBase
