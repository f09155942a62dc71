#pragma once

#include <QObject>
#include <QString>

#include <atomic>

// The studio's newcomer tasks. So far it keeps the "ConnectMeeting" and
// "RecordVideo" tasks' done flags and reports each task once; the task list,
// the other tasks and the web reports come with the web requests.
class StarterTaskManager : public QObject
{
    Q_OBJECT

public:
    // Created on the first call, from any thread; lives until the process ends.
    static StarterTaskManager *instance();

    // Read and set from the virtual-camera writer threads as well.
    bool isConnectMeetingDone() const { return m_bConnectMeetingDone; }
    void setConnectMeetingDone() { m_bConnectMeetingDone = true; }

    // Reports that a meeting program (app, may be empty) used the virtual
    // camera. The flag is set before the report leaves, so a second trigger
    // sends nothing.
    void reportUserUseVCam(const QString &app);

    bool isRecordVideoDone() const { return m_bRecordVideoDone; }
    // Marks the "RecordVideo" task done; the flag is set before the report
    // leaves, so a second finish sends nothing.
    void reportRecordVideoDone();

signals:
    // A newcomer tip was shown or closed; the help button's tip flag clears.
    void signalShowStarterToolTip(bool bShow);

private:
    StarterTaskManager();
    Q_DISABLE_COPY(StarterTaskManager)

    std::atomic_bool m_bConnectMeetingDone{false};
    std::atomic_bool m_bRecordVideoDone{false};
};
