#pragma once

#include "SettingsDataManager.h"
#include "studiodesk/RecordingFormat.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class CAboutSetWidget;
class CBaseSetWidget;
class NewHotkeySetWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QShortcut;
class QVBoxLayout;
class SettingsDialogTestAccess;
class newUserInfoWidget;

namespace VyoEngine {
class WebProxyEngine;
}

// The studio's settings window: a navigation column (General, Profile,
// Shortcuts, About) beside one scrolling page of the four hosted pages.
// Navigation and scroll position follow each other; Tab steps through the
// sections (a shortcut of this window, so other programs keep their Tab).
// The close button saves every setting, then closes and deletes the dialog.
class NewSettingsDialog : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    enum NavigatOprType {
        NAVIGAT_TOP = 0,
        NAVIGAT_GENERAL = 1,
        NAVIGAT_PROFILE = 2,
        NAVIGAT_SHORTCUTS = 3,
        NAVIGAT_ABOUT = 4,
    };
    Q_ENUM(NavigatOprType)

    // A section becomes current this many pixels before its top reaches the view's top.
    static constexpr int SectionLead = 180;

    explicit NewSettingsDialog(QWidget *parent = nullptr);
    ~NewSettingsDialog() override;

    // Filling, before every showing, in this order.
    void setCurrentLanguage(const QString &language);
    void refreshAutoStartState();
    void setAutoLogin(bool autoLogin);
    // Whether the studio signs in by itself next time: the session's stored
    // account stays signed in; without a session, the stored choice.
    static bool signsInAutomatically();
    void setRecordSoundFlag(bool systemSound);
    void setCurrentResolution(const QString &text);
    void setAddWatermark(bool add);
    void initHotkeyList();
    void initHotkeyFailedState(const QVector<SettingsDataManager::HOTKEY_TYPE> &failed);
    void setIsRecording(bool recording) { m_bIsRecording = recording; }
    void setIsStreaming(bool streaming) { m_bIsStreaming = streaming; }
    void setIsRecorderRunning(bool running) { m_bIsRecorderRunning = running; }
    void setAutoUpdate(bool autoUpdate);

    // The recording, streaming and recorder states read at the moment a
    // reminder is due; without it the values the filling gave hold.
    struct RunState
    {
        bool recording = false;
        bool streaming = false;
        bool recorderRunning = false;
    };
    void setRunStateSource(std::function<RunState()> source) { m_runStateSource = std::move(source); }

    // Only while Shortcuts is the checked tab.
    void showHotkeySetFailedTip(SettingsDataManager::HOTKEY_TYPE type, const QString &text);
    void scrollToProfile();

    // Where the start-with-the-desktop entry goes; the default autostart folder when empty.
    void setAutoStartFolder(const QString &folder) { m_strAutoStartFolder = folder; }

    static int tabIndexOf(const QString &title);
    int sectionTop(NavigatOprType section) const;
    QScrollBar *verticalScrollBar() const { return m_pVScrollBar; }
    QWidget *navigationButton(const QString &title) const { return m_mapNavButtons.value(title); }
    // The toast's anchor on the screen: (width / 2 + 80, 62) of the dialog.
    QPoint toastAnchor() const;

signals:
    void sig_toRestartApp();
    void sig_resolutionChanged(const RecordingFormat &format);
    void sig_updateHotkey(SettingsDataManager::HOTKEY_TYPE eType, QString strKey);
    void sig_trackSettings(QString strVideoQ, QString strLanguage, bool bAutoLogin, QString hotkeyUpdate);
    void sig_updateForceClose();
    // The about page found a newer version: the studio offers it.
    void sig_updateOffered(const QString &version, const QString &url, const QString &compatible);
    void sig_toOpenSetPhoneNumberWidget();
    void sig_toOpenSetEmailWidget();
    void sig_toTrackRecordSoundSetting(bool bIsSystemSound);
    void sig_notifyRecordSavePathChanged();

public slots:
    void slot_languageChanged(QString value);
    void slot_toRestartApp();
    void slot_resolutionChanged(QString value);
    void slot_setAutoStartFlag(bool bStart);
    void slot_setAutoLoginFlag(bool bLogin);
    void slot_setAutoUpdateFlag(bool bUpdate);
    void slot_setRecordSoundFlag(bool bIsSystemSound);
    void slot_showSoundConfigChangedTips();
    void slot_notifyRecordSavePathChanged();
    void slot_watermarkFlag(bool bAdd);
    void slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE eType, QString strKey);
    void slot_toOpenSetPhoneNumberWidget();
    void slot_toOpenSetEmailWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void switchCurrentWidget(NavigatOprType oOprType);
    void slot_tabHotkeyActived();
    void slot_vScrollBarValueChanged(int value);
    void slot_changeSuccess(QString strMsg);
    void slot_changeFail(QString strMsg);
    void slot_showToastTips(QString strTips, int iType);
    void slot_unboundWechat();
    void slot_UnboundWechatFinished(int networkError, int iReturnCode, bool bIsSuccess, int errorNo,
                                    QString errorString);
    void slotGetBindInfo(int networkError, int iReturnCode, bool bIsBind);

private:
    friend class ::SettingsDialogTestAccess;

    QWidget *createLeftPanel();
    QWidget *createRightPanel();
    void addNavigationButton(QVBoxLayout *layout, const QString &title, const QString &icon,
                             const QString &checkedIcon);
    void connectPages();
    void connectWebClient();
    void setCurrentTab(const QString &title);
    void writeAutoStartEntry(bool on);
    void saveAutoLoginFlag(bool on);
    void emitTrackSettings();
    void showReminder(const QString &text);
    void showToast(const QString &text, int icon, const char *logLine);
    void setBindState(bool bound);
    RunState runState() const;
    void onCloseClicked();

    QVBoxLayout *m_pNavigationLayout = nullptr;
    QMap<QString, QWidget *> m_mapNavButtons;
    QString m_strCurrentTab;
    QScrollArea *m_pScrollArea = nullptr;
    QScrollBar *m_pVScrollBar = nullptr;
    QWidget *m_pScrollContent = nullptr;
    CBaseSetWidget *m_pBaseSetWidget = nullptr;
    newUserInfoWidget *m_pUserInfoWidget = nullptr;
    NewHotkeySetWidget *m_pHotkeySetWidget = nullptr;
    CAboutSetWidget *m_pAboutSetWidget = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    int m_iBaseSetPos = 0;
    int m_iProfileSetPos = 0;
    int m_iHotKeySetPos = 0;
    int m_iAboutSetPos = 0;
    QShortcut *m_pTabShortcut = nullptr;
    QString m_strResolution;
    QString m_strLanguage;
    bool m_bAutoLogin = false;
    QString m_strHotkeyUpdate;
    bool m_bIsRecording = false;
    bool m_bIsStreaming = false;
    bool m_bIsRecorderRunning = false;
    std::function<RunState()> m_runStateSource;
    QString m_strAutoStartFolder;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
};
