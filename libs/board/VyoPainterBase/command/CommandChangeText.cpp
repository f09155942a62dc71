/*
 * Applies a text change to one text box and turns it into bytes and back. A run looks the box up
 * by its target id and keeps a weak pointer to it; the executability check and the undo twin both
 * use that pointer, so they depend on an earlier run. Merging moves only the new text, so one undo
 * step spans all merged edit stages.
 */
#include "CommandChangeText.h"

#include "VyoPainterBase/command/CommandChangeTextRedoUndo.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardTextEditor.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"

#include <QDataStream>
#include <QIODevice>

namespace VyoPainterBase {

CommandChangeText::CommandChangeText(const VyoXUuid &id)
    : CommandBase(CommandTypeChangeText, id)
{
}

// A null or differently typed next command fails the cast and does not merge.
bool CommandChangeText::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    const auto *other = dynamic_cast<const CommandChangeText *>(next.get());
    if (!other)
        return false;
    return m_targetId.isNull() || other->m_targetId.isNull() || m_targetId == other->m_targetId;
}

// False until a run has found the box, and false again once the box is destroyed, because the weak
// pointer is then null.
bool CommandChangeText::canExecute() const
{
    return m_textItem && !m_textItem->isLocked();
}

std::shared_ptr<CommandBase> CommandChangeText::createRedoUndoCommand(bool undo)
{
    // The base's return value is dropped; the twin built below is what the caller gets.
    CommandBase::createRedoUndoCommand(undo);
    auto twin = std::make_shared<CommandChangeTextRedoUndo>();
    twin->setItem(m_textItem, undo ? m_oldText : m_newText);
    return twin;
}

QByteArray CommandChangeText::encode() const
{
    QByteArray bytes = CommandBase::encode();
    // Append keeps the base's bytes in front; without it the text fields would overwrite them.
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << reservedByte() << m_targetId;
    // Writes a 32-bit length and then the raw bytes: "hi" becomes 00 00 00 02 68 69.
    out.writeBytes(m_newText.constData(), uint(m_newText.size()));
    return bytes;
}

void CommandChangeText::decode(QDataStream &in)
{
    CommandBase::decode(in);
    if (in.status() != QDataStream::Ok)
        return;
    quint8 reserved = 0;
    in >> reserved >> m_targetId;
    // Kept so that encoding this command again writes the byte it arrived with.
    setReservedByte(reserved);
    if (in.status() != QDataStream::Ok || !readByteArray(in, m_newText))
        return;
    // The begin stage's text becomes the undo text. If it brings "a" and a later stage merges
    // "abc" into it, undo gives "a" and redo "abc".
    if (getStage() == 0)
        m_oldText = m_newText;
}

// The old text is left alone on purpose: taking over the later stage's would make undo stop
// halfway through the edit.
void CommandChangeText::mergeFrom(const std::shared_ptr<CommandBase> &other)
{
    if (const auto *text = dynamic_cast<const CommandChangeText *>(other.get()))
        m_newText = text->m_newText;
}

void CommandChangeText::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (isUndone() || !controller)
        return;
    // The lookup is repeated only while the pointer is null; an id that belongs to another kind of
    // item is not kept.
    if (!m_textItem) {
        const QPointer<BaseItemData> item = controller->getItemData(m_targetId);
        if (item && item->getItemType() == ItemTypeText)
            m_textItem = item;
    }
    auto *text = qobject_cast<ItemDataText *>(m_textItem.data());
    // Leaves before the editor is touched, so a locked box keeps both its text and its editor's
    // content.
    if (!text || text->isLocked())
        return;
    // The bounded text is used for the editor, the comparison and the item alike, so all three
    // work on the same string.
    const QString newText = ItemDataText::boundedUtf8(m_newText);
    // Another board's change of the text typed here: what was typed goes
    // out first as its own step, then the editor shows the new text. The
    // editor's own records come back here local and leave it alone.
    if (remote) {
        BoardViewFace *view = controller->getViewFace();
        if (BoardTextEditor *editor = view ? view->textEditorOf(m_targetId) : nullptr)
            editor->setText(newText);
    }
    // Re-applying the text a board already shows names no author.
    const bool showTip = remote && text->getPlainText() != newText;
    controller->markHomeworkItemChanged(m_targetId);
    text->setText(newText);
    controller->addDirtyRect(text->getBoundingRect());
    refreshSelectionFrame(controller, {m_textItem}, true);
    BoardViewFace *view = controller->getViewFace();
    if (showTip && getOption() != 0 && view)
        view->showNickName(getId(), view->viewPointOf(text->boundingRect().bottomRight()));
    markLiveChange(controller);
}

} // namespace VyoPainterBase
