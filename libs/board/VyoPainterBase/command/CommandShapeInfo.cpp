/*
 * Builds or updates one shape group from a ShapeInfoParam, which arrives through setShapeInfo() or
 * decode(). The first doCommand() resolves the group through takeGroup(), applies the description,
 * looks up the members by id and remembers the result in m_group and m_members. Later runs add
 * that same group again, and createRedoUndoCommand() builds its batch from both fields. Positions
 * and sizes are normalised in the stream and in board units in m_info, so encode() and decode()
 * must convert the same fields in the same order.
 */
#include "CommandShapeInfo.h"

#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"

#include <QDataStream>

namespace VyoPainterBase {

namespace {

const int kShapeIdSize = 16;
// Kind byte and two floats.
const int kShapePointSize = 9;

} // namespace

CommandShapeInfo::CommandShapeInfo(const VyoXUuid &id)
    : CommandBase(CommandTypeShapeInfo, id)
{
}

bool CommandShapeInfo::canExecute() const
{
    return m_group && !m_group->isLocked();
}

std::shared_ptr<CommandBase> CommandShapeInfo::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    // Members leave their group when they leave the board, so a redo after
    // an undo lists the members this command gave the group.
    QList<QPointer<BaseItemData>> items;
    // The group's present members come first, then remembered ones it no longer has, and the group
    // last. With A, B and C in the group and A and B remembered, the list is A, B, C, group; with
    // the group emptied by an undo it is A, B, group.
    if (auto *group = qobject_cast<ItemDataShapeGroup *>(m_group.data())) {
        items = group->getItems();
        for (const QPointer<BaseItemData> &member : qAsConst(m_members)) {
            if (member && !items.contains(member))
                items.append(member);
        }
        items.append(m_group);
    }
    auto twin = std::make_shared<CommandBatchData>();
    // Undo names the items by id to take them off; redo passes the items themselves, as they can
    // no longer be looked up on the board.
    if (undo) {
        QList<VyoXUuid> ids;
        for (const QPointer<BaseItemData> &item : qAsConst(items)) {
            if (item)
                ids.append(item->getId());
        }
        twin->setBatch(ids, {});
    } else {
        twin->setBatch({}, items);
    }
    return twin;
}

QByteArray CommandShapeInfo::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getFormatVersion() > kFormatVersion)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // Without this QDataStream would write each float as an 8-byte double. decode() sets the same
    // precision, and kShapePointSize counts on 4-byte floats: 1 + 4 + 4 = 9.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << m_info.groupId << m_info.leadingByte << m_info.shapeType << m_info.zValue
        << float(normalizeX(m_info.offsetX)) << float(normalizeY(m_info.offsetY)) << float(normalizeX(m_info.width))
        << float(normalizeY(m_info.height)) << m_info.rotationAngle << m_info.lineWidth << m_info.shapeFlag
        << m_info.lineColor.packed() << m_info.fillColor.packed();
    // The point count is a single byte and the member count below takes two, so longer lists are
    // cut to what the count can state. With 300 key points, 255 are written.
    const int pointCount = qMin(m_info.keyPoints.size(), 255);
    out << quint8(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        const ContourPoint &point = m_info.keyPoints.at(i);
        out << quint8(point.isVertex() ? 1 : 0) << float(normalizeX(point.x())) << float(normalizeY(point.y()));
    }
    const int memberCount = qMin(m_info.memberIds.size(), 65535);
    out << quint16(memberCount);
    for (int i = 0; i < memberCount; ++i)
        out << m_info.memberIds.at(i);
    return bytes;
}

void CommandShapeInfo::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    quint32 lineColor = 0;
    quint32 fillColor = 0;
    in >> m_info.groupId >> m_info.leadingByte >> m_info.shapeType >> m_info.zValue >> offsetX >> offsetY >> width
        >> height >> m_info.rotationAngle >> m_info.lineWidth >> m_info.shapeFlag >> lineColor >> fillColor;
    // Offsets, sizes and colours are read into locals and reach m_info only after this check,
    // which covers a short read as well as a refused value. The remaining fields, such as groupId
    // and rotationAngle, have already been overwritten by then.
    requireFinite(in, {offsetX, offsetY, width, height, m_info.rotationAngle});
    if (in.status() != QDataStream::Ok)
        return;
    m_info.offsetX = float(denormalizeX(offsetX));
    m_info.offsetY = float(denormalizeY(offsetY));
    m_info.width = float(denormalizeX(width));
    m_info.height = float(denormalizeY(height));
    m_info.lineColor = RgbaColor::fromPacked(lineColor);
    m_info.fillColor = RgbaColor::fromPacked(fillColor);
    m_info.keyPoints.clear();
    quint8 pointCount = 0;
    in >> pointCount;
    // The count is checked against the stream before the loop trusts it: 20 points, for example,
    // take 180 bytes.
    if (!countFits(in, pointCount, kShapePointSize))
        return;
    for (int i = 0; i < pointCount; ++i) {
        quint8 kind = 0;
        float x = 0.0f;
        float y = 0.0f;
        in >> kind >> x >> y;
        requireFinite(in, {x, y});
        if (in.status() != QDataStream::Ok)
            return;
        // The running index goes in as the point's last argument, so the points are numbered from
        // 0 in stream order.
        m_info.keyPoints.append(ContourPoint(kind, float(denormalizeX(x)), float(denormalizeY(y)), i));
    }
    quint16 memberCount = 0;
    in >> memberCount;
    if (!countFits(in, memberCount, kShapeIdSize))
        return;
    for (int i = 0; i < memberCount; ++i) {
        VyoXUuid id;
        in >> id;
        m_info.memberIds.append(id);
    }
}

void CommandShapeInfo::markDirty()
{
    // Before the first run there is no group to mark; doCommand() passes the dirty state on once
    // it has one.
    CommandBase::markDirty();
    if (m_group)
        m_group->markDirty();
}

bool CommandShapeInfo::takeGroup(QPointer<BoardControl> controller)
{
    // True means the group was just created and the caller must still put it on the board or
    // delete it. False covers both an existing group and an item of another kind; the caller tells
    // them apart by m_group, which stays null in the second case.
    const QPointer<BaseItemData> existing = controller->getItemData(m_info.groupId);
    if (!existing) {
        m_group = new ItemDataShapeGroup(ItemTypeShapeGroup, m_info.groupId, m_info.zValue, m_info.lineWidth,
                                         m_info.lineColor.toQColor());
        return true;
    }
    if (!qobject_cast<ItemDataShapeGroup *>(existing.data()))
        return false;
    m_group = existing;
    m_group->setZValue(m_info.zValue);
    m_group->setLineColor(m_info.lineColor.packed());
    m_group->setLineWidth(m_info.lineWidth);
    // The qobject_cast above has already proved the type, so the static_cast holds.
    static_cast<ItemDataShapeGroup *>(m_group.data())->setShapeFlag(m_info.shapeFlag);
    m_group->setFillColor(m_info.fillColor.packed());
    return false;
}

void CommandShapeInfo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (isUndone() || !controller)
        return;
    // The group is known from an earlier run, so only its place on the board is restored and the
    // description is not applied again. If the group has been deleted since, the pointer is null
    // and the full path below runs once more.
    if (m_group) {
        if (isDirty())
            m_group->markDirty();
        controller->addItemData(m_group);
        return;
    }
    const bool fresh = takeGroup(controller);
    auto *group = qobject_cast<ItemDataShapeGroup *>(m_group.data());
    if (!group)
        return;
    if (isDirty())
        group->markDirty();
    group->setShapeInfo(m_info.shapeType, m_info.offsetX, m_info.offsetY, m_info.width, m_info.height,
                        m_info.shapeFlag, m_info.keyPoints);
    // A new group got only its z value, line width and line colour from the constructor, so angle,
    // flag and fill are set here for new and existing groups alike.
    group->setRotationAngle(m_info.rotationAngle);
    group->setShapeFlag(m_info.shapeFlag);
    group->setFillColor(m_info.fillColor.packed());
    // A member listed twice joins once.
    QList<QPointer<BaseItemData>> members;
    for (const VyoXUuid &id : qAsConst(m_info.memberIds)) {
        const QPointer<BaseItemData> member = controller->getItemData(id);
        // An id that finds no item goes in as a null entry. What the group holds after setItems()
        // is read back into m_members, so the twin works from the group's own list.
        if (!member || !members.contains(member))
            members.append(member);
    }
    group->setItems(members);
    m_members = group->getItems();
    // A new group the board refuses (a null id), or one left without
    // members, has no owner.
    if (fresh && (m_members.isEmpty() || !controller->addItemData(group))) {
        // Only a group made in this run is deleted, never one that was already on the board. An
        // empty group fails the first test and is not offered to the board at all.
        delete group;
        m_group = nullptr;
    }
}

} // namespace VyoPainterBase
