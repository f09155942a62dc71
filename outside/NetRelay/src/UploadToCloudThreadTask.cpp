#include "UploadToCloudThreadTask.h"

#include "CloudDiskRequest.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// How often a running registration looks at the abort flag.
const int kRegisterAbortPollMs = 50;

} // namespace

UploadToCloudThreadTask::UploadToCloudThreadTask(QString first, QString second)
    : m_strFirst(std::move(first)), m_strSecond(std::move(second))
{
    setAutoDelete(true);
}

void UploadToCloudThreadTask::abort()
{
    *m_aborted = true;
}

void UploadToCloudThreadTask::run()
{
    // Aborted while it waited for a pool thread: nothing is registered.
    if (*m_aborted)
        return;
    QEventLoop loop;
    CloudDiskRequest request;
    CloudDiskRequest::Outcome outcome = CloudDiskRequest::Outcome::Failed;
    QString fileId;
    const QJsonObject body{{QStringLiteral("objectKey"), m_strFirst}, {QStringLiteral("name"), m_strSecond}};
    request.post(QStringLiteral("/api/v1/disk/file"), body, {{QStringLiteral("fileId"), QJsonValue::String}},
                 [&](CloudDiskRequest::Outcome answered, const QJsonObject &data) {
                     outcome = answered;
                     fileId = data.value(QStringLiteral("fileId")).toString();
                     loop.quit();
                 });
    QTimer abortPoll;
    QObject::connect(&abortPoll, &QTimer::timeout, &loop, [&] {
        if (*m_aborted)
            loop.quit();
    });
    abortPoll.start(kRegisterAbortPollMs);
    loop.exec();
    if (*m_aborted)
        return;
    if (outcome == CloudDiskRequest::Outcome::TokenRefused)
        emit signalShouldRefreshAccessToken();
    else
        emit signalUploadFinished(outcome == CloudDiskRequest::Outcome::Succeeded, fileId);
}
