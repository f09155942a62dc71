/*
 * Tells the presenter about recording trouble in three ways. Short messages go through
 * showExceptionToast, which places the shared toast over the scene area; longer ones open a
 * confirm dialog that is not modal, so the page stays usable. Two application-modal prompts, for a
 * silent microphone and for a recording error, are built once in the constructor and kept hidden
 * until needed. Microphone changes arrive from microphonePropertyManager and update the tool bar
 * as well.
 */
#include "RecordNotices.h"

#include "VyoConfirmDialog.h"
#include "studiodesk/DesktopOpener.h"
#include "VyoExternalMediaManager.h"
#include "feedbackTipWidget.h"
#include "promptWidget.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"
#include "studiodesk/toolbar/NewToolbar.h"

#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace {

const int kToastMs = 3000;
const int kToastTop = 16;

// The notice of each recorder exception; any other code gets the general one.
struct ExceptionText
{
    EXCEPTIONERRORCODE code;
    const char *text;
};
// A microphone that went away or sends nothing: the recording goes on with
// silence, so the presenter is told what to do in plain words.
const char kMicrophoneStopped[] =
    QT_TRANSLATE_NOOP("RecordNotices", "The microphone has stopped sending sound: check the device");
// QT_TRANSLATE_NOOP only marks the texts for the translation tools, under the context that tr uses
// in this class. The translation itself happens at lookup in exceptionText, so the static table
// can hold plain pointers.
const ExceptionText kExceptionTexts[] = {
    {EXCEPTION_AUDIO_CAPTURE, kMicrophoneStopped},
    {EXCEPTION_AUDIO_OPEN, QT_TRANSLATE_NOOP("RecordNotices", "Mic/speaker initialization failed")},
    {EXCEPTION_AUDIO_OUTPUT_CHANGED, QT_TRANSLATE_NOOP("RecordNotices", "Speaker error")},
    {EXCEPTION_MIC_DATA, kMicrophoneStopped},
};

} // namespace

// The prompts are built here, so the other methods can use them without a null test.
RecordNotices::RecordNotices(QWidget *page, QWidget *sceneArea, NewToolbar *toolBar, QObject *parent)
    : QObject(parent)
    , m_pPage(page)
    , m_pSceneArea(sceneArea)
    , m_pToolBar(toolBar)
{
    initPrompts();
}

// The no-microphone prompt is a window of its own.
RecordNotices::~RecordNotices()
{
    // It has no parent that would delete it, unlike the record error prompt, which is made with
    // the page as parent.
    delete m_pNoMicSoundPrompt;
}

void RecordNotices::initPrompts()
{
    m_pNoMicSoundPrompt = new promptWidget;
    m_pNoMicSoundPrompt->setWindowFlags(m_pNoMicSoundPrompt->windowFlags() | Qt::Dialog);
    m_pNoMicSoundPrompt->setWindowModality(Qt::ApplicationModal);
    m_pNoMicSoundPrompt->setCloseBtnShow(false);
    // The texts are given once here and the prompt is hidden right after, so that retryMicrophone
    // can bring it back with a plain show.
    m_pNoMicSoundPrompt->showWidget(tr("Notice"), tr("No sound from Mic, are you sure to continue?"), tr("Retry"),
                                    tr("Pause"), true, true);
    m_pNoMicSoundPrompt->hide();
    connect(m_pNoMicSoundPrompt, &promptWidget::signal_close, m_pNoMicSoundPrompt, &QWidget::close);
    connect(m_pNoMicSoundPrompt, &promptWidget::rightBtnClicked, m_pNoMicSoundPrompt, &QWidget::hide);
    // The left button is the retry, so it goes to a method that looks for a microphone again
    // instead of just hiding the prompt.
    connect(m_pNoMicSoundPrompt, &promptWidget::leftBtnClicked, this, &RecordNotices::retryMicrophone);

    connect(microphonePropertyManager::getInstance(), &microphonePropertyManager::sig_currentSelectMicrophoneChanged,
            this, &RecordNotices::slotAudioInputChanged);

    // Made with the page as parent; its texts come later, with each call of showRecordErrorPrompt.
    m_pRecordErrorPrompt = new promptWidget(m_pPage);
    m_pRecordErrorPrompt->setWindowFlags(m_pRecordErrorPrompt->windowFlags() | Qt::Dialog);
    m_pRecordErrorPrompt->setWindowModality(Qt::ApplicationModal);
    connect(m_pRecordErrorPrompt, &promptWidget::signal_close, m_pRecordErrorPrompt, &QWidget::close);
    connect(m_pRecordErrorPrompt, &promptWidget::rightBtnClicked, m_pRecordErrorPrompt, &QWidget::hide);
    connect(m_pRecordErrorPrompt, &promptWidget::leftBtnClicked, m_pRecordErrorPrompt, &QWidget::hide);
    m_pRecordErrorPrompt->setCloseBtnShow(false);
    m_pRecordErrorPrompt->hide();
}

void RecordNotices::retryMicrophone()
{
    // With no microphone found the prompt stays up for another try; with at least one it goes
    // away. The signal below is sent in both cases.
    if (microphonePropertyManager::getInstance()->getMicrophoneCount() == 0)
        m_pNoMicSoundPrompt->show();
    else
        m_pNoMicSoundPrompt->hide();
    emit VyoExternalMediaManager::instance()->AudioInputChangedSig(false);
}

// Looks the code up row by row. EXCEPTION_MIC_DATA and EXCEPTION_AUDIO_CAPTURE give the same
// microphone text, and a code without a row falls through to the general sentence.
QString RecordNotices::exceptionText(int code)
{
    for (const ExceptionText &row : kExceptionTexts) {
        if (row.code == code)
            return tr(row.text);
    }
    return tr("Recording exception, please try again.");
}

void RecordNotices::recordExceptionToast(int code)
{
    showExceptionToast(exceptionText(code), ToastError);
}

// The toast is one shared widget, so a new message takes over the same window. The popup call must
// come first, because the position depends on the tip's width. Example: a scene area 800 wide at
// (200, 100) and a tip 300 wide give x = 200 + 400 - 150 = 450 and y = 100 + 16 = 116.
void RecordNotices::showExceptionToast(const QString &text, int kind)
{
    QPoint p = m_pSceneArea->mapToGlobal(QPoint(0, 0));
    // Any kind other than ToastError gets the success icon.
    feedbackTipWidget::popupWidgetNeedManualShow(
        m_pPage, kind == ToastError ? feedbackTipWidget::ICON_ERROR : feedbackTipWidget::ICON_SUCCESS, text, kToastMs);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    p.rx() += m_pSceneArea->width() / 2 - tip->width() / 2;
    p.ry() += kToastTop;
    qInfo() << "recording exception toast point:" << p;
    tip->move(p);
    tip->show();
    tip->raise();
}

void RecordNotices::slotAudioInputChanged()
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    const int count = microphones->getMicrophoneCount();
    qInfo() << "MMMMM---slotAudioInputChanged:" << count;
    if (m_pToolBar)
        m_pToolBar->slotChangeVoiceBtnStyle(microphones->getMicState());
    // The tool bar follows each change, but the toast appears only when a recording runs and no
    // microphone is left; switching between two devices stays silent.
    if (recordVideoManager::getInstance()->getRecordingState() && count == 0)
        showExceptionToast(tr("Your mic is no sound, kindly check"), ToastError);
}

void RecordNotices::showAutoRecordFailedDialog()
{
    showNonModalNotice(tr("Notice"), tr("Automatic recording failed to produce a valid video. Please try again."));
}

void RecordNotices::showRecordingFailureNotice(const QString &text)
{
    showNonModalNotice(tr("Notice"), text);
}

void RecordNotices::showAutoRecordInterruptedDialog(const QString &message)
{
    showNonModalNotice(tr("Automatic recording interrupted"), message);
}

// Zero means that the recorder gave no error code, so the text says it closed the piece by itself.
// A value such as 5 is named in the sentence as "error 5".
void RecordNotices::showRecordingPausedNotice(int recorderFailure)
{
    const QString reason = recorderFailure != 0
        ? tr("The recorder stopped writing the piece (error %1).").arg(recorderFailure)
        : tr("The recorder closed the piece by itself.");
    showNonModalNotice(tr("Recording paused"),
                       reason + QLatin1Char(' ')
                           + tr("What was recorded is kept: click Resume to go on, or open the clip page."));
}

// Each call makes its own dialog and returns at once, so several notices can be open together.
// Nobody waits for the answer, which is why the dialog has to delete itself on close.
void RecordNotices::showNonModalNotice(const QString &title, const QString &text)
{
    auto *dialog = new VyoConfirmDialog(m_pPage, title, text, VyoConfirmDialog::ConfirmAndCancel, true, tr("OK"),
                                        tr("cancel"), true, QSize(420, 210), false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
}

void RecordNotices::showKeptRecordingNotice(const QString &folder)
{
    auto *dialog = new VyoConfirmDialog(
        m_pPage, tr("Notice"),
        tr("The studio closed during a recording. The recorded pieces were kept in %1").arg(folder),
        VyoConfirmDialog::ConfirmAndCancel, true, tr("Open folder"), tr("cancel"), false, QSize(420, 210), false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    // The folder is captured by value, as the click comes long after this method has returned.
    // With this object as context, the handler is dropped if the notices are destroyed first.
    connect(dialog, &QDialog::accepted, this, [this, folder] {
        // Sorted by name, so with a.mp4 and b.mp4 the folder opens at a.mp4. If no mp4 file is
        // left in it, the folder itself is passed on.
        const QStringList pieces = QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
        DesktopOpener::showInFolder(pieces.isEmpty() ? folder : QDir(folder).filePath(pieces.first()), m_pPage);
    });
    // Shown once the page's first events ran, over a placed window.
    QTimer::singleShot(0, dialog, &QWidget::show);
}

void RecordNotices::showRecordErrorPrompt()
{
    // The same prompt is reused for each error, and its title, text and button labels are given
    // anew each time.
    m_pRecordErrorPrompt->showWidget(tr("Notice"), tr("An exception occurred during recording, continue recording?"),
                                     tr("Cancel"), tr("Continue"), true, true);
}
