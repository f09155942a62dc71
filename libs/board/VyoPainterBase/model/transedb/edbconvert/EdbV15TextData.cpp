/*
 * Streams a text as font size, colour and byte block; both operators have to keep the same order.
 */
#include "EdbV15TextData.h"

#include <QDataStream>

namespace EDBV15 {

QDataStream &operator<<(QDataStream &out, const TextData &text)
{
    return out << text.fontSize << text.colour << text.text;
}

QDataStream &operator>>(QDataStream &in, TextData &text)
{
    return in >> text.fontSize >> text.colour >> text.text;
}

} // namespace EDBV15
