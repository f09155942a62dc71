#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QTranslator;

// A network camera the settings pages keep: its id, the name shown and its address.
struct WebCamItemDataInfo
{
    QString id;
    QString name;
    QString url;
};

// The studio's preferences, per user and shared by every process of that user
// (stored in the process settings of VyoSettings). A flag never written reads
// false; the GPU mode reads 0; the frame-rate type 1 (30 fps), the resolution
// type 0 (1280x720) and the scene animation 1 (on); the language reads "zh_CN"
// on a Chinese system and "en" elsewhere until one is stored.
class SettingsDataManager : public QObject
{
    Q_OBJECT
public:
    // The global hot keys of the studio; the values are handed through as they are.
    enum HOTKEY_TYPE
    {
        HOTKEY_MICROPHONE = 1,
        HOTKEY_RECORD = 2,
        HOTKEY_CHANNEL_VISIBLE = 4,
        HOTKEY_BRUSH = 5,
        HOTKEY_LAST_PAGE = 7,
        HOTKEY_NEXT_PAGE = 8,
    };
    Q_ENUM(HOTKEY_TYPE)

    static SettingsDataManager *Instance();

    // Installs every "<component>_<language>.qm" of the application folder's
    // translations/ (and Qt's own qtbase_<language>.qm) for the stored
    // language, replacing what an earlier call installed. Returns how many
    // translation files were installed.
    int loadTranslateLanguage();

    QString getLanguage() const;
    // The language web pages are shown in: the interface language in the
    // form pages expect ("en", "zh-cn", "zh-tw").
    QString getWebUseLanguage() const;
    // Accepts language codes such as "en", "de" or "zh_CN"; anything else is
    // refused with a log line.
    bool setLanguage(const QString &language);

    int getGpuModeType() const;
    void setGpuModeType(int mode);

    // 1: scenes run at 30 frames a second, any other value 15.
    int getUserFpsType() const;
    void setUserFpsType(int type);
    // 1: scenes are composed at 1920x1080, any other value 1280x720.
    int getUserResolutionType() const;
    void setUserResolutionType(int type);
    // 1: scene switches are animated.
    int getSceneAni() const;
    void setSceneAni(int animated);

    // Texture-sharing and digital-human switches of the image-effects engine.
    bool isChannelTexShare() const;
    void setChannelTexShare(bool share);
    bool isYuvTexShare() const;
    void setYuvTexShare(bool share);
    bool isDigitalHumanApply() const;
    void setDigitalHumanApply(bool apply);

    // The media volume the user last chose, 0 to 100; 0 when none is stored.
    int getCurVolumeForAV() const;
    void setCurVolumeForAV(int volume);

    // The prompter window's values. Writes are clamped to the ranges; reads
    // clamp the speed (1 to 100) and the transparency (0 to 99) too, while a
    // font size another version stored outside 22 to 30 is read unchanged.
    int getPlaySpeed() const;
    void setPlaySpeed(int speed);
    int getPlayFontSize() const;
    void setPlayFontSize(int size);
    // The text colour as "#RRGGBB".
    QString getPlayFontColor() const;
    void setPlayFontColor(const QString &color);
    // The background's transparency in per cent.
    int getPlayBkTransparent() const;
    void setPlayBkTransparent(int percent);

    // Shares capture in a damage-driven session (the X server's DAMAGE, with
    // MIT-SHM and XFIXES) instead of polling; the platform layer asks the server.
    bool isSupportWGCCapture() const;

    // Mirrored phone pictures take camera settings.
    bool isEnableAirSettings() const;
    void setEnableAirSettings(bool enable);
    // The picture of a phone-mirroring source is clipped.
    bool isCurAirplayClip() const;
    void setIsCurAirplayClip(bool clip);

    // The text of the global hot key that shows or hides the current area,
    // as the user sees it ("Ctrl+H"); empty when none is set.
    QString getChannelVisibleHotKey() const;
    void setChannelVisibleHotkey(const QString &keys);

    bool getAutoUpdateFlag() const;
    void setAutoUpdateFlag(bool enabled);

    bool isUseNewWebService() const;
    void setUseNewWebService(bool use);

    bool isNewSurface() const;
    void setNewSurface(bool use);

    bool isUseFramelessFlagForMainUI() const;
    void setUseFramelessFlagForMainUI(bool frameless);

    bool isNeedShowTrayTip() const;
    void setNeedShowTrayTip(bool show);

    bool getV3DSupportState() const;
    void setV3DSupportState(bool supported);
    // The engine scene a 3D avatar was last applied on, -1 for none; engine
    // ids belong to this process, so it is never stored.
    int getV3DCurSceneID() const;
    void setV3DCurSceneID(int sceneId);

    // The virtual backgrounds' one-time performance tips are still to be shown; true until set.
    bool isShowTipsForVirtualBk() const;
    void setShowTipsForVirtualBk(bool show);
    bool isZoomView() const;
    void setZoomView(bool zoom);

    // Once-only flags: the animated and the new-year default backgrounds
    // were offered to this user.
    bool isAddedDefAnimationBg() const;
    void setAddedDefAnimationBg(bool added);
    bool isAddedDefNewYearBg() const;
    void setAddedDefNewYearBg(bool added);

    // The studio's picture is 720x1280 instead of 1280x720.
    bool isViewPortrait() const;
    void setViewPortrait(bool portrait);

    // The main window's top-level widget; this process only, never stored.
    quint64 getMainWndPtr() const;
    void setMainWndPtr(quint64 widget);

    // Recording. The encoder: 0 the hardware engine, 2 the other hardware
    // engine (recordings only), anything else the software one (the default, 1).
    int getRecEncodeWay() const;
    // Off (the default): recordings and live pushes carry the microphone and
    // the studio's own sound; on: the whole desktop's sound instead.
    bool isRecordBySystemAudio() const;
    void setRecordBySystemAudio(bool systemAudio);
    // Which sound goes out with that choice, in the presenter's words: a
    // sentence, or a brief form for a menu.
    enum class SoundTextForm { Sentence, Brief };
    static QString recordedSoundText(bool systemAudio, SoundTextForm form = SoundTextForm::Sentence);
    bool getIsRecordFlv() const;
    // The recordings folder the user chose; empty for the default folder.
    QString getRecordSavePath() const;
    void setRecordSavePath(const QString &folder);
    // The folder of the file last chosen in one of the studio's open
    // dialogs; empty before the first.
    QString getLastOpenFolder() const;
    void setLastOpenFolder(const QString &folder);
    // The folder of the recording in progress, kept across restarts.
    QString getCurRecordSubPath() const;
    void setCurRecordSubPath(const QString &folder);

    // Automatic gain and noise reduction of the microphone.
    bool isEnableMicAgc() const;
    void setEnableMicAgc(bool enable);
    bool isUseRnn() const;
    void setUseRnn(bool use);

    // Display texts of the recording and microphone hot keys; may be empty.
    QString getRecordHotKey() const;
    void setRecordHotkey(const QString &keys);
    QString getMicrophoneHotKey() const;
    void setMicrophoneHotkey(const QString &keys);
    // The hot key that turns the main camera on and off; may be empty.
    QString getMainCameraHotKey() const;
    void setMainCameraHotkey(const QString &keys);
    // The hot key that takes up the brush or puts it down; may be empty.
    QString getBrushSetHotKey() const;
    void setBrushSetHotkey(const QString &keys);
    // The hot keys that show the previous and the next content; may be empty.
    QString getLastPageHotKey() const;
    void setLastPageHotkey(const QString &keys);
    QString getNextPageHotKey() const;
    void setNextPageHotkey(const QString &keys);

    // Output extras: the watermark over the scene, narration subtitles burnt
    // into the recording and their base font size in pixels (36 until set).
    bool isAddWatermark() const;
    // Emits sig_WatermarkChanged when the flag changes.
    void setAddWatermark(bool add);
    bool isBurnSubtitleEnabled() const;
    void setBurnSubtitleEnabled(bool burn);
    int subtitleBaseFontSize() const;
    void setSubtitleBaseFontSize(int pixels);

    // A recording is being uploaded; its files must stay.
    bool getUploadingVideoFlag() const;
    void setUploadingVideoFlag(bool uploading);
    // How often the upload tip was shown; 0 until stored, never below 0.
    int getUploadCount() const;
    void setUploadCount(int count);

    // Account and start-up.
    bool getAutoLoginFlag() const;
    void setAutoLoginFlag(bool autoLogin);
    bool getAutoStartOnPoweronFlag() const;
    void setAutoStartOnPoweronFlag(bool autoStart);
    // The team the user works in; empty until one is chosen.
    QString getCurrentTeamId() const;
    void setCurrentTeam(const QString &teamId);
    QString getCurrentTeamName() const;
    void setCurrentTeamName(const QString &name);
    // The next quit of the application is one the studio asked for.
    bool isNeedIgnoreQuitEvent() const;
    void setNeedIgnoreQuitEvent(bool ignore);

    // Free values by key; a key never stored (or an empty one) reads as the
    // given default.
    QString getConfigValue(const QString &key, const QString &defaultValue) const;
    void setConfigValue(const QString &key, const QString &value);

    // The id of the IP camera saved with this network camera address, or an
    // empty text. The studio hands in its camera store's lookup at start;
    // until then every address reads empty. Main thread only, like the store.
    QString getWebCamIDByUrl(const QString &url) const;
    void setWebCamIdLookup(std::function<QString(const QString &url)> lookup);

    // How a saved network camera's address reaches the settings file:
    // protect gives the text to store (its user and password kept in the
    // secret store), unprotect the address back, forget drops what was kept
    // for a camera. The studio hands in its secret keeping at start; until
    // then an address is stored without user and password, with a warning
    // naming the camera. Main thread only, like the lookup.
    struct WebCamAddressKeeping
    {
        std::function<QString(const QString &id, const QString &url)> protect;
        std::function<QString(const QString &id, const QString &stored)> unprotect;
        std::function<void(const QString &id)> forget;
    };
    void setWebCamAddressKeeping(WebCamAddressKeeping keeping);

    // The network cameras of the settings pages, in the order added; empty
    // (with a log line) when the stored list cannot be read.
    QList<WebCamItemDataInfo> getWebcamList() const;
    // Adds a camera, replacing one with the same id; an empty id is refused.
    bool addWebcamItem(const WebCamItemDataInfo &camera);
    // Removes the camera and emits sig_deleteOneWebCamItem; false when none has the id.
    bool deleteWebcamItem(const QString &id);
    // The camera windows' calls: a camera kept and listed from now on, and a
    // saved camera replaced by the entry with its id (a log line, nothing
    // else, when no camera has it).
    void addOneWebcamInfo(WebCamItemDataInfo info);
    // Emits sig_updateOneWebCamItem with WebCamEdited when an entry changed.
    void updateOneWebcamInfo(WebCamItemDataInfo &info);
    // The camera of that id; without one the entry's id is left empty.
    void getOneWebcamByID(const QString &id, WebCamItemDataInfo &entry) const;

    // What sig_updateOneWebCamItem tells; its receivers pass it on.
    enum WebCamChange { WebCamEdited = 1 };

    // Writes every setting to its store; false (and a log line) on failure.
    bool saveAllSettingConfigs();
    // The same, after one setting changed.
    bool saveSettingsConfig();
    // The same, after the user's own settings changed.
    bool saveUserSettingsConfigs();

signals:
    void sig_deleteOneWebCamItem(const QString &id);
    void sig_updateOneWebCamItem(const QString &id, int operationType);
    void sig_WatermarkChanged();

private:
    SettingsDataManager() = default;
    ~SettingsDataManager() override = default;

    // absent: the answer while the setting was never written.
    bool readFlag(const char *key, bool absent = false) const;
    QString readText(const char *key) const;
    int readInt(const char *key, int fallback) const;
    void writeFlag(const char *key, bool value);
    void writeText(const char *key, const QString &value);
    void removeTranslators();
    void writeWebcamList(const QList<WebCamItemDataInfo> &cameras);
    QString storableWebcamUrl(const WebCamItemDataInfo &camera) const;

    std::atomic<quint64> m_mainWndPtr{0};
    std::atomic<int> m_v3dCurSceneId{-1};
    QList<QTranslator *> m_translators;
    std::function<QString(const QString &)> m_webCamIdLookup;
    WebCamAddressKeeping m_webCamAddressKeeping;
};
