#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class CommandBase;
class CommandDraw;
class OperateDataBase;
class BoardControl;

// Turns one board action into commands. A gesture runs from its stage-0
// record to its stage-2 record; a one-shot runs doOperate once. An operation
// never changes items itself: each command it sends is applied by the
// controller before sendCommand returns. Interface thread only.
class BaseOperate : public QObject
{
    Q_OBJECT

public:
    BaseOperate(int operateType, const OperateParams &params, int option, BoardControl *controller);

    // The operation class of an operation type, owned by the caller; null
    // for a type the board has no class for.
    static BaseOperate *createOperate(int operateType, const OperateParams &params, int option,
                                      BoardControl *controller);

    // The base takes the record's key, type and stage.
    virtual void startOperate(OperateDataBase &record);
    virtual void moveOperate(OperateDataBase &record);
    virtual void endOperate(OperateDataBase &record);
    virtual void doOperate(OperateDataBase &record);

    OperateParams getParams() const { return m_params; }
    int getOperateType() const { return m_operateType; }

protected:
    // An empty command of the type named for the controller's board.
    std::shared_ptr<CommandBase> makeCommand(int commandType, const VyoXUuid &commandId) const;
    // Made once, on first use: every command of the action shares it.
    VyoXUuid getCommandId();
    // Applied by the controller at once; dropped without one.
    void sendCommand(std::shared_ptr<CommandBase> command);
    QPointer<BoardControl> controller() const { return m_controller; }
    // Sends the draw commands that re-create the item under its own id, all
    // under the command id and marked as part of a batch.
    void replayItem(const QPointer<BaseItemData> &item, const VyoXUuid &commandId);
    // A draw command under the id, marked as part of a batch.
    std::shared_ptr<CommandDraw> makeBatchDraw(const VyoXUuid &commandId) const;
    // A whole shape in three batch draw commands under the id: begun at the
    // first sample, its further samples, its end.
    void sendShapeBatch(const VyoXUuid &commandId, int itemType, const VyoXUuid &itemId, int zValue, int width,
                        const QColor &color, const QVector<qreal> &dashes, QVector<VyoXTabletPoint> samples);
    // The item drawn under the command id takes the old item's place and
    // id: the replacement and then the package that ties both into one step,
    // an undo step of its own when undoable.
    void sendReplacementPackage(const VyoXUuid &drawId, const VyoXUuid &oldId, const VyoXUuid &newId, bool undoable);

private:
    void takeRecord(const OperateDataBase &record);

    QPointer<BoardControl> m_controller;
    OperateParams m_params;
    int m_operateType;
    int m_option;
    VyoXUuid m_commandId;
    bool m_commandIdMade = false;
};

} // namespace VyoPainterBase
