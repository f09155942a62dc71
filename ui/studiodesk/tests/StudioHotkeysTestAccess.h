#pragma once

#include "studiodesk/studiopage/StudioHotkeys.h"

// The key text of each hot key type, as last read or changed.
class StudioHotkeysTestAccess
{
public:
    static const QMap<int, QString> &texts(const StudioHotkeys &hotkeys) { return hotkeys.m_mapHotkeyText; }
};
