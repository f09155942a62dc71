/*
 * Places a media item in one step: it checks the homework limits, packs the file details into JSON
 * and sends a begin and an end command under the same command id. The media type decides the
 * limit, item type, size and JSON fields together. A refused item leaves before any command is
 * made.
 */
#include "OperateDrawAV.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataMedia.h"
#include "VyoPainterBase/model/operate/OperateDataDrawAV.h"
#include "VyoPainterBase/model/utils/JsonUtils.h"

namespace VyoPainterBase {

namespace {

const QSizeF kAudioSize(128, 42);
const QSizeF kVideoSize(160, 90);

// The homework view is full for this kind: warn and place nothing.
bool refusedByLimit(QPointer<BoardControl> controller, bool video)
{
    BoardViewFace *view = controller->getViewFace();
    const QPointer<VyoDataMngr> store = controller->getDataMngr();
    // The limits apply to homework views only; elsewhere, or without a view or data manager,
    // placing is not refused.
    if (!view || !store || !view->isHomeWork())
        return false;
    // The count is taken before placing: with 4 videos a fifth still fits, with 5 the next is
    // refused.
    if (video && store->getHomeWorkVideoNum() >= OperateDrawAV::kVideoLimit) {
        view->warnLimit(BoardViewFace::LimitWarning::Video);
        return true;
    }
    if (!video && store->getHomeWorkAudioNum() >= OperateDrawAV::kAudioLimit) {
        view->warnLimit(BoardViewFace::LimitWarning::Audio);
        return true;
    }
    return false;
}

} // namespace

OperateDrawAV::OperateDrawAV(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeDrawAV, params, option, controller)
{
}

void OperateDrawAV::doOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeDrawAV || !controller())
        return;
    // Valid because the operate type was checked above.
    const auto &placed = static_cast<OperateDataDrawAV &>(record);
    const AVFileInfo media = placed.getAvInfo();
    const bool video = media.type != 0;
    controller()->setContextChanged(true);
    const VyoXUuid commandId = getCommandId();
    if (refusedByLimit(controller(), video))
        return;
    QJsonObject homework{{QStringLiteral("fileID"), media.fileId}, {QStringLiteral("url"), media.url}};
    // Only videos carry a thumbnail entry.
    if (video)
        homework.insert(QStringLiteral("thumbnail"), media.thumb);
    const QByteArray extra = jsonObjectToString(QJsonObject{{QStringLiteral("homework"), homework}});
    const int itemType = video ? ItemTypeVideo : ItemTypeAudio;
    const QSizeF size = video ? kVideoSize : kAudioSize;
    auto begin = std::dynamic_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    if (!begin)
        return;
    // A negative duration counts as 0, and the division drops the remainder: 2999 becomes 2.
    begin->initFull(itemType, placed.getPos(), placed.getItemId(), placed.getZValue(), size.width(), size.height(),
                    quint32(qMax(0, media.duration)) / 1000, media.fileName.toUtf8(), quint8(media.type),
                    ItemDataMedia::kSourceKindJson, extra);
    sendCommand(begin);
    controller()->setContextChanged(true);
    // The end needs a command object of its own but repeats the begin's id, so both belong to one
    // command.
    auto end = std::dynamic_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    if (!end)
        return;
    end->initEnd(placed.getItemId(), itemType, QString());
    sendCommand(end);
}

} // namespace VyoPainterBase
