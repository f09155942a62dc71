#pragma once

#include "VyoPainterBase/viewbase/BoardItemViewFace.h"

#include <QPointF>
#include <QPointer>

class QByteArray;
class QString;
class VyoXGesturePoint;

namespace VyoPainterBase {

class BoardSelectionFace;
class TurnPageHandler;
class VyoGraphicsScene;

// The board's widget as its scene, the controller's host, the selection
// control with its handles and menu, the input manager and the text editor
// reach it, so they need not include it: the items' face, the scene and the
// selection control, the way out for the board's own command blocks, the
// widget's reading of pointer input and its text style, and what the host
// answers for it. Interface thread only.
class BoardWidgetFace : public BoardItemViewFace
{
public:
    // Announces a block of this board's own commands to the host.
    virtual void sendOwnData(const QString &name, const QByteArray &data) = 0;
    virtual QPointer<VyoGraphicsScene> getBoardScene() const = 0;
    // Null before the selection control is made.
    virtual BoardSelectionFace *selectionFace() const = 0;
    // The scene point of a gesture point, its fraction of a pixel kept.
    virtual QPointF transPtFromGesture2Scene(const VyoXGesturePoint &point) const = 0;
    // The keyboard state pointer input reads.
    virtual Qt::KeyboardModifiers queryModifiers() const = 0;
    // Whether a tap on a media item shows the audio tip instead of playing.
    virtual bool getSoundRecordPlayStatus() const = 0;
    // Whether a plain stroke may be drawn as a pressure line.
    virtual bool getIsPressureLine() const = 0;
    virtual void setTextParam(const TextParam &param) = 0;

    // The author ids the board's commands carry.
    virtual quint64 getUid() const = 0;
    virtual uchar getGroupId() const = 0;
    virtual uchar getDeviceCode() const = 0;
    virtual bool isEmptyData() const = 0;
    // Ends the current interactive operation.
    virtual void clearOperation() = 0;
    virtual QPointer<TurnPageHandler> getTurnPageHandler() const = 0;
    // The controller repaints this area of the scene's content.
    virtual void noteContentRepaint(const QRectF &sceneArea) = 0;

protected:
    ~BoardWidgetFace() = default;
};

} // namespace VyoPainterBase
