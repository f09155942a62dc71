#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QSslError>

class QNetworkDiskCache;

namespace VyoPainterBase {

// The network access of the board's downloads: one disk cache of 512 MiB in
// the user's cache folder (shared by every manager of the process), a
// User-Agent naming the application and the running Qt, a log line per
// request and certificate errors reported as codes, which stay in force.
// Redirects are left to the caller. Lives on its downloader's thread.
class VyoNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    static constexpr qint64 kCacheBytes = 536870912;

    explicit VyoNetworkAccessManager(QObject *parent = nullptr);

    // "QT/<packed version> <application>/<version>".
    static QString defaultAgent();
    // The agent a request with this User-Agent goes out with, before the
    // " QNAM/<version>" suffix.
    static QString composeUserAgent(const QString &agent);
    static QString cacheFolder();

signals:
    // The distinct QSslError codes of one reply.
    void signalSslErrors(QList<int> errors);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private slots:
    void copeSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    QNetworkDiskCache *m_cache = nullptr;
};

} // namespace VyoPainterBase
