/*
 * Reads both forms of the item head but writes only the longer one.
 */
#include "LegacyItemHead.h"

#include <QDataStream>

namespace VyoPainterBase {

void LegacyItemHead::read(QDataStream &in, bool withRotation)
{
    quint32 z32 = 0;
    in >> type >> z32 >> lockFlags;
    z = qint32(z32);
    // Without rotation both doubles keep the values the head already had.
    if (withRotation)
        in >> rotation >> second;
    in >> id;
}

QDataStream &operator<<(QDataStream &out, const LegacyItemHead &head)
{
    return out << head.type << quint32(head.z) << head.lockFlags << head.rotation << head.second << head.id;
}

} // namespace VyoPainterBase
