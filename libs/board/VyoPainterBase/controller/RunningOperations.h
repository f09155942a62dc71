#pragma once

#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QMap>
#include <QPointer>

namespace VyoPainterBase {

class BaseOperate;
class BoardControl;
class OperateDataBase;

// The operations running on a board by their number, the open-board ones
// apart: a clear of the board's gestures leaves an opening board file
// running. A record reaches the operation of its number by its stage: 0
// starts one, 1 and 2 reach the running one, 3 runs a one-shot. It owns the
// operations; the controller owns it. Interface thread only.
class RunningOperations
{
public:
    RunningOperations() = default;
    RunningOperations(const RunningOperations &) = delete;
    RunningOperations &operator=(const RunningOperations &) = delete;
    ~RunningOperations();

    // Invalid numbers, unknown types and moves or ends without a start
    // change nothing.
    void execute(OperateDataBase &record, BoardControl *board);
    // Ends the gestures' operations; open-board ones keep running.
    void dropGestures();
    void dropOpenings();

private:
    void executeOpening(OperateDataBase &record, BoardControl *board);

    QMap<OperateParams, QPointer<BaseOperate>> m_gestures;
    QMap<OperateParams, QPointer<BaseOperate>> m_openings;
};

} // namespace VyoPainterBase
