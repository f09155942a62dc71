/*
 * Carries an audio or video item to the board in a single record. The creator constructs it, fills
 * it once through setMedia, and the reader takes the values back through getters that return
 * copies.
 */
#pragma once

#include "VyoPainterBase/interface/AVFileInfo.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QPointF>

namespace VyoPainterBase {

// An audio or video item put on the board (operate type 55). A one-shot.
class OperateDataDrawAV : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataDrawAV(const OperateParams &params);

    // Call this before the record is run: until then the position is (0, 0), the stacking value 0
    // and the file information default-constructed.
    void setMedia(const QPointF &pos, const VyoXUuid &itemId, int zValue, const AVFileInfo &avInfo);
    AVFileInfo getAvInfo() const { return m_avInfo; }
    QPointF getPos() const { return m_pos; }
    VyoXUuid getItemId() const { return m_itemId; }
    int getZValue() const { return m_zValue; }

private:
    AVFileInfo m_avInfo;
    QPointF m_pos;
    VyoXUuid m_itemId;
    int m_zValue = 0;
};

} // namespace VyoPainterBase
