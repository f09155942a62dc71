#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A certificate authority made for one test, and server certificates it
// signed (EC keys), written by the openssl tool into a temporary folder. The
// first, "server", is for 127.0.0.1.
class TestCertificates
{
public:
    TestCertificates();
    bool made() const { return m_made; }
    QString output() const { return m_output; }

    // Another server certificate of the authority, for the subjectAltName
    // given ("DNS:other.example", "IP:127.0.0.1,DNS:localhost").
    bool addServer(const QString &name, const QString &subjectAltName);
    QString certificateFile(const QString &name = QStringLiteral("server")) const;
    QString keyFile(const QString &name = QStringLiteral("server")) const;

    QSslCertificate authority() const;
    // A server's certificate and key, with no peer verification.
    QSslConfiguration server() const;

private:
    QString path(const QString &name) const;
    bool openssl(const QStringList &arguments);

    QTemporaryDir m_dir;
    bool m_made = false;
    QString m_output;
};

// The process's default SSL configuration with one more authority, as long
// as it lives.
class TrustedAuthority
{
public:
    explicit TrustedAuthority(const QSslCertificate &authority);
    ~TrustedAuthority();
    TrustedAuthority(const TrustedAuthority &) = delete;
    TrustedAuthority &operator=(const TrustedAuthority &) = delete;

private:
    QSslConfiguration m_saved;
};
