#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

class QDataStream;
class SKData;

namespace VyoPainterBase {

// The 128-bit id of every board item and command: a 64-bit user id, then a
// packed word of group id (bits 56-63), device code (bits 48-55) and a 48-bit
// sequence (bits 0-47). Item ids are random (fromRfc4122); command ids carry
// their author and a running sequence.
class VyoXUuid
{
public:
    static constexpr quint64 kSequenceMask = 0xFFFFFFFFFFFFULL;

    VyoXUuid() = default;
    // Unpacks the packed word as the stream form carries it.
    VyoXUuid(quint64 uid, quint64 packed);
    // The sequence keeps its low 48 bits.
    VyoXUuid(quint64 uid, quint8 groupId, quint8 deviceCode, quint64 sequence);
    // Parses the text form "uid-sequence-group-device"; anything but four
    // "-"-separated parts gives the null id, a part that is no number reads 0.
    explicit VyoXUuid(const QString &text);

    // Uid 0 and the current time in milliseconds as the packed word.
    static VyoXUuid createUuid();
    // The 16 bytes of an RFC 4122 uuid, each half read as a little-endian
    // number: the first the user id, the second the packed word. Anything but
    // 16 bytes gives the null id.
    static VyoXUuid fromRfc4122(const QByteArray &bytes);

    quint64 getUid() const { return m_uid; }
    quint64 getSequence() const { return m_sequence; }
    quint8 getGroupId() const { return m_groupId; }
    quint8 getDeviceCode() const { return m_deviceCode; }
    quint64 packed() const;
    bool isNull() const;

    // "%1-%2-%3-%4": uid, sequence, group id and device code in decimal.
    QString toString() const;
    // The stream form through a big-endian stream: always 16 bytes.
    QByteArray toData() const;
    // A new shape-kit buffer holding toData; the caller owns it. Null when it
    // cannot be allocated.
    SKData *toSKData() const;

    bool operator==(const VyoXUuid &other) const;
    bool operator!=(const VyoXUuid &other) const { return !(*this == other); }
    // Ordered by uid, then group id, then device code, then sequence.
    bool operator<(const VyoXUuid &other) const;
    bool operator>(const VyoXUuid &other) const { return other < *this; }

private:
    quint64 m_uid = 0;
    quint64 m_sequence = 0;
    quint8 m_groupId = 0;
    quint8 m_deviceCode = 0;
};

// Two quint64 in the stream's byte order: the uid, then the packed word. The
// reader leaves the stream's status to its caller: a short stream reads the
// null id and sets ReadPastEnd.
QDataStream &operator<<(QDataStream &out, const VyoXUuid &id);
QDataStream &operator>>(QDataStream &in, VyoXUuid &id);

uint qHash(const VyoXUuid &id, uint seed = 0);

} // namespace VyoPainterBase

Q_DECLARE_METATYPE(VyoPainterBase::VyoXUuid)
