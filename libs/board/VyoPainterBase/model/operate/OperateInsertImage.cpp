/*
 * Puts a pasted image on the board by handing it to the data manager as a pixmap, without building
 * a command here.
 */
#include "OperateInsertImage.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/operate/OperateDataInsertImage.h"

namespace VyoPainterBase {

OperateInsertImage::OperateInsertImage(const OperateParams &params, int option, VyoController *controller)
    : BaseOperate(OperateTypeInsertImage, params, option, controller)
{
}

void OperateInsertImage::doOperate(OperateDataBase &record)
{
    // The base handling runs first, even for records that the checks below then reject.
    BaseOperate::doOperate(record);
    auto *insert = qobject_cast<OperateDataInsertImage *>(&record);
    const QPointer<VyoController> board = controller();
    const QPointer<VyoDataMngr> store = board ? board->getDataMngr() : nullptr;
    // The controller and data manager are held weakly and may be null; either case ends quietly
    // before the image is converted.
    if (!insert || insert->getOperateType() != OperateTypeInsertImage || !store)
        return;
    // QPixmap belongs to the GUI thread, so this must run there.
    store->insertPixmap(QPixmap::fromImage(insert->getImage()));
}

} // namespace VyoPainterBase
