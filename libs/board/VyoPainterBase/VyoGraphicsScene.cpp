#include "VyoGraphicsScene.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"

namespace VyoPainterBase {

VyoGraphicsScene::VyoGraphicsScene(const QRectF &rect, QObject *parent, double width, double height, int pageCount)
    : QGraphicsScene(rect, parent)
    , m_view(qobject_cast<VyoGraphicsViewBase *>(parent))
{
    m_controller = new VyoController(this, m_view.data(), width, height * pageCount);
    m_dataMngr = new VyoDataMngr(this, m_controller.data(), width, height, pageCount);
}

VyoGraphicsScene::~VyoGraphicsScene()
{
    // The items go before the controller that runs them; their views leave
    // the scene with them.
    delete m_dataMngr.data();
    delete m_controller.data();
}

void VyoGraphicsScene::setName(const QString &name, int boardType)
{
    m_name = name;
    m_boardType = boardType;
}

} // namespace VyoPainterBase
