#include "MessageCipher.h"

#include "VyoServicesConfig.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace MessageCipher {

namespace {

constexpr quint32 kDelta = 0x9E3779B9u;
constexpr int kKeyCount = 16;
constexpr int kKeySize = 16;

struct KeyTable
{
    QMutex mutex;
    bool loaded = false;
    QByteArray keys;   // kKeyCount * kKeySize bytes when usable, else empty
    QString problem;   // why the table is unusable; never holds key material
};

KeyTable &keyTable()
{
    static KeyTable table;
    return table;
}

bool isHexText(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return false;
    }
    return true;
}

void loadInto(KeyTable &table)
{
    table.loaded = true;
    table.keys.clear();
    table.problem.clear();
    const QStringList texts = VyoServicesConfig::load().mirroringCipherKeys();
    if (texts.size() != kKeyCount) {
        table.problem = QStringLiteral("expected %1 keys, found %2").arg(kKeyCount).arg(texts.size());
        return;
    }
    QByteArray keys;
    for (int i = 0; i < texts.size(); ++i) {
        const QString text = texts.at(i).trimmed();
        if (text.size() != kKeySize * 2 || !isHexText(text)) {
            table.problem = QStringLiteral("key %1 is not %2 hex digits").arg(i).arg(kKeySize * 2);
            return;
        }
        keys += QByteArray::fromHex(text.toLatin1());
    }
    table.keys = keys;
}

// Copies the key of index into out; false (with a log line) while the table is unusable.
bool builtInKey(int index, uchar out[kKeySize])
{
    KeyTable &table = keyTable();
    QMutexLocker locker(&table.mutex);
    if (!table.loaded)
        loadInto(table);
    if (table.keys.isEmpty()) {
        qWarning("[Proxy] mirroring cipher keys unusable ([mirroring] cipherKeys in %s): %s",
                 qPrintable(VyoServicesConfig::filePath()), qPrintable(table.problem));
        return false;
    }
    std::memcpy(out, table.keys.constData() + index * kKeySize, kKeySize);
    return true;
}

void readKey(const uchar *bytes, quint32 key[4])
{
    for (int i = 0; i < 4; ++i)
        key[i] = qFromLittleEndian<quint32>(bytes + i * 4);
}

quint32 mix(quint32 y, quint32 z, quint32 sum, uint p, quint32 e, const quint32 key[4])
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

bool isKnownCipher(uchar cipher)
{
    return cipher == None || cipher == Tea || cipher == Xxtea;
}

// Runs cipher over the whole words of data, converting them from and to little-endian.
bool run(uchar *data, uint len, const uchar *keyBytes, uchar cipher, bool encrypt)
{
    if (!isKnownCipher(cipher))
        return false;
    const uint n = len / 4;
    if (cipher == None || n < 2)
        return true;
    quint32 key[4];
    readKey(keyBytes, key);
    QVector<quint32> words(static_cast<int>(n));
    for (uint i = 0; i < n; ++i)
        words[int(i)] = qFromLittleEndian<quint32>(data + i * 4);
    if (cipher == Tea)
        encrypt ? teaEncrypt(words.data(), n, key) : teaDecrypt(words.data(), n, key);
    else
        encrypt ? xxteaEncrypt(words.data(), n, key) : xxteaDecrypt(words.data(), n, key);
    for (uint i = 0; i < n; ++i)
        qToLittleEndian<quint32>(words.at(int(i)), data + i * 4);
    return true;
}

bool runByIndex(uchar *data, uint len, short keyIndex, uchar cipher, bool encrypt)
{
    if (keyIndex < 0 || keyIndex >= kKeyCount)
        return false;
    if (!isKnownCipher(cipher))
        return false;
    uchar key[kKeySize];
    if (!builtInKey(keyIndex, key))
        return false;
    return run(data, len, key, cipher, encrypt);
}

} // namespace

bool decryptWithKey(uchar *data, uint len, const uchar *key, uchar cipher)
{
    return run(data, len, key, cipher, false);
}

bool encryptWithKey(uchar *data, uint len, const uchar *key, uchar cipher)
{
    return run(data, len, key, cipher, true);
}

bool decryptByKeyIndex(uchar *data, uint len, short keyIndex, uchar cipher)
{
    return runByIndex(data, len, keyIndex, cipher, false);
}

bool encryptByKeyIndex(uchar *data, uint len, short keyIndex, uchar cipher)
{
    return runByIndex(data, len, keyIndex, cipher, true);
}

void teaEncrypt(quint32 *words, uint n, const quint32 key[4])
{
    for (uint i = 0; i + 1 < n; i += 2) {
        quint32 l = words[i];
        quint32 r = words[i + 1];
        quint32 sum = 0;
        for (int round = 0; round < 32; ++round) {
            sum += kDelta;
            l += ((r << 4) + key[0]) ^ (r + sum) ^ ((r >> 5) + key[1]);
            r += ((l << 4) + key[2]) ^ (l + sum) ^ ((l >> 5) + key[3]);
        }
        words[i] = l;
        words[i + 1] = r;
    }
}

void teaDecrypt(quint32 *words, uint n, const quint32 key[4])
{
    for (uint i = 0; i + 1 < n; i += 2) {
        quint32 l = words[i];
        quint32 r = words[i + 1];
        quint32 sum = kDelta * 32;
        for (int round = 0; round < 32; ++round) {
            r -= ((l << 4) + key[2]) ^ (l + sum) ^ ((l >> 5) + key[3]);
            l -= ((r << 4) + key[0]) ^ (r + sum) ^ ((r >> 5) + key[1]);
            sum -= kDelta;
        }
        words[i] = l;
        words[i + 1] = r;
    }
}

void xxteaEncrypt(quint32 *words, uint n, const quint32 key[4])
{
    if (n < 2)
        return;
    uint rounds = 6 + 52 / n;
    quint32 sum = 0;
    quint32 z = words[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const quint32 e = (sum >> 2) & 3;
        uint p = 0;
        for (; p < n - 1; ++p)
            z = words[p] += mix(words[p + 1], z, sum, p, e, key);
        z = words[n - 1] += mix(words[0], z, sum, p, e, key);
    }
}

void xxteaDecrypt(quint32 *words, uint n, const quint32 key[4])
{
    if (n < 2)
        return;
    uint rounds = 6 + 52 / n;
    quint32 sum = rounds * kDelta;
    quint32 y = words[0];
    while (rounds-- > 0) {
        const quint32 e = (sum >> 2) & 3;
        uint p = n - 1;
        for (; p > 0; --p)
            y = words[p] -= mix(y, words[p - 1], sum, p, e, key);
        y = words[0] -= mix(y, words[n - 1], sum, p, e, key);
        sum -= kDelta;
    }
}

int keyCount()
{
    return kKeyCount;
}

bool hasKeys()
{
    KeyTable &table = keyTable();
    QMutexLocker locker(&table.mutex);
    if (!table.loaded)
        loadInto(table);
    return !table.keys.isEmpty();
}

int randomKeyIndex()
{
    return std::rand() % kKeyCount;
}

void reloadKeys()
{
    KeyTable &table = keyTable();
    QMutexLocker locker(&table.mutex);
    loadInto(table);
}

} // namespace MessageCipher
