/*
 * Fills the record of a drawing gesture. The item description is stored in one call, while
 * samples, modifiers and text are set separately through the header's setters.
 */
#include "OperateDataDraw.h"

#include "VyoPainterBase/interface/VyoPainter.h"

namespace VyoPainterBase {

OperateDataDraw::OperateDataDraw(VyoPainter *view, const OperateParams &params, int option)
    : OperateDataBase(OperateTypeDraw, params, option)
    , m_view(view)
{
}

void OperateDataDraw::setItem(int itemType, const VyoXUuid &itemId, int zValue, int width, const QColor &color,
                              const QVector<qreal> &dashPattern)
{
    m_itemType = itemType;
    m_itemId = itemId;
    m_zValue = zValue;
    m_width = width;
    m_color = color;
    m_dashPattern = dashPattern;
}

void OperateDataDraw::setFinalSample(const VyoXTabletPoint &sample)
{
    // Shares the field that setSample writes, so a later setSample replaces the release sample
    // while hasFinalSample still answers true. The flag is inverted: 1 means none was set.
    m_sample = sample;
    m_noFinalSample = 0;
}

} // namespace VyoPainterBase
