#pragma once

#include "SettingsDataManager.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class QHotkey;

// The studio's global hot keys: one per type of the table, its key text as
// the settings give it and the types whose last registration failed. A
// pressed key is reported by its type; what it does is the page's business,
// apart from the hub signal of its row.
class StudioHotkeys : public QObject
{
    Q_OBJECT

public:
    explicit StudioHotkeys(QObject *parent = nullptr);

    // Every type of the table: its key text read, its hot key made, its key set.
    void setUp();
    // A new hot key object for the type, in place of the old one.
    void registerHotkey(int type);
    void setCustomHotkey(SettingsDataManager::HOTKEY_TYPE type, QHotkey *hotkey, const QString &key,
                         bool autoRegister);
    // The settings dialog's new key for the type; false when the type has no hot key.
    bool changeKey(SettingsDataManager::HOTKEY_TYPE type, const QString &key);
    const QMap<int, QString> &texts() const { return m_texts; }
    const QVector<int> &failed() const { return m_failed; }

    // Emits the hub signal of the type's row; false for a type the table lacks.
    static bool sendHubSignal(SettingsDataManager::HOTKEY_TYPE type);

signals:
    void activated(SettingsDataManager::HOTKEY_TYPE type);

private:
    QMap<int, QHotkey *> m_hotkeys;
    QMap<int, QString> m_texts;
    QVector<int> m_failed;
};
