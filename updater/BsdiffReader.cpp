#include "BsdiffReader.h"

#include <bzlib.h>

#include <cstring>

namespace {

bool refusePatch(QString *why, const char *reason)
{
    if (why)
        *why = QLatin1String(reason);
    return false;
}

// One bzip2 stream over a slice of the patch, read in exact amounts.
class BzipBlock
{
public:
    BzipBlock(const QByteArray &patch, qint64 offset, qint64 length)
    {
        m_stream.next_in = const_cast<char *>(patch.constData() + offset);
        m_stream.avail_in = unsigned(length);
        m_ready = BZ2_bzDecompressInit(&m_stream, 0, 0) == BZ_OK;
    }
    ~BzipBlock()
    {
        if (m_ready)
            BZ2_bzDecompressEnd(&m_stream);
    }
    BzipBlock(const BzipBlock &) = delete;
    BzipBlock &operator=(const BzipBlock &) = delete;

    // Exactly length bytes, or false (corrupt data, or the stream ended early).
    bool read(char *out, qint64 length)
    {
        while (length > 0) {
            if (!m_ready || m_ended)
                return false;
            const unsigned step = unsigned(qMin<qint64>(length, 1 << 30));
            m_stream.next_out = out;
            m_stream.avail_out = step;
            const int status = BZ2_bzDecompress(&m_stream);
            const unsigned produced = step - m_stream.avail_out;
            if (status == BZ_STREAM_END)
                m_ended = true;
            else if (status != BZ_OK || (produced == 0 && m_stream.avail_in == 0))
                return false;
            out += produced;
            length -= produced;
        }
        return true;
    }

private:
    bz_stream m_stream{};
    bool m_ready = false;
    bool m_ended = false;
};

} // namespace

bool BsdiffReader::readNumber(const char *bytes, qint64 *value)
{
    quint64 magnitude = 0;
    for (int i = 7; i >= 0; --i)
        magnitude = (magnitude << 8) | uchar(bytes[i]);
    const bool negative = magnitude & (quint64(1) << 63);
    magnitude &= ~(quint64(1) << 63);
    if (magnitude > quint64(MaxBytes))
        return false;
    *value = negative ? -qint64(magnitude) : qint64(magnitude);
    return true;
}

bool BsdiffReader::apply(const QByteArray &oldData, const QByteArray &patch, qint64 maxNewBytes, QByteArray *newData,
                         QString *why)
{
    if (patch.size() < HeaderBytes || std::memcmp(patch.constData(), "BSDIFF40", 8) != 0)
        return refusePatch(why, "not a BSDIFF40 patch");
    qint64 controlLength = 0;
    qint64 diffLength = 0;
    qint64 newSize = 0;
    if (!readNumber(patch.constData() + 8, &controlLength) || !readNumber(patch.constData() + 16, &diffLength)
        || !readNumber(patch.constData() + 24, &newSize))
        return refusePatch(why, "a header value is above the limit");
    if (controlLength < 0 || diffLength < 0 || newSize < 0)
        return refusePatch(why, "a header value is negative");
    if (newSize > maxNewBytes)
        return refusePatch(why, "the new size is above the limit");
    if (HeaderBytes + controlLength + diffLength > patch.size())
        return refusePatch(why, "the blocks are longer than the patch");
    BzipBlock control(patch, HeaderBytes, controlLength);
    BzipBlock diff(patch, HeaderBytes + controlLength, diffLength);
    BzipBlock extra(patch, HeaderBytes + controlLength + diffLength,
                    patch.size() - HeaderBytes - controlLength - diffLength);
    QByteArray out(int(newSize), '\0');
    const qint64 oldSize = oldData.size();
    qint64 newPos = 0;
    qint64 oldPos = 0;
    while (newPos < newSize) {
        char triple[24];
        qint64 x = 0;
        qint64 y = 0;
        qint64 z = 0;
        if (!control.read(triple, 24))
            return refusePatch(why, "the control block is corrupt or short");
        if (!readNumber(triple, &x) || !readNumber(triple + 8, &y) || !readNumber(triple + 16, &z))
            return refusePatch(why, "a control value is above the limit");
        if (x < 0 || y < 0)
            return refusePatch(why, "a control value is negative");
        if (newPos + x > newSize)
            return refusePatch(why, "the diff passes the new size");
        if (!diff.read(out.data() + newPos, x))
            return refusePatch(why, "the diff block is corrupt or short");
        for (qint64 i = 0; i < x; ++i) {
            const qint64 at = oldPos + i;
            if (at >= 0 && at < oldSize)
                out[int(newPos + i)] = char(uchar(out.at(int(newPos + i))) + uchar(oldData.at(int(at))));
        }
        newPos += x;
        oldPos += x;
        if (newPos + y > newSize)
            return refusePatch(why, "the extra passes the new size");
        if (!extra.read(out.data() + newPos, y))
            return refusePatch(why, "the extra block is corrupt or short");
        newPos += y;
        oldPos += z;
    }
    *newData = out;
    return true;
}
