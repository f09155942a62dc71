#include "QueryFileTransitionStateTask.h"

#include "CloudDiskRequest.h"

QueryFileTransitionStateTask::QueryFileTransitionStateTask(QString fileId, bool, QObject *parent)
    : QObject(parent), m_strFileId(std::move(fileId)), m_request(new CloudDiskRequest(this))
{
}

void QueryFileTransitionStateTask::run()
{
    m_request->get(QStringLiteral("/api/v1/disk/file/state"), QUrlQuery{{QStringLiteral("fileId"), m_strFileId}},
                   {{QStringLiteral("state"), QJsonValue::Double}},
                   [this](CloudDiskRequest::Outcome outcome, const QJsonObject &data) {
                       if (outcome == CloudDiskRequest::Outcome::TokenRefused)
                           emit signalShouldRefreshAccessToken();
                       else if (outcome == CloudDiskRequest::Outcome::Failed)
                           emit signalQueryFailed();
                       else
                           emit signalQuertyStateFinished(m_strFileId, data.value(QStringLiteral("state")).toInt());
                   });
}

void QueryFileTransitionStateTask::abort()
{
    m_request->cancel();
}
