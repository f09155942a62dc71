/*
 * Keeps one process-wide atomic flag, so threads can set and read it without a mutex.
 */
#include "CursorDrawSwitch.h"

CursorDrawSwitch &CursorDrawSwitch::instance()
{
    static CursorDrawSwitch cursorSwitch;
    return cursorSwitch;
}

void CursorDrawSwitch::setEnabled(bool enabled)
{
    m_enabled.store(enabled);
}

bool CursorDrawSwitch::isEnabled() const
{
    return m_enabled.load();
}
