/*
 * Turns global key presses into hub signals, driven by one table that ties a type to its settings
 * getter and its signal. setUp() reads the texts, makes the hot key objects and then sets their
 * keys; later changes come through changeKey(). A press runs through activate(), which asks the
 * quiet test before it sends anything.
 */
#include "StudioHotkeys.h"

#include "studiodesk/BridgeConnector.h"
#include "vyocommonlib/hotkey/QHotkey.h"

#include <QDebug>

namespace {

// The global hot keys: where each type's key text is read and the hub
// signal its key sends, in the order they are set up.
struct HotkeyRow
{
    SettingsDataManager::HOTKEY_TYPE type;
    // Pointers to members let one loop serve all rows; they are called on the settings and hub
    // singletons.
    QString (SettingsDataManager::*keyText)() const;
    void (BridgeConnector::*signal)();
};
const HotkeyRow kHotkeyRows[] = {
    {SettingsDataManager::HOTKEY_MICROPHONE, &SettingsDataManager::getMicrophoneHotKey,
     &BridgeConnector::signalMicrophoneSetByHotKey},
    {SettingsDataManager::HOTKEY_RECORD, &SettingsDataManager::getRecordHotKey,
     &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey},
    {SettingsDataManager::HOTKEY_CHANNEL_VISIBLE, &SettingsDataManager::getChannelVisibleHotKey,
     &BridgeConnector::signalSwitchCurrentChannelVisibility},
    {SettingsDataManager::HOTKEY_LAST_PAGE, &SettingsDataManager::getLastPageHotKey,
     &BridgeConnector::signalSelectPreviousContentByHotKey},
    {SettingsDataManager::HOTKEY_NEXT_PAGE, &SettingsDataManager::getNextPageHotKey,
     &BridgeConnector::signalSelectNextContentByHotKey},
    {SettingsDataManager::HOTKEY_BRUSH, &SettingsDataManager::getBrushSetHotKey,
     &BridgeConnector::signalBrushSetByHotKey},
};

const HotkeyRow *hotkeyRow(int type)
{
    for (const HotkeyRow &row : kHotkeyRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

} // namespace

StudioHotkeys::StudioHotkeys(QObject *parent)
    : QObject(parent)
{
}

void StudioHotkeys::setUp()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    for (const HotkeyRow &row : kHotkeyRows)
        m_mapHotkeyText[row.type] = (settings->*row.keyText)();
    // The objects must exist before the last loop, since setCustomHotkey() ignores a null hot key.
    for (const HotkeyRow &row : kHotkeyRows)
        registerHotkey(row.type);
    for (const HotkeyRow &row : kHotkeyRows)
        setCustomHotkey(row.type, m_mapHotkey[row.type], m_mapHotkeyText[row.type], true);
}

void StudioHotkeys::registerHotkey(int type)
{
    // The hot key is a child of this object's parent, not of this object. It has no key until
    // setCustomHotkey() gives it one.
    auto *hotkey = new QHotkey(parent());
    connect(hotkey, &QHotkey::activated, this,
            [this, type] { activate(SettingsDataManager::HOTKEY_TYPE(type)); });
    // value() gives null for a type not yet in the map, so the first registration deletes nothing.
    // Later the old object goes here, before its entry is overwritten.
    delete m_mapHotkey.value(type);
    m_mapHotkey[type] = hotkey;
}

void StudioHotkeys::setCustomHotkey(SettingsDataManager::HOTKEY_TYPE type, QHotkey *hotkey, const QString &key,
                                    bool autoRegister)
{
    if (!hotkey)
        return;
    // An empty text changes neither the hot key nor the list of failures.
    if (key.isEmpty()) {
        qInfo() << "ApplicationFacade::setCustomHotkey: value is empty" << key;
        return;
    }
    // The text is parsed in the platform's native notation, so it must be stored in that form.
    // Success clears an earlier failure of the type.
    if (hotkey->setShortcut(QKeySequence(key, QKeySequence::NativeText), autoRegister)) {
        m_vecFailedHotkeys.removeAll(type);
        return;
    }
    qWarning() << "ApplicationFacade::setCustomHotkey:" << key << "---failed";
    // A type is listed once, however often its key fails.
    if (!m_vecFailedHotkeys.contains(type))
        m_vecFailedHotkeys.append(type);
}

bool StudioHotkeys::changeKey(SettingsDataManager::HOTKEY_TYPE type, const QString &key)
{
    QHotkey *hotkey = m_mapHotkey.value(type);
    if (!hotkey)
        return false;
    m_mapHotkeyText[type] = key;
    setCustomHotkey(type, hotkey, key, true);
    // True says only that the type has a hot key object; whether the key was taken is read from
    // failed().
    return true;
}

void StudioHotkeys::activate(SettingsDataManager::HOTKEY_TYPE type)
{
    qInfo() << "hotkeyActivatedByType---" << type;
    // The quiet test comes before the hub signal and fired(), so a quiet press causes neither.
    // Without a test, presses go through.
    if (m_quiet && m_quiet())
        return;
    const HotkeyRow *row = hotkeyRow(type);
    if (!row)
        return;
    // The hub signal is sent first, so its directly connected receivers have run by the time
    // fired() is emitted.
    emit(BridgeConnector::getInstance()->*row->signal)();
    emit fired(type);
}
