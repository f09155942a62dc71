#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class CommonWebProxy;

// The studio's newcomer tasks: asks the web service for the task list to
// decide whether the starter tip is due, reports tasks the user has just
// done, claims rewards and keeps the four done flags. A report goes out only
// while its flag is false; the flag is set before the report leaves and
// cleared again only when the report fails. Lives on the main thread; the
// flags and reportUserUseVCam may be used from any thread.
class StarterTaskManager : public QObject
{
    Q_OBJECT

public:
    // Created on the first call, from any thread; lives until the process ends.
    static StarterTaskManager *instance();

    // "zh" for the two Chinese interface languages (any case), else "en".
    static QString webLanguage(const QString &language);
    static bool isChineseLanguage(const QString &language);

    bool isConnectMeetingDone() const { return m_bConnectMeetingDone; }
    void setConnectMeetingDone() { m_bConnectMeetingDone = true; }
    bool isRecordVideoDone() const { return m_bRecordVideoDone; }
    void setRecordVideoDone() { m_bRecordVideoDone = true; }

    // Asks for the task list; its answer emits signalShowStarterToolTip. A
    // call while a list request is out is dropped, so the tip shows once.
    void requestTasksStatus();
    void claimRewards(const QString &taskId, int method);
    // Reports the "RecordVideo" task done (the clip editor's Finish).
    void reportUserRecordAVideo();
    void reportRecordVideoDone() { reportUserRecordAVideo(); }
    // Reports that a meeting program (app, may be empty) used the virtual
    // camera. Any thread: the request leaves from the manager's thread.
    void reportUserUseVCam(const QString &app);
    void reportUserHasSeenTasks();
    // The task status text that comes with the user's information.
    void loadTaskStatus(const QString &json);

signals:
    // True when the starter tip is due: one of the first four tasks is
    // unfinished or has a reward to claim.
    void signalShowStarterToolTip(bool bShow);

public slots:
    void slotReportUserHasSeenTasksFinished(const QByteArray &resData);
    void slotReportTaskDoneSucceed(const QByteArray &resData);
    void slotClaimTaskSucced(const QByteArray &resData);
    void slotResponseTasksStatus(const QByteArray &resData);

private:
    StarterTaskManager();
    Q_DISABLE_COPY(StarterTaskManager)

    using ReplySlot = void (StarterTaskManager::*)(const QByteArray &);
    // One request helper per request, released once its answer came.
    CommonWebProxy *send(const QString &path, const QByteArray &body, ReplySlot reply, std::function<void()> failed);
    void sendDoneReport(const QString &key, const QString &app);
    void logReply(const QByteArray &resData, const char *succeeded, const char *failed);

    std::atomic_bool m_bConnectMeetingDone{false};
    std::atomic_bool m_bRecordVideoDone{false};
    bool m_bHasSeenTasks = false;
    bool m_bShareVideoDone = false;
    QPointer<CommonWebProxy> m_pStatusRequest;
};
