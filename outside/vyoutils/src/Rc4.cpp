/*
 * Applies the RC4 stream cipher to byte arrays and whole files with a stored key. The cipher XORs
 * the data with a key stream, so the same call encrypts and decrypts, and each call starts the
 * stream afresh from the key.
 */
#include "Rc4.h"

#include <QFile>

#include <array>
#include <utility>

namespace {

constexpr int kStateSize = 256;

// The key is repeated over the 256 steps and must not be empty, since the modulo divides by its
// size; crypt() checks that first.
std::array<quint8, kStateSize> scheduleKey(const QByteArray &key)
{
    std::array<quint8, kStateSize> state{};
    for (int i = 0; i < kStateSize; ++i)
        state[i] = quint8(i);
    quint8 j = 0;
    for (int i = 0; i < kStateSize; ++i) {
        j = quint8(j + state[i] + quint8(key.at(i % key.size())));
        std::swap(state[i], state[j]);
    }
    return state;
}

} // namespace

void Rc4::setKey(const QByteArray &key)
{
    // The key schedule reads at most 256 key bytes, so cutting the rest changes no result.
    m_key = key.left(kStateSize);
}

QByteArray Rc4::key() const
{
    return m_key;
}

QByteArray Rc4::crypt(const QByteArray &data) const
{
    if (m_key.isEmpty())
        return QByteArray();
    std::array<quint8, kStateSize> state = scheduleKey(m_key);
    QByteArray out(data.size(), Qt::Uninitialized);
    quint8 i = 0;
    quint8 j = 0;
    for (int n = 0; n < data.size(); ++n) {
        i = quint8(i + 1);
        j = quint8(j + state[i]);
        std::swap(state[i], state[j]);
        const quint8 stream = state[quint8(state[i] + state[j])];
        out[n] = char(quint8(data.at(n)) ^ stream);
    }
    return out;
}

QByteArray Rc4::cryptFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Rc4: cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return QByteArray();
    }
    return crypt(file.readAll());
}
