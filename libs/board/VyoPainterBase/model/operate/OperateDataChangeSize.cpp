#include "OperateDataChangeSize.h"

namespace VyoPainterBase {

OperateDataChangeSize::OperateDataChangeSize(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeChangeSize, params, option)
{
}

void OperateDataChangeSize::addEntry(const SizeEntry &entry)
{
    if (!m_entries.contains(entry.itemId))
        m_entries.insert(entry.itemId, entry);
}

} // namespace VyoPainterBase
