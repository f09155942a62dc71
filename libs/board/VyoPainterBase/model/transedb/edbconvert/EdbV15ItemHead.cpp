/*
 * Streams an item head in one fixed order, which lets the item's own data follow directly;
 * coordinates pass through doubles and are narrowed to float when read.
 */
#include "EdbV15ItemHead.h"

#include <QDataStream>

namespace EDBV15 {

QDataStream &operator<<(QDataStream &out, const ItemHead &head)
{
    return out << head.type << head.z << head.lockFlags << head.id << double(head.x) << double(head.y);
}

QDataStream &operator>>(QDataStream &in, ItemHead &head)
{
    double x = 0.0, y = 0.0;
    in >> head.type >> head.z >> head.lockFlags >> head.id >> x >> y;
    head.x = float(x);
    head.y = float(y);
    return in;
}

} // namespace EDBV15
