#include "RefusedReply.h"

#include <QTimer>

RefusedReply::RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                           QNetworkReply::NetworkError code, const QString &why, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly);
    setError(code, why);
    QTimer::singleShot(0, this, [this, code] {
        setFinished(true);
        emit errorOccurred(code);
        emit finished();
    });
}

void RefusedReply::abort()
{
}

qint64 RefusedReply::bytesAvailable() const
{
    return 0;
}

qint64 RefusedReply::readData(char *, qint64)
{
    return -1;
}
