/*
 * Turns compile results, run figures and speech timings into the texts, property maps and subtitle
 * units that other code takes. The texts share one translation context, and segment numbers in
 * them are one-based with at least two digits. The start-success properties are added on top of
 * the common map, and speech times pass through one rounding function, so sentences and words
 * round alike. The functions share no state and can be called in any order.
 */
#include "CurrentSceneStoryboardMessages.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The context must match the one in the translation files; where Qt finds no translation it
// returns the English source text.
QString storyboardText(const char *text)
{
    return QCoreApplication::translate("CurrentSceneStoryboardCoordinator", text);
}

bool isOneOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *candidate : codes) {
        if (code == QLatin1String(candidate))
            return true;
    }
    return false;
}

} // namespace

QString storyboardSegmentName(int row)
{
    // Two digits are a least width, not a limit: row 8 gives 09 and row 99 gives 100.
    return storyboardText("Segment %1").arg(row + 1, 2, 10, QLatin1Char('0'));
}

QString storyboardIssueMessage(const CurrentSceneStoryboardCompileResult &result)
{
    const QString code = result.errorCode;
    // A negative row, meaning no row, is raised to 0 first: -1 gives 01, and 11 gives 12.
    const QString number = QStringLiteral("%1").arg(std::max(result.errorRow, 0) + 1, 2, 10, QLatin1Char('0'));
    if (isOneOf(code, {"duration-required", "duration-unavailable", "duration-shorter-than-narration"}))
        return storyboardText("Segment %1 cannot determine recording duration").arg(number);
    // Matches by prefix, so each code that starts this way shares the message.
    if (code.startsWith(QLatin1String("narration-asset")))
        return storyboardText("Segment %1 narration audio has not been generated").arg(number);
    if (code == QLatin1String("document-page-out-of-range"))
        return storyboardText("Segment %1 document page is unavailable").arg(number);
    if (isOneOf(code, {"source-not-found", "visible-source-required"}))
        return storyboardText("Segment %1 material is unavailable").arg(number);
    // Concerns the scene as a whole, so this text names no segment.
    if (code == QLatin1String("scene-channel-set-mismatch"))
        return storyboardText("Content area changes must be handled before automatic recording.");
    // A code that matched nothing above, an empty one included, still gets a message.
    return storyboardText("Check segment %1 and try again.").arg(number);
}

QMap<QString, QVariant> makeAutoRecordAnalyticsProperties(const QString &operation, const QString &teamId,
                                                          const QString &runId)
{
    QMap<QString, QVariant> properties{{QStringLiteral("operation_type"), operation},
                                       {QStringLiteral("team_id"), teamId.isEmpty() ? QStringLiteral("0") : teamId}};
    if (!runId.isEmpty())
        properties.insert(QStringLiteral("run_id"), runId);
    return properties;
}

QMap<QString, QVariant> makeAutoRecordStartSuccessProperties(const QString &teamId, const QString &runId,
                                                             int segmentCount, qint64 plannedDurationMs,
                                                             qint64 startWaitMs)
{
    QMap<QString, QVariant> properties = makeAutoRecordAnalyticsProperties(QStringLiteral("start_success"), teamId, runId);
    properties.insert(QStringLiteral("segment_count"), segmentCount);
    properties.insert(QStringLiteral("planned_duration_ms"), plannedDurationMs);
    properties.insert(QStringLiteral("start_wait_ms"), startWaitMs);
    return properties;
}

qint64 secondsToRoundedMs(double seconds)
{
    // The product is formed first so 1.2345 s rounds from 1234.5 ms, as written.
    return static_cast<qint64>(std::llround(seconds * 1000.0));
}

// Keeps the order received and neither sorts, merges nor checks overlaps. A sentence from 0.5 to
// 1.25 s becomes 500 to 1250 ms; word times are converted as given, without subtracting the
// sentence's start.
QList<CurrentSceneSubtitleUnit> subtitleUnitsFromSpeech(const QList<CurrentSceneTtsSubtitle> &subtitles)
{
    QList<CurrentSceneSubtitleUnit> units;
    for (const CurrentSceneTtsSubtitle &sentence : subtitles) {
        CurrentSceneSubtitleUnit unit{sentence.text, secondsToRoundedMs(sentence.startTime),
                                      secondsToRoundedMs(sentence.endTime), {}};
        for (const CurrentSceneTtsSubtitleWord &word : sentence.words)
            unit.words << CurrentSceneSubtitleWord{word.word, secondsToRoundedMs(word.startTime), secondsToRoundedMs(word.endTime)};
        units << unit;
    }
    return units;
}
