/*
 * Streams the board header, whose tag travels as a length-prefixed string before the three
 * numbers.
 */
#include "EdbVersionHeader.h"

#include "ByteBlock.h"

#include <QDataStream>

#include <algorithm>
#include <cstring>

namespace VyoPainterBase {

QDataStream &operator<<(QDataStream &out, const EdbVersionHeader &header)
{
    // The search stops after three characters, so the length stays within 1 to 4 even without a
    // zero; "edb" gives 4.
    const uint length = uint(strnlen(header.tag.data(), header.tag.size() - 1)) + 1;
    out.writeBytes(header.tag.data(), length);
    out << header.version << header.pageNum << header.itemCount;
    return out;
}

QDataStream &operator>>(QDataStream &in, EdbVersionHeader &header)
{
    ByteBlock tag;
    in >> tag;
    if (in.status() != QDataStream::Ok)
        return in;
    if (!tag.bytes.isEmpty()) {
        // Clearing first pads a shorter tag with zeros; an empty block keeps the present tag.
        header.tag.fill('\0');
        std::copy_n(tag.bytes.constData(), std::min<int>(4, tag.bytes.size()), header.tag.begin());
    }
    in >> header.version >> header.pageNum >> header.itemCount;
    return in;
}

} // namespace VyoPainterBase
