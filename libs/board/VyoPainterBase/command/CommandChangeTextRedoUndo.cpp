/*
 * Sets a text box to the one text it was given, whichever direction that stands for. The box is
 * held by a weak pointer, so a destroyed box is skipped.
 */
#include "CommandChangeTextRedoUndo.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"

namespace VyoPainterBase {

CommandChangeTextRedoUndo::CommandChangeTextRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

void CommandChangeTextRedoUndo::setItem(const QPointer<BaseItemData> &item, const QByteArray &text)
{
    m_textItem = item;
    m_text = text;
}

void CommandChangeTextRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    if (auto *text = qobject_cast<ItemDataText *>(m_textItem.data())) {
        // Marked before and after the change, since a shorter text could otherwise leave remains
        // of the larger box on screen.
        controller->addDirtyRect(text->boundingRect());
        text->setText(ItemDataText::boundedUtf8(m_text));
        controller->addDirtyRect(text->boundingRect());
        // Undoing a change is a change of its own: the mark is never cleared here.
        controller->setContextChanged(true);
    }
    // Runs even when the box is gone.
    refreshSelectionFrame(controller, controller->getSelectedItems(), true);
}

} // namespace VyoPainterBase
