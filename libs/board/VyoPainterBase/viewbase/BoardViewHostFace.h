#pragma once

#include "VyoPainterBase/viewbase/BoardWidgetFace.h"

#include <QRectF>

namespace VyoPainterBase {

class TurnPageHandler;

// The board's widget as the controller's host answers for it: the author
// ids of its commands, whether it holds anything, its page turns, its
// interactive operation and its content repaints. Interface thread only.
class BoardViewHostFace : public virtual BoardWidgetFace
{
public:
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
    ~BoardViewHostFace() = default;
};

} // namespace VyoPainterBase
