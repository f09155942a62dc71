#pragma once

#include <QObject>
#include <QPointer>

class PublishingTipDlgWhenExit;
class VyoConfirmDialog;
class QWidget;

// The questions before the studio quits, signs out or restarts: quitting
// stops a live push, cancels running uploads and drops a running recording,
// so the user confirms first. It only asks; the page acts on the answer.
// At most one quit prompt is open; a second request while it is open asks
// nothing.
class ExitPrompt : public QObject
{
    Q_OBJECT

public:
    struct Running
    {
        bool pushing = false;
        bool uploading = false;
        bool recording = false;
    };

    // page: raised before the recording question; chineseUi keeps the
    // streaming text on one line.
    ExitPrompt(QWidget *page, bool chineseUi);

    // Confirms at once when nothing runs.
    void ask(const Running &running);
    // Closes an open question without an answer: the studio ends anyway.
    void withdraw();

signals:
    // keepSignInAddress: false when a push or uploads were given up for the quit.
    void quitConfirmed(bool keepSignInAddress);
    // The question answered no: the quit (and a sign-out or restart) is given up.
    void quitDeclined();

private:
    void askWithPrompt(const Running &running);
    void askAboutRecording();

    QWidget *m_page;
    const bool m_chineseUi;
    QPointer<PublishingTipDlgWhenExit> m_prompt;
    // The recording question waits in a loop of its own: one at a time.
    bool m_askingAboutRecording = false;
    VyoConfirmDialog *m_recordingNotice = nullptr;
    bool m_withdrawn = false;
};
