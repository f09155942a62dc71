#pragma once

#include "VyoPainterBase/datatype/LegacyItemHead.h"

class QDataStream;
class QJsonObject;
class QJsonValue;

namespace EDBV13Adapter {

// One item of a legacy JSON board, read from its object and written as the
// item of a version-30 board. The base reads and writes the head.
class VyoShape
{
public:
    virtual ~VyoShape();
    // skip is set when the item is to be dropped.
    virtual void readJson(const QJsonObject &item, bool &skip);
    virtual void writeData(QDataStream &out) const;

    // The points the item holds, for the board's bound.
    virtual int pointCount() const { return 0; }

    // A number rounded half up, as these boards' writer did; one beyond the
    // int range is clamped to it, and one that is no number reads as 0.
    static int roundedNumber(const QJsonValue &value);

protected:
    VyoPainterBase::LegacyItemHead m_head;
};

} // namespace EDBV13Adapter
