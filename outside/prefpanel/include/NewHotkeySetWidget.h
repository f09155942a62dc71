#pragma once

#include "SettingsDataManager.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QKeySequenceEdit;
class QLabel;

// The shortcuts page: one editor per global hot key of the studio. A key
// the user sets is announced (sig_updateHotkey); the owner stores and
// registers it. A key another row already holds is refused with a toast.
class NewHotkeySetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHotkeySetWidget(QWidget *parent = nullptr);

    // The hot keys the page offers, in its order.
    static const QVector<SettingsDataManager::HOTKEY_TYPE> &hotkeyTypes();

    // Fills the editors from the settings store, clearing every failure mark.
    void initHotkeyList();
    // Marks the rows whose keys could not be registered.
    void initHotkeyFailedState(const QVector<SettingsDataManager::HOTKEY_TYPE> &failed);
    // Shows text under the row of type and marks it; an unknown type shows nothing.
    void setHotkeySetFailedTip(SettingsDataManager::HOTKEY_TYPE type, const QString &text);

    QString hotkeyText(SettingsDataManager::HOTKEY_TYPE type) const;
    // The tip under a row; empty while none shows.
    QString failedTip(SettingsDataManager::HOTKEY_TYPE type) const;
    bool isMarkedFailed(SettingsDataManager::HOTKEY_TYPE type) const;

signals:
    void sig_updateHotkey(SettingsDataManager::HOTKEY_TYPE type, const QString &key);
    // iType 0: a success notice, otherwise a failure.
    void sig_showToastTips(QString text, int iType);

private:
    struct Row
    {
        QKeySequenceEdit *editor = nullptr;
        QLabel *tip = nullptr;
        QString text;
        bool failed = false;
    };

    void addRow(QGridLayout *grid, SettingsDataManager::HOTKEY_TYPE type, const QString &caption);
    void onEdited(SettingsDataManager::HOTKEY_TYPE type);
    void markFailed(Row &row, bool failed);
    static QString storedKey(SettingsDataManager::HOTKEY_TYPE type);

    QMap<SettingsDataManager::HOTKEY_TYPE, Row> m_rows;
};
