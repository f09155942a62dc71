#pragma once

#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

class QByteArray;
class QString;

namespace VyoPainterBase {

class BoardSelectionFace;

// The board's widget as its scene and the floating menu's actions reach it,
// so they need not include it: the items' face, the selection control and
// the way out for the board's own command blocks. Interface thread only.
class BoardWidgetFace : public BoardItemViewFace
{
public:
    // Announces a block of this board's own commands to the host.
    virtual void sendOwnData(const QString &name, const QByteArray &data) = 0;
    // Null before the selection control is made.
    virtual BoardSelectionFace *selectionFace() const = 0;

protected:
    ~BoardWidgetFace() = default;
};

} // namespace VyoPainterBase
