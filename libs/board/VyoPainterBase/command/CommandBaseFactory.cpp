// Apart from CommandBase.cpp: the one unit that includes every command class.
#include "VyoPainterBase/command/CommandBase.h"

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

#include <QDataStream>
#include <QtDebug>

namespace VyoPainterBase {

// Maps a type code to its class. A new command class needs its code in CommandType, its include
// above and a case here; without the case decodeCommand treats its bytes as an unknown type and
// returns an empty pointer.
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
    // Code 0 and the gaps between the codes, such as 4 or 87, end here with the pointer still
    // null; returning now keeps the assignment below from dereferencing it.
    default:
        return command;
    }
    // The constructors take only the id and the header bytes carry no board name, so the caller's
    // name is filled in here for new and decoded commands alike. The field is private without a
    // setter; this works because the function is a member of CommandBase.
    command->m_boardName = boardName;
    return command;
}

std::shared_ptr<CommandBase> CommandBase::decodeCommand(const QString &boardName, const QByteArray &bytes,
                                                        double width, double height)
{
    // The cast to quint8 matters where char is signed: byte 0xC8 would otherwise read as -56
    // instead of 200, the page change. An empty block becomes type 0, which has no class.
    const int type = bytes.isEmpty() ? int(CommandTypeNone) : int(quint8(bytes.at(0)));
    // The null id is a placeholder that decode overwrites with the one in the header. The type
    // byte was only peeked at: the stream below starts at byte 0 and the header read takes it
    // again.
    std::shared_ptr<CommandBase> command = createCommand(boardName, type, VyoXUuid());
    if (!command)
        return command;
    QDataStream in(bytes);
    // Must match the order encode writes in. Read the other way round, a length of 1 would come
    // out as 16777216.
    in.setByteOrder(QDataStream::BigEndian);
    command->decodeScaled(bytes.size(), in, width, height);
    // One check after the whole decode is enough, because QDataStream keeps its first error: a
    // read past the end, or the corrupt mark set by countFits or requireFinite. Ten bytes starting
    // with 71 do create a CommandDraw, but its id runs past the end and the block is refused here.
    // Bytes left over after the body do not change the status.
    if (in.status() != QDataStream::Ok) {
        qInfo() << "CommandBase : refused a short or inconsistent command of type" << type << "and" << bytes.size()
                << "bytes";
        // Drops the partly filled command, so a caller has only the null pointer to test for, the
        // same as for an unknown type.
        return {};
    }
    return command;
}

} // namespace VyoPainterBase
