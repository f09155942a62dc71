#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/interface/MoleFileInfo.h"

namespace VyoPainterBase {

// Carries the board's file description to other boards (type 101).
class CommandFileInfo : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandFileInfo(const VyoXUuid &id);

    void setFileInfo(const MoleFileInfo &info) { m_info = info; }
    MoleFileInfo getFileInfo() const { return m_info; }

    QByteArray encode() const override;
    // A body shorter than its fields is refused.
    void decode(QDataStream &in) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    MoleFileInfo m_info;
};

} // namespace VyoPainterBase
