#pragma once

#include "SettingsDataManager.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QHotkey;
class StudioHotkeysTestAccess;

// The studio's global hot keys: one per type of the table, its key text as
// the settings give it and the types whose last registration failed. A
// pressed key sends the hub signal of its row, unless the owner's quiet test
// holds, and is then reported by its type for what else the owner does.
// Main thread.
class StudioHotkeys : public QObject
{
    Q_OBJECT

public:
    explicit StudioHotkeys(QObject *parent = nullptr);

    // Keys pressed while this answers true do nothing.
    void setQuietTest(std::function<bool()> quiet) { m_quiet = std::move(quiet); }

    // Every type of the table: its key text read, its hot key made, its key set.
    void setUp();
    // A new hot key object for the type, in place of the old one.
    void registerHotkey(int type);
    void setCustomHotkey(SettingsDataManager::HOTKEY_TYPE type, QHotkey *hotkey, const QString &key,
                         bool autoRegister);
    // The settings dialog's new key for the type; false when the type has no hot key.
    bool changeKey(SettingsDataManager::HOTKEY_TYPE type, const QString &key);
    const QVector<int> &failed() const { return m_vecFailedHotkeys; }

    // A key of the type was pressed (or the main window forwards one): the
    // hub signal of its row, then fired. A type the table lacks does nothing.
    void activate(SettingsDataManager::HOTKEY_TYPE type);

signals:
    void fired(SettingsDataManager::HOTKEY_TYPE type);

private:
    friend class ::StudioHotkeysTestAccess;

    std::function<bool()> m_quiet;
    QMap<int, QHotkey *> m_mapHotkey;
    QMap<int, QString> m_mapHotkeyText;
    QVector<int> m_vecFailedHotkeys;
};
