/*
 * Fills the picture record in two ways: setInsertInfo stores placement and size only, while
 * setPictureInfo adds the code and source kind that make it a built-in picture.
 */
#include "OperateDataInsertPixmap.h"

namespace VyoPainterBase {

namespace {

const quint8 kBuiltInPicture = 4;

} // namespace

OperateDataInsertPixmap::OperateDataInsertPixmap(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeInsertPixmap, params, option)
{
}

void OperateDataInsertPixmap::setInsertInfo(const QPointF &pos, const VyoXUuid &itemId, int zValue, double width,
                                            double height)
{
    m_pos = pos;
    m_itemId = itemId;
    m_zValue = zValue;
    m_width = width;
    m_height = height;
}

void OperateDataInsertPixmap::setPictureInfo(const QPointF &pos, const VyoXUuid &itemId, int zValue, quint8 stampCode,
                                             const QSize &size)
{
    // Reuses the common setter, widening the whole-number size to double: 48 by 32 becomes 48.0 by
    // 32.0.
    setInsertInfo(pos, itemId, zValue, size.width(), size.height());
    m_stampCode = stampCode;
    // Set last here, but a later setSourceKind still overrides it; setInsertInfo alone never
    // resets the kind.
    m_sourceKind = kBuiltInPicture;
}

} // namespace VyoPainterBase
