/*
 * Copies items by replaying each as fresh draw commands under new ids. doOperate sorts the items,
 * then copyItem raises the z-value and hands each to the shape group path or to copyPlainItem,
 * which picks a method by item type. Those methods send a begin command, any content and an end
 * command, all under the item's one command id. The ids gather in m_package, which is sent after
 * the copies, and m_newItemIds feeds the selection made last. The z-value, the package and the id
 * list are shared state that is set up and cleared within doOperate.
 */
#include "OperateCopyItem.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/ShapeInfoParam.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataMedia.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/operate/OperateDataCopy.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDateTime>

#include <algorithm>

namespace VyoPainterBase {

namespace {

// A homework board holds at most this many pictures, copies included.
constexpr quint64 kHomeworkPictureLimit = 5;
// Audio items are copied while the board holds at most this many.
constexpr quint64 kAudioLimit = 10;
// Video cards while it holds fewer than this many.
constexpr quint64 kVideoLimit = 5;

// The homework marks a board holds fewer of than the limit before one more
// is copied.
struct MarkLimit
{
    int code;
    // A pointer to a member function, so withinMarkLimit can call the matching counter on the
    // board's data manager.
    quint64 (VyoDataMngr::*count)() const;
    // The first count that is refused: with a limit of 99, a board holding 98 may get one more and
    // a board holding 99 may not.
    quint64 limit;
};
constexpr MarkLimit kMarkLimits[] = {
    {200, &VyoDataMngr::getHomeWorkRightImageNum, 99},
    {201, &VyoDataMngr::getHomeWorkErrorImageNum, 99},
    {202, &VyoDataMngr::getHomeWorkHarfRightImageNum, 99},
    {ItemTypeTaskGood, &VyoDataMngr::getHomeWorkGoogImageNum, 20},
};

// Polylines have no copy form.
bool isStrokeLike(int itemType)
{
    return itemType != ItemTypePolyline && CommandDraw::isPointType(itemType);
}

VyoXTabletPoint nowAt(const QPointF &point)
{
    return VyoXTabletPoint(point, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

} // namespace

OperateCopyItem::OperateCopyItem(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeCopyItem, params, option, controller)
{
}

// Takes just x and y from each sample, so a time or pressure in the source is dropped: (10, 20)
// with offset (5, -5) becomes (15, 15). The result has as many points as the input, so callers
// that take first() must pass at least one.
QVector<VyoXTabletPoint> OperateCopyItem::offsetPoints(const QVector<VyoXTabletPoint> &samples, const QPointF &offset)
{
    QVector<VyoXTabletPoint> moved;
    moved.reserve(samples.size());
    for (const VyoXTabletPoint &sample : samples) {
        VyoXTabletPoint point;
        point.setX(sample.x() + offset.x());
        point.setY(sample.y() + offset.y());
        point.setPressure(1.0);
        moved.append(point);
    }
    return moved;
}

void OperateCopyItem::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeCopyItem || !controller())
        return;
    controller()->setContextChanged(true);
    const auto &copy = static_cast<OperateDataCopy &>(record);
    QList<QPointer<BaseItemData>> items = copy.getItems();
    if (items.isEmpty())
        return;
    BoardViewFace *view = controller()->getViewFace();
    if (view)
        view->resetShowDilogGlag();
    // Copies keep the originals' order among themselves; gone items last.
    std::stable_sort(items.begin(), items.end(), [](const QPointer<BaseItemData> &a, const QPointer<BaseItemData> &b) {
        // Two gone items compare as equal, which keeps this the strict ordering that stable_sort
        // requires.
        return a && (!b || a->getZValue() < b->getZValue());
    });
    // copyItem raises this before use, so with a maximum of 7 the first copy gets 8 and the next
    // 9.
    m_zValue = controller()->getMaxZValue();
    // The package is a member because copyShapeGroup adds the command ids of a group's members to
    // it.
    m_package = std::dynamic_pointer_cast<CommandPackage>(makeCommand(CommandTypePackage, getCommandId()));
    if (!m_package)
        return;
    const bool homework = view && view->isHomeWork();
    // Starts from the board's count and is raised in the loop, so copies made in this run count
    // too. On a homework board with 4 pictures and three unlocked ones to copy, the first makes 5
    // and the other two are skipped.
    quint64 pictures = controller()->getBlackBoardPictureNum();
    bool skipped = false;
    for (const QPointer<BaseItemData> &item : qAsConst(items)) {
        if (!item || !controller())
            continue;
        if (item->isPixmap()) {
            if (homework && pictures >= kHomeworkPictureLimit) {
                skipped = true;
                continue;
            }
            ++pictures;
        }
        if (item->isLocked())
            continue;
        const VyoXUuid commandId = controller()->createCommandId();
        copyItem(item, commandId, controller()->createItemId(), copy.getOffset());
        // A group's member ids are added inside copyItem, so they stand before the group's own id
        // in the package.
        m_package->addCommandId(commandId);
    }
    // The warning waits until the loop is over, so it appears once however many pictures were
    // skipped.
    if (skipped && view)
        view->warnLimit(BoardViewFace::LimitWarning::Picture);
    if (!m_package->getCommandIds().isEmpty()) {
        sendCommand(m_package);
        selectCopies();
    }
    m_newItemIds.clear();
    m_package.reset();
}

void OperateCopyItem::selectCopies()
{
    if (!controller())
        return;
    // A refused picture empties the selection even if other items were copied.
    if (!m_newItemIds.isEmpty() && !m_pictureRefused) {
        controller()->selectItems(controller()->getItemDataList(m_newItemIds), true);
        return;
    }
    controller()->selectItems({}, true);
    BoardViewFace *view = controller()->getViewFace();
    if (view)
        view->clearSelectedItems();
}

void OperateCopyItem::copyItem(const QPointer<BaseItemData> &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                               const QPointF &offset)
{
    // Raised once per listed item, so a group and all its members share one z-value.
    ++m_zValue;
    if (auto *group = qobject_cast<ItemDataShapeGroup *>(item.data()))
        copyShapeGroup(group, commandId, itemId, offset);
    else
        copyPlainItem(item, commandId, itemId, offset);
}

void OperateCopyItem::copyPlainItem(const QPointer<BaseItemData> &item, const VyoXUuid &commandId,
                                    const VyoXUuid &itemId, const QPointF &offset)
{
    if (!item || item->isLocked())
        return;
    // The id is listed before the checks below, so it stays in the list even when a limit stops
    // the copy.
    m_newItemIds.append(itemId);
    const int type = item->getItemType();
    BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    const QPointer<VyoDataMngr> store = controller() ? controller()->getDataMngr() : nullptr;
    if (type == ItemTypeTaskGood && !withinMarkLimit(ItemTypeTaskGood))
        return;
    if (isStrokeLike(type)) {
        // Smoothing is passed on for these two line types alone, and only where the view supports
        // it. The points are already moved by the offset, so copyStroke must not add it again.
        const bool smoothing = view && view->isSupportDistancePressLine()
                               && (type == ItemTypeTraceLine || type == ItemTypePressureLine);
        copyStroke(*item, commandId, itemId, item->makeMovedPoints(offset), smoothing);
        return;
    }
    switch (type) {
    case ItemTypeText:
        copyText(*item, commandId, itemId, offset);
        return;
    case ItemTypePixmap: {
        const auto *picture = qobject_cast<const ItemDataPixmap *>(item.data());
        // A stamp is redrawn from its code; other pictures need their bytes or address.
        if (picture && picture->getPixmapKind() == ItemDataPixmap::PixmapKindStamp)
            copyCodePicture(*item, commandId, itemId, offset);
        else
            copyPicture(*item, commandId, itemId, offset);
        return;
    }
    case ItemTypeAudio:
        // With 10 clips on the board one more is still copied, with 11 it is refused. Without a
        // data manager there is no count, and the copy goes ahead.
        if (store && store->getHomeWorkAudioNum() > kAudioLimit) {
            if (view)
                view->warnLimit(BoardViewFace::LimitWarning::Audio);
            return;
        }
        copyMedia(*item, commandId, itemId, offset);
        return;
    case ItemTypeVideo:
        // Unlike audio, the limit itself is already refused: 4 cards allow one more, 5 do not.
        if (store && store->getHomeWorkVideoNum() >= kVideoLimit) {
            if (view)
                view->warnLimit(BoardViewFace::LimitWarning::Video);
            return;
        }
        copyMedia(*item, commandId, itemId, offset);
        return;
    default:
        // No copy form; the id stays listed.
        return;
    }
}

void OperateCopyItem::copyStroke(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                                 const QVector<VyoXTabletPoint> &samples, bool smoothing)
{
    // The begin command needs a first sample, and first() on an empty vector is undefined.
    if (samples.isEmpty())
        return;
    const int type = item.getItemType();
    auto begin = makeBatchDraw(commandId);
    if (!begin)
        return;
    begin->setFillColorValue(RgbaColor::fromPacked(item.getFillColorValue()));
    begin->initBegin(type, samples.first(), itemId, m_zValue, item.getLineWidth(), item.getLineColor(),
                     item.getDashPattern(), true);
    begin->setRotation(item.getRotation());
    begin->setLockState(item.getElementStatus());
    const auto *smoothed = qobject_cast<const ItemDataDistancePressureLine *>(&item);
    if (smoothing && smoothed)
        begin->setBezierParam(smoothed->getBezierParam().toBezierConfig());
    sendCommand(begin);
    if (auto points = makeBatchDraw(commandId)) {
        // The first sample went out with the begin command, so only the rest follow: of 4 samples,
        // 3 are sent here. A single sample gives an empty list.
        points->initPoints(itemId, type, samples.mid(1));
        sendCommand(points);
    }
    sendEnd(commandId, itemId, type, QString());
}

// Needs no points stage: the begin command carries one moved sample together with the radius,
// angles and flags, and the end follows at once. The offset shifts the position only, so the
// geometry is passed on as it is.
void OperateCopyItem::copyArc(const BaseItemData &arc, const VyoXUuid &commandId, const VyoXUuid &itemId,
                              const QPointF &offset)
{
    const auto *geometry = qobject_cast<const ItemDataCircleArc *>(&arc);
    const QVector<VyoXTabletPoint> samples = arc.makeMovedPoints(offset);
    auto begin = makeBatchDraw(commandId);
    if (!geometry || samples.isEmpty() || !begin)
        return;
    begin->setFillColorValue(RgbaColor::fromPacked(arc.getFillColorValue()));
    begin->initBegin(ItemTypeCircleArc, samples.first(), itemId, m_zValue, arc.getLineWidth(), arc.getLineColor(),
                     arc.getDashPattern(), true);
    begin->setArcGeometry(geometry->getRadius(), geometry->getStartAngle(), geometry->getEndAngle(),
                          geometry->isClockwise(), geometry->isShowArc(), geometry->isShowRadii());
    begin->setRotation(arc.getRotation());
    begin->setLockState(arc.getElementStatus());
    sendCommand(begin);
    sendEnd(commandId, itemId, ItemTypeCircleArc, QString());
}

void OperateCopyItem::copyText(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                               const QPointF &offset)
{
    const auto *text = qobject_cast<const ItemDataText *>(&item);
    auto begin = makeBatchDraw(commandId);
    // These tests come before the first command is sent, so a text without a view leaves no
    // half-made copy.
    if (!text || !item.getItemView() || !begin)
        return;
    const QString plain = text->getPlainText();
    begin->initBegin(ItemTypeText, offsetPoints({nowAt(item.pos())}, offset).first(), itemId, m_zValue,
                     item.getLineWidth(), item.getLineColor(), item.getDashPattern(), true);
    begin->setLockState(item.getElementStatus());
    sendCommand(begin);
    if (auto body = makeBatchDraw(commandId)) {
        body->initText(itemId, plain);
        sendCommand(body);
    }
    // The end command repeats the whole text that the body command carried.
    sendEnd(commandId, itemId, ItemTypeText, plain);
}

void OperateCopyItem::copyPicture(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                                  const QPointF &offset)
{
    const auto *picture = qobject_cast<const ItemDataPixmap *>(&item);
    const VyoPixmapHelper *source = picture ? picture->getPixmapHelper() : nullptr;
    UtilsPixmapMngr *pictures = controller() ? controller()->getPixmapMngr() : nullptr;
    BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    if (!source || !pictures)
        return;
    // Tested before any data is stored under the new id. The 0 stands for no stamp code; on a
    // homework board it matches no grade code, so the picture count in doOperate is what limits
    // pictures there.
    if (!canCopyPicture(source->getSize(), 0)) {
        m_pictureRefused = true;
        if (view)
            view->showImageAboveMaxImagePixelLimitDialog();
        return;
    }
    VyoPixmapHelper *target = pictures->getPixmapHelper(itemId);
    const QByteArray bytes = source->getPixData();
    // The new id gets its own helper, filled before the commands go out; the content command below
    // reads from it.
    pictures->setOriginData(target, source->getOriginData());
    pictures->setPixmapData(target, bytes);
    if (!source->getUrl().isEmpty())
        pictures->setPixmapSource(target, source->getUrl(), source->isFullUrl());
    target->setUseCosUrl(view && view->isInClassroom());
    // The begin stage carries the bytes when they are here, so the copy is
    // never fetched again; a picture still on its way goes by address.
    const bool embedded = !bytes.isEmpty() || source->getUrl().isEmpty();
    auto begin = makeBatchDraw(commandId);
    if (!begin)
        return;
    begin->initPixmapBegin(offsetPoints({nowAt(item.pos())}, offset).first(), itemId, m_zValue, item.getBoundWidth(),
                           item.getBoundHeight(),
                           embedded ? ItemDataPixmap::PixmapKindEmbedded : ItemDataPixmap::PixmapKindCloudSaved,
                           embedded ? bytes : CommandDraw::pictureReference(source->getUrl(), source->isFullUrl()),
                           source->getOriginData());
    begin->setLockState(item.getElementStatus());
    begin->setRotation(item.getRotation());
    sendCommand(begin);
    if (auto content = makeBatchDraw(commandId)) {
        content->initPixmapContent(itemId, target);
        sendCommand(content);
    }
    sendEnd(commandId, itemId, ItemTypePixmap, QString());
}

void OperateCopyItem::copyCodePicture(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                                      const QPointF &offset)
{
    const auto *picture = qobject_cast<const ItemDataPixmap *>(&item);
    // A default QSize is -1 by -1, so away from homework boards the size test sees a product of 1
    // and a stamp is measured as a single pixel.
    if (!picture || !canCopyPicture(QSize(), picture->getStampCode()))
        return;
    auto begin = makeBatchDraw(commandId);
    if (!begin)
        return;
    // Code and size describe the whole stamp, so no content command follows. The size is cut to
    // whole numbers, 64.8 becoming 64.
    begin->initPixmap(offsetPoints({nowAt(item.pos())}, offset).first(), itemId, m_zValue, picture->getStampCode(),
                      QSize(int(item.getBoundWidth()), int(item.getBoundHeight())));
    begin->setLockState(item.getElementStatus());
    begin->setRotation(item.getRotation());
    sendCommand(begin);
    sendEnd(commandId, itemId, ItemTypePixmap, QString());
}

void OperateCopyItem::copyMedia(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                                const QPointF &offset)
{
    const auto *media = qobject_cast<const ItemDataMedia *>(&item);
    auto begin = makeBatchDraw(commandId);
    if (!media || !begin)
        return;
    const int type = item.getItemType();
    // One command holds the complete media item, so only the end follows. A negative duration is
    // raised to 0 first, since -1 as quint32 would read as 4294967295.
    begin->initFull(type, item.pos() + offset, itemId, m_zValue, item.getBoundWidth(), item.getBoundHeight(),
                    quint32(qMax(0, media->getDuration())), media->getFileName(), media->getMediaFlag(),
                    media->getSourceKind(), media->toJson());
    sendCommand(begin);
    sendEnd(commandId, itemId, type, QString());
}

void OperateCopyItem::copyShapeGroup(ItemDataShapeGroup *group, const VyoXUuid &commandId, const VyoXUuid &itemId,
                                     const QPointF &offset)
{
    if (!group || group->isLocked() || !controller())
        return;
    m_newItemIds.append(itemId);
    // The copy starts from the original's description, then the id, z-value and offset are
    // replaced and the new member ids added.
    ShapeInfoParam info = makeShapeInfo(group);
    info.groupId = itemId;
    info.zValue = m_zValue;
    info.offsetX = float(group->getOffsetX() + offset.x());
    info.offsetY = float(group->getOffsetY() + offset.y());
    for (const QPointer<BaseItemData> &member : group->getItems()) {
        if (!member || !controller())
            continue;
        const VyoXUuid memberId = controller()->createItemId();
        const VyoXUuid memberCommandId = controller()->createCommandId();
        info.memberIds.append(memberId);
        // The members' commands join the package so that one undo covers them with the group. The
        // package exists here, as doOperate returns early without it.
        m_package->addCommandId(memberCommandId);
        // An arc's radius and angles are not in its samples, so it cannot go through copyStroke.
        if (member->getItemType() == ItemTypeCircleArc)
            copyArc(*member, memberCommandId, memberId, offset);
        else
            copyStroke(*member, memberCommandId, memberId, member->makeMovedPoints(offset), false);
    }
    // Sent after the members, because the description lists the ids created in the loop above.
    const auto shape = std::dynamic_pointer_cast<CommandShapeInfo>(makeCommand(CommandTypeShapeInfo, commandId));
    if (!shape)
        return;
    shape->setShapeInfo(info);
    shape->setBatchFlag(true);
    sendCommand(shape);
}

void OperateCopyItem::sendEnd(const VyoXUuid &commandId, const VyoXUuid &itemId, int itemType, const QString &text)
{
    if (auto end = makeBatchDraw(commandId)) {
        end->initEnd(itemId, itemType, text);
        sendCommand(end);
    }
}

bool OperateCopyItem::canCopyPicture(const QSize &pixels, quint8 code) const
{
    BoardViewFace *view = controller() ? controller()->getViewFace() : nullptr;
    if (!view)
        return true;
    if (view->isHomeWork())
        return withinMarkLimit(code);
    // Multiplying as double avoids overflow: 50000 by 50000 is 2.5 billion, more than an int
    // holds.
    return !view->isImageOverSize(double(pixels.width()) * double(pixels.height()), 0);
}

bool OperateCopyItem::withinMarkLimit(int code) const
{
    const QPointer<VyoDataMngr> store = controller() ? controller()->getDataMngr() : nullptr;
    const auto *limit = std::find_if(std::begin(kMarkLimits), std::end(kMarkLimits),
                                     [code](const MarkLimit &entry) { return entry.code == code; });
    // Order matters: the table entry and the store must be known to exist before the counter is
    // called through them. A code outside the table, or a missing store, means no limit.
    if (limit == std::end(kMarkLimits) || !store || ((*store).*(limit->count))() < limit->limit)
        return true;
    // The controller needs no test here, since a store could only have come from it.
    if (BoardViewFace *view = controller()->getViewFace())
        view->warnLimit(BoardViewFace::LimitWarning::Grade);
    return false;
}

} // namespace VyoPainterBase
