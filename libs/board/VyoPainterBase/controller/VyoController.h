#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class BaseOperate;
class CommandBase;
class OperateDataBase;
class StrokeAccelerate;
class VyoDataMngr;
class VyoGraphicsScene;
class VyoGraphicsViewBase;

// The command dispatcher of one drawing board: it hands out ids and
// stacking order, routes input records to operations, applies the commands
// made on this board at once, and keeps the repaint area. The board scene
// owns it; it registers itself under its shape-kit engine id for the kit's
// callbacks. Interface thread only.
class VyoController : public QObject
{
    Q_OBJECT

public:
    // Width and height are the board's drawing area (one page wide, all
    // pages high). Without a scene or view the steps that need them are
    // skipped.
    explicit VyoController(VyoGraphicsScene *scene = nullptr, VyoGraphicsViewBase *view = nullptr,
                           double width = 0.0, double height = 0.0);
    ~VyoController() override;

    // The controller registered under the engine id, or null.
    static VyoController *findById(int engineId);
    int getEngineId() const { return m_engineId; }

    // A new random item id: the 16 bytes of a new RFC 4122 uuid.
    VyoXUuid createItemId() const;
    // The view's user, group and device with the next sequence.
    VyoXUuid createCommandId();
    // The same with user id 0: the board's own control commands.
    VyoXUuid createLocalCommandId();
    // The next operation number; the first is 11.
    OperateParams nextOperateId();

    // Raises the highest z-value by one and returns it.
    int nextTopZValue();
    int getMaxZValue() const { return m_maxZValue; }
    int getMinZValue() const { return m_minZValue; }
    void updateMaxZValue(int zValue);
    void updateMinZValue(int zValue);

    // Runs an input record: stage 0 starts an operation, 1 and 2 reach the
    // running one of the record's number, 3 runs a one-shot. Invalid
    // numbers, unknown types and moves or ends without a start change
    // nothing.
    void executeOperate(OperateDataBase &record);
    // A command made on this board: encoded when it is to travel, applied at
    // once; a gesture's later stages fold into its held begin command.
    void handleLocalCommand(std::shared_ptr<CommandBase> command);

    // Puts the item on the board through the data manager; false when the
    // board refuses it (a null id, an id already on the board, no board).
    bool addItemData(BaseItemData *item);
    QPointer<BaseItemData> getItemData(const VyoXUuid &id) const;
    QList<QPointer<BaseItemData>> getItemDataList(const QList<VyoXUuid> &ids) const;
    // Null ids are skipped.
    void removeItemsByIds(const QList<VyoXUuid> &ids);
    // The held commands of the ids, in order; unknown ids are skipped.
    QList<std::shared_ptr<CommandBase>> findCommandsByIds(const QList<VyoXUuid> &ids) const;

    // The item a gesture's command id draws; null when none is recorded.
    void addIdMapping(const VyoXUuid &commandId, const VyoXUuid &itemId);
    VyoXUuid mapItemId(const VyoXUuid &commandId) const;
    void removeIdMapping(const VyoXUuid &commandId);

    void addDirtyRect(const QRectF &rect);
    QRectF getDirtyRect() const { return m_dirtyRect; }
    // Repaints the pending area unless the view's updates are off.
    void flushDirtyRect();

    // The data manager's content-changed flag; a change is announced to a
    // view that asks for it.
    void setContextChanged(bool changed);
    // False while a bulk of remote commands runs.
    bool isSmallBatch() const { return m_fewCommands; }
    bool isSkippedItemId(const VyoXUuid &id) const;

    VyoGraphicsViewBase *getView() const;
    QPointer<VyoGraphicsViewBase> getViewPointer() const { return m_view; }
    QPointer<VyoGraphicsScene> getScene() const { return m_scene; }
    QPointer<VyoDataMngr> getDataMngr() const;
    // The board maker's stroke acceleration; none without the host's
    // acceleration settings, which no host supplies on Linux.
    StrokeAccelerate *getStrokeAccelerate() const { return nullptr; }
    quint64 getBlackBoardItemCount() const;
    quint64 getBlackBoardPictureNum() const;
    QVector<qreal> getLineStyleData(int lineStyle, int lineWidth) const;

private:
    void sendLocalCommand(const std::shared_ptr<CommandBase> &command);
    void handleCommand(const std::shared_ptr<CommandBase> &command);
    void handlePlainCommand(const std::shared_ptr<CommandBase> &command);
    void handleCmdDuration(const std::shared_ptr<CommandBase> &command);
    void handleBatchCommand(const std::shared_ptr<CommandBase> &command);
    void holdSent(const std::shared_ptr<CommandBase> &command);

    QRectF m_dirtyRect;
    int m_minZValue = 0;
    int m_maxZValue = 0;
    quint64 m_commandSequence = 0;
    QPointer<VyoGraphicsScene> m_scene;
    QPointer<VyoGraphicsViewBase> m_view;
    QMap<OperateParams, QPointer<BaseOperate>> m_operations;
    QMap<OperateParams, QPointer<BaseOperate>> m_contourLineOperations;
    // Local commands in the order applied, and the one-step commands and
    // gesture begins by id text, until their echo.
    QList<std::shared_ptr<CommandBase>> m_echoWaitList;
    QHash<QString, std::shared_ptr<CommandBase>> m_sentTable;
    QHash<QString, std::shared_ptr<CommandBase>> m_echoedTable;
    QHash<QString, std::shared_ptr<CommandBase>> m_localBatchTable;
    // Items added since the last repaint.
    QHash<QString, QPointer<BaseItemData>> m_repaintItems;
    QMap<VyoXUuid, VyoXUuid> m_idReplacements;
    QList<VyoXUuid> m_skipItemIds;
    int m_operateCounter = 10;
    bool m_fewCommands = true;
    int m_engineId = 0;
};

} // namespace VyoPainterBase
