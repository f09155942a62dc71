#pragma once

#include "capture/CSaTrack.h"

#include <QString>

// The clip page's "VideoPreview" usage events.
class ClipPageTracker
{
public:
    struct Finished
    {
        int recordedMs = 0;
        bool edited = false;
        int pieceCount = 0;
        int keptSegmentCount = 0;
        quint64 keptMs = 0;
        QString quality;   // "720p@30fps" and the like
        bool portrait = false;
    };

    static void trackOperation(const QString &operationType);
    static void trackWaveform(bool generated);
    static void trackFinished(const Finished &finished);

    static EVENTPARAMS finishedProperties(const Finished &finished);
    // The length class of a recorded length in ms.
    static QString lengthClass(qint64 recordedMs);
};
