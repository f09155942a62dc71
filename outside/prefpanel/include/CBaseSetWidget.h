#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The general settings page: language, output size, start-up, sign-in,
// update, watermark, the sound recorded and the recordings folder. The setters
// fill the page without emitting; only the user's changes are announced.
class CBaseSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CBaseSetWidget(QWidget *parent = nullptr);

    // The languages offered: a code the settings store accepts and its name.
    static const QStringList &languageCodes();
    // "720P@15fps", "720P@30fps", "1080P@15fps", "1080P@30fps".
    static const QStringList &resolutionTexts();

    void setCurrentLan(const QString &language);
    void setAutoStartOnPoweron(bool on);
    void setAutoLogin(bool on);
    void setAutoUpdate(bool on);
    void setRecordSoundFlag(bool systemSound);
    // A text not offered leaves the choice unchanged.
    void setCurResolution(const QString &text);
    void setAddWatermark(bool add);

    QString currentLanguage() const;
    QString currentResolution() const;
    QString recordFolder() const;

signals:
    void sig_languagechanged(const QString &language);
    // After sig_languagechanged: the new language needs a restart.
    void sig_toShowRestartAppTips();
    void sig_autoStartStateChange(bool on);
    void sig_autoLoginStateChange(bool on);
    void sig_autoUpdateStateChange(bool on);
    void sig_resolutionChange(const QString &text);
    void sig_addWatermark(bool add);
    void sig_soundConfigChanged(bool systemSound);
    // After sig_soundConfigChanged: a recording or stream may need a reminder.
    void sig_toShowSoundTips();
    // The recordings folder was changed and stored.
    void sig_notifyRecordSavePathChanged();

private:
    QCheckBox *addCheckRow(QVBoxLayout *column, const QString &text);
    void chooseRecordFolder();
    void showRecordFolder();

    QComboBox *m_pLanguageBox = nullptr;
    QComboBox *m_pResolutionBox = nullptr;
    QCheckBox *m_pAutoStart = nullptr;
    QCheckBox *m_pAutoLogin = nullptr;
    QCheckBox *m_pAutoUpdate = nullptr;
    QCheckBox *m_pWatermark = nullptr;
    QCheckBox *m_pSystemSound = nullptr;
    QLabel *m_pSoundHint = nullptr;   // which sound goes out
    QLabel *m_pFolderLabel = nullptr;
    QPushButton *m_pFolderButton = nullptr;
};
