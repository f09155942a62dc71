/*
 * Hands a pasted image to the board's data manager as a pixmap in one step, sending no command of
 * its own.
 */
#include "OperateInsertImage.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/operate/OperateDataInsertImage.h"

namespace VyoPainterBase {

OperateInsertImage::OperateInsertImage(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeInsertImage, params, option, controller)
{
}

void OperateInsertImage::doOperate(OperateDataBase &record)
{
    BaseOperate::doOperate(record);
    auto *insert = qobject_cast<OperateDataInsertImage *>(&record);
    const QPointer<BoardControl> board = controller();
    const QPointer<VyoDataMngr> store = board ? board->getDataMngr() : nullptr;
    // The store is null when either the board or its data manager is gone; the paste is then
    // dropped without a message.
    if (!insert || insert->getOperateType() != OperateTypeInsertImage || !store)
        return;
    // QPixmap belongs to the GUI thread, so this conversion must run there.
    store->insertPixmap(QPixmap::fromImage(insert->getImage()));
}

} // namespace VyoPainterBase
