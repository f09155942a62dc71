#include "CommandChangeSize.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>
#include <QDateTime>

namespace VyoPainterBase {

namespace {

// Item type, id and geometry length.
const int kSizeEntryMinSize = 21;

} // namespace

CommandChangeSize::CommandChangeSize(const VyoXUuid &id)
    : CommandBase(CommandTypeChangeSize, id)
{
}

CommandChangeSize::~CommandChangeSize() = default;

void CommandChangeSize::addItem(const VyoXUuid &id, int itemType, const QVector<VyoXTabletPoint> &points)
{
    m_sizeById.insert(id, {itemType, points});
}

bool CommandChangeSize::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    const auto other = std::dynamic_pointer_cast<CommandChangeSize>(next);
    if (!other || next->getCommandType() != CommandTypeChangeSize)
        return false;
    m_sizeById = other->m_sizeById;
    return m_sizeById.isEmpty();
}

bool CommandChangeSize::canExecute() const
{
    return m_newByItem.anyChangeable();
}

std::shared_ptr<CommandBase> CommandChangeSize::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandChangeSizeRedoUndo>();
    twin->setItems(undo ? m_oldByItem : m_newByItem);
    return twin;
}

QByteArray CommandChangeSize::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << m_reserved << quint16(m_sizeById.size());
    for (auto entry = m_sizeById.constBegin(); entry != m_sizeById.constEnd(); ++entry) {
        const SizeInfo &info = entry.value();
        QByteArray geometry;
        QDataStream points(&geometry, QIODevice::WriteOnly);
        points.setByteOrder(QDataStream::BigEndian);
        points.setFloatingPointPrecision(QDataStream::SinglePrecision);
        if (info.itemType == ItemTypePixmap) {
            // Anything but a position and a size leaves the geometry empty.
            if (info.points.size() == 2) {
                for (const VyoXTabletPoint &point : info.points)
                    points << float(normalizeX(point.x())) << float(normalizeY(point.y()));
            }
        } else {
            const int count = qMin(info.points.size(), 65535);
            points << quint16(count);
            for (int index = 0; index < count; ++index)
                points << float(normalizeX(info.points.at(index).x())) << float(normalizeY(info.points.at(index).y()));
        }
        out << quint8(info.itemType) << entry.key();
        out.writeBytes(geometry.constData(), uint(geometry.size()));
    }
    return bytes;
}

void CommandChangeSize::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    quint16 count = 0;
    in >> m_reserved >> count;
    if (!countFits(in, count, kSizeEntryMinSize))
        return;
    for (int index = 0; index < count; ++index) {
        quint8 itemType = 0;
        VyoXUuid id;
        QByteArray geometry;
        in >> itemType >> id;
        if (!readByteArray(in, geometry))
            return;
        QDataStream points(geometry);
        points.setByteOrder(QDataStream::BigEndian);
        points.setFloatingPointPrecision(QDataStream::SinglePrecision);
        int pointCount = 2;
        if (itemType != ItemTypePixmap) {
            quint16 listed = 0;
            points >> listed;
            // An empty geometry lists no points; a list longer than its
            // bytes is as corrupt as a short body.
            const bool counted = points.status() == QDataStream::Ok;
            if (counted && !countFits(points, listed, 8)) {
                in.setStatus(QDataStream::ReadCorruptData);
                return;
            }
            pointCount = counted ? listed : 0;
        }
        QVector<VyoXTabletPoint> read;
        for (int n = 0; n < pointCount; ++n) {
            float x = 0;
            float y = 0;
            points >> x >> y;
            // A picture's geometry cut short reads as zeros.
            if (points.status() != QDataStream::Ok) {
                x = 0;
                y = 0;
            }
            requireFinite(in, {double(x), double(y)});
            VyoXTabletPoint point;
            point.setX(float(denormalizeX(x)));
            point.setY(float(denormalizeY(y)));
            read.append(point);
        }
        addItem(id, itemType, read);
    }
}

void CommandChangeSize::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto other = std::dynamic_pointer_cast<CommandChangeSize>(next);
    if (!other)
        return;
    m_reserved = other->m_reserved;
    m_sizeById = other->m_sizeById;
    // A gesture folded in the command cache arrives as its latest stage, so
    // the boards finish it.
    setStage(other->getStage());
}

SizeInfo CommandChangeSize::currentGeometry(const BaseItemData &item)
{
    if (item.getItemType() != ItemTypePixmap)
        return {item.getItemType(), item.makeMovedPoints(QPointF())};
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    return {ItemTypePixmap,
            {VyoXTabletPoint(item.pos(), now, QPointF()),
             VyoXTabletPoint(QPointF(item.getBoundWidth(), item.getBoundHeight()), now, QPointF())}};
}

void CommandChangeSize::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    QRectF changed;
    for (auto entry = m_sizeById.constBegin(); entry != m_sizeById.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        // Size-locked items are resized too: the lock guards the handles.
        if (!item || item->isLocked())
            continue;
        m_newByItem.store(item, entry.value());
        if (!m_recorded)
            m_oldByItem.store(item, currentGeometry(*item));
        controller->markHomeworkItemChanged(item->getId());
        controller->addDirtyRect(item->boundingRect());
        CommandChangeSizeRedoUndo::applyGeometry(item, entry.value());
        changed = changed.united(item->boundingRect());
        controller->addDirtyRect(item->getBoundingRect());
        item->clearBoundingRect();
        repaintView(item);
    }
    refreshSelectionFrame(controller, m_oldByItem.items(), false);
    BoardViewFace *view = controller->getViewFace();
    if (remote && getOption() != 0 && view)
        view->showNickName(getId(), view->viewPointOf(changed.bottomRight()));
    markLiveChange(controller);
    m_recorded = true;
}

} // namespace VyoPainterBase
