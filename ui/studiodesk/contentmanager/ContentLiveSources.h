#pragma once

#include "studiodesk/contentmanager/ContentSourceSink.h"
#include "studiodesk/shareScreenInfo.h"

#include <QString>

class EpisodeInfoManager;

// The live sources a content area adds: local cameras, shared screens and
// windows, and phone mirrors. Each device occurs once in an area, so adding
// one the area holds selects it instead. GUI thread.
class ContentLiveSources
{
public:
    // The area the sources go to.
    class Area : public ContentSourceSink
    {
    public:
        virtual bool isSelectedSourceLost() const = 0;

    protected:
        ~Area() = default;
    };

    ContentLiveSources(const QString &sceneId, const QString &channelId, EpisodeInfoManager *store, Area &area);

    void addLocalCamera(const QString &text, const QString &device);
    // A saved IP camera by its id. The scenario keeps the camera's address
    // without user and password; the canvas takes the full one from the
    // camera store by the source's key. A lost camera selected again is
    // asked to restart.
    void addWebCamera(const QString &id);
    // The studio's own windows are no share targets: the watcher learns them
    // once per area, before its first share.
    void registerOwnWindowsOnce();
    // A desktop or a window; other kinds add nothing.
    void addShare(const shareScreenInfo &share);
    // A mirrorDataManager::mirrorType; logPrefix starts the log line of the new source.
    void addMirror(int type, const QString &logPrefix);
    // A started companion-app or AirPlay mirror; other types add nothing.
    void startMirror(int type);
    // The presenter let a new AirPlay mirror replace the running one: added
    // unless the area holds one already.
    void replaceAirPlayMirror();

private:
    void takeDeviceName(const QString &sourceId, const QString &name);

    QString m_strSceneId;
    QString m_strChannelId;
    EpisodeInfoManager *m_pStore = nullptr;
    Area &m_area;
    bool m_bOwnWindowsRegistered = false;
};
