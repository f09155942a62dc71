#pragma once

#include "VyoPainterBase/command/CommandBase.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace VyoPainterBase {

// Builds the command class of a wire type code, empty or from bytes.
class CommandFactory
{
public:
    // The empty command of the code with the id and board name; empty for a
    // code without a class.
    static std::shared_ptr<CommandBase> createCommand(const QString &boardName, int type, const VyoXUuid &id);
    // Bytes from any source, trusted or not, rebuilt at the reference size
    // width x height. Empty for an unknown code, and (with one log line) for
    // a short or inconsistent block.
    static std::shared_ptr<CommandBase> decodeCommand(const QString &boardName, const QByteArray &bytes, double width,
                                                      double height);
};

} // namespace VyoPainterBase
