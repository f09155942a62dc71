#pragma once

#include <QString>
#include <QtGlobal>

// The files a way out of the clip page leaves behind or refuses on: the
// kept length a finish accepts, an earlier preview's pieces in the work
// folder and the waveform picture of the pieces.
class ClipPageExit
{
public:
    // Why a finish of that kept length is refused, in the clip page's words;
    // empty when it is accepted (1 s up to 180 minutes and 999 ms).
    static QString finishRefusal(quint64 keptMs);
    // "*.pre.mp4" in the work folder itself only; nothing for no folder.
    static void removePreviewLeftovers(const QString &workFolder);
    // A picture that is gone already is no failure; failureLog starts the
    // line that says why it could not be removed.
    static void deleteWavePicture(const QString &path, const char *failureLog);
};
