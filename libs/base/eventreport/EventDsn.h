#pragma once

#include <QString>
#include <QUrl>

// A DSN "<scheme>://<public key>@<host>[:<port>][/<path>]/<project id>" and the
// store address derived from it. Only https is accepted, plain http only to a
// loopback host, so events never travel in clear text off this computer.
class EventDsn
{
public:
    static EventDsn parse(const QString &dsn);

    bool isValid() const;
    QString error() const;      // why the DSN was refused; empty when valid
    QString publicKey() const;
    QString projectId() const;
    QUrl storeUrl() const;      // <scheme>://<host>[:<port>][/<path>]/api/<project id>/store/
    // The value of the "X-Sentry-Auth" header that carries the public key.
    QByteArray authHeader(const QString &clientName) const;

private:
    static EventDsn refused(const QString &why);

    QString m_error;
    QString m_publicKey;
    QString m_projectId;
    QUrl m_storeUrl;
};
