#pragma once

#include "PacketWriter.h"

#include <QStringList>
#include <QVector>

// The outputs of a start: a plain file path, or the push target of
// startPushing (one rtmp/rtmps address, or a JSON array of push channels
// {"url", "channelid", "username", "password"}).
namespace RecorderTargets {

// 0, or the _VyoCameraError why the target is refused. `secrets` gets what no
// log may show (stream keys, user names, passwords).
int parse(const QString &target, QVector<OutputTarget> *outputs, QStringList *secrets);
// 0, or VyoCameraErrorBadPath for a path that is not an absolute file path.
int file(const QString &path, OutputTarget *output);

} // namespace RecorderTargets
