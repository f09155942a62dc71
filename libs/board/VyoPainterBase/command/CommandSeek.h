#pragma once

#include "VyoPainterBase/command/CommandBase.h"

namespace VyoPainterBase {

// One undo or redo step, sent to the peers so that every board moves its
// undo history alike. Running it does nothing: the history acts on it.
class CommandSeek : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandSeek(const VyoXUuid &id);

    void setTarget(const VyoXUuid &target, quint8 redo);
    VyoXUuid getTargetId() const { return m_target; }
    bool isRedo() const { return m_redo != 0; }

    QByteArray encode() const override;
    void decode(QDataStream &in) override;

private:
    quint8 m_redo = 0;
    VyoXUuid m_target;
};

} // namespace VyoPainterBase
