#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>

// The reply of a request the updater does not send: it fails with the
// given error on the next turn of the event loop, as a reply of the network
// layer would, without any connection being made.
class RefusedReply : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                 QNetworkReply::NetworkError code, const QString &why, QObject *parent);

    void abort() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
};
