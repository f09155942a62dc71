#include "CurrentSceneAutoRecordTrace.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace CurrentSceneAutoRecordTrace {

namespace {

const QString kRedacted = QStringLiteral("[redacted]");

bool isNumberOrBool(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

void appendText(QStringList &tokens, const char *key, const QString &value)
{
    if (value.isEmpty())
        return;
    tokens << QLatin1String(key) << formatValue(value);
}

void appendContext(QStringList &tokens, const CurrentSceneAutoRecordTraceContext &context)
{
    appendText(tokens, "runId", context.runId);
    appendText(tokens, "operationId", context.operationId);
    appendText(tokens, "requestId", context.requestId);
    appendText(tokens, "sessionId", context.sessionId);
    if (context.generation != 0)
        tokens << QStringLiteral("generation") << QString::number(context.generation);
    appendText(tokens, "scriptVersion", context.scriptVersion);
    appendText(tokens, "sceneId", context.sceneId);
    if (context.segmentIndex != -1)
        tokens << QStringLiteral("segmentIndex") << QString::number(context.segmentIndex);
    appendText(tokens, "segmentId", context.segmentId);
    appendText(tokens, "channelId", context.channelId);
    appendText(tokens, "sourceId", context.sourceId);
    appendText(tokens, "assetId", context.assetId);
    appendText(tokens, "state", context.state);
}

void appendFields(QStringList &tokens, const QMap<QString, QVariant> &fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QVariant &value = it.value();
        if (value.userType() == QMetaType::QString && value.toString().isEmpty())
            continue;
        if (!allowedFieldKeys().contains(it.key()) || value.isNull())
            continue;
        tokens << it.key() << formatValue(value);
    }
}

} // namespace

const QSet<QString> &allowedFieldKeys()
{
    static const QSet<QString> keys = {
        "action", "allowed", "analyticsEvent", "assetId", "backendError", "bufferMs", "channelCount",
        "confirmedStopped", "contextHash", "continuation", "cueCount", "cueIndex", "currentGeneration",
        "currentState", "deferred", "delayMs", "devicePixelRatio", "durationMs", "elapsedMs", "errorCode",
        "errorRow", "ffmpegError", "height", "httpStatus", "isMember", "locked", "maximumResponseBytes", "mode",
        "networkError", "osVersion", "owner", "pageIndex", "partialConfigRetained", "paused", "phase",
        "phaseElapsedMs", "platform", "playing", "pollCount", "previousState", "qtVersion", "queryGeneration",
        "reason", "recordingStarted", "redirectCount", "released", "remainingCount", "requestCount",
        "requestedStop", "responseBytes", "result", "retryCount", "reused", "rowCount", "rowId", "saved",
        "segmentCount", "serviceErrorCode", "stage", "startWaitMs", "started", "startedSessionCount", "status",
        "targetSceneId", "teamId", "timeoutMs", "titleHeight", "visible", "voiceCount", "voiceId",
        "waitsForLoaded", "width", "windowClass", "windowFlags"};
    return keys;
}

QString formatValue(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (isNumberOrBool(value))
        return value.toString();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.:@+%=-]{1,256}$"));
    const QString text = value.toString();
    return plain.match(text).hasMatch() ? text : kRedacted;
}

QString formatLine(const QString &event, const CurrentSceneAutoRecordTraceContext &context,
                   const QMap<QString, QVariant> &fields)
{
    QStringList tokens;
    tokens.reserve(32 + 2 * fields.size());
    tokens << QStringLiteral("CurrentSceneAutoRecordTrace") << QStringLiteral("event") << formatValue(event);
    appendContext(tokens, context);
    appendFields(tokens, fields);
    return tokens.join(QLatin1Char(' '));
}

void info(const QString &event, const CurrentSceneAutoRecordTraceContext &context,
          const QMap<QString, QVariant> &fields)
{
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).info().noquote() << formatLine(event, context, fields);
}

void warning(const QString &event, const CurrentSceneAutoRecordTraceContext &context,
             const QMap<QString, QVariant> &fields)
{
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).warning().noquote() << formatLine(event, context, fields);
}

} // namespace CurrentSceneAutoRecordTrace
