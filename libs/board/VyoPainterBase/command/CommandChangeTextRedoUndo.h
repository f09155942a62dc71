#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QByteArray>

namespace VyoPainterBase {

class BaseItemData;

// Puts a text box's old text back (undo) or its new one again (redo);
// memory only, and unlike the command it does not ask about the lock.
class CommandChangeTextRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeTextRedoUndo();

    void setItem(const QPointer<BaseItemData> &item, const QByteArray &text);
    QByteArray getText() const { return m_text; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    QByteArray m_text;
    QPointer<BaseItemData> m_textItem;
};

} // namespace VyoPainterBase
