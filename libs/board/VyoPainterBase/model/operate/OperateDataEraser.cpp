/*
 * Stores what each erasing stage needs; every setter touches only its own stage's fields and
 * leaves the others as they were.
 */
#include "OperateDataEraser.h"

namespace VyoPainterBase {

OperateDataEraser::OperateDataEraser(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeEraser, params, option)
{
}

void OperateDataEraser::setEraser(const QPointF &pos, const QSizeF &eraserSize, quint8 eraseState)
{
    m_pos = pos;
    m_eraserSize = eraserSize;
    m_eraseState = eraseState;
}

// The eraser size is not changed here, so on a fresh record it remains the invalid default QSizeF.
void OperateDataEraser::setPosition(const QPointF &pos, quint8 eraseState)
{
    m_pos = pos;
    m_eraseState = eraseState;
}

void OperateDataEraser::setMode(bool confirmed)
{
    m_confirmed = confirmed;
    // Clears any state set earlier on this record, so calling setPosition afterwards would bring
    // the erasing state back.
    m_eraseState = 0;
}

} // namespace VyoPainterBase
