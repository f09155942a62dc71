/*
 * Keeps a single kind and time; testing for expiry changes nothing, so the same code comes back
 * until the deadline is armed anew or cleared.
 */
#include "CurrentSceneAutoRecordDeadline.h"

void CurrentSceneAutoRecordDeadline::arm(Kind kind, qint64 atMs)
{
    m_kind = kind;
    m_atMs = atMs;
}

QString CurrentSceneAutoRecordDeadline::expiredCode(qint64 nowMs) const
{
    // With a deadline at 500, 499 gives an empty string and 500 the code.
    if (m_kind == None || nowMs < m_atMs)
        return QString();
    switch (m_kind) {
    case ContentReady:
        return QStringLiteral("content-ready-timeout");
    case MediaReset:
        return QStringLiteral("media-reset-timeout");
    case MediaStarted:
        return QStringLiteral("media-started-timeout");
    case NaturalFinish:
        return QStringLiteral("natural-finish-timeout");
    case MediaStopped:
        return QStringLiteral("media-stopped-timeout");
    case None:
        break;
    }
    return QString();
}
