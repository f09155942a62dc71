/*
 * Gives board operations their common frame: a factory, the start, move, end and one-shot steps,
 * and the path from a new command to the controller. Start and one-shot copy the record's key,
 * type and stage into the operation, while move and end do nothing unless a subclass overrides
 * them.
 */
#include "BaseOperate.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"
#include "VyoPainterBase/model/operate/OperateDraw.h"

namespace VyoPainterBase {

BaseOperate::BaseOperate(int operateType, const OperateParams &params, int option, VyoController *controller)
    : m_controller(controller)
    , m_params(params)
    , m_operateType(operateType)
    , m_option(option)
{
}

// Only drawing has an operation here; other types give null, which the caller must check. The
// caller receives a newly allocated object.
BaseOperate *BaseOperate::createOperate(int operateType, const OperateParams &params, int option,
                                        VyoController *controller)
{
    switch (operateType) {
    case OperateTypeDraw:
        return new OperateDraw(params, option, controller);
    default:
        return nullptr;
    }
}

void BaseOperate::takeRecord(const OperateDataBase &record)
{
    m_params = record.getParams();
    m_operateType = record.getOperateType();
    m_option = record.getOption();
}

void BaseOperate::startOperate(OperateDataBase &record)
{
    takeRecord(record);
}

void BaseOperate::moveOperate(OperateDataBase &record)
{
    Q_UNUSED(record)
}

void BaseOperate::endOperate(OperateDataBase &record)
{
    Q_UNUSED(record)
}

void BaseOperate::doOperate(OperateDataBase &record)
{
    takeRecord(record);
}

std::shared_ptr<CommandBase> BaseOperate::makeCommand(int commandType, const VyoXUuid &commandId) const
{
    // Without a controller or scene the command is still requested, with an empty board name.
    const QPointer<VyoGraphicsScene> scene = m_controller ? m_controller->getScene() : nullptr;
    return CommandBase::createCommand(scene ? scene->getName() : QString(), commandType, commandId);
}

VyoXUuid BaseOperate::getCommandId()
{
    if (!m_commandIdMade) {
        // The id is made once and then reused, so repeated calls name the same command. The flag
        // is set even without a controller, and the id then keeps its default value.
        m_commandIdMade = true;
        if (m_controller)
            m_commandId = m_controller->createCommandId();
    }
    return m_commandId;
}

void BaseOperate::sendCommand(std::shared_ptr<CommandBase> command)
{
    if (m_controller && command)
        m_controller->handleLocalCommand(command);
}

} // namespace VyoPainterBase
