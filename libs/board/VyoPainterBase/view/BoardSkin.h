#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QJsonObject>
#include <QPixmap>

namespace VyoPainterBase {

class BoardSceneFace;

// The board's skin: a host's skin description sent as a skin command, and
// what the skin item shows. Interface thread only.
class BoardSkin
{
public:
    // Not owned.
    explicit BoardSkin(BoardSceneFace *scene = nullptr);

    // The description's picture covers the whole board, turned by its angle
    // taken modulo 360; a given picture travels with the command. Nothing
    // without a document store or controller.
    void request(const QJsonObject &skinInfo, const QPixmap &pix, const QString &boardName) const;
    QJsonObject info() const;
    quint16 angle() const;
    // The skin item's picture, unturned; null without one.
    QPixmap picture() const;

private:
    BoardFaceLink<BoardSceneFace> m_scene;
};

} // namespace VyoPainterBase
