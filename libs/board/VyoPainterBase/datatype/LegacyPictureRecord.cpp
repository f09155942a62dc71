/*
 * Streams a picture record as six doubles and then the length-prefixed picture bytes; reader and
 * writer must keep the same order, and errors show only in the stream status.
 */
#include "LegacyPictureRecord.h"

#include <QDataStream>

namespace VyoPainterBase {

QDataStream &operator<<(QDataStream &out, const LegacyPictureRecord &record)
{
    return out << record.x << record.y << record.xScale << record.yScale << record.width << record.height
               << record.picture;
}

QDataStream &operator>>(QDataStream &in, LegacyPictureRecord &record)
{
    return in >> record.x >> record.y >> record.xScale >> record.yScale >> record.width >> record.height
        >> record.picture;
}

} // namespace VyoPainterBase
