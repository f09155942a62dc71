/*
 * Builds parameter sets for one usage event and passes them to the tracker. Operations, waveform
 * results and finished recordings share the event name and differ in the properties they carry.
 * finishedProperties() and lengthClass() only compute, so their results can be checked without
 * sending anything.
 */
#include "ClipPageTracker.h"

namespace {

const QString kEvent = QStringLiteral("VideoPreview");

struct LengthClass
{
    // The lowest length that belongs to the class, itself included.
    qint64 fromMs;
    const char *text;
};

// Longest first; the first row the length reaches names it.
const LengthClass kLengthClasses[] = {
    {3600001, "more than 1 hour"},
    {1800001, "more than 30 minutes,but less than 1 hour"},
    {900001, "more than 15 minutes,but less than 30 minutes"},
    {300001, "more than 5 minutes,but less than 15 minutes"},
};

} // namespace

void ClipPageTracker::trackOperation(const QString &operationType)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("operation_type"), operationType);
    CSaTrack::CreateInstance()->track(kEvent, params);
}

void ClipPageTracker::trackWaveform(bool generated)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("waveform"), generated ? QStringLiteral("generated") : QStringLiteral("not generated"));
    CSaTrack::CreateInstance()->track(kEvent, params);
}

void ClipPageTracker::trackFinished(const Finished &finished)
{
    CSaTrack::CreateInstance()->track(kEvent, finishedProperties(finished));
}

EVENTPARAMS ClipPageTracker::finishedProperties(const Finished &finished)
{
    EVENTPARAMS params;
    // Whole seconds, rounded down: 5999 ms is reported as 5.
    params.insert(QStringLiteral("video_duration"), finished.recordedMs / 1000);
    params.insert(QStringLiteral("cut_or_not"), finished.edited ? QStringLiteral("cut") : QStringLiteral("no_cut"));
    params.insert(QStringLiteral("clips_count"), finished.pieceCount);
    params.insert(QStringLiteral("cut_clips_count"), finished.keptSegmentCount);
    params.insert(QStringLiteral("cut_video_duration"), int(finished.keptMs / 1000));
    params.insert(QStringLiteral("video_quality"), finished.quality);
    params.insert(QStringLiteral("operation_type"), QStringLiteral("finished"));
    params.insert(QStringLiteral("video_frame"), finished.portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
    // The class goes by the recorded length, not the kept one, so a long recording cut down to a
    // minute stays in its long class.
    params.insert(QStringLiteral("video_length"), lengthClass(finished.recordedMs));
    return params;
}

QString ClipPageTracker::lengthClass(qint64 recordedMs)
{
    // The rows must stay in falling order, or a low limit would catch the longer recordings.
    // 1800000 ms misses the second row by 1 and is taken by the third; 300000 ms matches no row.
    for (const LengthClass &row : kLengthClasses) {
        if (recordedMs >= row.fromMs)
            return QString::fromLatin1(row.text);
    }
    return QStringLiteral("less than 5 minutes");
}
