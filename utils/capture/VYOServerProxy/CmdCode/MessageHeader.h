#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// The 40-byte header of a mirroring message. Multi-byte fields travel
// big-endian; bytes 6..39 (the header part) may be enciphered with the cipher
// of the crypt byte's high nibble under the header key index.
class MessageHeader
{
public:
    static constexpr uint kLength = 40;
    static constexpr uint kPartOffset = 6;
    static constexpr uint kPartLength = kLength - kPartOffset;

    MessageHeader();
    MessageHeader(uint commandCode, uint bodyLength, quint64 targetUid, uint sequence, ushort version);
    MessageHeader(const MessageHeader &other);
    MessageHeader &operator=(const MessageHeader &other) = default;

    uint Serialize(uchar *data, uint len, bool encrypt);
    uint serialize(const std::shared_ptr<std::vector<uchar>> &buffer);
    static uint Deserialize(MessageHeader &header, uchar *data, uint len, int);
    // 0 read (or already read), -1 header part not decipherable, -2 too short or no data.
    int PopulateData(uchar *data, int len, int &consumed, int);

    bool IsValidLen(uint n) const;
    uchar GetCryptType() const;
    uchar headerCryptType() const;
    uchar bodyCryptType() const;
    uchar GetDataKeyIndex() const;
    uint GetSequence() const;
    quint64 GetSourceUID() const;
    quint64 GetTargetUID() const;
    uint GetCommandCode() const;
    uint GetBodyLength() const;
    ushort getVersion() const;
    uchar getHeaderKeyIndex() const;
    bool isPopulated() const;
    static uint GetHeaderLength();

    void SetCryptType(uchar type);
    void setSequence(uint sequence);
    void setBodyLength(uint bodyLength);
    void setCommandCode(uint commandCode);
    void setHeaderKeyIndex(uchar index);
    void setDataKeyIndex(uchar index);
    void setSourceUID(quint64 uid);
    void setTargetUID(quint64 uid);

private:
    void writeMagic();

    uchar m_magic[2];
    ushort m_version = 2;
    uchar m_cryptType = 0x22;
    uchar m_headerKeyIndex = 0;
    uchar m_dataKeyIndex = 0;
    uchar m_reserved = 0;
    uint m_sequence = 0;
    quint64 m_sourceUid = 0;
    quint64 m_targetUid = 0;
    uint m_commandCode = 0;
    uint m_bodyLength = 0;
    bool m_populated = false;
};
