#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrlQuery>
#include <QVector>

#include <functional>

class ProxyRequest;
class QIODevice;
class QNetworkAccessManager;

// One request of a cloud-disk task to the configured web service, with the
// session's headers. Its answer is sorted into success (the answer's data,
// holding the required keys), a refused access token (401 with code 1006;
// no automatic renewal: the studio renews and repeats the step) or failure.
// Reports once, later, on the thread it lives on; nothing after cancel().
class CloudDiskRequest : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Succeeded,
        TokenRefused,
        Failed,
    };
    using Handler = std::function<void(Outcome outcome, const QJsonObject &data)>;
    // Keys the data of a successful answer must hold; texts must not be empty.
    using Keys = QVector<QPair<QString, QJsonValue::Type>>;

    explicit CloudDiskRequest(QObject *parent = nullptr);
    ~CloudDiskRequest() override;

    void get(const QString &path, const QUrlQuery &query, const Keys &keys, const Handler &handler);
    void post(const QString &path, const QJsonObject &body, const Keys &keys, const Handler &handler);
    // Streams the body (taken over, open for reading).
    void put(const QString &path, const QUrlQuery &query, QIODevice *body, const Keys &keys, const Handler &handler);
    void cancel();

signals:
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);

private:
    ProxyRequest *newRequest(const Keys &keys, const Handler &handler);

    QNetworkAccessManager *m_network;
    QPointer<ProxyRequest> m_request;
};
