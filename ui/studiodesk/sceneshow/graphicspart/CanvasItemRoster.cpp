/*
 * Decides whether a channel item may be made and where it starts, builds it, and keeps track of
 * the current and main camera items. The order and engine channel of the current item are cached
 * beside its pointer, so they must be refreshed after its order changes. For a new item
 * takeEngineChannel comes before build, which reads the channel it stored; add and setCurrent then
 * enter the item, since build does neither. Lookups try the cached current item before searching
 * the list.
 */
#include "CanvasItemRoster.h"

#include "studiodesk/sceneshow/graphicspart/CanvasItemLayout.h"
#include "studiodesk/sceneshow/graphicspart/CanvasItemLookup.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelSourceSwitch.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "vyoimage/OpenglImageManager.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace OcuviGraphics {

namespace {

const int kDefaultPortraitItemWidth = 259;
const double kMaxAnimationSpanSeconds = 60.0;

} // namespace

bool CanvasItemRoster::canCreate(int sceneFilterId, int index, int channelType)
{
    if (sceneFilterId == -1) {
        qWarning("channel item %d not created: the canvas has no engine scene yet", index);
        return false;
    }
    // The two constants are the ends of the accepted range, so types 0 to 4 pass.
    if (channelType < CanvasItemLookup::kBackgroundChannel || channelType > CanvasItemLookup::kMainCameraChannel) {
        qWarning("channel item %d not created: unknown channel type %d", index, channelType);
        return false;
    }
    if (index < 0) {
        qWarning("channel item not created: order index %d", index);
        return false;
    }
    return true;
}

double CanvasItemRoster::sanitisedSpan(double seconds)
{
    // A comparison with a value that is not a number is false, so the test for a negative span
    // would not catch it; isfinite does. A span of 90 becomes 60 below, and -1 becomes 0.
    if (!std::isfinite(seconds) || seconds < 0) {
        qWarning() << "channel transition span" << seconds << "s refused; no transition";
        return 0;
    }
    return std::min(seconds, kMaxAnimationSpanSeconds);
}

QRect CanvasItemRoster::storedRect(const QRect &rect, int index, int channelType, const QRectF &visible,
                                   bool portrait, const QSize &output)
{
    // The default stands unless a branch below replaces it. A background ignores its stored
    // rectangle and fills the visible area, and an output with a zero side also leaves the
    // default.
    QRect itemRect = CanvasItemLayout::defaultItemRect(visible, kDefaultItemWidth);
    if (channelType == CanvasItemLookup::kBackgroundChannel)
        itemRect = visible.toRect();
    else if (CanvasItemLayout::isUsableStoredRect(rect, CanvasItemLayout::referenceFrame(portrait))) {
        if (!rect.isNull() && output.width() != 0 && output.height() != 0)
            itemRect = CanvasItemLayout::mapReferenceRectToPixels(rect, visible, portrait);
    } else if (!rect.isNull()) {
        // A null rectangle means that none was stored, so it takes the default without a warning.
        qWarning() << "stored rectangle" << rect << "of channel" << index << "unusable; the default one is taken";
    }
    qInfo() << "ZZZZZ initial===item rect is:" << itemRect;
    return itemRect;
}

QRectF CanvasItemRoster::scenarioRect(const QRectF &rect, const QRectF &turned, const QString &channelId,
                                      int channelType, const QRectF &visible, bool portrait)
{
    // Unlike storedRect, which refuses a rectangle out of bounds, this repairs it first. The
    // result is null only when rect has no finite, positive size and turned cannot stand in for
    // it.
    const QRectF stored = CanvasItemLayout::restoredStoredRect(rect, turned, portrait);
    QRectF itemRect = CanvasItemLayout::defaultItemRect(visible, portrait ? kDefaultPortraitItemWidth : kDefaultItemWidth);
    if (channelType == CanvasItemLookup::kBackgroundChannel)
        itemRect = visible.toRect();
    else if (!stored.isNull())
        itemRect = CanvasItemLayout::mapReferenceRect(stored, visible, portrait);
    else if (!rect.isNull())
        qWarning() << "stored rectangle" << rect << "of channel" << channelId << "unusable; the default one is taken";
    // This reports a repair, such as a landscape (1300, -50, 400, 300) brought to (880, 0, 400,
    // 300). The comparison is made in the reference frame, before scaling, so ordinary scaling is
    // not logged.
    if (!stored.isNull() && stored != rect)
        qWarning() << "stored rectangle" << rect << "of channel" << channelId << "brought onto the canvas:" << stored;
    qInfo() << "CRCRC initial===item rect is :" << itemRect << "---channelRect:" << rect;
    return itemRect;
}

void CanvasItemRoster::takeEngineChannel(int sceneFilterId)
{
    // A failed request is stored as -1 as well, so an item built next carries -1 rather than the
    // previous item's channel.
    m_iCurChannelFilterID = OpenglImageManager::instance()->genChannelFilters(sceneFilterId, true);
    if (m_iCurChannelFilterID == -1)
        qWarning("engine scene %d gave no channel; the item shows nothing", sceneFilterId);
}

vyoGraphicsRectItem *CanvasItemRoster::build(const QRectF &rect, int index, int channelType,
                                             const CanvasOutput &output) const
{
    // The caller receives the bare item and has to place it in a scene and in the roster; nothing
    // here keeps the pointer.
    auto *item = new vyoGraphicsRectItem(rect);
    item->setChannelFilterID(m_iCurChannelFilterID);
    item->setSceneFilterID(output.sceneFilterId);
    item->setChannelOrder(index);
    item->sourceSwitch().setChannelType(channelType);
    item->setOutputFormat(output.fps, output.width, output.height, true);
    return item;
}

bool CanvasItemRoster::add(vyoGraphicsRectItem *item)
{
    // Refusing duplicates keeps an item from being walked twice by users of the created list.
    if (!item || m_listChannelItem.contains(item))
        return false;
    m_listChannelItem.append(item);
    return true;
}

bool CanvasItemRoster::remove(vyoGraphicsRectItem *item)
{
    // The item is not deleted, and the current and main camera pointers may still name it until
    // forget is called.
    return m_listChannelItem.removeAll(item) != 0;
}

void CanvasItemRoster::setCurrent(vyoGraphicsRectItem *item, int index)
{
    // The engine channel is left alone, because takeEngineChannel has already set it for the new
    // item. For an existing item makeCurrent is the call that fetches all three values.
    m_pCurRectItem = item;
    m_iCurChannelIndex = index;
}

void CanvasItemRoster::makeCurrent(vyoGraphicsRectItem *item)
{
    // The item must not be null; its order and channel are read at once.
    m_pCurRectItem = item;
    m_iCurChannelIndex = item->getChannelOrder();
    m_iCurChannelFilterID = item->getChannelFilterID();
}

void CanvasItemRoster::refreshIds()
{
    // Needed after setCurrentItem, and after a renumbering that touched the current item, or
    // atIndex would answer for an order it no longer has.
    m_iCurChannelIndex = m_pCurRectItem ? m_pCurRectItem->getChannelOrder() : -1;
    m_iCurChannelFilterID = m_pCurRectItem ? m_pCurRectItem->getChannelFilterID() : -1;
}

void CanvasItemRoster::clearIds()
{
    m_iCurChannelIndex = -1;
    m_iCurChannelFilterID = -1;
}

void CanvasItemRoster::setMainCamera(vyoGraphicsRectItem *item, int index)
{
    m_pMainCameraItem = item;
    m_iMainCameraIndex = index;
}

void CanvasItemRoster::forget(vyoGraphicsRectItem *item)
{
    // The pointers are only compared, not followed. The created list is not touched, so remove is
    // a separate step.
    if (item == m_pCurRectItem) {
        m_pCurRectItem = nullptr;
        clearIds();
    }
    if (item == m_pMainCameraItem)
        setMainCamera(nullptr, -1);
}

vyoGraphicsRectItem *CanvasItemRoster::atIndex(int index, const Items &items) const
{
    // A match on the cached order returns the current item even if it is null, without searching.
    // After clearIds the cached order is -1, so index -1 yields the item that stayed current.
    if (index == m_iCurChannelIndex)
        return m_pCurRectItem;
    return CanvasItemLookup::byOrder(items, index);
}

CanvasChannelLook::Channel CanvasItemRoster::lookAt(int index, const Items &items) const
{
    // Here a null current item falls through to the search, unlike in atIndex. The cached engine
    // channel is handed out for the current item, the item's own one for the others.
    if (index == m_iCurChannelIndex && m_pCurRectItem)
        return {m_pCurRectItem, m_iCurChannelFilterID};
    vyoGraphicsRectItem *item = CanvasItemLookup::byOrder(items, index);
    return {item, item ? item->getChannelFilterID() : -1};
}

CanvasChannelLook::Channel CanvasItemRoster::lookShowing(const Items &items, const QString &channelId,
                                                         const QString &sourceId)
{
    vyoGraphicsRectItem *item = CanvasItemLookup::byId(items, channelId);
    // A channel that has changed its source since the caller noted it gives an empty result, so a
    // late answer for the old source finds no target.
    if (!item || item->getSourceID() != sourceId)
        return {};
    return {item, item->getChannelFilterID()};
}

} // namespace OcuviGraphics
