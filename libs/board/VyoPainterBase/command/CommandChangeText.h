#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QByteArray>

namespace VyoPainterBase {

class BaseItemData;

// Replaces the text of one text box (type 99), one command per edit stage
// under one id: later stages hand their text to the first. Texts are UTF-8;
// the old one never travels, a decoded begin stage takes its own text as old.
class CommandChangeText : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandChangeText(const VyoXUuid &id);

    void setTargetId(const VyoXUuid &id) { m_targetId = id; }
    VyoXUuid getTargetId() const { return m_targetId; }
    void setText(const QString &text) { m_newText = text.toUtf8(); }
    void setOldText(const QString &text) { m_oldText = text.toUtf8(); }
    QByteArray getNewText() const { return m_newText; }
    QByteArray getOldText() const { return m_oldText; }

    // A null target on either side merges with any text change.
    bool canMergeWith(const std::shared_ptr<CommandBase> &next) const override;
    bool canExecute() const override;
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &other) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    QByteArray m_newText;
    QByteArray m_oldText;
    VyoXUuid m_targetId;
    QPointer<BaseItemData> m_textItem;
};

} // namespace VyoPainterBase
