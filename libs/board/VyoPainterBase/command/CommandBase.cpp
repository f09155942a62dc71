/*
 * Holds what the command classes share: the header they are encoded with, the stream checks their
 * bodies can use, and neutral defaults for merging, undoing and applying. Decoding enters at
 * decodeScaled, which stores the reference size and then runs the virtual decode; encodeScaled
 * does the same for encode. Failure travels in the stream's status rather than in a return value,
 * so a caller looks at it once decode is through. The remaining helpers touch the board or its
 * view and do nothing when the guarded controller is gone.
 */
#include "CommandBase.h"

#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QIODevice>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

CommandBase::CommandBase(int commandType, const VyoXUuid &id)
    : m_commandType(commandType)
    , m_id(id)
{
}

CommandBase::~CommandBase() = default;

void CommandBase::decodeScaled(int encodedSize, QDataStream &in, double width, double height)
{
    // Size and reference must be set before decode runs, because denormalizeX and denormalizeY
    // multiply by them: 0.5 read at width 1280 becomes 640, at width 640 it becomes 320.
    m_encodedSize = encodedSize;
    m_referenceWidth = width;
    m_referenceHeight = height;
    decode(in);
}

QByteArray CommandBase::encodeScaled(double width, double height)
{
    m_referenceWidth = width;
    m_referenceHeight = height;
    return encode();
}

bool CommandBase::isStagedType(int type)
{
    switch (type) {
    case CommandTypeDraw:
    case CommandTypeShapePackage:
    case CommandTypeMove:
    case CommandTypeChangeSize:
    case CommandTypeChangeRotate:
    case CommandTypeChangeText:
        return true;
    default:
        return false;
    }
}

bool CommandBase::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    Q_UNUSED(next)
    return false;
}

std::shared_ptr<CommandBase> CommandBase::createRedoUndoCommand(bool undo)
{
    m_undone = undo;
    return {};
}

QByteArray CommandBase::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // The order and widths here must mirror decode: 1 + 1 + 16 + 1 + 1 bytes make up kHeaderSize.
    out << quint8(m_commandType) << m_formatVersion << m_id << quint8(m_stage) << quint8(m_batchFlag ? 1 : 0);
    return bytes;
}

void CommandBase::decode(QDataStream &in)
{
    // Type, stage and batch flag go through locals, so a short header leaves those three members
    // as they were; version and id are read straight into theirs.
    quint8 type = 0;
    quint8 stage = 0;
    quint8 batch = 0;
    in >> type >> m_formatVersion >> m_id >> stage >> batch;
    if (in.status() != QDataStream::Ok)
        return;
    m_commandType = type;
    m_stage = stage;
    m_batchFlag = batch != 0;
    if (m_stage == 0) {
        VyoLog::instance().postLogInfo({QStringLiteral("CommandBase : start decode cmdId"), m_id.toString(),
                                        QStringLiteral("commandType"), QString::number(m_commandType)});
    }
}

void CommandBase::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    Q_UNUSED(next)
}

void CommandBase::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(controller)
    Q_UNUSED(remote)
}

void CommandBase::showNickNameTip(const QRectF &area, bool remote, QPointer<BoardControl> controller) const
{
    // QRectF counts a rectangle of zero width or height as empty, so a perfectly flat area shows
    // no tip.
    if (!remote || m_option == 0 || area.isEmpty() || !controller)
        return;
    if (BoardViewFace *view = controller->getViewFace())
        view->showNickName(m_id, view->viewPointOf(area.bottomRight()));
}

qint64 CommandBase::bytesLeft(const QDataStream &in)
{
    const QIODevice *device = in.device();
    // A stream without a device reports nothing left, which makes countFits refuse a count above
    // zero.
    return device ? device->bytesAvailable() : 0;
}

bool CommandBase::countFits(QDataStream &in, quint64 count, int recordSize)
{
    if (in.status() != QDataStream::Ok)
        return false;
    // Dividing what is left avoids the overflow that count * recordSize could hit: with 20 bytes
    // left and records of 8, 20 / 8 gives 2, so a count of 3 is refused. recordSize must be above
    // zero.
    if (count > quint64(bytesLeft(in)) / quint64(recordSize)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

bool CommandBase::readByteArray(QDataStream &in, QByteArray &bytes)
{
    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok)
        return false;
    // The null marker has to be caught before countFits, which would take it for a length of about
    // 4 GB.
    if (length == 0xFFFFFFFFu) {
        bytes = QByteArray();
        return true;
    }
    if (!countFits(in, length, 1))
        return false;
    bytes.resize(int(length));
    return in.readRawData(bytes.data(), int(length)) == int(length);
}

void CommandBase::requireFinite(QDataStream &in, std::initializer_list<double> values)
{
    for (double value : values) {
        // NaN and infinity can be read from a stream without an error, so they are turned into a
        // corrupt status here.
        if (!std::isfinite(value)) {
            in.setStatus(QDataStream::ReadCorruptData);
            return;
        }
    }
}

void CommandBase::markLiveChange(QPointer<BoardControl> controller) const
{
    if (controller && m_option != 0)
        controller->setContextChanged(true);
}

void CommandBase::repaintView(BaseItemData *item)
{
    if (QGraphicsItem *graphicsItem = item ? item->getGraphicsItem() : nullptr)
        graphicsItem->update();
}

void CommandBase::refreshSelectionFrame(QPointer<BoardControl> controller,
                                        const QList<QPointer<BaseItemData>> &items, bool closePopups)
{
    if (!controller || items.isEmpty() || controller->getSelectedItems().isEmpty())
        return;
    controller->updateSelectionFrame(items);
    if (!closePopups)
        return;
    if (BoardViewFace *view = controller->getViewFace())
        view->closeSelectionMenus();
}

bool CommandBase::isFrozenFor(QPointer<BoardControl> controller, const QPointer<BaseItemData> &item)
{
    const auto frozen = [](const BaseItemData *data) { return data && (data->isLocked() || data->isSizeLocked()); };
    // A missing item counts as frozen. The board may list another object under the same id, so its
    // locks are looked at too; when it lists none, only the item's own locks decide.
    return !item || frozen(item) || (controller && frozen(controller->getItemData(item->getId())));
}

QString makeIdString(const CommandBase &command)
{
    const VyoXUuid id = command.getId();
    return QStringLiteral("%1%2%3").arg(id.getUid()).arg(id.getGroupId()).arg(id.getDeviceCode());
}

} // namespace VyoPainterBase
