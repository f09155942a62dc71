#include "CommandChangeRotate.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QDataStream>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Id and three floats.
const int kRotateEntrySize = 28;

} // namespace

CommandChangeRotate::CommandChangeRotate(const VyoXUuid &id)
    : CommandBase(CommandTypeChangeRotate, id)
{
}

CommandChangeRotate::~CommandChangeRotate() = default;

void CommandChangeRotate::addItem(const VyoXUuid &id, const QPointF &center, double angle)
{
    if (UBGeometryUtils::isFinitePoint(center) && std::isfinite(angle))
        m_rotateById.insert(id, {center, angle});
}

bool CommandChangeRotate::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    const auto other = std::dynamic_pointer_cast<CommandChangeRotate>(next);
    if (!other || next->getCommandType() != CommandTypeChangeRotate)
        return false;
    m_rotateById = other->m_rotateById;
    return m_rotateById.isEmpty();
}

bool CommandChangeRotate::canExecute() const
{
    return m_newByItem.anyChangeable();
}

std::shared_ptr<CommandBase> CommandChangeRotate::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandChangeRotateRedoUndo>();
    twin->setItems(undo ? m_oldByItem : m_newByItem);
    return twin;
}

QByteArray CommandChangeRotate::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    const int count = qMin(m_rotateById.size(), 65535);
    out << m_reserved << quint16(count);
    auto entry = m_rotateById.constBegin();
    for (int index = 0; index < count; ++index, ++entry) {
        const RotateInfo &info = entry.value();
        out << entry.key() << float(normalizeX(info.center.x())) << float(normalizeY(info.center.y()))
            << float(info.angle);
    }
    return bytes;
}

void CommandChangeRotate::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    // Whatever the caller reads after this body keeps its own precision.
    const QDataStream::FloatingPointPrecision precision = in.floatingPointPrecision();
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint16 count = 0;
    in >> m_reserved >> count;
    if (countFits(in, count, kRotateEntrySize)) {
        for (int index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
            VyoXUuid id;
            float x = 0;
            float y = 0;
            float angle = 0;
            in >> id >> x >> y >> angle;
            requireFinite(in, {double(x), double(y), double(angle)});
            if (in.status() == QDataStream::Ok)
                addItem(id, QPointF(float(denormalizeX(x)), float(denormalizeY(y))), angle);
        }
    }
    in.setFloatingPointPrecision(precision);
}

void CommandChangeRotate::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto other = std::dynamic_pointer_cast<CommandChangeRotate>(next);
    if (!other)
        return;
    m_rotateById = other->m_rotateById;
    // A gesture folded in the command cache arrives as its latest stage, so
    // the boards finish it.
    setStage(other->getStage());
}

void CommandChangeRotate::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    QRectF changed;
    for (auto entry = m_rotateById.constBegin(); entry != m_rotateById.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        // Size-locked items turn too: the lock guards the handles.
        if (!item || item->isLocked())
            continue;
        m_newByItem.store(item, entry.value());
        if (!m_recorded)
            m_oldByItem.store(item, {item->center(), item->getRotation()});
        controller->markHomeworkItemChanged(item->getId());
        CommandChangeRotateRedoUndo::applyAngle(controller, *item, entry.value().angle);
        changed = changed.united(item->boundingRect());
    }
    refreshSelectionFrame(controller, m_oldByItem.items(), false);
    BoardViewFace *view = controller->getViewFace();
    if (remote && getOption() != 0 && view)
        view->showNickName(getId(), view->viewPointOf(changed.bottomRight()));
    markLiveChange(controller);
    m_recorded = true;
}

} // namespace VyoPainterBase
