#include "CommandBase.h"

#include "VyoPainterBase/VyoLog.h"
#include "VyoPainterBase/command/CommandChangeColor.h"
#include "VyoPainterBase/command/CommandChangeFillColor.h"
#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandChangePage.h"
#include "VyoPainterBase/command/CommandChangeRotate.h"
#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/command/CommandChangeText.h"
#include "VyoPainterBase/command/CommandChangeWidth.h"
#include "VyoPainterBase/command/CommandChangeZValue.h"
#include "VyoPainterBase/command/CommandClearAll.h"
#include "VyoPainterBase/command/CommandCompleteMfp.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandEnterClassRoomComplete.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandFileInfo.h"
#include "VyoPainterBase/command/CommandMove.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandReplaceItem.h"
#include "VyoPainterBase/command/CommandSeek.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandShapePackage.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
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

std::shared_ptr<CommandBase> CommandBase::createCommand(const QString &boardName, int type, const VyoXUuid &id)
{
    std::shared_ptr<CommandBase> command;
    switch (type) {
    case CommandTypeCompleteMfp:
        command = std::make_shared<CommandCompleteMfp>(id);
        break;
    case CommandTypeClearAll:
        command = std::make_shared<CommandClearAll>(id);
        break;
    case CommandTypeEnterClassRoomComplete:
        command = std::make_shared<CommandEnterClassRoomComplete>(id);
        break;
    case CommandTypeFileInfo:
        command = std::make_shared<CommandFileInfo>(id);
        break;
    case CommandTypeChangePage:
        command = std::make_shared<CommandChangePage>(id);
        break;
    case CommandTypeDraw:
        command = std::make_shared<CommandDraw>(id);
        break;
    case CommandTypeReplaceItem:
        command = std::make_shared<CommandReplaceItem>(id);
        break;
    case CommandTypePackage:
        command = std::make_shared<CommandPackage>(id);
        break;
    case CommandTypeEraser:
        command = std::make_shared<CommandEraser>(id);
        break;
    case CommandTypeDelete:
        command = std::make_shared<CommandDelete>(id);
        break;
    case CommandTypeSeek:
        command = std::make_shared<CommandSeek>(id);
        break;
    case CommandTypeSkinImage:
        command = std::make_shared<CommandSkinImage>(id);
        break;
    case CommandTypeChangeColor:
        command = std::make_shared<CommandChangeColor>(id);
        break;
    case CommandTypeChangeFillColor:
        command = std::make_shared<CommandChangeFillColor>(id);
        break;
    case CommandTypeChangeWidth:
        command = std::make_shared<CommandChangeWidth>(id);
        break;
    case CommandTypeChangeZValue:
        command = std::make_shared<CommandChangeZValue>(id);
        break;
    case CommandTypeChangeLockOrUnlock:
        command = std::make_shared<CommandChangeLockOrUnlock>(id);
        break;
    case CommandTypeChangeSize:
        command = std::make_shared<CommandChangeSize>(id);
        break;
    case CommandTypeChangeRotate:
        command = std::make_shared<CommandChangeRotate>(id);
        break;
    case CommandTypeChangeText:
        command = std::make_shared<CommandChangeText>(id);
        break;
    case CommandTypeShapeInfo:
        command = std::make_shared<CommandShapeInfo>(id);
        break;
    case CommandTypeShapePackage:
        command = std::make_shared<CommandShapePackage>(id);
        break;
    case CommandTypeMove:
        command = std::make_shared<CommandMove>(id);
        break;
    default:
        return command;
    }
    command->m_boardName = boardName;
    return command;
}

std::shared_ptr<CommandBase> CommandBase::decodeCommand(const QString &boardName, const QByteArray &bytes,
                                                        double width, double height)
{
    const int type = bytes.isEmpty() ? int(CommandTypeNone) : int(quint8(bytes.at(0)));
    std::shared_ptr<CommandBase> command = createCommand(boardName, type, VyoXUuid());
    if (!command)
        return command;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    command->decodeScaled(bytes.size(), in, width, height);
    if (in.status() != QDataStream::Ok) {
        qInfo() << "CommandBase : refused a short or inconsistent command of type" << type << "and" << bytes.size()
                << "bytes";
        return {};
    }
    return command;
}

void CommandBase::decodeScaled(int encodedSize, QDataStream &in, double width, double height)
{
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
    out << quint8(m_commandType) << m_formatVersion << m_id << quint8(m_stage) << quint8(m_batchFlag ? 1 : 0);
    return bytes;
}

void CommandBase::decode(QDataStream &in)
{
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
    if (!remote || m_option == 0 || area.isEmpty() || !controller)
        return;
    if (BoardViewFace *view = controller->getViewFace())
        view->showNickName(m_id, view->viewPointOf(area.bottomRight()));
}

qint64 CommandBase::bytesLeft(const QDataStream &in)
{
    const QIODevice *device = in.device();
    return device ? device->bytesAvailable() : 0;
}

bool CommandBase::countFits(QDataStream &in, quint64 count, int recordSize)
{
    if (in.status() != QDataStream::Ok)
        return false;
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
    return !item || frozen(item) || (controller && frozen(controller->getItemData(item->getId())));
}

QString makeIdString(const CommandBase &command)
{
    const VyoXUuid id = command.getId();
    return QStringLiteral("%1%2%3").arg(id.getUid()).arg(id.getGroupId()).arg(id.getDeviceCode());
}

} // namespace VyoPainterBase
