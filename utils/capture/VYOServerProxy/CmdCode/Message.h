#pragma once

#include <QtGlobal>

// Enciphering and deciphering of whole mirroring messages and of their parts,
// in place. A key index 0..15 picks a built-in key; the session key serves
// indexes outside that range (negative ones only when enciphering).
namespace Message {

bool DecrptMessage(uchar *p, uint len, uchar type, short keyIndex);
bool EncrptMessage(uchar *p, uint len, short keyIndex, uchar type);

// A received message: header | body | tail. The header part is deciphered
// (version 2 only), then len - 41 body bytes, with the crypt byte as cipher.
bool DecrptMessageAll(uchar *data, uint len);

// Frames the body already at offset 40 of buffer: plain header part, body
// under XXTEA with built-in key 0, tail. Returns the message length, or 0 when
// the buffer is missing or too small.
uint EncrptMessageInPlace(uint commandCode, quint64 sourceUid, uint sequence, uchar *buffer, uint bodyLength,
                          uint bufferSize);

} // namespace Message
