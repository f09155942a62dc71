/*
 * Makes an Ed25519 key pair with OpenSSL, writes its public half as PEM and signs data with the
 * private half. A failed generation leaves the key null, so isValid() has to be asked before the
 * other two methods are used.
 */
#include "TestSigningKey.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

TestSigningKey::TestSigningKey()
{
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context && EVP_PKEY_keygen_init(context) == 1)
        EVP_PKEY_keygen(context, &m_key);
    EVP_PKEY_CTX_free(context);
}

TestSigningKey::~TestSigningKey()
{
    EVP_PKEY_free(m_key);
}

bool TestSigningKey::isValid() const
{
    return m_key != nullptr;
}

bool TestSigningKey::writePublicKey(const QString &path) const
{
    BIO *bio = BIO_new(BIO_s_mem());
    QByteArray pem;
    if (bio && PEM_write_bio_PUBKEY(bio, m_key) == 1) {
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The data pointer belongs to the BIO, so the bytes are copied before BIO_free.
        pem = QByteArray(data, int(size));
    }
    BIO_free(bio);
    QFile file(path);
    return !pem.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(pem) == pem.size();
}

QByteArray TestSigningKey::sign(const QByteArray &data) const
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t length = sizeof signature;
    // Ed25519 does its own hashing, so the digest is null and the data goes in with one call. The
    // result is 64 raw bytes, 88 characters in base64, or empty on failure.
    const bool signedOk = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key) == 1
                          && EVP_DigestSign(context, signature, &length,
                                            reinterpret_cast<const unsigned char *>(data.constData()),
                                            size_t(data.size()))
                                 == 1;
    EVP_MD_CTX_free(context);
    return signedOk ? QByteArray(reinterpret_cast<const char *>(signature), int(length)).toBase64() : QByteArray();
}
