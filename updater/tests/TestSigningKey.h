#pragma once

#include <QByteArray>
#include <QString>

// An Ed25519 key pair made for one test (OpenSSL EVP): its public half as a
// PEM file, and detached signatures in the form the updater reads (base64).
class TestSigningKey
{
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey &) = delete;
    TestSigningKey &operator=(const TestSigningKey &) = delete;

    bool isValid() const;
    bool writePublicKey(const QString &path) const;
    QByteArray sign(const QByteArray &data) const;

private:
    struct evp_pkey_st *m_key = nullptr;
};
