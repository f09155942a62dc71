#pragma once

#include <QtGlobal>

// The receiver's wire protocol on its first port. Every message is a 40-byte
// header, the body and a one-byte tail (14), sealed and opened through the
// VyoMediaProtocol hooks. Header fields are big-endian; the body length sits
// at offset 36, the command code at offset 32.
namespace VyoAirPlayerProtocol {

constexpr int HeaderLength = 40;
constexpr int TailLength = 1;
constexpr uchar TailFlag = 14;
constexpr int CommandOffset = 32;
constexpr int BodyLengthOffset = 36;
constexpr int HeaderPartOffset = 6;   // bytes 6..39 may be enciphered
constexpr int CryptTypeOffset = 4;
constexpr int HeaderKeyIndexOffset = 5;

constexpr quint32 MaxBodyLength = 16 * 1024 * 1024;
constexpr int MaxPictureSide = 8192;
constexpr int SoundPrefixLength = 8;   // channels, bits, 2 reserved, rate (big-endian)

// Sender to receiver.
constexpr quint32 Hello = 0x00A10001;     // {"name": text, "code": mirror code}
constexpr quint32 Picture = 0x00A10002;   // one JPEG or PNG picture
constexpr quint32 Sound = 0x00A10003;     // sound prefix + interleaved PCM
constexpr quint32 Bye = 0x00A10004;       // empty
// Receiver to sender.
constexpr quint32 Welcome = 0x00A10081;   // {"session": id, "receiver": name, "delayMs": n}
constexpr quint32 Project = 0x00A10082;   // empty: start casting

} // namespace VyoAirPlayerProtocol
