#pragma once

#include "VyoPainterBase/model/operate/OperateParams.h"

#include <QList>
#include <QPointer>
#include <QRectF>

namespace VyoPainterBase {

class BaseItemData;
class BoardControl;

// The arrow keys' move of the selection as one operation of three stages:
// a press moves by a unit; a held key's repeats grow one move, which its
// release ends. Interface thread only.
class SelectionKeyMove
{
public:
    // Another key than the last ends the move running.
    void noteKey(BoardControl *controller, int key);
    // By (dx, dy) unless the moved selection would leave the inner area.
    void moveBy(BoardControl *controller, double dx, double dy, bool autoRepeat,
                const QRectF &inner, const QRectF &selection, const QList<QPointer<BaseItemData>> &items);
    // An arrow's release: the move ends, also when nothing moved.
    void release(BoardControl *controller);

private:
    void begin(BoardControl *controller, const QList<QPointer<BaseItemData>> &items);
    void end(BoardControl *controller);

    OperateParams m_id = OperateParams(false);
    int m_lastKey = 0;
    double m_dx = 0.0;
    double m_dy = 0.0;
    bool m_first = true;
};

} // namespace VyoPainterBase
