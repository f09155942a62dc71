/*
 * Streams a picture's three scales and then its byte block, in the same order both ways; the
 * scales are read into local doubles and narrowed to the float members afterwards.
 */
#include "EdbV15PictureData.h"

#include <QDataStream>

namespace EDBV15 {

QDataStream &operator<<(QDataStream &out, const PictureData &picture)
{
    return out << double(picture.xScale) << double(picture.yScale) << double(picture.displayScale)
               << picture.picture;
}

QDataStream &operator>>(QDataStream &in, PictureData &picture)
{
    double xScale = 0.0, yScale = 0.0, displayScale = 0.0;
    in >> xScale >> yScale >> displayScale >> picture.picture;
    picture.xScale = float(xScale);
    picture.yScale = float(yScale);
    picture.displayScale = float(displayScale);
    return in;
}

} // namespace EDBV15
