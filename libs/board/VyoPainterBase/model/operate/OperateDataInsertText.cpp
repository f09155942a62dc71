/*
 * Builds the one-shot text record with the fixed option 3; position and text are replaced together
 * by each setText call.
 */
#include "OperateDataInsertText.h"

namespace VyoPainterBase {

OperateDataInsertText::OperateDataInsertText(const OperateParams &params)
    : OperateDataBase(OperateTypeInsertText, params, 3)
{
}

void OperateDataInsertText::setText(const QPointF &pos, const QString &text)
{
    m_pos = pos;
    m_text = text;
}

} // namespace VyoPainterBase
