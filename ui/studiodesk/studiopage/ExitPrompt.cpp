/*
 * Picks one question for the work in progress and turns the answer into quitConfirmed or
 * quitDeclined. A push or upload opens a prompt that answers later through signals, while a
 * recording alone is asked about in a blocking exec. withdraw ends either one silently and is
 * final, as its flag is not cleared again.
 */
#include "ExitPrompt.h"

#include "VyoConfirmDialog.h"
#include "studiodesk/publish/PublishingTipDlgWhenExit.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <QWidget>

ExitPrompt::ExitPrompt(QWidget *page, bool chineseUi)
    : QObject(page), m_page(page), m_chineseUi(chineseUi)
{
}

void ExitPrompt::ask(const Running &running)
{
    // A push or upload goes before a recording: with pushing and recording both true, only the
    // prompt is shown.
    if (running.pushing || running.uploading) {
        askWithPrompt(running);
        return;
    }
    if (running.recording) {
        askAboutRecording();
        return;
    }
    emit quitConfirmed(true);
}

// Shown without waiting. Cancel and its close button leave the studio
// running and give up a sign-out or restart that asked, as the recording
// question's Back does: a later quit from the tray must not restart.
void ExitPrompt::askWithPrompt(const Running &running)
{
    if (m_prompt)
        return;
    // Made without a parent, so withdraw has to delete it explicitly.
    m_prompt = new PublishingTipDlgWhenExit(nullptr);
    // With uploads alone the prompt keeps its own text.
    if (running.pushing)
        m_prompt->setTipText(tr("It will stop streaming, are you sure you want to quit Ocuvi?"), !m_chineseUi);
    connect(m_prompt.data(), &PublishingTipDlgWhenExit::sig_exitApp, this, [this] { emit quitConfirmed(false); });
    connect(m_prompt.data(), &PublishingTipDlgWhenExit::sig_cancleExit, this, &ExitPrompt::quitDeclined);
    qInfo() << "ExitPrompt: asking before the quit, pushing:" << running.pushing << "uploading:" << running.uploading;
    m_prompt->show();
}

void ExitPrompt::askAboutRecording()
{
    if (m_askingAboutRecording)
        return;
    // Restores the flag on each way out, including the early return after a withdrawal.
    const QScopedValueRollback<bool> asking(m_askingAboutRecording, true);
    m_page->window()->raise();
    VyoConfirmDialog notice(nullptr, tr("Notice"),
                            tr("Quit Ocuvi will lose the current recording, are you sure to quit?"),
                            VyoConfirmDialog::CautiousConfirmAndCancel, true, tr("Quit Ocuvi"), tr("Back"));
    notice.setObjectName(QStringLiteral("quitWhileRecordingNotice"));
    qInfo() << "ExitPrompt: asking before the quit, recording";
    // Points to a local dialog, so it is valid only while exec runs and is cleared right after.
    m_recordingNotice = &notice;
    const int answer = notice.exec();
    m_recordingNotice = nullptr;
    // reject from withdraw also ends exec; without this check it would be reported as the user
    // declining.
    if (m_withdrawn)
        return;
    if (answer == VyoConfirmDialog::ExecConfirm)
        emit quitConfirmed(true);
    else
        emit quitDeclined();
}

void ExitPrompt::withdraw()
{
    // Set before reject, so askAboutRecording sees it when exec returns.
    m_withdrawn = true;
    if (m_prompt)
        m_prompt->deleteLater();
    if (m_recordingNotice)
        m_recordingNotice->reject();
}
