#include "VyoGraphicsScene.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/command/CommandClearAll.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"

#include <QGraphicsItem>

#include <QtDebug>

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
    // The controller clears the board as it goes; the items go with the data
    // manager, their views leaving the scene.
    qInfo() << "destroy scene" << this;
    delete m_controller.data();
    delete m_dataMngr.data();
    ItemDataSkin *skin = m_skinItem.data();
    removeSkinItem();
    delete skin;
}

ItemDataSkin *VyoGraphicsScene::getSkinItemData() const
{
    return m_skinItem.data();
}

void VyoGraphicsScene::setSkinItem(ItemDataSkin *skin)
{
    if (!skin || skin == m_skinItem)
        return;
    if (ItemDataSkin *old = m_skinItem.data()) {
        removeSkinItem();
        old->deleteLater();
    }
    m_skinItem = skin;
    if (QGraphicsItem *view = skin->getGraphicsItem()) {
        view->setZValue(-999999999999999.0);
        addItem(view);
    }
}

void VyoGraphicsScene::removeSkinItem()
{
    if (!m_skinItem)
        return;
    if (QGraphicsItem *view = m_skinItem->getGraphicsItem()) {
        if (view->scene() == this)
            removeItem(view);
    }
    m_skinItem = nullptr;
}

void VyoGraphicsScene::sendData(const QByteArray &data)
{
    if (!m_view || data.isEmpty())
        return;
    ++m_sentDataCount;
    if (m_online)
        emit m_view->sendData(m_name, data);
    else
        addRemoteData(m_name, {data}, true);
}

void VyoGraphicsScene::addRemoteData(const QString &name, const QByteArrayList &blocks, bool isRealTimeData)
{
    if (m_controller)
        m_controller->addRemoteCmd2Cache(name, blocks, isRealTimeData, width(), height());
}

void VyoGraphicsScene::clearAll(bool send)
{
    if (!m_controller)
        return;
    m_controller->clearAll();
    auto clear = std::dynamic_pointer_cast<CommandClearAll>(
        CommandBase::createCommand(m_name, CommandTypeClearAll, m_controller->createLocalCommandId()));
    clear->setTurn2FirstPage(false);
    m_controller->cacheLocalCommand(clear);
    if (!send || !m_view)
        return;
    if (m_online)
        emit m_view->sendData(m_name, QByteArray());
    emit m_view->sendIpcData(m_name, QByteArray());
}

void VyoGraphicsScene::startProcessEntryClassroom(bool showProgress)
{
    m_entryReplayRunning = true;
    if (m_controller)
        m_controller->startProcessEntryClassroom(showProgress);
}

bool VyoGraphicsScene::checkRemoteDataLoaded()
{
    m_entryReplayRunning = false;
    if (!m_remoteDataLoading)
        return false;
    if (m_view && m_view->isDownloadingPixmap())
        return true;
    m_remoteDataLoading = false;
    if (m_view)
        emit m_view->finishLoadRemoteData(m_name);
    return true;
}

void VyoGraphicsScene::setName(const QString &name, int boardType)
{
    m_name = name;
    m_boardType = boardType;
}

} // namespace VyoPainterBase
