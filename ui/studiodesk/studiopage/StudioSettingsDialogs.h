#pragma once

#include "SettingsDataManager.h"

#include <QObject>
#include <QString>

class AccountFieldEditor;
class NewSettingsDialog;
class RecordSession;
class SettingsDialogHost;
class StudioHotkeys;
class QWidget;

// The studio page's dialogs around the settings: the settings dialog, the
// account editors it opens (their close brings it back at the profile) and
// the question before a sign-out. The dialog's requests for the recording,
// the hot keys and the usage events go straight to them; those the page acts
// on leave as this object's signals. Main thread only.
class StudioSettingsDialogs : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget *page = nullptr;
        StudioHotkeys *hotkeys = nullptr;
        RecordSession *record = nullptr;
    };

    StudioSettingsDialogs(const Parts &parts, QObject *parent);

    // Made on the first request, filled and shown; only raised while visible.
    void open();
    void openAtProfile();
    // The main window was shown (true) or minimised (false).
    void setVisibleWithMainWindow(bool visible);
    void close();
    // The settings dialog while it exists.
    QWidget *dialog() const;
    // The settings dialog closed itself for the editor.
    void openPhoneNumberEditor();
    void openEmailEditor();
    // A failed registration shows its tip in the open dialog.
    void changeHotkey(SettingsDataManager::HOTKEY_TYPE type, const QString &key);
    // True when the user confirms the sign-out.
    bool confirmSignOut();
    // The page's push runs; the dialog's reminders read it.
    void setLiveStreaming(bool streaming) { m_streaming = streaming; }

signals:
    // The interface language changed: the studio restarts.
    void restartAsked();
    // A required update closes the studio.
    void forceCloseAsked();
    void updateOffered(const QString &version, const QString &url, const QString &compatible);

private:
    void connectDialog(NewSettingsDialog *dialog);
    void openAccountFieldEditor(AccountFieldEditor *editor);

    Parts m_parts;
    SettingsDialogHost *m_host = nullptr;
    bool m_streaming = false;
};
