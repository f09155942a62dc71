/*
 * Gives items new line widths and dash patterns and carries both old and new styles on the wire.
 * The two style tables are filled together and so share their keys; a run walks the new table, and
 * undo hands the old one to the twin. Styles are applied through the twin's own step, so doing,
 * undoing and redoing treat an item and its shape group alike.
 */
#include "CommandChangeWidth.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>

#include <cmath>

namespace VyoPainterBase {

namespace {

// Id, two widths and two dash counts.
const int kWidthEntryMinSize = 20;

// Cuts towards zero and clamps: 2.9 gives 2, -3 gives 0 and 300 gives 127. NaN and infinity are
// caught first, because converting them to an integer is undefined.
qint8 dashValue(qreal value)
{
    if (!std::isfinite(value))
        return 0;
    return qint8(qBound<qint64>(0, qint64(std::trunc(value)), 127));
}

} // namespace

CommandChangeWidth::CommandChangeWidth(const VyoXUuid &id)
    : CommandBase(CommandTypeChangeWidth, id)
{
}

// Writing both tables here keeps their keys equal, which encoding relies on when it looks up the
// old style by the new one's key.
void CommandChangeWidth::addItem(const VyoXUuid &id, quint8 oldWidth, quint8 newWidth,
                                 const QVector<qreal> &oldDash, const QVector<qreal> &newDash)
{
    m_oldStyles.insert(id, {oldDash, oldWidth});
    m_newStyles.insert(id, {newDash, newWidth});
}

// The list is filled by a run, so this is false before the first one; one unlocked survivor is
// enough.
bool CommandChangeWidth::canExecute() const
{
    for (const QPointer<BaseItemData> &item : m_changedItems) {
        if (item && !item->isLocked())
            return true;
    }
    return false;
}

std::shared_ptr<CommandBase> CommandChangeWidth::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandChangeWidthRedoUndo>();
    twin->setWidthTable(undo ? m_oldStyles : m_newStyles);
    return twin;
}

// One count byte, then one byte per entry: {4.7, 2} goes out as 2, 4, 2. A pattern of 200 entries
// is cut to 126, which is even, so no dash loses its gap.
void CommandChangeWidth::writeDash(QDataStream &out, const QVector<qreal> &pattern)
{
    if (pattern.size() % 2 != 0) {
        out << qint8(0);
        return;
    }
    const int count = qMin(pattern.size(), kMaxWireDashes);
    out << qint8(count);
    for (int index = 0; index < count; ++index)
        out << dashValue(pattern.at(index));
}

QVector<qreal> CommandChangeWidth::readDash(QDataStream &in)
{
    qint8 count = 0;
    in >> count;
    QVector<qreal> pattern;
    // A zero or negative count means an empty pattern, which is a solid line.
    if (count <= 0 || !countFits(in, quint64(count), 1))
        return pattern;
    for (int index = 0; index < count; ++index) {
        qint8 value = 0;
        in >> value;
        pattern.append(qreal(value));
    }
    return pattern;
}

QByteArray CommandChangeWidth::encode() const
{
    QByteArray bytes = CommandBase::encode();
    // Under another command type only the base's bytes are written.
    if (getCommandType() != CommandTypeChangeWidth)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint16(m_newStyles.size());
    for (auto entry = m_newStyles.constBegin(); entry != m_newStyles.constEnd(); ++entry) {
        const LineStyleRecord old = m_oldStyles.value(entry.key());
        out << entry.key() << entry.value().lineWidth;
        writeDash(out, entry.value().dashPattern);
        out << old.lineWidth;
        writeDash(out, old.dashPattern);
    }
    return bytes;
}

void CommandChangeWidth::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    quint16 count = 0;
    in >> count;
    // Dash lists vary in length, so the check uses the smallest entry: three entries need at least
    // 60 bytes. If it fails, no item is added.
    if (!countFits(in, count, kWidthEntryMinSize))
        return;
    for (int index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
        VyoXUuid id;
        quint8 newWidth = 0;
        quint8 oldWidth = 0;
        in >> id >> newWidth;
        // The new style comes before the old one, as encoding writes them; addItem takes them the
        // other way round.
        const QVector<qreal> newDash = readDash(in);
        in >> oldWidth;
        const QVector<qreal> oldDash = readDash(in);
        addItem(id, oldWidth, newWidth, oldDash, newDash);
    }
}

void CommandChangeWidth::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    QRectF dirty;
    QRectF tip;
    for (auto entry = m_newStyles.constBegin(); entry != m_newStyles.constEnd(); ++entry) {
        const QPointer<BaseItemData> item = controller->getItemData(entry.key());
        if (!item || item->isLocked())
            continue;
        m_changedItems.append(item);
        // The area before the change is included as well, because a thinner line covers less than
        // the one it replaces.
        dirty = dirty.united(item->boundingRect());
        CommandChangeWidthRedoUndo::applyStyle(*item, entry.value());
        item->updateBoundingRect();
        dirty = dirty.united(item->boundingRect());
        // Overwritten on each pass, so the name tip ends up at the last changed item.
        tip = item->boundingRect();
        controller->markHomeworkItemChanged(item->getId());
        controller->addDirtyRect(dirty);
        item->clearBoundingRect();
        repaintView(item);
    }
    refreshSelectionFrame(controller, m_changedItems, false);
    showNickNameTip(tip, remote, controller);
    markLiveChange(controller);
}

} // namespace VyoPainterBase
