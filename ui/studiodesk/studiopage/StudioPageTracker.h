#pragma once

#include <QString>

// The studio page's usage events and the push address's server part they
// carry. No state: the page and its live road call it alike.
class StudioPageTracker
{
public:
    // "ControlPanel" with "live_stream": the orientation on a start, the
    // server on a connection and a stop, the duration when there is one.
    static void trackLiveStream(const QString &operation, const QString &serverText, int seconds);
    // "ControlPanel" with "preview_fullscreen": the view switches.
    static void trackControlPanel(const char *previewFullscreen);
    static void trackPrompter(const QString &operation);
    static void trackMessageCenter();
    static void trackSettings(const QString &videoQuality, const QString &language, bool autoLogin,
                              const QString &hotkeyUpdate);
    static void trackRecordSound(bool systemSound);
    // The server part of an "rtmp://" push address; empty for any other text.
    static QString rtmpHost(const QString &url);
};
