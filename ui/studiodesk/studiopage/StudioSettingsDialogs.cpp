#include "StudioSettingsDialogs.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/studiopage/RecordSession.h"
#include "studiodesk/studiopage/StudioHotkeys.h"
#include "studiodesk/studiopage/StudioPageTracker.h"
#include "studiodesk/userinfoandset/NewSettingsDialog.h"
#include "studiodesk/userinfoandset/SettingsDialogHost.h"
#include "VyoConfirmDialog.h"
#include "setEmailWidget.h"
#include "setPhoneNumberWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QWidget>

namespace {

// The question kept the page's translations.
QString settingsPageText(const char *text)
{
    return QCoreApplication::translate("MainHandleUI", text);
}

} // namespace

StudioSettingsDialogs::StudioSettingsDialogs(const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
    , m_host(new SettingsDialogHost(parts.page))
{
    connect(m_host, &SettingsDialogHost::dialogCreated, this, &StudioSettingsDialogs::connectDialog);
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowSettingDialog, this, &StudioSettingsDialogs::open);
    connect(hub, &BridgeConnector::signalShowPersonInfoInSettings, this, &StudioSettingsDialogs::openAtProfile);
}

void StudioSettingsDialogs::connectDialog(NewSettingsDialog *dialog)
{
    connect(dialog, &NewSettingsDialog::sig_toRestartApp, this, &StudioSettingsDialogs::restartAsked);
    connect(dialog, &NewSettingsDialog::sig_resolutionChanged, m_parts.record, &RecordSession::changeResolutionAndFps);
    connect(dialog, &NewSettingsDialog::sig_updateHotkey, this, &StudioSettingsDialogs::changeHotkey);
    connect(dialog, &NewSettingsDialog::sig_trackSettings, this, &StudioPageTracker::trackSettings);
    connect(dialog, &NewSettingsDialog::sig_toTrackRecordSoundSetting, this, &StudioPageTracker::trackRecordSound);
    connect(dialog, &NewSettingsDialog::sig_toOpenSetPhoneNumberWidget, this,
            &StudioSettingsDialogs::openPhoneNumberEditor);
    connect(dialog, &NewSettingsDialog::sig_toOpenSetEmailWidget, this, &StudioSettingsDialogs::openEmailEditor);
    connect(dialog, &NewSettingsDialog::sig_updateOffered, this, &StudioSettingsDialogs::updateOffered);
    connect(dialog, &NewSettingsDialog::sig_updateForceClose, this, &StudioSettingsDialogs::forceCloseAsked);
    connect(dialog, &NewSettingsDialog::sig_notifyRecordSavePathChanged, m_parts.record,
            &RecordSession::recordSavePathChanged);
    // Read when a reminder is due: a recording may start while the dialog is open.
    dialog->setRunStateSource([this] {
        NewSettingsDialog::RunState state;
        state.recording = m_parts.record->isRecording();
        state.streaming = m_streaming;
        state.recorderRunning = recordVideoManager::getInstance()->getRecordingState();
        return state;
    });
}

void StudioSettingsDialogs::open()
{
    SettingsDialogHost::RunState state;
    state.failedHotkeys = m_parts.hotkeys->failed();
    state.recording = m_parts.record->isRecording();
    state.streaming = m_streaming;
    state.recorderRunning = recordVideoManager::getInstance()->getRecordingState();
    m_host->open(state);
}

void StudioSettingsDialogs::openAtProfile()
{
    open();
    if (NewSettingsDialog *dialog = m_host->dialog())
        dialog->scrollToProfile();
}

void StudioSettingsDialogs::setVisibleWithMainWindow(bool visible)
{
    m_host->setVisibleWithMainWindow(visible);
}

void StudioSettingsDialogs::close()
{
    m_host->close();
}

QWidget *StudioSettingsDialogs::dialog() const
{
    return m_host->dialog();
}

void StudioSettingsDialogs::openPhoneNumberEditor()
{
    qInfo() << "HHHHH ----- slot_toOpenSetPhoneNumberWidget";
    openAccountFieldEditor(new setPhoneNumberWidget(m_parts.page));
}

void StudioSettingsDialogs::openEmailEditor()
{
    qInfo() << "HHHHH ----- slot_toOpenSetEmailWidget";
    openAccountFieldEditor(new setEmailWidget(m_parts.page));
}

void StudioSettingsDialogs::openAccountFieldEditor(AccountFieldEditor *editor)
{
    connect(editor, &AccountFieldEditor::signal_openSettingsWidget, this, &StudioSettingsDialogs::openAtProfile);
    QWidget *window = m_parts.page->window();
    if (window->isVisible())
        editor->move(window->frameGeometry().center() - editor->rect().center());
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void StudioSettingsDialogs::changeHotkey(SettingsDataManager::HOTKEY_TYPE type, const QString &key)
{
    if (!m_parts.hotkeys->changeKey(type, key))
        return;
    NewSettingsDialog *dialog = m_host->dialog();
    if (dialog && m_parts.hotkeys->failed().contains(type))
        dialog->showHotkeySetFailedTip(type, QStringLiteral("Hot keys:%1 failed to set,please set other keys").arg(key));
}

bool StudioSettingsDialogs::confirmSignOut()
{
    VyoConfirmDialog confirm(m_parts.page, settingsPageText("Logout"), settingsPageText("Are you sure you want to log out?"),
                             VyoConfirmDialog::ConfirmAndCancel, true, settingsPageText("OK"), settingsPageText("cancel"), true,
                             QSize(420, 210));
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalHideUserInfoWidget, &confirm,
            &VyoConfirmDialog::reject);
    return confirm.exec() == VyoConfirmDialog::ExecConfirm;
}
