#pragma once

#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

// One structured log line per step of an automatic recording: space-separated
// tokens, only allowed field keys, and any text that is not a plain identifier
// replaced by "[redacted]", so paths, addresses and user text never reach the log.
namespace CurrentSceneAutoRecordTrace {

void info(const QString &event, const CurrentSceneAutoRecordTraceContext &context,
          const QMap<QString, QVariant> &fields = {});
void warning(const QString &event, const CurrentSceneAutoRecordTraceContext &context,
             const QMap<QString, QVariant> &fields = {});

const QSet<QString> &allowedFieldKeys();
QString formatLine(const QString &event, const CurrentSceneAutoRecordTraceContext &context,
                   const QMap<QString, QVariant> &fields);
QString formatValue(const QVariant &value);

} // namespace CurrentSceneAutoRecordTrace
