#include "MessageHeader.h"

#include "Message.h"
#include "VYOServerProxy/Common/MessageCipher.h"
#include "VYOServerProxy/Common/NetworkByteStream.h"
#include "Session.h"

#include <QDebug>

namespace {

constexpr int kLargeBuffer = 16 * 1024 * 1024;

// A field keeps its value when the buffer ends before it.
template<typename Wire, typename Field>
void readField(NetworkByteStream &reader, Field &field)
{
    Wire value = Wire(field);
    if (reader.read(value))
        field = Field(value);
}

} // namespace

MessageHeader::MessageHeader()
    : m_headerKeyIndex(uchar(MessageCipher::randomKeyIndex()))
{
    writeMagic();
}

MessageHeader::MessageHeader(uint commandCode, uint bodyLength, quint64 targetUid, uint sequence, ushort version)
    : m_version(version)
    , m_headerKeyIndex(uchar(MessageCipher::randomKeyIndex()))
    , m_dataKeyIndex(Session::keyIndexForCommand(commandCode))
    , m_sequence(Session::nextSequence(commandCode, sequence))
    , m_sourceUid(Session::GetSessionSourceUID())
    , m_targetUid(targetUid)
    , m_commandCode(commandCode)
    , m_bodyLength(bodyLength)
{
    writeMagic();
}

MessageHeader::MessageHeader(const MessageHeader &other)
    : m_version(other.m_version)
    , m_cryptType(other.m_cryptType)
    , m_headerKeyIndex(other.m_headerKeyIndex)
    , m_dataKeyIndex(other.m_dataKeyIndex)
    , m_reserved(other.m_reserved)
    , m_sequence(other.m_sequence)
    , m_sourceUid(other.m_sourceUid)
    , m_targetUid(other.m_targetUid)
    , m_commandCode(other.m_commandCode)
    , m_bodyLength(other.m_bodyLength)
{
    writeMagic();
}

void MessageHeader::writeMagic()
{
    m_magic[0] = 'V';
    m_magic[1] = 'Y';
}

uint MessageHeader::Serialize(uchar *data, uint len, bool encrypt)
{
    NetworkByteStream writer(data, len);
    writer.write(quint8(m_magic[0]));
    writer.write(quint8(m_magic[1]));
    writer.write(quint16(m_version));
    writer.write(quint8(m_cryptType));
    writer.write(quint8(m_headerKeyIndex));
    writer.write(quint8(m_dataKeyIndex));
    writer.write(quint8(m_reserved));
    writer.write(quint32(0));
    writer.write(quint32(m_sequence));
    writer.write(quint64(m_sourceUid));
    writer.write(quint64(m_targetUid));
    writer.write(quint32(m_commandCode));
    writer.write(quint32(m_bodyLength));
    if (encrypt && data && len >= kLength)
        Message::EncrptMessage(data + kPartOffset, kPartLength, short(m_headerKeyIndex), headerCryptType());
    return writer.count();
}

uint MessageHeader::serialize(const std::shared_ptr<std::vector<uchar>> &buffer)
{
    if (!buffer || buffer->size() < kLength)
        return 0;
    return Serialize(buffer->data(), kLength, false);
}

uint MessageHeader::Deserialize(MessageHeader &header, uchar *data, uint len, int)
{
    NetworkByteStream reader(static_cast<const uchar *>(data), len);
    readField<quint8>(reader, header.m_magic[0]);
    readField<quint8>(reader, header.m_magic[1]);
    readField<quint16>(reader, header.m_version);
    readField<quint8>(reader, header.m_cryptType);
    readField<quint8>(reader, header.m_headerKeyIndex);
    readField<quint8>(reader, header.m_dataKeyIndex);
    readField<quint8>(reader, header.m_reserved);
    reader.seek(4, NetworkByteStream::Current);
    readField<quint32>(reader, header.m_sequence);
    readField<quint64>(reader, header.m_sourceUid);
    readField<quint64>(reader, header.m_targetUid);
    readField<quint32>(reader, header.m_commandCode);
    readField<quint32>(reader, header.m_bodyLength);
    return reader.count();
}

int MessageHeader::PopulateData(uchar *data, int len, int &consumed, int)
{
    if (len > kLargeBuffer)
        qWarning() << "[Proxy]" << "MessageHeader large buffer" << len;
    if (m_populated)
        return 0;
    if (!data) {
        qWarning() << "[Proxy]" << "MessageHeader without data";
        return -2;
    }
    if (len < int(kLength))
        return -2;
    const uchar cryptType = data[4];
    const uchar headerKeyIndex = data[5];
    const uchar headerCipher = uchar(cryptType >> 4);
    if (!Message::DecrptMessage(data + kPartOffset, kPartLength, headerCipher, short(headerKeyIndex))) {
        qDebug() << "[Proxy]" << "Decrypt Message header is failed, HeadKeyIndex " << headerKeyIndex;
        consumed += int(kPartLength);
        return -1;
    }
    Deserialize(*this, data, uint(len), 0);
    consumed += int(kLength);
    m_populated = true;
    return 0;
}

bool MessageHeader::IsValidLen(uint n) const { return m_bodyLength >= n; }
uchar MessageHeader::GetCryptType() const { return m_cryptType; }
uchar MessageHeader::headerCryptType() const { return uchar(m_cryptType >> 4); }
uchar MessageHeader::bodyCryptType() const { return uchar(m_cryptType & 0x0F); }
uchar MessageHeader::GetDataKeyIndex() const { return m_dataKeyIndex; }
uint MessageHeader::GetSequence() const { return m_sequence; }
quint64 MessageHeader::GetSourceUID() const { return m_sourceUid; }
quint64 MessageHeader::GetTargetUID() const { return m_targetUid; }
uint MessageHeader::GetCommandCode() const { return m_commandCode; }
uint MessageHeader::GetBodyLength() const { return m_bodyLength; }
ushort MessageHeader::getVersion() const { return m_version; }
uchar MessageHeader::getHeaderKeyIndex() const { return m_headerKeyIndex; }
bool MessageHeader::isPopulated() const { return m_populated; }
uint MessageHeader::GetHeaderLength() { return kLength; }

void MessageHeader::SetCryptType(uchar type) { m_cryptType = type; }
void MessageHeader::setSequence(uint sequence) { m_sequence = sequence; }
void MessageHeader::setBodyLength(uint bodyLength) { m_bodyLength = bodyLength; }
void MessageHeader::setCommandCode(uint commandCode) { m_commandCode = commandCode; }
void MessageHeader::setHeaderKeyIndex(uchar index) { m_headerKeyIndex = index; }
void MessageHeader::setDataKeyIndex(uchar index) { m_dataKeyIndex = index; }
void MessageHeader::setSourceUID(quint64 uid) { m_sourceUid = uid; }
void MessageHeader::setTargetUID(quint64 uid) { m_targetUid = uid; }
