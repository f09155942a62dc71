/*
 * Forwards selection and typing requests to the selection control and the input manager, either of
 * which may be missing by itself. Just clearOperation and selectAll combine several steps, and
 * their order matters.
 */
#include "BoardViewSelection.h"

#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardTextInputFace.h"

namespace VyoPainterBase {

BoardViewSelection::BoardViewSelection(BoardSelectionFace *control, BoardTextInputFace *input)
    : m_control(control)
    , m_input(input)
{
}

void BoardViewSelection::clearOperation() const
{
    // Input ends first, so strokes and text still running are finished before the control drops
    // its operation.
    if (m_input)
        m_input->focusOut();
    if (m_control)
        m_control->clearOperation();
}

void BoardViewSelection::selectAll(PaintMode mode, bool authority) const
{
    if (mode == PaintModeView || !m_control)
        return;
    // Without authority nothing new is selected, but a selection that already exists still goes
    // through the steps below.
    if (authority)
        m_control->selectAll();
    if (m_control->getSelectedItems().isEmpty())
        return;
    // Comes after the emptiness test, so a running erase goes on when there was nothing to select.
    if (mode == PaintModeErase)
        clearOperation();
    // Selected outside the select tools, the handles stay hidden.
    if (mode != PaintModeSelect && mode != PaintModeSelectSecond)
        m_control->setSelectionHidden(true);
}

void BoardViewSelection::setTextPrompt(const QString &prompt) const
{
    if (m_input)
        m_input->setTextPrompt(prompt);
}

void BoardViewSelection::closeMenus() const
{
    if (m_control)
        m_control->closeMenuPopups();
}

BoardTextEditor *BoardViewSelection::editorOf(const VyoXUuid &itemId) const
{
    return m_input ? m_input->editorOf(itemId) : nullptr;
}

bool BoardViewSelection::isEditingText() const
{
    return m_input && m_input->isEditingText();
}

} // namespace VyoPainterBase
