/*
 * Holds a board's items and moves them between the scene, the board file and the autosave copy.
 * Live items are keyed by the text of their id; a removal can park an item, hidden, in a removed
 * store, from which addItem takes it back until a release or clear deletes it. Loading passes raw
 * bytes through an optional deciphering step into a record that the controller replays; saving
 * sorts the items by z-value and serialises them. Area queries go through m_areas, which is built
 * on the item tables, so code that changes those tables marks it stale.
 */
#include "VyoDataMngr.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardTextEditor.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/operate/OperateDataOpenEdb.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>
#include <QTimerEvent>
#include <QSet>
#include <QtDebug>

#include "platform/FileQuarantine.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <atomic>

namespace VyoPainterBase {

namespace {

// The timer asks for a copy once a minute; a tick that finds the board unchanged writes nothing.
constexpr int kAutoSaveIntervalMs = 60000;

} // namespace

VyoDataMngr::VyoDataMngr(QGraphicsScene *scene, BoardControl *controller, double width, double height,
                         int pageCount)
    : m_scene(scene)
    , m_controller(controller)
    , m_areas(m_items, m_secondItems)
    , m_inserter(controller)
    , m_clipboard(controller, &m_inserter, *this)
{
    // The board's own layout until a file header replaces it.
    m_fileHeader.setPageWidth(width);
    m_fileHeader.setPageHeight(height);
    // The header keeps the page count in 16 bits, so a count of 0 becomes 1 and one of 70000
    // becomes 65535 instead of wrapping round.
    m_fileHeader.setPageCount(quint16(qBound(1, pageCount, 0xffff)));
}

VyoDataMngr::~VyoDataMngr()
{
    // A copy on its way is left unwritten; the thread ends before the items go.
    m_autoSave.stop();
    // An item may stand in both tables; each is deleted once.
    QSet<BaseItemData *> owned;
    for (const QPointer<BaseItemData> &item : qAsConst(m_items))
        owned.insert(item.data());
    for (const QPointer<BaseItemData> &item : qAsConst(m_removedItems))
        owned.insert(item.data());
    for (const QPointer<ItemDataExtremePage> &marker : qAsConst(m_pageMarkers))
        owned.insert(marker.data());
    // Items already deleted elsewhere leave null pointers in the tables, and these all fall
    // together into one entry of the set.
    owned.remove(nullptr);
    qDeleteAll(owned);
    delete m_pixmapMngr.data();
}

// Creates the picture manager on first use, with the web proxy that the interface manager offers
// at that moment, or null without one. Later calls return the same object, so a proxy that turns
// up afterwards is not picked up here.
UtilsPixmapMngr *VyoDataMngr::getPixmapMngr()
{
    if (m_pixmapMngr)
        return m_pixmapMngr.data();
    VyoWebProxy *proxy = nullptr;
    if (const QPointer<VyoInterfaceMngr> services = m_controller ? m_controller->getInterfaceMngr() : nullptr)
        proxy = services->getWebProxy();
    m_pixmapMngr = new UtilsPixmapMngr(proxy);
    // A downloaded picture shows at once.
    connect(m_pixmapMngr, &UtilsPixmapMngr::signalFinishDownloadPixFromCos, this, [this](VyoXUuid id, bool ok) {
        // The item is looked up by id again, because it may have left the board while its picture
        // was downloading.
        const QPointer<BaseItemData> item = getItemData(id);
        if (!ok || !item)
            return;
        if (auto *video = qobject_cast<ItemDataVideo *>(item.data()))
            video->applyCover();
        if (item->getGraphicsItem())
            item->getGraphicsItem()->update();
    });
    connect(m_pixmapMngr, &UtilsPixmapMngr::signalMattingFinished, this, &VyoDataMngr::mattingFinished);
    return m_pixmapMngr.data();
}

// Makes an item live and shows its view. False means that nothing was registered, as with a null
// item, a null id, a missing view face or an id already in use; the item then still belongs to the
// caller, and restoreItem deletes it in that case.
bool VyoDataMngr::addItem(const QPointer<BaseItemData> &item)
{
    if (!item || !m_controller || !m_controller->getViewFace() || item->getId().isNull())
        return false;
    const QString key = item->getId().toString();
    // The test is on the pointer and not on the key: an entry whose item has since been deleted
    // reads as null and does not block the id.
    if (m_items.value(key)) {
        qInfo() << "itemView contains secene unInsert scene" << key;
        return false;
    }
    m_controller->updateMaxZValue(item->getZValue());
    m_controller->updateMinZValue(item->getZValue());
    m_areas.markStale();
    m_items.insert(key, item);
    // Only this very item leaves the removed store; another removed item parked under the same id
    // stays there.
    m_removedItems.remove(key, item);
    const int type = item->getItemType();
    // Of the two tables handed to m_areas, the second leaves out trace and pressure lines.
    if (type != ItemTypeTraceLine && type != ItemTypePressureLine)
        m_secondItems.insert(key, item);
    QGraphicsItem *view = item->getGraphicsItem();
    // A shape group has no view of its own and plays no media.
    if (view && m_scene && type != ItemTypeShapeGroup) {
        if (view->scene() != m_scene.data()) {
            m_scene->addItem(view);
            qInfo() << "add item; id " << key << "Zvalue " << view->zValue();
        } else if (!view->isVisible()) {
            // Back from the removed store, whose views wait hidden.
            view->show();
        } else {
            qInfo() << "Item id already exist";
            return true;
        }
        registerMediaItem(item);
    }
    ++m_itemCount;
    if (isHomeworkGradeItem(item))
        emitGradeChange();
    return true;
}

// Files audio and video items under their id for the homework answers and for matching file
// information to them; an item of another type passes without effect.
void VyoDataMngr::registerMediaItem(const QPointer<BaseItemData> &item)
{
    if (!item)
        return;
    if (item->getItemType() == ItemTypeAudio)
        m_audioItems.insert(item->getId(), item);
    else if (item->getItemType() == ItemTypeVideo)
        m_videoItems.insert(item->getId(), item);
}

// Tells whether adding or removing the item changes the homework grade, which both methods then
// announce. Grades are task-good items and pixmaps with stamp code 200, 201 or 202; a pixmap with
// code 210 is not one, though getHomeWorkGoogImageNum counts it.
bool VyoDataMngr::isHomeworkGradeItem(const QPointer<BaseItemData> &item)
{
    if (!item)
        return false;
    if (item->getItemType() == ItemTypeTaskGood)
        return true;
    const auto *picture = qobject_cast<const ItemDataPixmap *>(item.data());
    // The cast would also accept a class derived from the picture class, so the item type is
    // compared as well.
    if (!picture || item->getItemType() != ItemTypePixmap)
        return false;
    const quint8 code = picture->getStampCode();
    return code == 200 || code == 201 || code == 202;
}

void VyoDataMngr::emitGradeChange() const
{
    if (VyoPainter *view = painter())
        emit view->homeworkGradeChange();
}

// A cheap question to ask before a release: could releaseRemovedItems find work? It could if
// something was removed since the last release, or if one of the given items is itself parked.
// With three parked items, no new removal and none of the three in the list, the answer is false.
bool VyoDataMngr::mayRelease(const QList<QPointer<BaseItemData>> &items) const
{
    if (m_removedItems.isEmpty())
        return false;
    if (m_removedSinceRelease > 0)
        return true;
    for (const QPointer<BaseItemData> &item : items) {
        if (item && m_removedItems.contains(item->getId().toString(), item))
            return true;
    }
    return false;
}

// Deletes each parked item that is not in held, so held must name all those that an undo may still
// bring back. With A, B and C parked and only B held, A and C are deleted and B stays.
void VyoDataMngr::releaseRemovedItems(const QList<QPointer<BaseItemData>> &held)
{
    m_removedSinceRelease = 0;
    QSet<BaseItemData *> kept;
    for (const QPointer<BaseItemData> &item : held)
        kept.insert(item.data());
    QList<BaseItemData *> released;
    for (auto entry = m_removedItems.begin(); entry != m_removedItems.end();) {
        BaseItemData *item = entry.value().data();
        if (item && kept.contains(item)) {
            ++entry;
            continue;
        }
        // Items are gathered during the walk and deleted after it, once each, even if one was
        // parked under two entries. Entries whose item is already gone are simply erased.
        if (item && !released.contains(item))
            released.append(item);
        entry = m_removedItems.erase(entry);
    }
    for (BaseItemData *item : qAsConst(released)) {
        // Removed views wait hidden in the scene.
        if (QGraphicsItem *view = item->getGraphicsItem()) {
            if (view->scene())
                view->scene()->removeItem(view);
        }
        delete item;
    }
}

void VyoDataMngr::restoreItem(const VyoXUuid &id)
{
    const QString key = id.toString();
    const QPointer<BaseItemData> item = m_removedItems.value(key);
    if (!item)
        return;
    m_removedItems.remove(key, item);
    // addItem refuses if the id has become live again in the meantime. The item has already left
    // the removed store by then and no table would own it, so it is deleted here.
    if (!addItem(item))
        delete item.data();
}

// Takes an item off the board. With destroyData it is deleted; otherwise its view is hidden and
// the item is parked for restoreItem or a later release. An unknown id, or a board without a view
// face, changes nothing and is not reported, so replaceItem looks into the table afterwards.
void VyoDataMngr::removeItem(const VyoXUuid &id, bool destroyData)
{
    const QString key = id.toString();
    const QPointer<BaseItemData> item = m_items.value(key);
    if (!item || !m_controller || !m_controller->getViewFace())
        return;
    // Asked now, because the item may be deleted by the time the grade change is announced at the
    // end.
    const bool grade = isHomeworkGradeItem(item);
    if (item->isUseCache()) {
        item->setUseCache(false);
        item->rebuildPath();
    }
    // A text box being typed into ends its editing before it goes.
    if (BoardTextEditor *editor = m_controller->getViewFace()->textEditorOf(id))
        editor->stopEditing();
    if (QGraphicsItem *view = item->getGraphicsItem()) {
        // The area is read before the view is hidden or taken out. One unit is added on each side,
        // so a view of 100 by 50 marks 102 by 52 for repainting.
        m_controller->addDirtyRect(view->sceneBoundingRect().adjusted(-1, -1, 1, 1));
        // A view kept for an undo waits hidden in the scene: taking it out
        // and back costs the scene a re-sort of all its items.
        if (!destroyData)
            view->hide();
        else if (view->scene())
            view->scene()->removeItem(view);
    }
    ItemDataShapeGroup *group = qobject_cast<ItemDataShapeGroup *>(item.data());
    if (!group)
        group = item->getShapeGroup();
    // The group found here is either the item itself or the group it belongs to. A group that
    // loses a member leaves the second table but stays in m_items.
    if (group) {
        QList<QPointer<BaseItemData>> members = group->getItems();
        members.removeAll(item);
        group->setItems(members);
        m_secondItems.remove(group->getId().toString());
    }
    m_areas.markStale();
    m_items.remove(key);
    m_secondItems.remove(key);
    m_videoItems.remove(id);
    m_audioItems.remove(id);
    --m_itemCount;
    if (destroyData) {
        delete item.data();
    } else {
        m_removedItems.insert(key, item);
        // Lets mayRelease answer yes without searching the store; the next release sets it back to
        // zero.
        ++m_removedSinceRelease;
    }
    if (grade)
        emitGradeChange();
}

// Puts the item now at newId in the place of the one at oldId. With A at id 1 and B at id 2, a
// call for 1 and 2 gives B the id 1, parks A in the removed store and takes key 2 out of m_items.
void VyoDataMngr::replaceItem(const VyoXUuid &oldId, const VyoXUuid &newId)
{
    const QString newKey = newId.toString();
    const QString oldKey = oldId.toString();
    const QPointer<BaseItemData> taker = m_items.value(newKey);
    if (!taker)
        return;
    m_areas.markStale();
    taker->setId(oldId);
    const QPointer<BaseItemData> old = m_items.value(oldKey);
    if (old && old != taker) {
        // The replaced item waits in the removed store, so that undoing the
        // replacement can put it back.
        removeItem(oldId, false);
        // This is the usual way out. removeItem leaves the old item in the table only when there
        // is no controller or view face, and the steps below then take it out and delete it by
        // hand.
        if (m_items.value(oldKey) != old) {
            m_items.remove(newKey);
            m_items.insert(oldKey, taker);
            return;
        }
        if (QGraphicsItem *view = old->getGraphicsItem()) {
            if (m_controller)
                m_controller->addDirtyRect(view->sceneBoundingRect());
            if (view->scene())
                view->scene()->removeItem(view);
        }
        m_items.remove(oldKey);
        m_items.remove(newKey);
        m_items.insert(oldKey, taker);
        delete old.data();
        --m_itemCount;
        return;
    }
    if (old == taker)
        return;
    // Reached when no live item stands at oldId. There is no place to take over, so the taker is
    // deleted, and a caller must not go on using a plain pointer to it.
    m_items.remove(newKey);
    --m_itemCount;
    delete taker.data();
}

// Deletes the dirty items, or all of them with removeAll. The removed store is emptied in both
// cases, so nothing removed earlier can be restored after this.
void VyoDataMngr::clear(bool removeAll)
{
    m_areas.markStale();
    // Marks the board as changed, so that an autosave tick writes what is left or, with no items
    // left, removes the copy.
    m_contextChanged = true;
    // A set, because a parked item could also be live and must be deleted once. Deleting waits
    // until the walk over m_items has ended.
    QSet<BaseItemData *> removed;
    for (const QPointer<BaseItemData> &item : qAsConst(m_removedItems))
        removed.insert(item.data());
    m_removedItems.clear();
    for (auto entry = m_items.begin(); entry != m_items.end();) {
        BaseItemData *item = entry.value().data();
        if (item && !item->isDirty() && !removeAll) {
            ++entry;
            continue;
        }
        m_secondItems.remove(entry.key());
        if (item) {
            m_audioItems.remove(item->getId());
            m_videoItems.remove(item->getId());
        }
        if (item) {
            if (QGraphicsItem *view = item->getGraphicsItem()) {
                if (view->scene())
                    view->scene()->removeItem(view);
            }
            removed.insert(item);
        }
        entry = m_items.erase(entry);
    }
    removed.remove(nullptr);
    qDeleteAll(removed);
    // Taken from the table afresh and not counted down, since the walk erases null entries too.
    m_itemCount = m_items.size();
}

QPointer<BaseItemData> VyoDataMngr::getItemData(const VyoXUuid &id) const
{
    return m_items.value(id.toString());
}

QList<QPointer<BaseItemData>> VyoDataMngr::getItemsInRect(const QRectF &rect, bool containOnly,
                                                        bool visibleOnly) const
{
    // The limit is the scene rectangle. It narrows to the visible part only if that is asked for
    // and a view face exists, so without a view face visibleOnly has no effect.
    QRectF limit = m_scene ? m_scene->sceneRect() : QRectF();
    if (visibleOnly && m_controller && m_controller->getViewFace())
        limit = m_controller->getViewFace()->getVisibleSceneRect();
    return m_areas.inRect(rect, containOnly, limit);
}

void VyoDataMngr::getAlignLines(const QVector<QRectF> &probes, QVector<QList<QPointer<BaseItemData>>> &lines) const
{
    const QRectF visible = m_controller && m_controller->getViewFace()
                               ? m_controller->getViewFace()->getVisibleSceneRect()
                               : QRectF();
    m_areas.alignLines(probes, visible, lines);
}

QVector<QPointer<BaseItemData>> VyoDataMngr::getItemsForPdf(const QPainterPath &band) const
{
    return m_areas.inBand(band);
}

QList<QPointer<BaseItemData>> VyoDataMngr::getItemsInPath(const QPainterPath &path) const
{
    return m_areas.inPath(path);
}

void VyoDataMngr::setFileHeader(const VYOEdbFileHeader &header, bool toView)
{
    m_fileHeader = header;
    // A board named bb keeps a fixed layout whatever its file says: 50 pages of height 590, which
    // makes 29500 in all. The page width still comes from the header.
    if (m_scene && m_controller && m_controller->boardName() == QLatin1String("bb")) {
        m_fileHeader.setPageCount(50);
        m_fileHeader.setPageHeight(590.0);
    }
    VyoPainter *view = painter();
    if (toView && view)
        view->changeTotalPageCount(int(m_fileHeader.getPageWidth()), int(m_fileHeader.getPageHeight()),
                                   m_fileHeader.getPageCount());
}

// Reads the file on the calling thread. A failed read is not handled here: its reason goes along
// with the bytes, and openFileBytes takes any text there as a failure.
bool VyoDataMngr::load(const QString &path, bool isEncrypt, bool hasProgressBar)
{
    QByteArray data;
    const RegularFile::Result read = RegularFile::read(path, VyoDrawingDefaults::kMaxFileBytes, &data);
    return openFileBytes(QFileInfo(path).absoluteFilePath(), data, read.reason, isEncrypt, hasProgressBar);
}

// Reads the file on a pool thread and opens the bytes on the GUI thread, where the items live.
// Until they are handed over the path counts as being read, and save refuses to write it.
void VyoDataMngr::loadInBackground(const QString &path, bool isEncrypt, bool hasProgressBar)
{
    // The absolute path is the key in m_filesBeingRead and m_unreadFiles, so that a relative and
    // an absolute spelling of one file meet in the same entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_filesBeingRead.insert(absolute);
    if (BoardViewFace *view = m_controller ? m_controller->getViewFace() : nullptr)
        view->setEntryComplete(false);
    // If the board is closed during the read, this pointer turns null and the bytes are dropped.
    const QPointer<VyoDataMngr> guard(this);
    QThreadPool::globalInstance()->start([guard, absolute, isEncrypt, hasProgressBar] {
        QByteArray data;
        const RegularFile::Result read = RegularFile::read(absolute, VyoDrawingDefaults::kMaxFileBytes, &data);
        // The application outlives every board; the guard is read on the GUI thread only.
        QMetaObject::invokeMethod(
            qApp,
            [guard, absolute, data, unread = read.reason, isEncrypt, hasProgressBar] {
                if (!guard)
                    return;
                guard->m_filesBeingRead.remove(absolute);
                guard->openFileBytes(absolute, data, unread, isEncrypt, hasProgressBar);
                // Bytes that were read restore the view at their replay's end.
                BoardViewFace *view = guard->m_controller ? guard->m_controller->getViewFace() : nullptr;
                if (view && !unread.isEmpty())
                    view->setEntryComplete(true);
            },
            Qt::QueuedConnection);
    });
}

bool VyoDataMngr::isReadingFile(const QString &path) const
{
    return m_filesBeingRead.contains(QFileInfo(path).absoluteFilePath());
}

// The common second half of both ways to load. A file that exists but could not be read,
// deciphered or replayed is noted in m_unreadFiles, which makes save move it aside before writing
// there. A missing file gives a plain false and is not noted.
bool VyoDataMngr::openFileBytes(const QString &absolute, QByteArray data, const QString &unread, bool isEncrypt,
                                bool hasProgressBar)
{
    VyoPainter *view = painter();
    const auto refuse = [&] {
        qWarning() << "board file" << absolute << "was not read whole; it is kept aside before the next save";
        m_unreadFiles.insert(absolute);
        if (view)
            emit view->loadEdbRefused(absolute);
        return false;
    };
    // A load that never reaches the replay ends here; a replay announces
    // its own end.
    const auto endUnreplayed = [&](bool result) {
        if (view)
            emit view->loadEdbFinished();
        return result;
    };
    if (!unread.isEmpty()) {
        qInfo() << "fail to open file: " << absolute << unread;
        // A missing file holds no drawing to keep.
        return endUnreplayed(QFileInfo::exists(absolute) || QFileInfo(absolute).isSymLink() ? refuse() : false);
    }
    if (isEncrypt) {
        VyoMix *mix = hostHook();
        // Enciphered bytes cannot be replayed without the hook, so the file counts as unread and
        // is kept at the next save.
        if (!mix) {
            qInfo() << "VyoMix interface is null";
            return endUnreplayed(refuse());
        }
        data = mix->crypt(data);
    }
    qInfo() << "load local edb fileName" << absolute << "fileSize: " << data.size();
    if (!read(data, hasProgressBar, false, true))
        return refuse();
    // A successful read lifts an earlier refusal, and save may replace the file directly again.
    m_unreadFiles.remove(absolute);
    return true;
}

// Wraps the bytes in an open record and has the controller run it. The outcome comes back through
// m_loadResult and not as a return value of executeOperate.
bool VyoDataMngr::read(QByteArray &data, bool hasProgressBar, bool skipLimit, bool async)
{
    if (!m_controller)
        return false;
    OperateDataOpenEdb record(m_controller->nextOperateId(), 0);
    record.headerToView = true;
    record.async = async;
    record.isTrackEvent = true;
    record.data = data;
    record.isPackage = false;
    record.hasProgressBar = hasProgressBar;
    record.skipPictureLimit = skipLimit;
    // A record the controller does not run leaves the result false.
    m_loadResult = false;
    m_controller->executeOperate(record);
    // What has just been read is not an unsaved change, so the changed mark is dropped, whatever
    // the result.
    if (m_controller)
        m_controller->setContextChanged(false);
    return m_loadResult;
}

// Replays the file into this board's own scene and then renders that scene, so it needs a board
// whose contents may change. Without a painter there is no page width, and the result is false.
bool VyoDataMngr::TransEdb2Picture(const QString &edbPath, const QString &picturePath)
{
    QByteArray data;
    const RegularFile::Result got = RegularFile::read(edbPath, VyoDrawingDefaults::kMaxFileBytes, &data);
    // Replayed inline: the picture shows every item of the file.
    if (!got.reason.isEmpty() || !read(data, false, false, false)) {
        qInfo() << "open file failed " << edbPath;
        return false;
    }
    VyoPainter *view = painter();
    return view && BoardClipboard::renderPicture(m_scene, view->getPageWidth(), picturePath, edbPath);
}

// Relies on setAutoSavePath, which names the copy and says whether it is enciphered. An empty path
// or a missing copy gives false.
bool VyoDataMngr::loadAutosavedEdb()
{
    const QString path = m_autoSave.path();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qInfo() << "no autosaved board at" << path;
        return false;
    }
    return load(path, m_autoSave.isEncrypt(), false);
}

qint64 VyoDataMngr::getBlackBoardPixMapAllSize() const
{
    qint64 area = 0;
    for (const QPointer<BaseItemData> &item : m_items) {
        const auto *picture = qobject_cast<const ItemDataPixmap *>(item.data());
        const VyoPixmapHelper *helper = picture ? picture->getPixmapHelper() : nullptr;
        if (!helper)
            continue;
        const QSize size = helper->getSize();
        // Widened before multiplying: a picture of 60000 by 60000 has 3600000000 pixels, more than
        // an int can hold. The sum is in pixels, not bytes.
        area += qint64(size.width()) * qint64(size.height());
    }
    return area;
}

// The painter's present page layout overrides the stored one, so pages added since loading reach
// the file. Without a painter the stored layout stands.
VYOEdbFileHeader VyoDataMngr::getFileHeader() const
{
    VYOEdbFileHeader header = m_fileHeader;
    if (VyoPainter *view = painter()) {
        header.setPageCount(quint16(view->getPageNum()));
        header.setPageHeight(view->getPageHeight());
        header.setPageWidth(view->getPageWidth());
    }
    header.setItemCount(m_items.size());
    return header;
}

// Null if the controller, the interface manager or the hook itself is absent, so callers check
// before they encipher.
VyoMix *VyoDataMngr::hostHook() const
{
    const QPointer<VyoInterfaceMngr> services = m_controller ? m_controller->getInterfaceMngr() : nullptr;
    return services ? services->getMixMngr() : nullptr;
}

VyoPainter *VyoDataMngr::painter() const
{
    BoardViewFace *view = m_controller ? m_controller->getViewFace() : nullptr;
    return view ? view->painter() : nullptr;
}

QList<QPointer<BaseItemData>> VyoDataMngr::itemsInZOrder() const
{
    QList<QPointer<BaseItemData>> items = m_items.values();
    // Null entries must go first, because the comparison below dereferences both sides.
    items.erase(std::remove_if(items.begin(), items.end(), [](const QPointer<BaseItemData> &item) { return !item; }),
                items.end());
    // A recognised shape shares its member's z-value; the group goes after
    // it, so a saved and reloaded board writes the same records again.
    std::sort(items.begin(), items.end(), [](const QPointer<BaseItemData> &a, const QPointer<BaseItemData> &b) {
        if (a->getZValue() != b->getZValue())
            return a->getZValue() < b->getZValue();
        // True only for another type against a group. At z-value 5 a line goes before a shape
        // group, while two lines or two groups count as equal, as std::sort requires of a
        // comparison.
        return a->getItemType() != ItemTypeShapeGroup && b->getItemType() == ItemTypeShapeGroup;
    });
    return items;
}

// Names each target once, with a group standing for its members. Lines A and B in group G and a
// picture P give G and P, in the order of the table; a member whose group is gone adds nothing.
QList<QPointer<BaseItemData>> VyoDataMngr::collectViewControlItems() const
{
    QList<QPointer<BaseItemData>> items;
    for (const QPointer<BaseItemData> &item : m_items) {
        if (!item)
            continue;
        QPointer<BaseItemData> listed = item;
        if (item->isInShapeGroup())
            listed = item->getShapeGroup();
        if (listed && !items.contains(listed))
            items.append(listed);
    }
    return items;
}

QByteArray VyoDataMngr::serialise(ShapeSaveFlag flag, bool isEncrypt) const
{
    VyoMix *mix = hostHook();
    QRectF bounds;
    // Nothing calls this write off midway, so the flag it takes stays false.
    const std::atomic<bool> abort{false};
    QByteArray data = writeEdb(getFileHeader(), itemsInZOrder(), flag, bounds, mix, abort);
    if (!isEncrypt)
        return data;
    if (!mix) {
        qInfo() << "VyoMix interface is null";
        return data;
    }
    return mix->crypt(data);
}

// Gives the bytes to the caller instead of writing a file. The changed mark is dropped at once, so
// storing them is the caller's task from here on.
bool VyoDataMngr::write(QByteArray &data, ShapeSaveFlag flag, bool isEncrypt)
{
    data = serialise(flag, isEncrypt);
    if (m_controller)
        m_controller->setContextChanged(false);
    return !data.isEmpty();
}

bool VyoDataMngr::save(const QString &path, ShapeSaveFlag flag, bool isEncrypt)
{
    // A file this board could not read whole is not replaced blindly, nor
    // one it is still reading.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (m_filesBeingRead.contains(absolute)) {
        qWarning() << "board file" << path << "is still being read; not saved";
        return false;
    }
    // exists() follows links and is false for one whose target is gone, hence the second question.
    // Only a path with nothing at all on it needs no keeping aside.
    if (m_unreadFiles.contains(absolute) && (QFileInfo::exists(absolute) || QFileInfo(absolute).isSymLink())) {
        // An empty name means that the unread file could not be moved, and the save then stops
        // before it touches the path.
        const QString kept = FileQuarantine::keepAside(absolute);
        if (kept.isEmpty()) {
            qWarning() << "board file" << path << "could not be kept aside; not overwritten";
            return false;
        }
        qWarning() << "board file" << path << "kept aside as" << kept;
    }
    // The data goes to a temporary file that commit() renames over the path, so the failures below
    // leave the path as it is at this point.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qInfo() << "fail to open file: " << path;
        return false;
    }
    const QByteArray data = serialise(flag, isEncrypt);
    if (file.write(data) != data.size() || !file.commit()) {
        qInfo() << "fail to write file: " << path << file.errorString();
        return false;
    }
    // The path now holds this board's own data; with the entry left in, the next save would keep
    // that aside too.
    m_unreadFiles.remove(absolute);
    qInfo() << "save edb :file path" << path << data.size();
    if (m_controller)
        m_controller->setContextChanged(false);
    return true;
}

void VyoDataMngr::setAutoSavePath(const QString &folder, const QString &fileName, bool isEncrypt)
{
    m_autoSave.setTarget(folder, fileName, isEncrypt);
    // The target can be changed at any time, but a running timer is kept, so a second call does
    // not double the ticks.
    if (m_autoSaveTimerId == 0)
        m_autoSaveTimerId = startTimer(kAutoSaveIntervalMs, Qt::CoarseTimer);
}

// The items are the board thread's: they are serialised here, and only the
// bytes cross to the writer. No items: an empty body, which removes the copy.
void VyoDataMngr::requestAutoSave()
{
    // No autosave file named: autosave is off, and the board is not
    // serialised for nothing.
    if (m_autoSave.path().isEmpty() || m_autoSave.isWriting())
        return;
    m_autoSave.queue(autoSaveBody(itemsInZOrder()), hostHook());
}

// Gives the body without its container, which the writer adds on its own thread. Empty bytes are
// the order to delete the copy, so they are returned only for a board without items.
QByteArray VyoDataMngr::autoSaveBody(const QList<QPointer<BaseItemData>> &items) const
{
    QRectF bounds;
    const std::atomic<bool> abort{false};
    return items.isEmpty() ? QByteArray() : writeEdbBody(getFileHeader(), items, ShapeSaveFile, bounds, abort);
}

// The async form queues a copy without asking whether the board changed, a check that timerEvent
// makes for itself. The other form skips an unchanged board and goes through writeNow.
void VyoDataMngr::autosaveEdb(bool async)
{
    if (async) {
        requestAutoSave();
        return;
    }
    if (!m_contextChanged || m_autoSave.path().isEmpty())
        return;
    // Through the writer's thread, after any copy queued before it, so two
    // copies never write the file at once.
    const QList<QPointer<BaseItemData>> items = itemsInZOrder();
    m_autoSave.writeNow(autoSaveBody(items), hostHook());
    VyoPainter *view = painter();
    qInfo() << "autosaveEdb blackboard" << m_autoSave.path() << "count" << items.size() << "name"
            << (view ? view->getName() : QString());
}

void VyoDataMngr::stopAutoSaveTimer()
{
    if (m_autoSaveTimerId == 0)
        return;
    killTimer(m_autoSaveTimerId);
    // Zero stands for no timer: it lets setAutoSavePath start one again.
    m_autoSaveTimerId = 0;
}

void VyoDataMngr::timerEvent(QTimerEvent *event)
{
    // Other timers of this object may arrive here too, so the id is compared first.
    if (event->timerId() == m_autoSaveTimerId && m_contextChanged)
        requestAutoSave();
    QObject::timerEvent(event);
}

QRectF VyoDataMngr::itemsBoundingRect() const
{
    return m_areas.bounds();
}

quint64 VyoDataMngr::getBlackBoardPictureNum() const
{
    quint64 pictures = 0;
    for (const QPointer<BaseItemData> &item : m_items) {
        if (item && item->isPixmap())
            ++pictures;
    }
    return pictures;
}

// Counts plain pixmaps only; a class derived from the picture class with another item type is left
// out, as in isHomeworkGradeItem.
quint64 VyoDataMngr::countStampCode(quint8 code) const
{
    quint64 pictures = 0;
    for (const QPointer<BaseItemData> &item : m_items) {
        const auto *picture = qobject_cast<const ItemDataPixmap *>(item.data());
        if (picture && picture->getItemType() == ItemTypePixmap && picture->getStampCode() == code)
            ++pictures;
    }
    return pictures;
}

// Adds two kinds of good mark: two pixmaps with code 210 and three task-good items give 5. No item
// counts twice, because the first count accepts only the pixmap type.
quint64 VyoDataMngr::getHomeWorkGoogImageNum() const
{
    // Good marks inserted as stamps are pictures of code 210.
    quint64 stamps = countStampCode(210);
    for (const QPointer<BaseItemData> &item : m_items) {
        if (item && item->getItemType() == ItemTypeTaskGood)
            ++stamps;
    }
    return stamps;
}

// Sets one marker above the first page and one below the last, each as wide as a page. With 50
// pages of height 590 and a marker height of 100, they start at y -100 and 29500. An infinite or
// NaN height is turned away before it reaches the scene.
void VyoDataMngr::setExtremePage(double height)
{
    if (!m_controller || !m_scene || !std::isfinite(height))
        return;
    const QPixmap background(QStringLiteral(":/images/extremepagebackground.png"));
    const double width = m_fileHeader.getPageWidth();
    const double bottom = m_fileHeader.getPageHeight() * m_fileHeader.getPageCount();
    const struct {
        int kind;
        const char *tip;
        double y;
    } markers[] = {
        {0, "ID_Blackboard_ExtendScreenFistPageTips", -height},
        {1, "ID_Blackboard_ExtendScreenLastPageTips", bottom},
    };
    for (const auto &entry : markers) {
        auto *marker = new ItemDataExtremePage(m_controller->createItemId());
        marker->setPageRect(QRectF(0, 0, width, height));
        marker->setPageImage(background, entry.kind, qtTrId(entry.tip));
        if (QGraphicsItem *view = marker->getGraphicsItem()) {
            view->setPos(0, entry.y);
            m_scene->addItem(view);
        }
        // Markers get an id but stand in none of the item tables, so saving and clear pass them
        // by. This list is what the destructor deletes them from.
        m_pageMarkers.append(marker);
    }
}

} // namespace VyoPainterBase

namespace VyoPainterBase {

void VyoDataMngr::playMediaAt(const QPointF &scenePoint)
{
    const VyoPainter *view = painter();
    // The id comes back as text, the same form as the keys of m_items, and is looked up there
    // directly; an empty one plays nothing. Without a painter the identity transform is used.
    const QString id = BoardMediaPlayback::mediaIdAt(m_scene, view ? view->transform() : QTransform(), scenePoint);
    if (!id.isEmpty())
        playMedia(m_items.value(id));
}

// Describes the items that registerMediaItem filed; removeItem and clear take them out again, so a
// parked recording is not part of the answer.
QJsonArray VyoDataMngr::getHomeWorkAudioData() const
{
    return BoardMediaAnswers::describe(m_audioItems, QStringLiteral("audio"), m_scene ? m_scene->sceneRect() : QRectF());
}

QJsonArray VyoDataMngr::getHomeWorkVideoData() const
{
    return BoardMediaAnswers::describe(m_videoItems, QStringLiteral("video"), m_scene ? m_scene->sceneRect() : QRectF());
}

void VyoDataMngr::setAnswerHomeworkFileInfo(const QJsonObject &info, bool restart)
{
    const bool audioMatched = BoardMediaAnswers::applyFileInfo(m_audioItems, m_videoItems, info, getPixmapMngr());
    // A restart needs both the caller's wish and a reported audio match; new information that
    // matches only videos leaves the playback alone.
    if (restart && audioMatched)
        m_playback.restartCurrent();
}

void VyoDataMngr::playMedia(const QPointer<BaseItemData> &item)
{
    m_playback.play(m_controller ? m_controller->getViewFace() : nullptr, item);
}

void VyoDataMngr::updateEraserView(const QSizeF &size, const QPointF &position)
{
    if (m_controller)
        m_controller->updateEraserOutline(size, position);
}

} // namespace VyoPainterBase
