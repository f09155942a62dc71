#pragma once

#include <QByteArray>
#include <QString>

// Random secrets and their comparison, shared by the stores of the service.
class SecretText
{
public:
    static QByteArray randomBytes(int count);
    // 32 random bytes as URL-safe base64.
    static QString randomToken();
    static QByteArray sha256Hex(const QByteArray &data);
    // Compares without leaking where the texts differ.
    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);
};
