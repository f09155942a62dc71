#include "CosUploadTask.h"

#include "CloudDiskRequest.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <memory>

CosUploadTask::CosUploadTask(QString path, QObject *parent)
    : QObject(parent), m_strPath(std::move(path)), m_request(new CloudDiskRequest(this))
{
}

void CosUploadTask::run()
{
    auto file = std::make_unique<QFile>(m_strPath);
    if (!QFileInfo(m_strPath).isFile() || !file->open(QIODevice::ReadOnly)) {
        qInfo() << "cloud-disk upload: the file cannot be read";
        failLater();
        return;
    }
    m_total = file->size();
    if (m_total > MaxUploadBytes) {
        qInfo() << "cloud-disk upload refused:" << m_total << "bytes, more than" << MaxUploadBytes;
        failLater();
        return;
    }
    connect(m_request, &CloudDiskRequest::uploadProgress, this, &CosUploadTask::reportProgress);
    // Encoded here: the query would take a '%' in the name for an escape.
    const QUrlQuery query{{QStringLiteral("name"),
                           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(m_strPath).fileName()))}};
    const CloudDiskRequest::Keys keys{{QStringLiteral("objectKey"), QJsonValue::String},
                                      {QStringLiteral("name"), QJsonValue::String}};
    m_request->put(QStringLiteral("/api/v1/disk/object"), query, file.release(), keys,
                   [this](CloudDiskRequest::Outcome outcome, const QJsonObject &data) {
                       if (outcome == CloudDiskRequest::Outcome::TokenRefused) {
                           emit signalShouldRefreshToken();
                       } else if (outcome == CloudDiskRequest::Outcome::Failed) {
                           emit signalUploadFailed();
                       } else {
                           reportProgress(m_total, m_total);
                           emit signalNotifyUpload(data.value(QStringLiteral("objectKey")).toString(),
                                                   data.value(QStringLiteral("name")).toString());
                       }
                   });
}

void CosUploadTask::abort()
{
    m_bAborted = true;
    m_request->cancel();
}

void CosUploadTask::failLater()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_bAborted)
            emit signalUploadFailed();
    });
}

// Each count once, ending at the total.
void CosUploadTask::reportProgress(qint64 sent, qint64 total)
{
    if (total <= 0 || sent <= m_reported || m_bAborted)
        return;
    m_reported = sent;
    emit signalUploadProgress(qulonglong(sent), qulonglong(total));
}
