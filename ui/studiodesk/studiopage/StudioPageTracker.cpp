/*
 * Builds small sets of named text values and hands them to the tracking singleton under a fixed
 * event name. Several functions share an event name, so the parameter keys tell the cases apart.
 * rtmpHost() sends nothing; it cuts a push address down to the part that may go into such an
 * event.
 */
#include "StudioPageTracker.h"

#include "SettingsDataManager.h"
#include "capture/CSaTrack.h"

void StudioPageTracker::trackLiveStream(const QString &operation, const QString &serverText, int seconds)
{
    EVENTPARAMS params;
    params.insert(QStringLiteral("live_stream"), operation);
    // The orientation is read from the settings at the moment of the call, so a start should be
    // tracked while the setting still matches the stream.
    if (operation == QLatin1String("start_stream"))
        params.insert(QStringLiteral("video_frame"),
                      SettingsDataManager::Instance()->isViewPortrait() ? QStringLiteral("portrait")
                                                                        : QStringLiteral("landscape"));
    // serverText is ignored for other operations, so callers may pass an empty text there.
    if (operation == QLatin1String("stream_connected") || operation == QLatin1String("stop_stream"))
        params.insert(QStringLiteral("stream_server"), serverText);
    // Zero or a negative value means no duration, and the key is then left out rather than sent as
    // "0".
    if (seconds > 0)
        params.insert(QStringLiteral("stream_duration"), QString::number(seconds));
    CSaTrack::CreateInstance()->track(QStringLiteral("ControlPanel"), params);
}

void StudioPageTracker::trackControlPanel(const char *previewFullscreen)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("ControlPanel"),
                                      {{QStringLiteral("preview_fullscreen"), QLatin1String(previewFullscreen)}});
}

void StudioPageTracker::trackPrompter(const QString &operation)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("prompter"), {{QStringLiteral("operation_type"), operation}});
}

void StudioPageTracker::trackMessageCenter()
{
    CSaTrack::CreateInstance()->track(QStringLiteral("Notification"),
                                      {{QStringLiteral("operation_type"), QStringLiteral("checknoti")}});
}

void StudioPageTracker::trackSettings(const QString &videoQuality, const QString &language, bool autoLogin,
                                      const QString &hotkeyUpdate)
{
    // The four values go out together as text, the flag as "true" or "false", whichever of them
    // changed.
    CSaTrack::CreateInstance()->track(QStringLiteral("SettingPanel"),
                                      {{QStringLiteral("setting_video_quality"), videoQuality},
                                       {QStringLiteral("setting_Language"), language},
                                       {QStringLiteral("setting_auto_login"), autoLogin ? QStringLiteral("true")
                                                                                        : QStringLiteral("false")},
                                       {QStringLiteral("setting_shortcut"), hotkeyUpdate}});
}

void StudioPageTracker::trackRecordSound(bool systemSound)
{
    // Uses the same event as trackSettings() but only its own key, so the two reports do not
    // overlap.
    CSaTrack::CreateInstance()->track(QStringLiteral("SettingPanel"),
                                      {{QStringLiteral("setting_recordaudio"),
                                        systemSound ? QStringLiteral("systemaudio") : QStringLiteral("appaudio")}});
}

QString StudioPageTracker::rtmpHost(const QString &url)
{
    const QLatin1String scheme("rtmp://");
    // The search is case sensitive, so a scheme in capitals gives an empty result too.
    if (url.isEmpty() || !url.contains(scheme))
        return QString();
    const QString rest = url.mid(scheme.size());
    // Everything from the first slash on is dropped, which keeps a stream key in the path out of
    // the events. A rest of "host:1935/app/key" gives "host:1935", port included; without a slash
    // the whole rest is returned.
    const int slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? rest : rest.left(slash);
}
