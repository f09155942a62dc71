/*
 * Turns a host's skin description into a skin command and reads back what the skin item shows. The
 * request builds the stored JSON, packs it into a binary block and lets a file header decode that
 * block, so the command carries its data in the header's own form. The controller then handles the
 * command as a local one. The getters read the scene's skin item afresh on every call and fall
 * back to empty values when the scene or the item is absent.
 */
#include "BoardSkin.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

#include <QDataStream>
#include <QJsonDocument>
#include <QtDebug>

namespace VyoPainterBase {

BoardSkin::BoardSkin(BoardSceneFace *scene)
    : m_scene(scene)
{
}

void BoardSkin::request(const QJsonObject &skinInfo, const QPixmap &pix, const QString &boardName) const
{
    const QPointer<VyoDataMngr> store = m_scene ? m_scene->getDataMngr() : nullptr;
    const QPointer<VyoController> controller = m_scene ? m_scene->getController() : nullptr;
    if (!store || !controller)
        return;
    const QString url = skinInfo.value(QStringLiteral("url")).toString();
    // The url is stored under both keys, and the host's "fileId" becomes "fileID" here. Missing
    // values become empty strings.
    const QJsonObject stored{
        {QStringLiteral("homework"),
         QJsonObject{{QStringLiteral("fileID"), skinInfo.value(QStringLiteral("fileId")).toString()},
                     {QStringLiteral("url"), url}}},
        {QStringLiteral("cosFile"),
         QJsonObject{{QStringLiteral("host"), skinInfo.value(QStringLiteral("host")).toString()},
                     {QStringLiteral("url"), url}}},
    };
    qInfo().noquote() << "black board setiing skin" << QJsonDocument(skinInfo).toJson(QJsonDocument::Indented);
    // Taken modulo 360 first: -90 is a quarter turn back, 270.
    const int angle = ((skinInfo.value(QStringLiteral("angle")).toInt(0) % 360) + 360) % 360;
    const QByteArray description = QJsonDocument(stored).toJson(QJsonDocument::Compact);
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // Field order, widths, byte order and double precision must match what decodeSkinInfo reads.
    // The byte array goes last and carries its own length prefix.
    out << quint8(10) << 0.0 << 0.0 << 1.0 << 1.0 << quint8(0) << quint8(3) << quint16(angle) << description;
    VYOEdbFileHeader header = store->getFileHeader();
    header.decodeSkinInfo(block);
    const auto command = std::dynamic_pointer_cast<CommandSkinImage>(
        CommandBase::createCommand(boardName, CommandTypeSkinImage, controller->createCommandId()));
    // Also null when the created command is of another class, in which case nothing is sent.
    if (!command)
        return;
    command->setSkinInfo(header);
    if (!pix.isNull())
        command->setPixmap(pix);
    controller->handleLocalCommand(command);
}

QJsonObject BoardSkin::info() const
{
    const ItemDataSkin *skin = m_scene ? m_scene->getSkinItemData() : nullptr;
    return skin ? skin->toJson() : QJsonObject();
}

quint16 BoardSkin::angle() const
{
    const ItemDataSkin *skin = m_scene ? m_scene->getSkinItemData() : nullptr;
    // Goes through int, so a fractional part is dropped: 89.9 would give 89.
    return skin ? quint16(int(skin->getRotation())) : 0;
}

QPixmap BoardSkin::picture() const
{
    const ItemDataSkin *skin = m_scene ? m_scene->getSkinItemData() : nullptr;
    const VyoPixmapHelper *picture = skin ? skin->getPixmapHelper() : nullptr;
    return picture ? picture->getPixmap() : QPixmap();
}

} // namespace VyoPainterBase
