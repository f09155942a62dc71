/*
 * Carries a board skin inside a file header and applies it to the scene. encode() and decode()
 * move only the header's skin block; doCommand() stores the header in the data manager, finds or
 * creates the single skin item, and sets its geometry, picture and rotation from the header.
 * Without a scene or a skin in the header, running it changes nothing.
 */
#include "CommandSkinImage.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDataStream>
#include <QtDebug>

namespace VyoPainterBase {

CommandSkinImage::CommandSkinImage(const VyoXUuid &id)
    : CommandBase(CommandTypeSkinImage, id)
{
}

QByteArray CommandSkinImage::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // An empty block (count 0) when the header has no skin.
    out << m_header.encodeSkinInfo();
    return bytes;
}

void CommandSkinImage::decode(QDataStream &in)
{
    CommandBase::decode(in);
    // The block of a newer format is left unread, so m_header keeps what it had.
    if (in.status() != QDataStream::Ok || getFormatVersion() > kFormatVersion)
        return;
    QByteArray block;
    in >> block;
    // A truncated block is dropped whole rather than decoded in part.
    if (in.status() == QDataStream::Ok)
        m_header.decodeSkinInfo(block);
}

void CommandSkinImage::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    if (!controller->hasScene() || !m_header.hasSkin())
        return;
    const QPointer<VyoDataMngr> dataMngr = controller->getDataMngr();
    UtilsPixmapMngr *pictures = controller->getPixmapMngr();
    if (dataMngr && pictures) {
        dataMngr->setFileHeader(m_header, false);
        ItemDataSkin *skin = controller->getSkinItem();
        // The skin item is created on first use and registered with the controller, so later skin
        // commands change the same item.
        if (!skin) {
            const VyoXUuid id = controller->createItemId();
            skin = new ItemDataSkin(ItemTypePixmap, id, 0, 0, QColor(), {});
            skin->setPixmapHelper(pictures->getPixmapHelper(id));
            controller->setSkinItem(skin);
        }
        // The header holds normalised values; they are converted to board units here.
        skin->setGeometry(QPointF(denormalizeX(m_header.getSkinX()), denormalizeY(m_header.getSkinY())),
                          denormalizeX(m_header.getSkinWidth()), denormalizeY(m_header.getSkinHeight()));
        skin->updateGeometry();
        // A picture held by the command takes precedence: it is put into the helper and the mode
        // becomes embedded, whatever source mode the header names.
        if (!m_picture.isNull() && skin->getPixmapHelper()) {
            skin->getPixmapHelper()->setPixmap(QPixmap::fromImage(m_picture));
            skin->applySkinInfo(controller, ItemDataSkin::SkinModeEmbedded, m_header.getSkinDescription());
        } else {
            skin->applySkinInfo(controller, m_header.getSkinSourceMode(), m_header.getSkinDescription());
        }
        skin->setRotation(m_header.getSkinRotateAngle());
        qInfo() << "set skin image angle:" << m_header.getSkinRotateAngle();
        // Asked for last, so the rectangle reflects the new geometry and rotation.
        controller->addDirtyRect(skin->getBoundingRect());
    }
    controller->setContextChanged(false);
}

} // namespace VyoPainterBase
