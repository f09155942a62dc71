#include "BoardPictureResults.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDateTime>
#include <QtDebug>

namespace VyoPainterBase {

BoardPictureResults::BoardPictureResults(BoardControl *controller)
    : m_controller(controller)
{
}

void BoardPictureResults::onMattingFinished(const VyoXUuid &id, bool isSucceed, const QString &newImageUrl)
{
    auto *picture = m_controller ? qobject_cast<ItemDataPixmap *>(m_controller->getItemData(id).data()) : nullptr;
    VyoPixmapHelper *holder = picture ? picture->getPixmapHelper() : nullptr;
    if (!holder)
        return;
    const QPointer<VyoInterfaceMngr> services = m_controller->getInterfaceMngr();
    if (VyoMix *mix = services ? services->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventTrackType(kMattingEvent),
                        {{QStringLiteral("img_url"), holder->getUrl()},
                         {QStringLiteral("return_url"), isSucceed ? newImageUrl : QString()}});
    if (isSucceed)
        applyMattingResult(id, newImageUrl);
    else
        picture->setDisplayState(false, 100);
}

void BoardPictureResults::applyMattingResult(const VyoXUuid &id, const QString &newImageUrl)
{
    const QPointer<BoardControl> board = m_controller;
    auto *old = board ? qobject_cast<ItemDataPixmap *>(board->getItemData(id).data()) : nullptr;
    UtilsPixmapMngr *pictures = board ? board->getPixmapMngr() : nullptr;
    if (!old || !pictures || !board->hasScene())
        return;
    const int progress = old->getDisplayProgress();
    old->setDisplayState(true, progress);
    const bool wasSelected = board->getSelectedItems().contains(old);
    const VyoXUuid drawId = board->createCommandId();
    const VyoXUuid newId = board->createItemId();
    const QPointer<VyoPixmapHelper> holder = pictures->getPixmapHelper(newId);
    pictures->setPixmapSource(holder, newImageUrl, true);
    if (VyoPixmapHelper *oldHolder = old->getPixmapHelper())
        holder->setOriginUrl(oldHolder->getUrl());
    pictures->downloadPixmap(newId);
    const QString name = board->boardName();
    const auto make = [&name](int type, const VyoXUuid &commandId) {
        return CommandBase::createCommand(name, type, commandId);
    };
    auto package = std::static_pointer_cast<CommandPackage>(make(CommandTypePackage, board->createCommandId()));
    if (old->isLocked() || old->isSizeLocked()) {
        const VyoXUuid lockId = board->createCommandId();
        auto lock = std::static_pointer_cast<CommandChangeLockOrUnlock>(make(CommandTypeChangeLockOrUnlock, lockId));
        const quint32 cleared = old->isLocked() ? quint32(BaseItemData::LockAll | BaseItemData::LockSize)
                                                : quint32(BaseItemData::LockSize);
        lock->addItemState(old->getId(), int(old->getElementStatus() & ~cleared));
        package->addCommandId(lockId);
        board->handleLocalCommand(lock);
    }
    const auto draw = [&] {
        auto command = std::static_pointer_cast<CommandDraw>(make(CommandTypeDraw, drawId));
        command->setBatchFlag(true);
        return command;
    };
    auto begin = draw();
    const VyoXTabletPoint at(old->pos(), int(QDateTime::currentMSecsSinceEpoch()), QPointF());
    begin->initPixmapBegin(at, newId, old->getZValue(), old->getBoundWidth(), old->getBoundHeight(),
                           ItemDataPixmap::PixmapKindCloudSaved, CommandDraw::pictureReference(newImageUrl, true),
                           QByteArray());
    begin->setRotation(old->getRotation());
    board->handleLocalCommand(begin);
    auto content = draw();
    holder->setUseCosUrl(true);
    content->initPixmapContent(newId, holder);
    board->handleLocalCommand(content);
    auto end = draw();
    end->initEnd(newId, ItemTypePixmap, QString());
    board->handleLocalCommand(end);
    package->addCommandId(drawId);
    const VyoXUuid deleteId = board->createCommandId();
    auto remove = std::static_pointer_cast<CommandDelete>(make(CommandTypeDelete, deleteId));
    package->addCommandId(deleteId);
    remove->setItems({id}, true);
    remove->setBatchFlag(true);
    board->handleLocalCommand(remove);
    board->handleLocalCommand(package);
    if (!board)
        return;
    auto *made = qobject_cast<ItemDataPixmap *>(board->getItemData(newId).data());
    if (made)
        made->setDisplayState(true, progress);
    if (wasSelected && made)
        board->selectItems({made}, true);
}

} // namespace VyoPainterBase
