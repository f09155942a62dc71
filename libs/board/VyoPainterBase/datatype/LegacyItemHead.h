#pragma once

#include "VyoPainterBase/datatype/BoardUuid.h"

#include <QtGlobal>

class QDataStream;

namespace VyoPainterBase {

// The head of an item record of a version-30 board (version 20 has neither
// rotation nor the second double). Defaults are a fresh head's.
struct LegacyItemHead
{
    quint16 type = 255;
    qint32 z = 0;
    quint32 lockFlags = 0;
    double rotation = 0.0;
    // Written as 1.0 and never read.
    double second = 1.0;
    Board::UUID id;

    // The version-30 form, or the version-20 one without the two doubles.
    void read(QDataStream &in, bool withRotation);
};

// The version-30 form.
QDataStream &operator<<(QDataStream &out, const LegacyItemHead &head);

} // namespace VyoPainterBase
