#include "HiddenSelection.h"

#include "VyoPainterBase/viewbase/BoardSelectionFace.h"

namespace VyoPainterBase {

HiddenSelection::HiddenSelection(BoardSelectionFace *control)
    : m_control(control)
{
    if (!m_control)
        return;
    m_items = m_control->getSelectedItems();
    if (!m_items.isEmpty())
        m_control->clearSelection();
}

HiddenSelection::~HiddenSelection()
{
    if (m_control && !m_items.isEmpty())
        m_control->setSelectedItems(m_items, true);
}

} // namespace VyoPainterBase
