/*
 * Creates, fills and places the settings dialog on request. The dialog is held by a QPointer,
 * which turns null when the dialog is deleted, so the next open builds a new one. Each showing
 * through open first passes the stored settings and the caller's run state into it.
 */
#include "SettingsDialogHost.h"

#include "studiodesk/RecordingFormat.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"

#include <QWidget>

SettingsDialogHost::SettingsDialogHost(QWidget *dialogParent)
    : QObject(dialogParent)
    , m_pDialogParent(dialogParent)
{
}

void SettingsDialogHost::open(const RunState &state)
{
    if (!m_pDialog) {
        m_pDialog = new NewSettingsDialog(m_pDialogParent);
        // A mark left by an earlier dialog must not make this one appear with the main window.
        m_bHiddenWithMainWindow = false;
        // Announced before filling, so the owner's connections are already in place when the first
        // values go in.
        emit dialogCreated(m_pDialog);
    }
    // A visible dialog isn't filled again, which would overwrite what the user is changing.
    if (m_pDialog->isVisible()) {
        m_pDialog->raise();
        return;
    }
    fill(state);
    // Over the middle of the studio's window, which the dialog belongs to.
    if (m_pDialogParent && m_pDialogParent->window()->isVisible()) {
        const QRect frame = m_pDialogParent->window()->frameGeometry();
        // With the frame's centre at (800, 500), a dialog of 600 by 400 goes to (500, 300).
        m_pDialog->move(frame.center() - QPoint(m_pDialog->width() / 2, m_pDialog->height() / 2));
    }
    m_pDialog->show();
    m_pDialog->raise();
    m_pDialog->activateWindow();
}

void SettingsDialogHost::fill(const RunState &state)
{
    SettingsDataManager *store = SettingsDataManager::Instance();
    NewSettingsDialog *dialog = m_pDialog;
    dialog->setCurrentLanguage(store->getLanguage());
    dialog->refreshAutoStartState();
    // What the next start does, not only what was last ticked here.
    dialog->setAutoLogin(NewSettingsDialog::signsInAutomatically());
    dialog->setRecordSoundFlag(store->isRecordBySystemAudio());
    dialog->setCurrentResolution(RecordingFormat::fromSettings(*store).settingsText());
    dialog->setAddWatermark(store->isAddWatermark());
    dialog->initHotkeyList();
    QVector<SettingsDataManager::HOTKEY_TYPE> failed;
    for (int type : state.failedHotkeys)
        failed.append(SettingsDataManager::HOTKEY_TYPE(type));
    dialog->initHotkeyFailedState(failed);
    dialog->setIsRecording(state.recording);
    dialog->setIsStreaming(state.streaming);
    dialog->setIsRecorderRunning(state.recorderRunning);
    dialog->setAutoUpdate(store->getAutoUpdateFlag());
}

void SettingsDialogHost::setVisibleWithMainWindow(bool visible)
{
    if (!m_pDialog)
        return;
    // The mark is set only when this call hides the dialog, so restoring the main window doesn't
    // bring up one that was already hidden.
    if (!visible && m_pDialog->isVisible()) {
        m_bHiddenWithMainWindow = true;
        m_pDialog->hide();
    } else if (visible && m_bHiddenWithMainWindow) {
        m_bHiddenWithMainWindow = false;
        m_pDialog->show();
    }
}

void SettingsDialogHost::close()
{
    if (m_pDialog)
        m_pDialog->close();
}
