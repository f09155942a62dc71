#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>

namespace VyoPainterBase {

// The items an opened board file brought: replaying them is no change, and
// each one's first later change is counted. Interface thread only.
class OpenedItemIds
{
public:
    void append(const QList<VyoXUuid> &ids) { m_opened.append(ids); }
    // An id without author and sequence, or one the file brought.
    bool isSkipped(const VyoXUuid &id) const;
    // False when the item is not one the file brought or was counted before.
    bool markChanged(const VyoXUuid &id);
    int changedCount() const { return m_changed.size(); }
    void clear();

private:
    QList<VyoXUuid> m_opened;
    QList<VyoXUuid> m_changed;
};

} // namespace VyoPainterBase
