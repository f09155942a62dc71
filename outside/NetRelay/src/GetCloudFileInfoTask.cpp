#include "GetCloudFileInfoTask.h"

#include "CloudDiskRequest.h"

GetCloudFileInfoTask::GetCloudFileInfoTask(QString fileId, bool, QObject *parent)
    : QObject(parent), m_strFileId(std::move(fileId)), m_request(new CloudDiskRequest(this))
{
}

void GetCloudFileInfoTask::run()
{
    m_request->get(QStringLiteral("/api/v1/disk/file/info"), QUrlQuery{{QStringLiteral("fileId"), m_strFileId}},
                   {{QStringLiteral("path"), QJsonValue::String}, {QStringLiteral("file"), QJsonValue::String}},
                   [this](CloudDiskRequest::Outcome outcome, const QJsonObject &data) {
                       if (outcome == CloudDiskRequest::Outcome::TokenRefused)
                           emit signalShouldRefreshAccessToken();
                       else if (outcome == CloudDiskRequest::Outcome::Failed)
                           emit signalGetInfoFailed();
                       else
                           emit signalGetInfoFinished(data.value(QStringLiteral("path")).toString(),
                                                      data.value(QStringLiteral("file")).toString());
                   });
}

void GetCloudFileInfoTask::abort()
{
    m_request->cancel();
}
