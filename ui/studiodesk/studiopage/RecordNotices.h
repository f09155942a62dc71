#pragma once

#include "studiodesk/recordmanager/recordVideoManager.h"

#include <QObject>
#include <QPointer>
#include <QString>

class NewToolbar;
class QWidget;
class promptWidget;
class RecordNoticesTestAccess;

// What the studio page shows when a recording goes wrong: the short notice
// centred over the scene area, the notice when the microphone goes during a
// recording, the two prompts of the recording and the notice after a failed
// automatic recording.
class RecordNotices : public QObject
{
    Q_OBJECT

public:
    enum ToastKind { ToastError = 0, ToastSuccess = 1 };

    // page: parent of the error prompt and the dialogs; sceneArea: the
    // notices are centred over it.
    RecordNotices(QWidget *page, QWidget *sceneArea, NewToolbar *toolBar, QObject *parent = nullptr);
    ~RecordNotices() override;

    static QString exceptionText(int code);
    void recordExceptionToast(int code);
    void showExceptionToast(const QString &text, int kind);
    // A recording stopped by its folder (a full disk, no right to write):
    // what happened and what to do, until the user closes it.
    void showRecordingFailureNotice(const QString &text);
    void showAutoRecordFailedDialog();
    // A run that ended after its recording began, with the run's reason.
    void showAutoRecordInterruptedDialog(const QString &message);
    // A recording the recorder paused (it failed with the code, or closed
    // by itself with 0): why, and that the recorded part is kept.
    void showRecordingPausedNotice(int recorderFailure);
    // A recording that the end of the program interrupted was kept in
    // folder: the user is told, and may open the folder.
    void showKeptRecordingNotice(const QString &folder);
    // The older exception prompt: "Cancel" and "Continue" only hide it.
    void showRecordErrorPrompt();


public slots:
    // The microphone selection changed: the button follows it, and a
    // recording that lost its last microphone gets a notice.
    void slotAudioInputChanged();

private:
    friend class ::RecordNoticesTestAccess;

    void initPrompts();
    void showNonModalNotice(const QString &title, const QString &text);
    void retryMicrophone();

    QWidget *m_pPage = nullptr;
    QWidget *m_pSceneArea = nullptr;
    QPointer<NewToolbar> m_pToolBar;
    promptWidget *m_pNoMicSoundPrompt = nullptr;
    promptWidget *m_pRecordErrorPrompt = nullptr;
};
