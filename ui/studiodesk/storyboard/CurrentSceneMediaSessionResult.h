#pragma once

#include "studiodesk/CurrentSceneAutoRecordToken.h"

#include <QString>

// The answer of a channel's media session to one player callback: whom it
// was attributed to and whether the channel may act on it.
struct CurrentSceneMediaSessionResult
{
    enum Status : qint32
    {
        Accepted = 0,         // the run's, handled as such
        NoSession = 1,        // outside any run, handled as an ordinary callback
        SenderMismatch = 2,   // another player than the session's
        StateMismatch = 3,    // not expected in the session's state
        Cancelled = 4,        // the player of a cancelled session
        Duplicate = 5,        // seen already since the last request
    };

    Status status = NoSession;
    CurrentSceneAutoRecordToken token;
    QString sourceId;

    bool allowsHandling() const { return status == Accepted || status == NoSession; }

    QString reasonText() const
    {
        switch (status) {
        case SenderMismatch:
            return QStringLiteral("sender-mismatch");
        case StateMismatch:
            return QStringLiteral("state-mismatch");
        case Cancelled:
            return QStringLiteral("cancelled");
        case Duplicate:
            return QStringLiteral("duplicate");
        case Accepted:
        case NoSession:
            break;
        }
        return QString();
    }
};
