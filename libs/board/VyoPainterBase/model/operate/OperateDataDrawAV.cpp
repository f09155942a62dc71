/*
 * Builds the audio or video record with the fixed option 3 and stores the whole placement in a
 * single call; calling setMedia again replaces all of it.
 */
#include "OperateDataDrawAV.h"

namespace VyoPainterBase {

OperateDataDrawAV::OperateDataDrawAV(const OperateParams &params)
    : OperateDataBase(OperateTypeDrawAV, params, 3)
{
}

void OperateDataDrawAV::setMedia(const QPointF &pos, const VyoXUuid &itemId, int zValue, const AVFileInfo &avInfo)
{
    m_avInfo = avInfo;
    m_pos = pos;
    m_itemId = itemId;
    m_zValue = zValue;
}

} // namespace VyoPainterBase
