#pragma once

#include <QByteArray>
#include <QString>

// The detached Ed25519 signature of an update description: the base64 text
// of the 64-byte signature over the description's exact bytes, made by the
// release pipeline's key. The public key is a PEM file (SubjectPublicKeyInfo)
// that ships in the installation and a setting names (UpdaterSettings).
class DescriptionSignature
{
public:
    static constexpr int SignatureBytes = 64;
    static constexpr qint64 MaxKeyFileBytes = 16 * 1024;

    static bool verify(const QByteArray &data, const QByteArray &signatureText, const QString &publicKeyFile,
                       QString *why = nullptr);
};
