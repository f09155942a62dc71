#pragma once

#include <QtGlobal>

// TEA and XXTEA over a byte buffer, in place. The buffer is read as
// len / 4 little-endian 32-bit words; trailing bytes of a partial word and
// words outside a whole block stay as they are. Cipher numbers: 0 none,
// 1 TEA, 2 XXTEA. Keys are 16 bytes, read as four little-endian words.
//
// The sixteen built-in keys come from [mirroring] cipherKeys= of the per-user
// services file (the peer holds the same table); they are never logged.
namespace MessageCipher {

enum : uchar { None = 0, Tea = 1, Xxtea = 2 };

bool decryptWithKey(uchar *data, uint len, const uchar *key, uchar cipher);
bool encryptWithKey(uchar *data, uint len, const uchar *key, uchar cipher);

// Refuse an index outside 0..15, and any call while the key table is unusable.
bool decryptByKeyIndex(uchar *data, uint len, short keyIndex, uchar cipher);
bool encryptByKeyIndex(uchar *data, uint len, short keyIndex, uchar cipher);

void teaEncrypt(quint32 *words, uint n, const quint32 key[4]);
void teaDecrypt(quint32 *words, uint n, const quint32 key[4]);
void xxteaEncrypt(quint32 *words, uint n, const quint32 key[4]);
void xxteaDecrypt(quint32 *words, uint n, const quint32 key[4]);

int keyCount();
// Whether the services file gives a usable key table.
bool hasKeys();
int randomKeyIndex();

// Reads the key table from the services file again (it is read once, on first use).
void reloadKeys();

} // namespace MessageCipher
