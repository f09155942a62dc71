/*
 * Starts, moves and ends operations as records come in, and deletes them when they are done. A
 * start stays in the gesture map until its end, a one-shot runs and is deleted at once, and
 * open-board records go through executeOpening to a map of their own. The maps hold QPointers, so
 * an operation deleted elsewhere reads as null.
 */
#include "RunningOperations.h"

#include "VyoPainterBase/controller/operate/BaseOperate.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

namespace VyoPainterBase {

namespace {

void deleteAll(QMap<OperateParams, QPointer<BaseOperate>> &operations)
{
    for (const QPointer<BaseOperate> &operation : qAsConst(operations))
        delete operation.data();
    operations.clear();
}

} // namespace

RunningOperations::~RunningOperations()
{
    deleteAll(m_openings);
    deleteAll(m_gestures);
}

void RunningOperations::dropGestures()
{
    deleteAll(m_gestures);
}

void RunningOperations::dropOpenings()
{
    deleteAll(m_openings);
}

void RunningOperations::execute(OperateDataBase &record, BoardControl *board)
{
    const OperateParams params = record.getParams();
    if (!params.isValid())
        return;
    if (record.getOperateType() == OperateTypeOpenEdb) {
        executeOpening(record, board);
        return;
    }
    const int stage = record.getOption();
    const auto running = m_gestures.find(params);
    if (running != m_gestures.end()) {
        // Copied out of the map, because the entry is removed before the operation is deleted.
        const QPointer<BaseOperate> operation = running.value();
        if (stage == RecordMove && operation) {
            operation->moveOperate(record);
        } else if (stage == RecordEnd) {
            if (operation)
                operation->endOperate(record);
            m_gestures.remove(params);
            delete operation.data();
        }
        // A second start or a one-shot under a running number also ends here and changes nothing.
        return;
    }
    if (stage != RecordStart && stage != RecordOneShot)
        return;
    BaseOperate *operation = BaseOperate::createOperate(record.getOperateType(), params, stage, board);
    if (!operation)
        return;
    if (stage == RecordStart) {
        // Entered first, so a record of this number that arrives during startOperate finds it
        // running.
        m_gestures.insert(params, operation);
        operation->startOperate(record);
        return;
    }
    operation->doOperate(record);
    delete operation;
}

void RunningOperations::executeOpening(OperateDataBase &record, BoardControl *board)
{
    const OperateParams params = record.getParams();
    const int stage = record.getOption();
    if (stage == RecordStart) {
        if (BaseOperate *operation = BaseOperate::createOperate(record.getOperateType(), params, stage, board)) {
            operation->startOperate(record);
            m_openings.insert(params, operation);
        }
    } else if (stage == RecordEnd) {
        // An unknown number yields a null pointer, and deleting that does nothing.
        delete m_openings.take(params).data();
    }
}

} // namespace VyoPainterBase
