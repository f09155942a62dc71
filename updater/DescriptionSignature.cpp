#include "DescriptionSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

bool refuseKey(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, KeyFree> readKey(const QByteArray &pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, KeyFree>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

} // namespace

bool DescriptionSignature::verify(const QByteArray &data, const QByteArray &signatureText, const QString &publicKeyFile,
                                  QString *why)
{
    QFile keyFile(publicKeyFile);
    if (!keyFile.open(QIODevice::ReadOnly) || keyFile.size() > MaxKeyFileBytes)
        return refuseKey(why, QStringLiteral("the public key file %1 cannot be read").arg(publicKeyFile));
    const auto key = readKey(keyFile.readAll());
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return refuseKey(why, QStringLiteral("the public key file %1 holds no Ed25519 key").arg(publicKeyFile));
    const auto decoded = QByteArray::fromBase64Encoding(signatureText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray signature = decoded.decoded;
    if (!decoded || signature.size() != SignatureBytes)
        return refuseKey(why, QStringLiteral("the signature is not 64 bytes in base64"));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return refuseKey(why, QStringLiteral("the signature check cannot start"));
    const int verified =
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                         size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                         size_t(data.size()));
    if (verified != 1)
        return refuseKey(why, QStringLiteral("the signature does not match"));
    return true;
}
