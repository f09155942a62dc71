#pragma once

#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include <QPointF>

class QByteArray;
class QString;
class VyoXGesturePoint;

namespace VyoPainterBase {

class BoardSelectionFace;

// The board's widget as its scene and the selection control with its handles
// and menu reach it, so they need not include it: the items' face, the
// selection control, the way out for the board's own command blocks and the
// widget's reading of pointer input. Interface thread only.
class BoardWidgetFace : public BoardItemViewFace
{
public:
    // Announces a block of this board's own commands to the host.
    virtual void sendOwnData(const QString &name, const QByteArray &data) = 0;
    // Null before the selection control is made.
    virtual BoardSelectionFace *selectionFace() const = 0;
    // The scene point of a gesture point, its fraction of a pixel kept.
    virtual QPointF transPtFromGesture2Scene(const VyoXGesturePoint &point) const = 0;
    // The keyboard state pointer input reads.
    virtual Qt::KeyboardModifiers queryModifiers() const = 0;
    // Whether a tap on a media item shows the audio tip instead of playing.
    virtual bool getSoundRecordPlayStatus() const = 0;

protected:
    ~BoardWidgetFace() = default;
};

} // namespace VyoPainterBase
