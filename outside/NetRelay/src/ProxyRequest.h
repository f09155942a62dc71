#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <QVector>

#include <functional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// One request to the web service: builds it from the configured base address
// and the session (token, device and language headers), sends it and reads
// the {"code","msg","data"} answer. Calls its handler exactly once, never
// from inside get()/post()/put(), then deletes itself; after cancel() it
// calls nothing. A request ends with a time-out when nothing moves for
// timeoutMs, or (but for an upload) after twice that in all.
class ProxyRequest : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxAnswerBytes = 4 * 1024 * 1024;

    struct Result
    {
        int networkError = 0;   // QNetworkReply::NetworkError, 0 for none
        int returnCode = -1;    // the service's code; -1 when the answer cannot be read
        int httpStatus = 0;     // 0 when no answer came
        QString errorText;      // empty on success
        QJsonObject data;
        QByteArray body;        // the answer as it came
        QDateTime serverDate;   // the answer's Date header; invalid without one

        bool succeeded() const { return networkError == 0 && returnCode == 0; }
        // The service refused the access token (401 with code 1006).
        bool accessTokenRefused() const { return httpStatus == 401 && returnCode == 1006; }
        // Marks a successful answer as unreadable (a missing or wrong key).
        void reject(const QString &why);
    };
    using Handler = std::function<void(const Result &)>;

    ProxyRequest(QNetworkAccessManager *network, int timeoutMs, const Handler &handler, QObject *parent);
    ~ProxyRequest() override;

    // A key the "data" object of a successful answer must hold, with its type.
    void require(const QString &key, QJsonValue::Type type, bool mayBeEmpty = true);

    // The language the service answers in; the settings' language otherwise.
    void setLanguage(const QString &language);
    // A successful answer needs no "data" object.
    void setDataOptional();
    // The body's type when it is not JSON.
    void setContentType(const QByteArray &type);

    // False when the request could not go out; the handler still follows.
    bool get(const QString &path, const QUrlQuery &query);
    bool post(const QString &path, const QJsonObject &body);
    bool post(const QString &path, const QUrlQuery &query, const QByteArray &body);
    // Streams the body (taken over, open for reading, of known size).
    bool put(const QString &path, const QUrlQuery &query, QIODevice *body);
    // Ends the request; the handler is not called.
    void cancel();

signals:
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);

private:
    bool send(const QByteArray &verb, const QString &path, const QUrlQuery &query, const QByteArray &body);
    QNetworkReply *dispatch(const QByteArray &verb, QNetworkRequest request, const QByteArray &body);
    QNetworkRequest buildRequest(const QUrl &url) const;
    void watchReply();
    void failLater(int networkError, const QString &text);
    void onFinished();
    Result readAnswer() const;
    void checkRequired(Result *result) const;
    void finish(const Result &result);

    QNetworkAccessManager *m_network;
    int m_timeoutMs;
    Handler m_handler;
    QNetworkReply *m_reply = nullptr;
    QIODevice *m_upload = nullptr;
    QByteArray m_verb;
    QString m_path;
    struct Required
    {
        QString key;
        QJsonValue::Type type;
        bool mayBeEmpty;
    };
    QVector<Required> m_required;
    QString m_language;
    bool m_dataOptional = false;
    QByteArray m_contentType = QByteArrayLiteral("application/json");
    bool m_tooLarge = false;
    bool m_done = false;
};
