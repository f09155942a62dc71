#pragma once

#include "studiodesk/CacheDirSource.h"
#include "studiodesk/ScenarioInfo.h"

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

#include <functional>

class OlderStoreTestAccess;

// The earlier interface's scenario: a value store of scenes, channels,
// sources and static stickers addressed by index (a few by identifier),
// read from "restorescenario.ini" in the user's cache folder when the store
// is made. A file that cannot be read whole is first kept aside
// ("<file>.broken-<time>") and what could be read is the model; when it
// cannot be moved, nothing is saved over it. Its operations change the model
// in memory only and tell nobody; only saveScenarioInfoToFile writes, whole
// and through a temporary file, so a failed save leaves the previous file. Every operation checks its
// indexes: a bad one changes nothing and answers false or -1. Main thread
// only (the creation itself is safe from any thread).
class ScenarioInfoManager : public QObject
{
    Q_OBJECT

public:
    static ScenarioInfoManager *getInstance();

    // Loads the scenario of the folder cacheDir gives; an empty folder (no
    // user) keeps a default scenario in memory and never touches a file.
    explicit ScenarioInfoManager(CacheDirSource cacheDir, QObject *parent = nullptr);

    QString filePath() const { return m_strFilePath; }

    bool isSceneIndexValid(int s) const;
    bool isChannelIndexValid(int s, int c) const;
    bool isSourceIndexValid(int s, int c, int i) const;

    bool getSceneInfo(int s, SceneInfo &scene) const;
    // The scenes as held, for reading without a copy.
    const QList<SceneInfo> &getSceneInfoList() const { return m_scenarioInfo.scenes; }
    bool getChannelInfo(int s, int c, ChannelInfo &channel) const;
    bool getSourceInfo(int s, int c, int i, SourceInfo &source) const;
    // The first local or network camera source whose fullName equals the
    // text ignoring letter case; -1 when none.
    int getCameraSourceIndex(int s, int c, const QString &fullName) const;
    // Empty digests match nothing.
    bool getSourceInfoByMd5(const QString &md5, SourceInfo &source) const;
    bool isFileUsedByOtherSource(const QString &md5, const QString &sourceId) const;

    // Appends a scene (camera channel first, background second) and returns
    // its index; with defaultCamera the first local camera becomes the
    // camera channel's source.
    int addScene(const QString &name, bool defaultCamera);
    void createDefaultScenario();
    void deleteScene(int s);
    void renameScene(int s, const QString &name);
    void setSceneSel(int s);
    void setSceneChannelSel(int s, int channelSel);

    // The new channel goes first; each returns its index 0, or -1.
    int addChannel(int s, const QString &name, int type, bool visible);
    int addCameraChannel(int s);
    int addDocumentChannel(int s);
    int addDefaultChannel(int s);
    // A copy with new channel and source ids, first in the list, sharing the
    // original's files; 0, or -1.
    int copyChannel(int s, int c);
    // Inserts a copy of channel from (ids kept) at to (0..count) and returns
    // to, or -1; the caller then deletes the original without files.
    int moveChannel(int s, int from, int to);
    void deleteChannel(int s, int c, bool deleteFiles);
    void deleteAllChannels(int s);
    // Turns by step degrees, keeping -359..359 with the sign of the sum.
    void rotateChannel(int s, int c, int step);
    void clearChannelSourceSel(int s, int c);

    void setChannelAlpha(int s, int c, int value);
    void setChannelBrightness(int s, int c, int value);
    void setChannelContrast(int s, int c, int value);
    void setChannelSaturation(int s, int c, int value);
    void setChannelZoom(int s, int c, int value);
    void setChannelRadius(int s, int c, int value);
    void setChannelLateralPerspective(int s, int c, int value);
    void setChannelVerticalPerspective(int s, int c, int value);
    void setChannelRotate(int s, int c, int value);
    void setChannelBackgroundPic(int s, int c, const QString &picture);
    void setChannelMirror(int s, int c, bool on);
    void setChannelCircle(int s, int c, bool on);
    void setChannelClip(int s, int c, bool on);
    void setChannelDynamicSticker(int s, int c, const QString &sticker);
    void setChannelWhiten(int s, int c, int value);
    void setChannelThinFace(int s, int c, int value);
    void setChannelGrinding(int s, int c, int value);
    void setChannelSourceSel(int s, int c, int value);
    void setChannelAnimationType(int s, int c, int value);
    void setChannelAnimationSpan(int s, int c, const QString &span);
    void setChannelContentDir(int s, int c, const QString &folder);
    void setChannelGeometry(int s, int c, const QRectF &geometry);
    void renameChannel(int s, int c, const QString &name);
    void setChannelVisible(int s, int c, bool visible);

    // The index of the appended source, or -1.
    int addSource(int s, int c, const SourceInfo &source);
    bool addSourceById(const QString &sceneId, const QString &channelId, const SourceInfo &source);
    bool setSourceInfo(int s, int c, int i, const SourceInfo &source);
    void deleteSource(int s, int c, int i);

    // By scene and sticker identifier; false when either is unknown.
    bool addSticker(const QString &sceneId, const StaticStickerInfo &sticker);
    bool deleteSticker(const QString &sceneId, const QString &stickerId);
    bool setStickerGeometry(const QString &sceneId, const QString &stickerId, const QRect &geometry);
    bool setStickerRotate(const QString &sceneId, const QString &stickerId, double angle);
    bool setStickerGeometryAndRotate(const QString &sceneId, const QString &stickerId, const QRect &geometry,
                                     double angle);

    // Writes the whole model; false (logged) when nothing could be written.
    bool saveScenarioInfoToFile();

private:
    friend class ::OlderStoreTestAccess;

    void loadScenarioInfoFromFile();
    void moveOlderFile() const;
    // Moves the file aside; when that fails the store never writes it.
    void keepFileAside();
    ChannelInfo newChannel(const QString &name, int type) const;
    // Runs change on channel (s, c) when the indexes are valid.
    void changeChannel(int s, int c, const std::function<void(ChannelInfo &)> &change);
    bool changeSticker(const QString &sceneId, const QString &stickerId,
                       const std::function<void(StaticStickerInfo &)> &change);

    CacheDirSource m_cacheDirSource;
    QString m_strUserCacheDir;
    QString m_strFilePath;
    ScenarioInfo m_scenarioInfo;
};
