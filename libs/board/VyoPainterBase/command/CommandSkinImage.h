#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QImage>
#include <QPixmap>

namespace VyoPainterBase {

// Sets the board's background picture: its place, size, rotation and the
// description by which the skin item finds the picture. Only the skin part
// of the document header travels; a picture the maker already holds stays
// on its board. Never undone.
class CommandSkinImage : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandSkinImage(const VyoXUuid &id);

    void setSkinInfo(const VYOEdbFileHeader &header) { m_header = header; }
    VYOEdbFileHeader getSkinInfo() const { return m_header; }
    // Interface thread.
    void setPixmap(const QPixmap &pixmap) { m_picture = pixmap.toImage(); }

    bool canExecute() const override { return false; }
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    VYOEdbFileHeader m_header;
    // An image, not a pixmap: commands are made and decoded off the
    // interface thread too.
    QImage m_picture;
};

} // namespace VyoPainterBase
