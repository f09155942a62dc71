/*
 * Ties one board's controller, data manager and skin to a graphics scene and moves the board's
 * data in and out. Outgoing data leaves through the view when online; offline it loops back into
 * the controller's cache of remote commands, where received blocks and those cut from an eds
 * stream also go. Clearing and resetting are queued as local commands in the controller. A replay
 * is started after its blocks are cached, and checkRemoteDataLoaded later reports the end of a
 * load.
 */
#include "VyoGraphicsScene.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangePage.h"
#include "VyoPainterBase/command/CommandClearAll.h"
#include "VyoPainterBase/controller/BoardHost.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/view/ViewMenuActions.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include <QGraphicsItem>
#include <QSet>
#include <QtEndian>

#include <QtDebug>

namespace VyoPainterBase {

VyoGraphicsScene::VyoGraphicsScene(const QRectF &rect, QObject *parent, BoardWidgetFace *view,
                                   const HostMaker &makeHost, double width, double height, int pageCount)
    : QGraphicsScene(rect, parent)
    , m_view(view)
{
    // makeHost runs before the controller and data manager exist, so it may keep the scene pointer
    // but not ask it for either. The controller's height spans all pages: 3 pages of 1000 make
    // 3000.
    m_controller = new VyoController(makeHost(this), width, height * pageCount);
    m_dataMngr = new VyoDataMngr(this, m_controller.data(), width, height, pageCount);
    connect(m_dataMngr, &VyoDataMngr::mattingFinished, m_controller, &VyoController::onMattingFinished);
}

VyoGraphicsScene::~VyoGraphicsScene()
{
    // The controller clears the board as it goes; the items go with the data
    // manager, their views leaving the scene.
    qInfo() << "destroy scene" << this;
    delete m_controller.data();
    delete m_dataMngr.data();
    // The skin's view must leave the scene here, since QGraphicsScene's destructor deletes the
    // items still in it.
    delete takeSkinItem();
}

BoardControl *VyoGraphicsScene::getBoardControl() const
{
    return m_controller.data();
}

ItemDataSkin *VyoGraphicsScene::getSkinItemData() const
{
    return m_skinItem.data();
}

void VyoGraphicsScene::setSkinItem(ItemDataSkin *skin)
{
    // Null doesn't clear the skin; removeSkinItem does. Setting the current skin again must stop
    // here, or it would be scheduled for deletion and then kept.
    if (!skin || skin == m_skinItem)
        return;
    removeSkinItem();
    // From here the scene owns the skin and deletes it when it is replaced or the scene goes.
    m_skinItem = skin;
    if (QGraphicsItem *view = skin->getGraphicsItem()) {
        view->setZValue(-999999999999999.0);
        addItem(view);
    }
}

void VyoGraphicsScene::removeSkinItem()
{
    // Later, as a replaced skin: the caller's stack may still use it.
    if (ItemDataSkin *skin = takeSkinItem())
        skin->deleteLater();
}

// Hands ownership to the caller. The member is cleared first, so getSkinItemData already returns
// null while the view is being removed.
ItemDataSkin *VyoGraphicsScene::takeSkinItem()
{
    ItemDataSkin *skin = m_skinItem.data();
    m_skinItem = nullptr;
    if (!skin)
        return nullptr;
    if (QGraphicsItem *view = skin->getGraphicsItem()) {
        // The view may be in no scene or in another one, and removeItem accepts only items of this
        // scene.
        if (view->scene() == this)
            removeItem(view);
    }
    return skin;
}

void VyoGraphicsScene::sendData(const QByteArray &data)
{
    // Without a view the data is dropped even offline, and it isn't counted.
    if (!m_view || data.isEmpty())
        return;
    ++m_sentDataCount;
    // Offline, the board's own data comes back under its own name as real-time data, so it takes
    // the same path as data from others.
    if (m_online)
        m_view->sendOwnData(m_name, data);
    else
        addRemoteData(m_name, {data}, true);
}

void VyoGraphicsScene::addRemoteData(const QString &name, const QByteArrayList &blocks, bool isRealTimeData)
{
    if (m_controller)
        m_controller->addRemoteCmd2Cache(name, blocks, isRealTimeData, width(), height());
}

namespace {

// Big-endian reads that refuse to pass the end of the data.
class EdsReader
{
public:
    // Only a reference is kept, so the bytes must outlive the reader.
    explicit EdsReader(const QByteArray &data)
        : m_data(data)
    {
    }
    bool skip(qint64 count)
    {
        // Compared with what is left instead of adding to the position, so a huge count can't
        // overflow. On failure the position stays put.
        if (count < 0 || count > m_data.size() - m_position)
            return false;
        m_position += count;
        return true;
    }
    bool readU32(quint32 &value)
    {
        if (m_data.size() - m_position < 4)
            return false;
        value = qFromBigEndian<quint32>(m_data.constData() + m_position);
        m_position += 4;
        return true;
    }
    // A name up to and with its zero byte; its length with the zero.
    bool nameLength(qint64 &length) const
    {
        // Doesn't move the position; the caller skips the length. "ab" and its zero byte give 3.
        const int zero = m_data.indexOf('\0', int(m_position));
        if (zero < 0)
            return false;
        length = zero - m_position + 1;
        return true;
    }
    QByteArray take(qint64 count)
    {
        // Doesn't check the range: the caller must compare the count with left() first, because
        // the position moves by the full count.
        const QByteArray bytes = m_data.mid(int(m_position), int(count));
        m_position += count;
        return bytes;
    }
    qint64 left() const { return m_data.size() - m_position; }

private:
    const QByteArray &m_data;
    qint64 m_position = 0;
};

} // namespace

// Layout as read: 25 bytes skipped, then the page count. Each page has 5 skipped bytes, a
// zero-ended name, an item count, its items and 9 skipped bytes. Each item has 6 skipped bytes, a
// length, the block and 4 skipped bytes.
void VyoGraphicsScene::readEdsData(const QByteArray &data)
{
    QByteArrayList blocks;
    EdsReader in(data);
    quint32 pages = 0;
    bool complete = in.skip(25) && in.readU32(pages);
    // The counts come from the data, so every loop also tests complete: a count larger than the
    // data holds ends at the first short read.
    for (quint32 page = 0; complete && page < pages; ++page) {
        qint64 nameLength = 0;
        quint32 items = 0;
        complete = in.skip(5) && in.nameLength(nameLength) && in.skip(nameLength) && in.readU32(items);
        for (quint32 item = 0; complete && item < items; ++item) {
            quint32 length = 0;
            complete = in.skip(6) && in.readU32(length);
            // Only the low 24 bits are the length: 0x05000010 means a block of 16 bytes.
            length &= 0xFFFFFF;
            // The block and its 4 trailing bytes must both be there, so a block cut short is never
            // appended and the skip after it can't fail.
            complete = complete && in.left() >= qint64(length) + 4;
            if (complete) {
                blocks.append(in.take(length));
                in.skip(4);
            }
        }
        complete = complete && in.skip(9);
    }
    if (!complete)
        qInfo() << "eds data ends early:" << data.size() << "bytes," << blocks.size() << "item blocks read";
    // Blocks read before an early end are still used. They must be in the cache before the
    // processing starts.
    addRemoteData(m_name, blocks, false);
    startProcessEntryClassroom(false);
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
    // Empty data stands for the clear here. It goes straight to the view because sendData drops
    // empty data.
    if (m_online)
        m_view->sendOwnData(m_name, QByteArray());
    // Emitted whether the board is online or not.
    emit m_view->painter()->sendIpcData(m_name, QByteArray());
}

void VyoGraphicsScene::resetForReceivedData()
{
    if (!m_controller)
        return;
    // Cached ahead of the page change, so the clear comes first. Both commands stay local; nothing
    // is sent from here.
    m_controller->cacheLocalCommand(
        CommandBase::createCommand(m_name, CommandTypeClearAll, m_controller->createLocalCommandId()));
    auto page = std::dynamic_pointer_cast<CommandChangePage>(
        CommandBase::createCommand(m_name, CommandTypeChangePage, m_controller->createLocalCommandId()));
    if (!page)
        return;
    page->setPageInfo(0.0, m_view ? m_view->getScreenIndex() : 0, m_view && m_view->isSyncTurnPage());
    page->setOption(1);
    m_controller->cacheLocalCommand(page);
}

void VyoGraphicsScene::startProcessEntryClassroom(bool showProgress)
{
    m_entryReplayRunning = true;
    if (m_controller)
        m_controller->startProcessEntryClassroom(showProgress);
}

// Returns true if a remote load was pending at the call, even when this call ends it, and false if
// there was none.
bool VyoGraphicsScene::checkRemoteDataLoaded()
{
    m_entryReplayRunning = false;
    if (!m_remoteDataLoading)
        return false;
    // The loading flag stays set while pictures download, so a later call can finish the load.
    if (m_view && m_view->painter()->isDownloadingPixmap())
        return true;
    // Cleared before the signal, so a slot that calls back in gets false and the signal isn't
    // emitted twice for one load.
    m_remoteDataLoading = false;
    if (m_view)
        emit m_view->painter()->finishLoadRemoteData(m_name);
    return true;
}

void VyoGraphicsScene::setName(const QString &name, int boardType)
{
    m_name = name;
    m_boardType = boardType;
}

int VyoGraphicsScene::getModifiedCount() const
{
    return m_controller ? m_controller->getChangedHomeworkItemCount() : 0;
}

void VyoGraphicsScene::copySelection()
{
    BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr;
    if (!control || !m_dataMngr)
        return;
    const QList<QPointer<BaseItemData>> selected = control->getSelectedItems();
    QList<QPointer<BaseItemData>> items;
    // Each item once, even when its group brought it in already.
    QSet<const BaseItemData *> taken;
    const auto take = [&](const QPointer<BaseItemData> &item) {
        if (item && !taken.contains(item.data())) {
            taken.insert(item.data());
            items.append(item);
        }
    };
    for (const QPointer<BaseItemData> &item : selected) {
        if (!item || item->isLocked())
            continue;
        // One selected member brings in its whole group: selecting A of a group A, B, C copies all
        // three. Members aren't tested for a lock here, only the selected item was.
        if (item->isShapeMember()) {
            if (const ItemDataShapeGroup *group = item->getShapeGroup()) {
                for (const QPointer<BaseItemData> &member : group->getItems())
                    take(member);
            }
        }
        // Adds items outside a group, and a member whose group is gone; one its group already
        // brought in is ignored.
        take(item);
    }
    m_dataMngr->copyToClipboard(items);
    // Tracking gets the selection as the user made it, locked items included, not the expanded
    // list that was copied.
    ViewMenuActions::trackSelectionEvent(m_view.get(), ViewMenuActions::EventCopy, selected);
}

void VyoGraphicsScene::paste()
{
    if (m_dataMngr)
        m_dataMngr->pasteFromClipboard();
}

} // namespace VyoPainterBase
