/*
 * Converts ids between their four fields, the packed word, the dashed text and the 16-byte forms.
 * The constructors mask the sequence to 48 bits and packed relies on it: a wider one would spill
 * into the device and group bits. Streaming and hashing both go through packed, so changing its
 * layout changes the bytes written too.
 */
#include "VyoXUuid.h"

#include "VyoPainterBase/shapekit/SKData.h"

#include <QDataStream>
#include <QDateTime>
#include <QHashFunctions>
#include <QStringList>
#include <QtEndian>

#include <new>
#include <tuple>

namespace VyoPainterBase {

// The quint8 casts drop the higher bits: 0x0102000000000003 gives group 1, device 2, sequence 3.
VyoXUuid::VyoXUuid(quint64 uid, quint64 packed)
    : m_uid(uid)
    , m_sequence(packed & kSequenceMask)
    , m_groupId(quint8(packed >> 56))
    , m_deviceCode(quint8(packed >> 48))
{
}

VyoXUuid::VyoXUuid(quint64 uid, quint8 groupId, quint8 deviceCode, quint64 sequence)
    : m_uid(uid)
    , m_sequence(sequence & kSequenceMask)
    , m_groupId(groupId)
    , m_deviceCode(deviceCode)
{
}

VyoXUuid::VyoXUuid(const QString &text)
{
    // Empty parts count, so "1--2-3" still has four parts and its sequence reads 0.
    const QStringList parts = text.split(QLatin1Char('-'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 4)
        return;
    m_uid = parts.at(0).toULongLong();
    m_sequence = parts.at(1).toULongLong() & kSequenceMask;
    m_groupId = quint8(parts.at(2).toInt());
    m_deviceCode = quint8(parts.at(3).toInt());
}

VyoXUuid VyoXUuid::createUuid()
{
    // Milliseconds fit in the 48 sequence bits, so group and device are 0. Two calls within one
    // millisecond give equal ids.
    return VyoXUuid(0, quint64(QDateTime::currentMSecsSinceEpoch()));
}

VyoXUuid VyoXUuid::fromRfc4122(const QByteArray &bytes)
{
    if (bytes.size() != 16)
        return VyoXUuid();
    // toData writes big-endian, so it gives these bytes back reversed within each half.
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    return VyoXUuid(qFromLittleEndian<quint64>(raw), qFromLittleEndian<quint64>(raw + 8));
}

quint64 VyoXUuid::packed() const
{
    return quint64(m_groupId) << 56 | quint64(m_deviceCode) << 48 | m_sequence;
}

bool VyoXUuid::isNull() const
{
    return m_uid == 0 && m_sequence == 0 && m_groupId == 0 && m_deviceCode == 0;
}

namespace {

// Writes the decimal digits of value to end from the back; returns the first.
QChar *writeDigitsBefore(QChar *end, quint64 value)
{
    // The body runs before the test so that 0 still writes one digit.
    do {
        *--end = QChar(char16_t(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return end;
}

} // namespace

// Every look-up of an item or a command by id makes this text: it is
// written from the back into one buffer, without a format to parse.
QString VyoXUuid::toString() const
{
    // The longest text needs 44 characters: 20 for the uid, 15 for the sequence, 3 each for group
    // and device, and 3 dashes.
    QChar text[64];
    QChar *const end = text + 64;
    QChar *begin = writeDigitsBefore(end, m_deviceCode);
    *--begin = QLatin1Char('-');
    begin = writeDigitsBefore(begin, m_groupId);
    *--begin = QLatin1Char('-');
    begin = writeDigitsBefore(begin, m_sequence);
    *--begin = QLatin1Char('-');
    begin = writeDigitsBefore(begin, m_uid);
    return QString(begin, int(end - begin));
}

QByteArray VyoXUuid::toData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << *this;
    return bytes;
}

SKData *VyoXUuid::toSKData() const
{
    const QByteArray bytes = toData();
    return new (std::nothrow) SKData(bytes.constData(), bytes.size());
}

bool VyoXUuid::operator==(const VyoXUuid &other) const
{
    return m_uid == other.m_uid && m_groupId == other.m_groupId && m_deviceCode == other.m_deviceCode
        && m_sequence == other.m_sequence;
}

bool VyoXUuid::operator<(const VyoXUuid &other) const
{
    return std::tie(m_uid, m_groupId, m_deviceCode, m_sequence)
        < std::tie(other.m_uid, other.m_groupId, other.m_deviceCode, other.m_sequence);
}

QDataStream &operator<<(QDataStream &out, const VyoXUuid &id)
{
    return out << id.getUid() << id.packed();
}

QDataStream &operator>>(QDataStream &in, VyoXUuid &id)
{
    quint64 uid = 0;
    quint64 packed = 0;
    in >> uid >> packed;
    id = VyoXUuid(uid, packed);
    return in;
}

uint qHash(const VyoXUuid &id, uint seed)
{
    return ::qHash(id.getUid(), seed) ^ ::qHash(id.packed(), seed);
}

} // namespace VyoPainterBase
