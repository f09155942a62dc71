#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

// One request to the web service, addressed by its full address (the base
// address of the services file followed by the path and query). Each object
// sends one request; the answer arrives later as exactly one signal:
// signalCommonRequestSucced with the answer's body when the service accepted
// it, signalServerReturnError with the service's code when it refused it,
// and signalCommonRequestFailed otherwise (bNetError: the service was not
// reached or did not answer). Addresses outside the configured service are
// refused, so the session's access token goes nowhere else. With
// needRetryAfterTokenRefreshed, a request refused for an expired access token
// is sent once more after the token was renewed.
class CommonWebProxy : public QObject
{
    Q_OBJECT
public:
    explicit CommonWebProxy(QObject *parent = nullptr);
    ~CommonWebProxy() override;

    // POST with the body as it is (a compact JSON object, or empty).
    void sendRequest(const QString &address, const QString &body);
    void sendGetRequest(const QString &address);
    // Before sending: a refusal of the access token renews it and sends the
    // request again, once.
    void needRetryAfterTokenRefreshed();
    // The cloud-disk file's information (GET /api/v1/disk/file/info) and
    // the path it is fetched from (GET /api/v1/disk/file/download), both
    // answered with signalCommonRequestSucced and the whole body.
    void getCloudFileInfoFromOcuviHost(const QString &fileId);
    void getCloudFileDownloadUrl(const QString &fileId);

signals:
    void signalCommonRequestSucced(const QByteArray &reply);
    void signalCommonRequestFailed(bool bNetError);
    void signalServerReturnError(int code);
    // Asked right before sending; the receiver sets the language.
    void signalGetLanguage(QString &language);

private:
    void send(const QByteArray &verb, const QString &address, const QByteArray &body);
    void sendAgain();
    void retryAfterRenewal();
    void refuseLater(const QString &why);

    QNetworkAccessManager *m_network;
    bool m_bRetryAfterRenewal = false;
    bool m_bRetried = false;
    QByteArray m_verb;
    QString m_address;
    QByteArray m_body;
    QString m_sentAccessToken;
};
