#include "Message.h"

#include "VYOServerProxy/Common/MessageCipher.h"
#include "MessageHeader.h"
#include "MessageTail.h"
#include "VYOServerProxy/Common/NetworkByteStream.h"
#include "Session.h"

#include <QDebug>

namespace Message {

namespace {

constexpr uint kFramingLength = MessageHeader::kLength + 1;
constexpr uchar kOutgoingCryptType = 0x02;

bool isBuiltInKeyIndex(short keyIndex)
{
    return keyIndex >= 0 && keyIndex < MessageCipher::keyCount();
}

} // namespace

bool DecrptMessage(uchar *p, uint len, uchar type, short keyIndex)
{
    if (type == MessageCipher::None)
        return true;
    if (isBuiltInKeyIndex(keyIndex)) {
        if (MessageCipher::decryptByKeyIndex(p, len, keyIndex, type))
            return true;
        qDebug() << "[Proxy]" << "Failed to decrypt header with public key, HeadKeyIndex: " << keyIndex
                 << ", len: " << len;
        return false;
    }
    const auto key = Session::getSessionKey();
    if (MessageCipher::decryptWithKey(p, len, key.data(), type))
        return true;
    qDebug() << "[Proxy]" << "Failed to decrypt header with session key" << ", len: " << len;
    return false;
}

bool EncrptMessage(uchar *p, uint len, short keyIndex, uchar type)
{
    if (type == MessageCipher::None || len <= 3)
        return true;
    if (keyIndex < 0) {
        const auto key = Session::getSessionKey();
        if (MessageCipher::encryptWithKey(p, len, key.data(), type))
            return true;
        qDebug() << "[Proxy]" << "Failed to encrypt msg with session key.";
        return false;
    }
    if (MessageCipher::encryptByKeyIndex(p, len, keyIndex, type))
        return true;
    qDebug() << "[Proxy]" << "Failed to encrypt msg with public key.";
    return false;
}

bool DecrptMessageAll(uchar *data, uint len)
{
    if (!data || len < kFramingLength)
        return false;
    NetworkByteStream reader(static_cast<const uchar *>(data), len);
    quint8 magic = 0;
    reader.read(magic);
    reader.read(magic);
    quint16 version = 0;
    reader.read(version);
    quint8 cryptType = 0;
    reader.read(cryptType);
    quint8 headerKeyIndex = 0;
    reader.read(headerKeyIndex);
    if (version == 2) {
        if (!DecrptMessage(data + MessageHeader::kPartOffset, MessageHeader::kPartLength, cryptType,
                           short(headerKeyIndex))) {
            qInfo() << "[Proxy]" << "Decrypt Message header is failed, HeadKeyIndex " << headerKeyIndex;
            return false;
        }
    } else {
        qInfo() << "[Proxy]" << "Message version" << version << "has a plain header";
    }
    MessageHeader header;
    MessageHeader::Deserialize(header, data, MessageHeader::kLength, 0);
    return DecrptMessage(data + MessageHeader::kLength, len - kFramingLength, cryptType,
                         short(header.GetDataKeyIndex()));
}

uint EncrptMessageInPlace(uint commandCode, quint64 sourceUid, uint sequence, uchar *buffer, uint bodyLength,
                          uint bufferSize)
{
    const quint64 total = quint64(bodyLength) + kFramingLength;
    if (!buffer || bufferSize < total)
        return 0;
    MessageHeader header;
    header.setCommandCode(commandCode);
    header.setSourceUID(sourceUid);
    header.setSequence(sequence);
    header.SetCryptType(kOutgoingCryptType);
    header.setHeaderKeyIndex(0);
    header.setDataKeyIndex(0);
    header.setBodyLength(bodyLength);
    header.setTargetUID(0);
    header.Serialize(buffer, MessageHeader::kLength, true);
    if (!EncrptMessage(buffer + MessageHeader::kLength, bodyLength, qint8(header.GetDataKeyIndex()),
                       header.GetCryptType()))
        return 0;
    buffer[total - 1] = MessageTail::kFlag;
    return uint(total);
}

} // namespace Message
