#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QUrl>

// Every request of the updater goes through an instance of this manager: it
// names the updater in the User-Agent, logs each address, sends only https
// requests to the allowed origin (the update host unless set otherwise) and
// leaves every certificate error in force. A trusted authority of the
// settings (UpdaterSettings) is added to the system's ones, in a TLS
// configuration made once per instance (reading the system's authorities
// for every request costs more than the request). An instance and its
// replies are used on the thread that made them.
class VyoNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit VyoNetworkAccessManager(QObject *parent = nullptr);

    // The origin requests may go to; the update description's host by
    // default (ExtractArguments::updateJsonUrl).
    void setAllowedOrigin(const QUrl &origin);
    QUrl allowedOrigin() const;

    // The User-Agent a request leaves with, given its own (may be empty).
    static QByteArray userAgent(const QByteArray &own);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private slots:
    void copeSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    QUrl m_origin;
    QList<QSslCertificate> m_extraAuthorities;
    QSslConfiguration m_tls;
};
