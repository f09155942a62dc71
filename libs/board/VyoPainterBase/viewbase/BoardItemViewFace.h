#pragma once

#include "VyoPainterBase/model/BoardViewFace.h"

#include <QPointer>
#include <QString>

namespace VyoPainterBase {

class VyoInterfaceMngr;

// The board's view as its items' views and the text menu reach it: the
// view's face for the model, the text font, whether larger font sizes are
// offered, and the host's services. Interface thread only.
class BoardItemViewFace : public BoardViewFace
{
public:
    // The folder holding the board's "font" folder and the language of its
    // text.
    virtual QString getFontFilePath() const = 0;
    virtual QString getFontType() const = 0;
    virtual bool isAddFontSize() const = 0;
    virtual QPointer<VyoInterfaceMngr> getInterfaceMngr() const = 0;

protected:
    ~BoardItemViewFace() = default;
};

} // namespace VyoPainterBase
