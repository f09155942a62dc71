#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <functional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// One put of a local file into object storage with temporary credentials:
// a single HTTPS PUT of the whole file, streamed from disk, to the address
// of the services file's storage template (bucket and region filled in).
// The request is signed with an HMAC-SHA256 keyed by the temporary secret
// key. Lives on the thread that starts it; isInProgress and requestCancel
// may be called from any thread.
class CosPutClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 2000;
    static constexpr int WholePutTimeoutMs = 24 * 60 * 60 * 1000;

    struct Credentials
    {
        QString secretId;
        QString secretKey;
        QString sessionToken;
        qint64 startTime = 0;
        qint64 expiredTime = 0;
    };

    struct Result
    {
        bool success = false;
        int httpStatus = 0;
        QString errorCode;
        QString errorMessage;
        QString resourceAddress;
        QString requestId;   // empty when the storage did not answer
        QString traceId;
        // One line for the log; never holds a credential.
        QString describe() const;
    };

    using Progress = std::function<void(quint64 transferred, quint64 total)>;
    using Done = std::function<void()>;

    explicit CosPutClient(const Credentials &credentials, QObject *parent = nullptr);
    ~CosPutClient() override;

    // The object's address; empty with the reason when the template is unset
    // or not allowed, or bucket or region are not plain names.
    static QUrl objectUrl(const QString &urlTemplate, const QString &bucket, const QString &region,
                          const QString &objectKey, QString *why);
    // The signature text of a put (method, path, sign time, length, type,
    // access, session token), one per line.
    static QByteArray signedText(const QString &path, const QByteArray &signTime, qint64 length,
                                 const QByteArray &sessionToken);

    // Starts the put. `done` is called exactly once, afterwards; progress
    // calls come before it.
    void start(const QString &bucket, const QString &region, const QString &objectKey, const QString &filePath,
               const Progress &progress, const Done &done);
    bool isInProgress() const;
    // Ends a running put; its result says "cancelled". cancel runs on the
    // client's thread (done is called before it returns), requestCancel on any.
    void cancel();
    void requestCancel();
    // The outcome, once done has been called.
    Result result() const;

private:
    void onUploadProgress(qint64 sent, qint64 total);
    void onFinished();
    void failLater(const QString &code, const QString &message);
    void finish(const Result &result);
    QByteArray authorization(const QUrl &url, qint64 length) const;

    Credentials m_credentials;
    QNetworkAccessManager *m_network;
    QFile *m_file = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTimer m_connectTimer;
    QTimer m_wholeTimer;
    Progress m_progress;
    Done m_done;
    QUrl m_url;
    Result m_result;
    QString m_abortReason;
    std::atomic_bool m_inProgress{false};
    bool m_finished = false;
};
