#pragma once

#include <QMetaType>
#include <QString>

// Who a narration playback is for; every report of the narration player
// carries it, so each receiver ignores the playbacks that are not its own.
enum class CurrentNarrationPlaybackOwner : qint32
{
    None = 0,         // the player is idle
    Preview = 1,      // a storyboard row's narration preview
    AutoRecord = 2,   // a segment of an automatic recording
};

// The owner as trace lines write it; empty for None.
inline QString narrationPlaybackOwnerText(CurrentNarrationPlaybackOwner owner)
{
    switch (owner) {
    case CurrentNarrationPlaybackOwner::Preview:
        return QStringLiteral("preview");
    case CurrentNarrationPlaybackOwner::AutoRecord:
        return QStringLiteral("auto-record");
    case CurrentNarrationPlaybackOwner::None:
        break;
    }
    return QString();
}

Q_DECLARE_METATYPE(CurrentNarrationPlaybackOwner)
