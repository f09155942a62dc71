#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches one http(s) address into memory. Ends in
// exactly one of finished() or error(), never from inside download().
// Addresses of any other scheme, answers over MaxBytes and HTTP errors are
// errors. Redirects are not followed.
class FileDownloader : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 MaxBytes = 8 * 1024 * 1024;

    FileDownloader(const QUrl &url, QObject *parent = nullptr);
    ~FileDownloader() override;

    void download(QNetworkRequest::CacheLoadControl cacheControl = QNetworkRequest::PreferNetwork);
    // The body of a finished download into memory.
    QByteArray downloadedData() const;

signals:
    void finished();
    void error(int code, const QString &text);

private:
    void failLater(int code, const QString &text);
    void onReplyFinished();

    QUrl m_url;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    QByteArray m_data;
    bool m_tooLarge = false;
};
