/*
 * Draws secrets from the system's random generator, hashes data and compares texts.
 */
#include "SecretText.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

QByteArray SecretText::randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QString SecretText::randomToken()
{
    // 32 bytes make 43 characters once the padding is left out.
    return QString::fromLatin1(randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray SecretText::sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

bool SecretText::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences gather over the full length, since stopping at the first one would show its
    // position through the time taken.
    char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= char(a.at(i) ^ b.at(i));
    return diff == 0;
}
