#pragma once

#include <QByteArray>
#include <QString>

// The RC4 stream cipher, for content the program ships enciphered (the slide
// player scripts). Every crypt call starts the key stream afresh, so the same
// call enciphers and deciphers. Not a protection against anyone holding the
// key; it keeps shipped scripts out of plain sight.
class Rc4
{
public:
    // 1 to 256 bytes; a longer key is cut to 256 bytes. Without a key crypt
    // gives an empty result, never the input as it was.
    void setKey(const QByteArray &key);
    QByteArray key() const;

    QByteArray crypt(const QByteArray &data) const;
    // The deciphered content of a file (resource paths too); empty when the
    // file cannot be read.
    QByteArray cryptFile(const QString &path) const;

private:
    QByteArray m_key;
};
