#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QPointF>
#include <QSizeF>

namespace VyoPainterBase {

// One stage of erasing (operate type 15): where the eraser is, its size at
// the begin, whether it erases, and at the end whether the releasing point
// was confirmed.
class OperateDataEraser : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataEraser(const OperateParams &params, int option);

    void setEraser(const QPointF &pos, const QSizeF &eraserSize, quint8 eraseState);
    void setPosition(const QPointF &pos, quint8 eraseState);
    // Also ends the erasing state.
    void setMode(bool confirmed);

    QPointF getPosition() const { return m_pos; }
    QSizeF getEraserSize() const { return m_eraserSize; }
    quint8 getEraseState() const { return m_eraseState; }
    bool isConfirmed() const { return m_confirmed; }

private:
    bool m_confirmed = false;
    QPointF m_pos;
    QSizeF m_eraserSize;
    quint8 m_eraseState = 0;
};

} // namespace VyoPainterBase
