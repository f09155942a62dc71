#pragma once

#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include <QPointer>

class QByteArray;
class QString;

namespace VyoPainterBase {

class BoardSelectionFace;
class VyoGraphicsScene;

// The board's widget as everything placed on it reaches it, so they need
// not include it: the items' face, the scene, the selection control, the
// text style and the way out for the board's own command blocks. The scene,
// the text editor, the selection's handles and menu and the host's inserts
// see only this; pointer input and the controller's host see a face beside
// it. Interface thread only.
class BoardWidgetFace : public BoardItemViewFace
{
public:
    // Announces a block of this board's own commands to the host.
    virtual void sendOwnData(const QString &name, const QByteArray &data) = 0;
    virtual QPointer<VyoGraphicsScene> getBoardScene() const = 0;
    // Null before the selection control is made.
    virtual BoardSelectionFace *selectionFace() const = 0;
    virtual void setTextParam(const TextParam &param) = 0;

protected:
    ~BoardWidgetFace() = default;
};

} // namespace VyoPainterBase
