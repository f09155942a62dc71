/*
 * Keeps two id lists, those an opened file brought and those among them already changed, so that a
 * repeated change counts once.
 */
#include "OpenedItemIds.h"

namespace VyoPainterBase {

bool OpenedItemIds::isSkipped(const VyoXUuid &id) const
{
    return id.getUid() + id.getSequence() == 0 || m_opened.contains(id);
}

bool OpenedItemIds::markChanged(const VyoXUuid &id)
{
    if (!m_opened.contains(id) || m_changed.contains(id))
        return false;
    m_changed.append(id);
    return true;
}

void OpenedItemIds::clear()
{
    m_opened.clear();
    m_changed.clear();
}

} // namespace VyoPainterBase
