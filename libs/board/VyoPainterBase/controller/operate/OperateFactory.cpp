/*
 * Maps the number of an operation type to a newly allocated operation object. It is a single
 * switch without state: the parameters, option and controller go unchanged into the constructor of
 * the chosen class, and nothing is remembered about what was built. What an operation does starts
 * later, when its stage methods or doOperate are called with a record. A new operation class needs
 * both its include and its case here before the board can run it.
 */
#include "OperateFactory.h"

#include "VyoPainterBase/controller/operate/OPerateContorLine.h"
#include "VyoPainterBase/controller/operate/OperateBatchData.h"
#include "VyoPainterBase/controller/operate/OperateChagePage.h"
#include "VyoPainterBase/controller/operate/OperateChangeColor.h"
#include "VyoPainterBase/controller/operate/OperateChangeFillColor.h"
#include "VyoPainterBase/controller/operate/OperateChangeLineStyle.h"
#include "VyoPainterBase/controller/operate/OperateChangeLineWidth.h"
#include "VyoPainterBase/controller/operate/OperateChangeLockOrLockSize.h"
#include "VyoPainterBase/controller/operate/OperateChangeSize.h"
#include "VyoPainterBase/controller/operate/OperateChangeText.h"
#include "VyoPainterBase/controller/operate/OperateChangeZValue.h"
#include "VyoPainterBase/controller/operate/OperateCopyItem.h"
#include "VyoPainterBase/controller/operate/OperateDeleted.h"
#include "VyoPainterBase/controller/operate/OperateDraw.h"
#include "VyoPainterBase/controller/operate/OperateDrawAV.h"
#include "VyoPainterBase/controller/operate/OperateDrawArc.h"
#include "VyoPainterBase/controller/operate/OperateEraser.h"
#include "VyoPainterBase/controller/operate/OperateInsertImage.h"
#include "VyoPainterBase/controller/operate/OperateInsertPixmap.h"
#include "VyoPainterBase/controller/operate/OperateInsertText.h"
#include "VyoPainterBase/controller/operate/OperateMove.h"
#include "VyoPainterBase/controller/operate/OperateOpenEdb.h"
#include "VyoPainterBase/controller/operate/OperateRecoDragScal.h"
#include "VyoPainterBase/controller/operate/OperateRotate.h"
#include "VyoPainterBase/controller/operate/OperateShapeRecognizer.h"
#include "VyoPainterBase/controller/operate/OperateTwoHandleScal.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

namespace VyoPainterBase {

// The object comes from a plain new and is not registered anywhere here, so a caller that drops
// the pointer leaks it. The type arrives as an int rather than an enumeration, so compilers do not
// warn when an enumerator has no case; such a type falls through to the default.
BaseOperate *OperateFactory::createOperate(int operateType, const OperateParams &params, int option,
                                           BoardControl *controller)
{
    switch (operateType) {
    case OperateTypeDraw:
        return new OperateDraw(params, option, controller);
    // The class and its header are both spelled Chage, and the include must keep that spelling to
    // be found.
    case OperateTypeChangePage:
        return new OperateChagePage(params, option, controller);
    case OperateTypeBatchData:
        return new OperateBatchData(params, option, controller);
    case OperateTypeChangeColor:
        return new OperateChangeColor(params, option, controller);
    case OperateTypeChangeFillColor:
        return new OperateChangeFillColor(params, option, controller);
    case OperateTypeChangeLineWidth:
        return new OperateChangeLineWidth(params, option, controller);
    case OperateTypeChangeLineStyle:
        return new OperateChangeLineStyle(params, option, controller);
    case OperateTypeChangeZValue:
        return new OperateChangeZValue(params, option, controller);
    case OperateTypeChangeLockOrLockSize:
        return new OperateChangeLockOrLockSize(params, option, controller);
    case OperateTypeChangeSize:
        return new OperateChangeSize(params, option, controller);
    case OperateTypeChangeText:
        return new OperateChangeText(params, option, controller);
    case OperateTypeMove:
        return new OperateMove(params, option, controller);
    case OperateTypeRotate:
        return new OperateRotate(params, option, controller);
    case OperateTypeTwoHandleScal:
        return new OperateTwoHandleScal(params, option, controller);
    case OperateTypeRecoDragScal:
        return new OperateRecoDragScal(params, option, controller);
    // A staged operation: the same object has to receive the start, move and end records, because
    // its stages share one command id.
    case OperateTypeEraser:
        return new OperateEraser(params, option, controller);
    // This operation can outlive the call that starts it. It may load on a thread and wait for
    // uploads, and it posts its own end record when it is through.
    case OperateTypeOpenEdb:
        return new OperateOpenEdb(params, option, controller);
    case OperateTypeDeleted:
        return new OperateDeleted(params, option, controller);
    case OperateTypeCopyItem:
        return new OperateCopyItem(params, option, controller);
    case OperateTypeDrawAV:
        return new OperateDrawAV(params, option, controller);
    case OperateTypeContorLine:
        // The class name has a capital P, unlike its neighbours, and so has its header, which
        // matters on file systems that tell case apart.
        return new OPerateContorLine(params, option, controller);
    case OperateTypeDrawArc:
        return new OperateDrawArc(params, option, controller);
    case OperateTypeShapeRecognizer:
        return new OperateShapeRecognizer(params, option, controller);
    // Not to be confused with OperateTypeInsertPixmap below: this one hands an image to the data
    // manager in one step, while the other sends draw commands in stages and ends itself.
    case OperateTypeInsertImage:
        return new OperateInsertImage(params, option, controller);
    case OperateTypeInsertText:
        return new OperateInsertText(params, option, controller);
    case OperateTypeInsertPixmap:
        return new OperateInsertPixmap(params, option, controller);
    default:
        return nullptr;
    }
}

} // namespace VyoPainterBase
