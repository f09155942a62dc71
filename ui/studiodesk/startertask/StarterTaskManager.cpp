#include "StarterTaskManager.h"

#include "CommonWebProxy.h"
#include "SettingsDataManager.h"
#include "VyoUtils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

// Only the first four tasks decide the tip; at most five are read.
constexpr int kMaxTasks = 5;
constexpr int kDecidingTasks = 4;

// Control characters of a name written by another program stay out of the log.
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c.isPrint() ? c : QChar(QLatin1Char('?'));
    return out;
}

QJsonObject taskReplyData(const QByteArray &resData)
{
    return QJsonDocument::fromJson(resData).object().value(QStringLiteral("data")).toObject();
}

QString uiLanguage()
{
    return StarterTaskManager::webLanguage(SettingsDataManager::Instance()->getLanguage());
}

// A whole number directly, a text as the decimal number it spells (0 when
// none), anything else 0.
int statusValue(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInt();
    if (value.isString())
        return value.toString().trimmed().toInt();
    return 0;
}

} // namespace

StarterTaskManager *StarterTaskManager::instance()
{
    static StarterTaskManager *const manager = [] {
        auto *created = new StarterTaskManager;
        // Its replies are handled on the main thread, whoever asked first.
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return manager;
}

StarterTaskManager::StarterTaskManager() = default;

bool StarterTaskManager::isChineseLanguage(const QString &language)
{
    return language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0
           || language.compare(QLatin1String("zh-tw"), Qt::CaseInsensitive) == 0;
}

QString StarterTaskManager::webLanguage(const QString &language)
{
    return isChineseLanguage(language) ? QStringLiteral("zh") : QStringLiteral("en");
}

CommonWebProxy *StarterTaskManager::send(const QString &path, const QByteArray &body, ReplySlot reply,
                                         std::function<void()> failed)
{
    auto *request = new CommonWebProxy(this);
    request->needRetryAfterTokenRefreshed();
    connect(request, &CommonWebProxy::signalCommonRequestFailed, this, [request, failed](bool) {
        request->deleteLater();
        failed();
    });
    // A refusal by the service is a failure to the manager as well.
    connect(request, &CommonWebProxy::signalServerReturnError, this, [request, failed](int) {
        request->deleteLater();
        failed();
    });
    connect(request, &CommonWebProxy::signalCommonRequestSucced, this, [this, request, reply](const QByteArray &data) {
        request->deleteLater();
        (this->*reply)(data);
    });
    const QString url = QStringLiteral("%1%2").arg(VyoUtils::getOcuviDomainUrl(1), path);
    if (body.isNull())
        request->sendGetRequest(url);
    else
        request->sendRequest(url, QString::fromUtf8(body));
    return request;
}

void StarterTaskManager::requestTasksStatus()
{
    if (m_pStatusRequest) {
        qInfo() << "[StarterTaskManager::requestTasksStatus] a task list request is out already";
        return;
    }
    const QJsonObject body{{QStringLiteral("language"), uiLanguage()}, {QStringLiteral("platform"), 1}};
    m_pStatusRequest = send(QStringLiteral("/api/v1/newcomer/list"), QJsonDocument(body).toJson(QJsonDocument::Compact),
                            &StarterTaskManager::slotResponseTasksStatus, [this] {
                                m_pStatusRequest = nullptr;
                                qInfo() << "claim task failed";
                            });
}

void StarterTaskManager::claimRewards(const QString &taskId, int method)
{
    const QJsonObject body{{QStringLiteral("platform"), 1}, {QStringLiteral("taskId"), taskId},
                           {QStringLiteral("method"), method}};
    send(QStringLiteral("/api/v1/newcomer/done/claim"), QJsonDocument(body).toJson(QJsonDocument::Compact),
         &StarterTaskManager::slotClaimTaskSucced, [] { qInfo() << "claim task failed"; });
}

void StarterTaskManager::reportUserRecordAVideo()
{
    if (m_bRecordVideoDone.exchange(true))
        return;
    qInfo() << "[StarterTaskManager::reportUserRecordAVideo] RecordVideo done";
    sendDoneReport(QStringLiteral("RecordVideo"), QString());
}

void StarterTaskManager::reportUserUseVCam(const QString &app)
{
    if (m_bConnectMeetingDone.exchange(true))
        return;
    qInfo().noquote() << "[StarterTaskManager::reportUserUseVCam] ConnectMeeting done, app:" << printable(app);
    if (QThread::currentThread() == thread()) {
        sendDoneReport(QStringLiteral("ConnectMeeting"), app);
        return;
    }
    // The request helper must be made on the manager's own thread.
    QMetaObject::invokeMethod(this, [this, app] { sendDoneReport(QStringLiteral("ConnectMeeting"), app); },
                              Qt::QueuedConnection);
}

void StarterTaskManager::sendDoneReport(const QString &key, const QString &app)
{
    QJsonObject body{{QStringLiteral("language"), uiLanguage()},
                     {QStringLiteral("platform"), 1},
                     {QStringLiteral("key"), key},
                     {QStringLiteral("platform_source"), QStringLiteral("PC")}};
    if (!app.isEmpty())
        body.insert(QStringLiteral("app"), app);
    const bool meeting = key == QLatin1String("ConnectMeeting");
    send(QStringLiteral("/api/v1/newcomer/done"), QJsonDocument(body).toJson(QJsonDocument::Compact),
         &StarterTaskManager::slotReportTaskDoneSucceed, [this, meeting] {
             if (meeting) {
                 m_bConnectMeetingDone = false;
                 qInfo() << "reportUserUseVCam failed";
             } else {
                 m_bRecordVideoDone = false;
                 qInfo() << "report user record a video failed";
             }
         });
}

void StarterTaskManager::reportUserHasSeenTasks()
{
    m_bHasSeenTasks = true;
    send(QStringLiteral("/api/v1/newcomer/record"), QByteArray(), &StarterTaskManager::slotReportUserHasSeenTasksFinished,
         [] { qInfo() << "reportUserHasSeenTasks failed, the tooltip will show again"; });
}

void StarterTaskManager::loadTaskStatus(const QString &json)
{
    const QJsonObject status = QJsonDocument::fromJson(json.toUtf8()).object();
    if (status.isEmpty())
        return;
    const auto read = [&status](const char *key, auto apply) {
        const QJsonValue value = status.value(QLatin1String(key));
        if (!value.isUndefined())
            apply(statusValue(value) > 0);
    };
    read("record", [this](bool done) { m_bHasSeenTasks = done; });
    read("ConnectMeeting", [this](bool done) { m_bConnectMeetingDone = done; });
    read("RecordVideo", [this](bool done) { m_bRecordVideoDone = done; });
    read("ShareVideo", [this](bool done) { m_bShareVideoDone = done; });
}

void StarterTaskManager::logReply(const QByteArray &resData, const char *succeeded, const char *failed)
{
    const QJsonObject data = taskReplyData(resData);
    if (data.isEmpty())
        return;
    qInfo() << (data.value(QStringLiteral("isSuccess")).toBool() ? succeeded : failed);
}

void StarterTaskManager::slotReportUserHasSeenTasksFinished(const QByteArray &resData)
{
    logReply(resData, "reportUserHasSeenTasks succeed", "reportUserHasSeenTasks failed");
}

void StarterTaskManager::slotReportTaskDoneSucceed(const QByteArray &resData)
{
    logReply(resData, "report task done succeed", "report task done failed");
}

void StarterTaskManager::slotClaimTaskSucced(const QByteArray &resData)
{
    logReply(resData, "cliam  task succeed", "cliam task failed");
}

void StarterTaskManager::slotResponseTasksStatus(const QByteArray &resData)
{
    m_pStatusRequest = nullptr;
    const QJsonObject reply = QJsonDocument::fromJson(resData).object();
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    if (!reply.contains(QStringLiteral("data")) || !data.contains(QStringLiteral("list"))) {
        qInfo() << "json error";
        return;
    }
    const QJsonArray list = data.value(QStringLiteral("list")).toArray();
    int count = list.size();
    if (count <= 0) {
        qInfo() << "task count error,count:" << count;
        return;
    }
    if (count > kMaxTasks) {
        qInfo() << "the task count is unexpected";
        count = kMaxTasks;
    }
    bool show = false;
    for (int i = 0; i < count; ++i) {
        const QJsonObject entry = list.at(i).toObject();
        if (!entry.contains(QStringLiteral("doneStatus")))
            continue;
        const bool unfinished = entry.value(QStringLiteral("doneStatus")).toInt() != 1;
        const bool claimable = entry.value(QStringLiteral("isAccept")).toBool();
        if (i < kDecidingTasks && !show && (unfinished || claimable))
            show = true;
    }
    emit signalShowStarterToolTip(show);
}
