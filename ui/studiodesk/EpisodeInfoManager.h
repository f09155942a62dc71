#pragma once

#include "studiodesk/CacheDirSource.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/scenario/ScenarioChannelEdits.h"
#include "studiodesk/scenario/ScenarioDefaults.h"
#include "studiodesk/scenario/ScenarioFileWriter.h"
#include "studiodesk/scenario/ScenarioJsonCodec.h"
#include "studiodesk/scenario/ScenarioLookup.h"
#include "studiodesk/scenario/ScenarioSourceEdits.h"
#include "studiodesk/scenario/ScenePatternBuilder.h"
#include "studiodesk/ScenarioData.h"
#include "studiodesk/ScenePattern.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>


class UsingFileInfoManager;

// The studio's one scenario: scenes, their channels and the channels'
// sources, loaded from "scenarioinfo.ini" in the user's cache folder when the
// store is made and written back whole after its changes: the document is
// built here, the file written by a writer thread that folds a burst of
// saves into one. Saves still waiting are written before the application
// quits and when the store is destroyed. Callers get copies;
// the tree changes only through the operations here. Identifiers are resolved
// afresh on every call; an unknown one makes the operation answer false, -1 or
// nothing. The file's JSON is ScenarioJsonCodec's, the default content of new
// channels ScenarioDefaults'. Main thread only (the creation itself is safe
// from any thread).
class EpisodeInfoManager : public QObject
{
    Q_OBJECT

public:
    static EpisodeInfoManager *getInstance();

    // Loads the scenario of the folder that cacheDir gives, then drops the
    // sources that cannot outlive a process (not saved until the next change).
    EpisodeInfoManager(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles, QObject *parent = nullptr);
    // The same with the folder that holds "defaultimages" (by default the
    // program's folder).
    EpisodeInfoManager(CacheDirSource cacheDir, UsingFileInfoManager *usingFiles, const QString &installDir,
                       QObject *parent = nullptr);

    // The live tree, for the lists that read the scenes directly.
    ScenarioData *scenarioData();
    // The record of stored files this store releases its sources' files through.
    UsingFileInfoManager *usingFiles() const { return m_usingFiles; }

    // Lookups: copy out on success only; nothing is logged.
    bool getSceneData(QString sceneId, SceneData &scene) const { return m_lookup.getSceneData(sceneId, scene); }
    bool getSceneDataByIndex(int sceneIndex, SceneData &scene) const
    {
        return m_lookup.getSceneDataByIndex(sceneIndex, scene);
    }
    bool getSelectedSceneData(SceneData &scene) const { return m_lookup.getSelectedSceneData(scene); }
    bool getChannelData(QString sceneId, QString channelId, ChannelData &channel) const
    {
        return m_lookup.getChannelData(sceneId, channelId, channel);
    }
    bool getChannelDataByIndex(int sceneIndex, int channelIndex, ChannelData &channel) const
    {
        return m_lookup.getChannelDataByIndex(sceneIndex, channelIndex, channel);
    }
    bool getMainCameraChannel(QString sceneId, ChannelData &channel) const
    {
        return m_lookup.getMainCameraChannel(sceneId, channel);
    }
    QString getMainCameraDescription(QString sceneId) const { return m_lookup.getMainCameraDescription(sceneId); }
    bool getSourceData(QString sceneId, QString channelId, QString sourceId, SourceData &source) const
    {
        return m_lookup.getSourceData(sceneId, channelId, sourceId, source);
    }
    bool getSourceDataByIndex(int sceneIndex, int channelIndex, int sourceIndex, SourceData &source) const
    {
        return m_lookup.getSourceDataByIndex(sceneIndex, channelIndex, sourceIndex, source);
    }
    int getSourceCountByType(QString sceneId, QString channelId, int sourceType) const
    {
        return m_lookup.getSourceCountByType(sceneId, channelId, sourceType);
    }
    // The first source of the channel with that content key whose content is
    // still there (a device, a share, or a file still in use).
    bool findSourceIdByMd5(QString sceneId, QString channelId, QString md5, QString &sourceId) const
    {
        return m_lookup.findSourceIdByMd5(sceneId, channelId, md5, sourceId);
    }
    bool isMd5UsedByOtherSource(QString md5, QString sourceId) const
    {
        return m_lookup.isMd5UsedByOtherSource(md5, sourceId);
    }

    // Resolution: indexes are written only when found.
    bool verifySceneId(QString sceneId, int &sceneIndex) const { return m_lookup.verifySceneId(sceneId, sceneIndex); }
    // The content-area panel's name for verifySceneId.
    bool getSceneIndexById(QString sceneId, int &sceneIndex) const { return verifySceneId(sceneId, sceneIndex); }
    bool isSceneIndexValid(int sceneIndex) const { return m_lookup.isSceneIndexValid(sceneIndex); }
    bool isChannelIndexValid(int sceneIndex, int channelIndex) const
    {
        return m_lookup.isChannelIndexValid(sceneIndex, channelIndex);
    }
    bool isSourceIndexValid(int sceneIndex, int channelIndex, int sourceIndex) const
    {
        return m_lookup.isSourceIndexValid(sceneIndex, channelIndex, sourceIndex);
    }
    bool verifyBaseData(QString sceneId, int &sceneIndex, QString channelId, int &channelIndex) const
    {
        return m_lookup.verifyBaseData(sceneId, sceneIndex, channelId, channelIndex);
    }
    bool verifySourceBaseInfo(QString sceneId, int &sceneIndex, QString channelId, int &channelIndex,
                              QString sourceId, int &sourceIndex) const
    {
        return m_lookup.verifySourceBaseInfo(sceneId, sceneIndex, channelId, channelIndex, sourceId, sourceIndex);
    }

    // Changes; each saves when it changed the tree. New channels go to the
    // front, new sources to the end; selections are never adjusted.
    bool addChannel(QString sceneId, ChannelData channel);
    int addDefaultChannel(int sceneIndex);
    int insertChannelCopy(int sceneIndex, int channelIndex, int targetIndex);
    // With release, every source of the channel is announced as leaving it
    // (sig_sourceLeftChannel) and its files that no other source uses are removed.
    void deleteChannel(int sceneIndex, int channelIndex, bool release);
    // The same by identifiers; nothing happens when either is unknown.
    void deleteChannelById(QString sceneId, QString channelId, bool release);
    // Moves the channel at from to to; true at once when they are equal,
    // false when the scene is unknown or either index is out of range.
    bool adjustChannelOrderById(QString sceneId, int from, int to);
    // False, changing nothing, for positions the scenario does not have.
    bool setChannelVisible(int sceneIndex, int channelIndex, bool visible);
    bool setChannelName(int sceneIndex, int channelIndex, const QString &name);
    // Where the user put the channel on the canvas; out-of-range indexes
    // change nothing.
    void setChannelGeometry(int sceneIndex, int channelIndex, const QRectF &geometry);
    void renameChannel(const QString &sceneId, const QString &channelId, const QString &name);
    bool addSource(QString sceneId, QString channelId, SourceData source);
    int addSourceByIndex(int sceneIndex, int channelIndex, SourceData source);
    bool adjustSourceOrder(QString sceneId, QString channelId, int from, int to);
    bool deleteSource(QString sceneId, QString channelId, QString sourceId);
    // The source's saved play position, in milliseconds.
    bool setSourceMediaPosition(QString sceneId, QString channelId, QString sourceId, qint64 position);
    // The play settings of a video or audio source, stored as given.
    bool setSourceVolume(QString sceneId, QString channelId, QString sourceId, int volume);
    bool setSourceSpeed(QString sceneId, QString channelId, QString sourceId, QString speed);
    bool setSourceLoopPlay(QString sceneId, QString channelId, QString sourceId, bool loop);
    // The document page the source shows, 1 for the first.
    bool setSourceCurrentPage(QString sceneId, QString channelId, QString sourceId, int page);
    // The name without its extension.
    bool setSourceName(QString sceneId, QString channelId, QString sourceId, QString name);
    // The camera's round shape and 3D avatar; a channel and source that do
    // not resolve may be the scene's main camera, which is tried next.
    bool setSourceCircle(QString sceneId, QString channelId, QString sourceId, bool circle);
    bool setSourceVirtual3dID(QString sceneId, QString channelId, QString sourceId, QString avatarId);
    // The rest of a camera's look, field by field, the same way.
    bool setSourceBackgroundPic(QString sceneId, QString channelId, QString sourceId, QString background);
    bool setSourceGreenScreen(QString sceneId, QString channelId, QString sourceId, bool open);
    bool setSourceSimilarity(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceSmoothness(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceColorReduce(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceDynamicSticker(QString sceneId, QString channelId, QString sourceId, QString sticker);
    bool setSourceGrinding(QString sceneId, QString channelId, QString sourceId, int level);
    bool setSourceWhiten(QString sceneId, QString channelId, QString sourceId, int level);
    bool setSourceThinFace(QString sceneId, QString channelId, QString sourceId, int level);
    bool setSourceBeauty(QString sceneId, QString channelId, QString sourceId, int level);
    bool setSourceLipstick(QString sceneId, QString channelId, QString sourceId, int level);
    bool setSourceAlpha(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceZoom(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceBrightness(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceContrast(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceSaturation(QString sceneId, QString channelId, QString sourceId, int value);
    bool setSourceMirror(QString sceneId, QString channelId, QString sourceId, bool mirror);
    // An area's settings panel; each saves, so what the presenter set
    // survives a restart. Numbers are stored as decimal text; unknown ids
    // change nothing.
    void setChannelAnimationTypeById(const QString &sceneId, const QString &channelId, int type);
    void setChannelAnimationSpanById(const QString &sceneId, const QString &channelId, const QString &span);
    void setChannelRotateById(const QString &sceneId, const QString &channelId, int degree);
    void setChannelLateralPerspectiveById(const QString &sceneId, const QString &channelId, int value);
    void setChannelVerticalPerspectiveById(const QString &sceneId, const QString &channelId, int value);
    // The main camera of a scene; it lives in memory only, so what these
    // change lasts until the scenario is loaded again.
    bool setMainCameraVisible(QString sceneId, bool visible);
    // False for a scene index out of range.
    bool setMainCameraGeometry(int sceneIndex, const QRectF &geometry);
    // Puts the channel in place of the scene's main camera.
    bool setMainCameraChannel(QString sceneId, const ChannelData &channel);
    bool setMainCameraCircle(QString sceneId, QString channelId, QString sourceId, bool circle);
    bool setMainCameraVirtual3dID(QString sceneId, QString channelId, QString sourceId, QString avatarId);
    void setChannelSourceSel(QString sceneId, QString channelId, QString sourceId);
    void clearChannelSourceSel(QString sceneId, QString channelId);
    void clearChannelSourceSelByIndex(int sceneIndex, int channelIndex);
    void setSceneChannelSel(int sceneIndex, int channelSel);
    // The studio now shows scenes in portrait, or in landscape: every
    // channel's rectangle of that orientation becomes its geometry, the one
    // it leaves its turned geometry, and the scenario is saved. A channel
    // never placed in the new orientation gets its rectangle by the turn
    // rule. Nothing happens when the rectangles are of that orientation.
    void turnChannelGeometries(bool portrait);
    // Drops shared screens, shared windows and phone mirrors; does not save.
    void removeTransientSources();
    // "<cache folder>/channelcontent/<name>" for a name of the store's
    // identifier form; false when refused or not creatable.
    bool makeChannelContentFolder(QString name, QString &path);

    void loadScenarioInfoFromFile();
    // Saves the files in use, then hands the whole scenario document to the
    // writer thread.
    void saveScenarioInfoToFile();
    // Returns once every save made so far is on disk (or has failed).
    void flushSaves();

    // An older file's main camera as an ordinary camera channel.
    void convertMainCameraChannel(const ChannelData &mainCamera, ChannelData &channel);

    // Scene thumbnails; no state of the store, so safe on any thread.
    bool scaleAndClipSceneThumb(const QImage &picture, QSize size, int radius, QImage &thumbnail) const;
    bool saveSceneThumb(const QImage &thumbnail, const QString &sceneId, QString &path) const;

    // Files of a channel still uploading or converting; matched by key, the
    // last record of a key first. Only adopted sources are saved.
    bool addTransitionData(const QString &sceneId, const QString &channelId, const TransitionData &data);
    bool removeTransitionData(const QString &sceneId, const QString &channelId, const QString &md5);
    void transitionOver(const QString &sceneId, const QString &channelId, const QString &md5);
    void transitionFailed(const QString &sceneId, const QString &channelId, const QString &md5);
    void adoptFinishedTransitions(const QString &sceneId);
    // Who tells whether a transfer still works on a file: the file transfers
    // register themselves. Without it no file is in work.
    void setFileInWork(PendingFileResults::FileInWork inWork) { m_fileInWork = std::move(inWork); }

    // The scene list itself. Added and copied scenes go to the end.
    bool addScene(ScenePattern pattern, QString &sceneId);
    bool addBlankScene(QString &sceneId);
    bool addVirtualCameraScene(QString &sceneId);
    bool addPictureInPictureScene(QString &sceneId);
    bool addLiveScene(QString &sceneId);
    bool addMaterialNarrationScene(QString &sceneId);
    bool makePatternSceneThumb(ScenePattern pattern, const QString &sceneId, QString &thumbPath);
    bool copyScene(int sceneIndex, QString &newSceneId);
    // Whether a scene may leave, asked with the user's cache folder (empty
    // while unknown) and the scene's id; false keeps the scene. The studio's
    // guard removes the scene's storyboard files and answers whether they went.
    using SceneDeletionGuard = std::function<bool(const QString &cacheDir, const QString &sceneId)>;
    // Without a guard every scene may leave.
    void setSceneDeletionGuard(SceneDeletionGuard guard);
    // Asks the guard; false when the scene stays. The scene list runs it
    // before it announces a deletion, deleteScene runs it again.
    bool prepareSceneDeletion(int sceneIndex);
    bool deleteScene(int sceneIndex);
    bool renameScene(int sceneIndex, QString name);
    // The scene's static stickers as its canvas holds them; saved only when
    // they differ from the stored ones.
    bool setSceneStaticStickers(const QString &sceneId, const QList<StaticStickerInfo> &stickers);
    bool moveScene(int fromIndex, int toIndex);
    QString getCurrentSceneId() const;
    // Not saved by itself; takes up the scene's finished and lost files.
    void setCurrentSceneId(const QString &sceneId);

    // "<path>: <reason>" of the first failed save of the session; empty while
    // every save succeeded. Known once the writer has tried (flushSaves) and
    // its report has reached the interface thread.
    QString saveFailure() const;

signals:
    // Once a session, at the first failed save; later ones are only logged.
    void sig_changesCannotBeSaved(const QString &failure);
    // A source of this type leaves the channel: each source of a released
    // channel, and a deleted phone-mirror source.
    void sig_sourceLeftChannel(int sourceType, const QString &sceneId, const QString &channelId);
    // A deleted window-share source gives its window back.
    void sig_sharedWindowReleased(quint64 window);

private:
    // The first scene of a new scenario, made current and saved.
    void createDefaultScenario();
    // The scene of a pattern (0 to 3), added at the end and saved.
    bool addPatternScene(ScenePattern pattern, QString &sceneId);

    // The scenario file's path; the folder is asked again while unknown.
    bool knowsFilePath();
    void keepUnreadableFileAside();
    // An older file's main camera as a camera channel in front of its scene.
    void adoptMainCamera(const ScenarioJsonCodec::OldMainCamera &camera);
    // Saves when changed; answers changed.
    bool saved(bool changed);
    // The writer's report of a failed save, on the interface thread.
    void noteSaveFailure(const QString &path, const QString &reason);

    CacheDirSource m_cacheDirSource;
    UsingFileInfoManager *m_usingFiles;
    QString m_strCacheDir;
    QString m_strFilePath;
    ScenarioDefaults m_defaults;
    ScenePatternBuilder m_sceneBuilder;
    ScenarioData m_scenario;
    ScenarioLookup m_lookup{m_scenario, *m_usingFiles};
    ScenarioSourceEdits m_sourceEdits{m_scenario, m_lookup};
    ScenarioChannelEdits m_channelEdits;
    SceneDeletionGuard m_sceneDeletionGuard;
    QString m_saveFailure;
    // The orientation whose rectangles the channels' geometry holds.
    bool m_bGeometryPortrait = false;
    PendingFileResults::FileInWork m_fileInWork;
    // Last, so it writes what still waits before anything else goes.
    ScenarioFileWriter m_writer;
};
