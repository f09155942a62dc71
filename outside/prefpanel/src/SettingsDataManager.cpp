/*
 * Gives the program typed access to its persistent settings, translating between named getters and
 * setters and the string keys of the shared VyoSettings store. Reads go through readInt, readFlag
 * or readText, which decide what a missing or damaged value means; writes go straight to the
 * store, and saveAllSettingConfigs asks it to sync. On top of that it installs the translation
 * files for the chosen language and keeps the web camera list as one JSON text. Camera addresses
 * pass through optional callbacks, which have to be set before the list is read or written. A few
 * values, such as the current scene id, live only in memory.
 */
#include "SettingsDataManager.h"

#include "VyoSettings.h"
#include "platform/X11Windows.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

#include <algorithm>

namespace {

// The language key is shared with VyoSettings::getLocaleLanguage.
const QString kLanguageKey = QStringLiteral("language");
// These strings are the names the values are stored under. Changing one makes the existing setting
// read as missing and fall back to its default.
const char kGpuModeKey[] = "Preferences/gpuModeType";
const char kAutoUpdateKey[] = "Preferences/autoUpdate";
const char kNewWebServiceKey[] = "Preferences/useNewWebService";
const char kNewSurfaceKey[] = "Preferences/newSurface";
const char kFramelessKey[] = "Preferences/useFramelessForMainUI";
const char kTrayTipKey[] = "Preferences/needShowTrayTip";
const char kV3DSupportKey[] = "Preferences/v3dSupport";
const char kZoomViewKey[] = "Preferences/zoomView";
const char kShowTipsForVirtualBkKey[] = "Preferences/showTipsForVirtualBk";
const char kAddedDefAnimationBgKey[] = "Preferences/addedDefAnimationBg";
const char kAddedDefNewYearBgKey[] = "Preferences/addedDefNewYearBg";
const char kViewPortraitKey[] = "Preferences/viewPortrait";
const char kUserFpsTypeKey[] = "Preferences/userFpsType";
const char kCurVolumeForAVKey[] = "Preferences/curVolumeForAV";
const char kPlaySpeedKey[] = "Prompter/playSpeed";
const char kPlayFontSizeKey[] = "Prompter/playFontSize";
const char kPlayFontColorKey[] = "Prompter/playFontColor";
const char kPlayBkTransparentKey[] = "Prompter/playBkTransparent";
const char kUserResolutionTypeKey[] = "Preferences/userResolutionType";
const char kSceneAniKey[] = "Preferences/sceneAni";
const char kChannelTexShareKey[] = "Preferences/channelTexShare";
const char kYuvTexShareKey[] = "Preferences/yuvTexShare";
const char kDigitalHumanKey[] = "Preferences/digitalHumanApply";
const char kEnableAirSettingsKey[] = "Preferences/enableAirSettings";
const char kCurAirplayClipKey[] = "Preferences/curAirplayClip";
const char kRecEncodeWayKey[] = "Preferences/recEncodeWay";
const char kRecordBySystemAudioKey[] = "Preferences/recordBySystemAudio";
const char kRecordFlvKey[] = "Preferences/recordFlv";
const char kRecordSavePathKey[] = "Preferences/recordSavePath";
const char kLastOpenFolderKey[] = "Preferences/lastOpenFolder";
const char kCurRecordSubPathKey[] = "Preferences/curRecordSubPath";
const char kMicAgcKey[] = "Preferences/micAgc";
const char kUseRnnKey[] = "Preferences/useRnn";
const char kRecordHotKeyKey[] = "Hotkeys/record";
const char kMicrophoneHotKeyKey[] = "Hotkeys/microphone";
const char kBrushSetHotKeyKey[] = "Hotkeys/brushSet";
const char kMainCameraHotKeyKey[] = "Hotkeys/mainCamera";
const char kUploadCountKey[] = "Preferences/uploadTipCount";
// Free values live in a group of their own, apart from the named settings.
const QString kConfigValueGroup = QStringLiteral("ConfigValues/");
// This group is spelt HotKeys, while the record, microphone, brush and camera keys above use
// Hotkeys. The spelling is part of the stored name, so making them alike would ask the store for
// other keys.
const char kChannelVisibleHotKeyKey[] = "HotKeys/channelVisible";
const char kLastPageHotKeyKey[] = "HotKeys/lastPage";
const char kNextPageHotKeyKey[] = "HotKeys/nextPage";
const char kAddWatermarkKey[] = "Preferences/addWatermark";
const char kBurnSubtitleKey[] = "Preferences/burnSubtitle";
const char kSubtitleBaseFontSizeKey[] = "Preferences/subtitleBaseFontSize";
const char kUploadingVideoKey[] = "Preferences/uploadingVideo";
const char kAutoLoginKey[] = "Preferences/autoLogin";
const char kAutoStartOnPoweronKey[] = "Preferences/autoStartOnPoweron";
const char kNeedIgnoreQuitEventKey[] = "Preferences/needIgnoreQuitEvent";
const char kCurrentTeamIdKey[] = "Account/currentTeamId";
const char kCurrentTeamNameKey[] = "Account/currentTeamName";
// A JSON array of {"id", "name", "url"} objects.
const char kWebcamListKey[] = "WebCams/list";

// The defaults apply when a value is missing or unusable; they are not written to the store.
const int kDefaultFpsType = 1;
const int kDefaultResolutionType = 0;
const int kDefaultSceneAni = 1;
const int kDefaultSubtitleBaseFontSize = 36;
const int kDefaultPlaySpeed = 30;
const int kDefaultPlayFontSize = 26;
const int kDefaultPlayBkTransparent = 30;
const char kDefaultPlayFontColor[] = "#FFFFFF";
// The software encoder works on every machine.
const int kDefaultRecEncodeWay = 1;

// Asked anew for each access. This class keeps no copy of a stored value, so a getter reports what
// the store holds at that moment.
VyoSettings *store()
{
    return VyoSettings::instance();
}

} // namespace

// Created on first use by a static local, whose initialisation runs once even if several threads
// arrive together. The object is never deleted.
SettingsDataManager *SettingsDataManager::Instance()
{
    static SettingsDataManager *const manager = [] {
        auto *created = new SettingsDataManager;
        // The first call may come from a worker thread. Moving the object to the application's
        // thread keeps its queued slots from depending on that worker's event loop; without an
        // application it stays with the calling thread.
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return manager;
}

// Replaces the installed translations with those for the current language and returns how many
// files were installed, 0 if none. Since setLanguage only stores the code, this has to be called
// after it for the new language to show.
int SettingsDataManager::loadTranslateLanguage()
{
    // The old translators go first, so texts of the previous language cannot show through where
    // the new files have gaps, even if nothing is installed below.
    removeTranslators();
    if (!QCoreApplication::instance()) {
        qWarning("loadTranslateLanguage: no application object to install translations on");
        return 0;
    }
    const QString language = getLanguage();
    QStringList files;
    const QDir appTranslations(QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    // For the language zh_CN the pattern is *_zh_CN.qm. Sorting by name fixes the order of
    // installation, which matters because Qt searches the translator installed last first: of two
    // files that translate the same text, the later name wins.
    const QStringList names = appTranslations.entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files,
                                                        QDir::Name);
    for (const QString &name : names)
        files << appTranslations.filePath(name);
    const QString qtTranslation = QLibraryInfo::location(QLibraryInfo::TranslationsPath)
                                  + QStringLiteral("/qtbase_%1.qm").arg(language);
    // Qt's own texts, such as standard dialog buttons, come from this file. It is added only if it
    // exists, so a language Qt does not ship is not reported as a failed load.
    if (QFileInfo::exists(qtTranslation))
        files << qtTranslation;
    if (files.isEmpty()) {
        qInfo("loadTranslateLanguage: no translation files for \"%s\" in %s", qPrintable(language),
              qPrintable(appTranslations.path()));
        return 0;
    }
    for (const QString &file : qAsConst(files)) {
        auto *translator = new QTranslator;
        // load runs first and a failure skips the installation. One bad file is dropped and the
        // others are still tried, so the returned count can be lower than the number of files
        // found.
        if (!translator->load(file) || !QCoreApplication::installTranslator(translator)) {
            qWarning("loadTranslateLanguage: %s could not be installed", qPrintable(file));
            delete translator;
            continue;
        }
        // The translators have no parent; this list owns them until removeTranslators deletes
        // them.
        m_translators << translator;
    }
    qInfo("loadTranslateLanguage: %d translation files installed for \"%s\"", int(m_translators.size()),
          qPrintable(language));
    return m_translators.size();
}

void SettingsDataManager::removeTranslators()
{
    // Each translator is taken out of the application before it is deleted, and the list is
    // emptied afterwards so that the next call does not touch freed objects.
    for (QTranslator *translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

QString SettingsDataManager::getLanguage() const
{
    const QString stored = store()->getSettings(kLanguageKey).toString();
    if (VyoSettings::isLanguageCode(stored))
        return stored;
    // A missing language is normal on a first start and stays quiet; only a value that is present
    // but unusable is logged. The bad value is left in the store.
    if (!stored.isEmpty())
        qWarning("stored interface language \"%s\" is not a language code; using the default", qPrintable(stored));
    return VyoSettings::defaultLanguage();
}

QString SettingsDataManager::getWebUseLanguage() const
{
    // Turns zh_CN into zh-cn, the hyphenated form used for web language tags.
    return getLanguage().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Stores the code only if it passes the same check that getLanguage applies on reading. A refused
// code leaves the previous language in place.
bool SettingsDataManager::setLanguage(const QString &language)
{
    if (!VyoSettings::isLanguageCode(language)) {
        qWarning("setLanguage: \"%s\" is not a language code", qPrintable(language));
        return false;
    }
    store()->setSettings(kLanguageKey, language);
    return true;
}

int SettingsDataManager::getGpuModeType() const
{
    return readInt(kGpuModeKey, 0);
}

void SettingsDataManager::setGpuModeType(int mode)
{
    // The mode is stored unchecked, but getGpuModeType reads through readInt, so a negative mode
    // would come back as 0.
    store()->setSettings(QLatin1String(kGpuModeKey), mode);
}

// A missing, negative or mangled value reads as the fallback.
int SettingsDataManager::readInt(const char *key, int fallback) const
{
    bool ok = false;
    const int value = store()->getSettings(QLatin1String(key)).toInt(&ok);
    // A stored 0 is a real value and not replaced by the fallback. Callers for which 0 makes no
    // sense handle it themselves, as getPlaySpeed and getPlayFontSize do.
    return ok && value >= 0 ? value : fallback;
}

int SettingsDataManager::getUserFpsType() const { return readInt(kUserFpsTypeKey, kDefaultFpsType); }
void SettingsDataManager::setUserFpsType(int type) { store()->setSettings(QLatin1String(kUserFpsTypeKey), type); }

int SettingsDataManager::getUserResolutionType() const
{
    return readInt(kUserResolutionTypeKey, kDefaultResolutionType);
}

void SettingsDataManager::setUserResolutionType(int type)
{
    store()->setSettings(QLatin1String(kUserResolutionTypeKey), type);
}

int SettingsDataManager::getCurVolumeForAV() const
{
    // Only the upper end needs a limit, because readInt already turns negative values into the
    // fallback: a stored 150 reads as 100 and a stored -5 as 0.
    return qMin(readInt(kCurVolumeForAVKey, 0), 100);
}

void SettingsDataManager::setCurVolumeForAV(int volume)
{
    store()->setSettings(QLatin1String(kCurVolumeForAVKey), qBound(0, volume, 100));
}

// A missing value reads as 30, a stored 0 as 1 and a stored 250 as 100. The limits are repeated on
// reading because the store may hold a value that did not come through setPlaySpeed.
int SettingsDataManager::getPlaySpeed() const { return qBound(1, readInt(kPlaySpeedKey, kDefaultPlaySpeed), 100); }
void SettingsDataManager::setPlaySpeed(int speed)
{
    store()->setSettings(QLatin1String(kPlaySpeedKey), qBound(1, speed, 100));
}

// Accepts any positive size, while setPlayFontSize limits what it writes to 22 to 30. A size of 18
// is therefore saved as 22, but a 40 put into the store by other means reads as 40.
int SettingsDataManager::getPlayFontSize() const
{
    const int size = readInt(kPlayFontSizeKey, kDefaultPlayFontSize);
    return size > 0 ? size : kDefaultPlayFontSize;
}
void SettingsDataManager::setPlayFontSize(int size)
{
    store()->setSettings(QLatin1String(kPlayFontSizeKey), qBound(22, size, 30));
}

QString SettingsDataManager::getPlayFontColor() const
{
    const QString color = readText(kPlayFontColorKey);
    // Writing an empty colour brings the default back. Other texts are returned as stored, without
    // a check that they name a colour.
    return color.isEmpty() ? QString::fromLatin1(kDefaultPlayFontColor) : color;
}
void SettingsDataManager::setPlayFontColor(const QString &color) { writeText(kPlayFontColorKey, color); }

int SettingsDataManager::getPlayBkTransparent() const
{
    return qBound(0, readInt(kPlayBkTransparentKey, kDefaultPlayBkTransparent), 99);
}
void SettingsDataManager::setPlayBkTransparent(int percent)
{
    // The upper limit is 99, so a request for 100 is stored as 99.
    store()->setSettings(QLatin1String(kPlayBkTransparentKey), qBound(0, percent, 99));
}

// Not a stored setting: the window system is asked on each call.
bool SettingsDataManager::isSupportWGCCapture() const
{
    return X11Windows::shared().offersCaptureSession();
}

// Kept as a number rather than a flag, so it follows the rules of readInt: a missing value reads
// as 1 and a stored 0 stays 0.
int SettingsDataManager::getSceneAni() const { return readInt(kSceneAniKey, kDefaultSceneAni); }
void SettingsDataManager::setSceneAni(int animated) { store()->setSettings(QLatin1String(kSceneAniKey), animated); }

// Only "true" or "1" is true: an empty or mangled value reads false, a
// missing one reads absent.
bool SettingsDataManager::readFlag(const char *key, bool absent) const
{
    const QVariant value = store()->getSettings(QLatin1String(key));
    // An invalid variant means the key is not there at all, which is kept apart from a value that
    // is present but empty.
    if (!value.isValid())
        return absent;
    // Going through text treats a bool still held as a bool and one read back from a file alike,
    // since QVariant turns true into "true". Surrounding spaces and capitals are ignored, so "
    // TRUE " counts; "yes" and "2" do not.
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1");
}

void SettingsDataManager::writeFlag(const char *key, bool value)
{
    store()->setSettings(QLatin1String(key), value);
}

void SettingsDataManager::writeText(const char *key, const QString &value)
{
    store()->setSettings(QLatin1String(key), value);
}

// In the flag pairs that follow, getter and setter must use the same key. A getter that wants a
// missing value to read as true passes that as a second argument, as isShowTipsForVirtualBk does.
bool SettingsDataManager::getAutoUpdateFlag() const { return readFlag(kAutoUpdateKey); }
void SettingsDataManager::setAutoUpdateFlag(bool enabled) { writeFlag(kAutoUpdateKey, enabled); }

bool SettingsDataManager::isUseNewWebService() const { return readFlag(kNewWebServiceKey); }
void SettingsDataManager::setUseNewWebService(bool use) { writeFlag(kNewWebServiceKey, use); }

bool SettingsDataManager::isNewSurface() const { return readFlag(kNewSurfaceKey); }
void SettingsDataManager::setNewSurface(bool use) { writeFlag(kNewSurfaceKey, use); }

bool SettingsDataManager::isUseFramelessFlagForMainUI() const { return readFlag(kFramelessKey); }
void SettingsDataManager::setUseFramelessFlagForMainUI(bool frameless) { writeFlag(kFramelessKey, frameless); }

bool SettingsDataManager::isNeedShowTrayTip() const { return readFlag(kTrayTipKey); }
void SettingsDataManager::setNeedShowTrayTip(bool show) { writeFlag(kTrayTipKey, show); }

// The avatar figure is drawn with QPainter, which every build has: unless a
// probe stored otherwise, the avatar roads are open.
bool SettingsDataManager::getV3DSupportState() const { return readFlag(kV3DSupportKey, true); }
void SettingsDataManager::setV3DSupportState(bool supported) { writeFlag(kV3DSupportKey, supported); }

bool SettingsDataManager::isShowTipsForVirtualBk() const { return readFlag(kShowTipsForVirtualBkKey, true); }
void SettingsDataManager::setShowTipsForVirtualBk(bool show) { writeFlag(kShowTipsForVirtualBkKey, show); }

bool SettingsDataManager::isZoomView() const { return readFlag(kZoomViewKey); }
void SettingsDataManager::setZoomView(bool zoom) { writeFlag(kZoomViewKey, zoom); }

bool SettingsDataManager::isAddedDefAnimationBg() const { return readFlag(kAddedDefAnimationBgKey); }
void SettingsDataManager::setAddedDefAnimationBg(bool added) { writeFlag(kAddedDefAnimationBgKey, added); }

bool SettingsDataManager::isAddedDefNewYearBg() const { return readFlag(kAddedDefNewYearBgKey); }
void SettingsDataManager::setAddedDefNewYearBg(bool added) { writeFlag(kAddedDefNewYearBgKey, added); }

bool SettingsDataManager::isViewPortrait() const { return readFlag(kViewPortraitKey); }
void SettingsDataManager::setViewPortrait(bool portrait) { writeFlag(kViewPortraitKey, portrait); }

bool SettingsDataManager::isChannelTexShare() const { return readFlag(kChannelTexShareKey); }
void SettingsDataManager::setChannelTexShare(bool share) { writeFlag(kChannelTexShareKey, share); }

bool SettingsDataManager::isYuvTexShare() const { return readFlag(kYuvTexShareKey); }
void SettingsDataManager::setYuvTexShare(bool share) { writeFlag(kYuvTexShareKey, share); }

bool SettingsDataManager::isDigitalHumanApply() const { return readFlag(kDigitalHumanKey); }
void SettingsDataManager::setDigitalHumanApply(bool apply) { writeFlag(kDigitalHumanKey, apply); }

bool SettingsDataManager::isEnableAirSettings() const { return readFlag(kEnableAirSettingsKey); }
void SettingsDataManager::setEnableAirSettings(bool enable) { writeFlag(kEnableAirSettingsKey, enable); }

bool SettingsDataManager::isCurAirplayClip() const { return readFlag(kCurAirplayClipKey); }
void SettingsDataManager::setIsCurAirplayClip(bool clip) { writeFlag(kCurAirplayClipKey, clip); }

int SettingsDataManager::getRecEncodeWay() const { return readInt(kRecEncodeWayKey, kDefaultRecEncodeWay); }

bool SettingsDataManager::isRecordBySystemAudio() const { return readFlag(kRecordBySystemAudioKey); }
void SettingsDataManager::setRecordBySystemAudio(bool systemAudio) { writeFlag(kRecordBySystemAudioKey, systemAudio); }

// The texts are looked up with tr on each call, so they follow the translators installed at that
// time. A text kept by a caller stays in the old language after a change.
QString SettingsDataManager::recordedSoundText(bool systemAudio, SoundTextForm form)
{
    // Any form other than Brief gets the full sentence.
    if (form == SoundTextForm::Brief)
        return systemAudio ? tr("Mic + desktop sound") : tr("Mic + studio sound");
    return systemAudio ? tr("Sound: the microphone and the whole desktop's sound")
                       : tr("Sound: the microphone and the studio's own videos, audio and documents");
}
bool SettingsDataManager::getIsRecordFlv() const { return readFlag(kRecordFlvKey); }

QString SettingsDataManager::readText(const char *key) const
{
    return store()->getSettings(QLatin1String(key)).toString();
}

// A folder that was never set reads as an empty text. There is no default here, so the caller has
// to choose one.
QString SettingsDataManager::getRecordSavePath() const { return readText(kRecordSavePathKey); }
QString SettingsDataManager::getLastOpenFolder() const { return readText(kLastOpenFolderKey); }
void SettingsDataManager::setLastOpenFolder(const QString &folder) { writeText(kLastOpenFolderKey, folder); }
QString SettingsDataManager::getCurRecordSubPath() const { return readText(kCurRecordSubPathKey); }

void SettingsDataManager::setRecordSavePath(const QString &folder)
{
    writeText(kRecordSavePathKey, folder);
}

void SettingsDataManager::setCurRecordSubPath(const QString &folder)
{
    writeText(kCurRecordSubPathKey, folder);
}

bool SettingsDataManager::isEnableMicAgc() const { return readFlag(kMicAgcKey); }
void SettingsDataManager::setEnableMicAgc(bool enable) { writeFlag(kMicAgcKey, enable); }

bool SettingsDataManager::isUseRnn() const { return readFlag(kUseRnnKey); }
void SettingsDataManager::setUseRnn(bool use) { writeFlag(kUseRnnKey, use); }

// Key texts are stored as given, without a check for validity or for use by another shortcut.
// NewHotkeySetWidget refuses duplicates among its own rows before it announces a key; the main
// camera key has no row there.
QString SettingsDataManager::getRecordHotKey() const { return readText(kRecordHotKeyKey); }
void SettingsDataManager::setRecordHotkey(const QString &keys) { writeText(kRecordHotKeyKey, keys); }
QString SettingsDataManager::getMicrophoneHotKey() const { return readText(kMicrophoneHotKeyKey); }
void SettingsDataManager::setMicrophoneHotkey(const QString &keys) { writeText(kMicrophoneHotKeyKey, keys); }
QString SettingsDataManager::getMainCameraHotKey() const { return readText(kMainCameraHotKeyKey); }
void SettingsDataManager::setMainCameraHotkey(const QString &keys) { writeText(kMainCameraHotKeyKey, keys); }
QString SettingsDataManager::getBrushSetHotKey() const { return readText(kBrushSetHotKeyKey); }
void SettingsDataManager::setBrushSetHotkey(const QString &keys) { writeText(kBrushSetHotKeyKey, keys); }

QString SettingsDataManager::getWebCamIDByUrl(const QString &url) const
{
    // Until setWebCamIdLookup has supplied a function, no address has an id and the result is
    // empty.
    return m_webCamIdLookup ? m_webCamIdLookup(url) : QString();
}

void SettingsDataManager::setWebCamIdLookup(std::function<QString(const QString &url)> lookup)
{
    m_webCamIdLookup = std::move(lookup);
}

// Should be set before the camera list is first used: a list written without protect loses the
// user and password in its addresses. The three callbacks are tested one by one, but protect and
// unprotect belong together, or an address is read back in its protected form.
void SettingsDataManager::setWebCamAddressKeeping(WebCamAddressKeeping keeping)
{
    m_webCamAddressKeeping = std::move(keeping);
}

QString SettingsDataManager::getConfigValue(const QString &key, const QString &defaultValue) const
{
    if (key.isEmpty())
        return defaultValue;
    const QVariant stored = store()->getSettings(kConfigValueGroup + key);
    // The default stands in only for a missing value. A value that was stored as an empty text
    // comes back empty.
    return stored.isValid() ? stored.toString() : defaultValue;
}

void SettingsDataManager::setConfigValue(const QString &key, const QString &value)
{
    if (key.isEmpty()) {
        qWarning("setConfigValue: a value without a key is not stored");
        return;
    }
    // The prefix keeps a caller's key away from the settings above: "theme" is stored as
    // ConfigValues/theme, and "language" cannot overwrite the interface language.
    store()->setSettings(kConfigValueGroup + key, value);
}

int SettingsDataManager::getV3DCurSceneID() const
{
    return m_v3dCurSceneId;
}

void SettingsDataManager::setV3DCurSceneID(int sceneId)
{
    // Held in memory only, so it is gone when the program ends.
    m_v3dCurSceneId = sceneId;
}

quint64 SettingsDataManager::getMainWndPtr() const
{
    return m_mainWndPtr;
}

void SettingsDataManager::setMainWndPtr(quint64 widget)
{
    // Kept as a plain number and not saved. This class does not own the window or notice its end,
    // so whoever sets the value also has to reset it.
    m_mainWndPtr = widget;
}

// Syncs the whole store, not just one group of settings. The two methods below do the same under
// other names, so calling more than one of them in a row brings nothing extra.
bool SettingsDataManager::saveAllSettingConfigs()
{
    if (store()->sync())
        return true;
    qWarning("saveAllSettingConfigs: the settings could not be written to %s", qPrintable(store()->filePath()));
    return false;
}

bool SettingsDataManager::saveUserSettingsConfigs()
{
    return saveAllSettingConfigs();
}

bool SettingsDataManager::saveSettingsConfig()
{
    return saveAllSettingConfigs();
}

// Parses the stored text on each call and returns copies, so changing the result does not change
// the store. Code that edits the list has to pass it to writeWebcamList.
QList<WebCamItemDataInfo> SettingsDataManager::getWebcamList() const
{
    const QString stored = readText(kWebcamListKey);
    // No list yet is the normal state before the first camera is added, so it is not logged.
    if (stored.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    if (!document.isArray()) {
        qWarning("getWebcamList: the stored camera list is unreadable; no cameras");
        return {};
    }
    QList<WebCamItemDataInfo> cameras;
    for (const QJsonValue &entry : document.array()) {
        const QJsonObject object = entry.toObject();
        const QString id = object.value(QStringLiteral("id")).toString();
        // The id is what all lookups work with, so an entry without one is left out. An array
        // element that is not an object becomes an empty object and is dropped here too.
        if (id.isEmpty())
            continue;
        const QString url = object.value(QStringLiteral("url")).toString();
        // The id is passed along so that the callback can tell whose address it is restoring.
        cameras.append({id, object.value(QStringLiteral("name")).toString(),
                        m_webCamAddressKeeping.unprotect ? m_webCamAddressKeeping.unprotect(id, url) : url});
    }
    return cameras;
}

QString SettingsDataManager::storableWebcamUrl(const WebCamItemDataInfo &camera) const
{
    // With a callback installed the complete address is handed to it and the removal below is not
    // used.
    if (m_webCamAddressKeeping.protect)
        return m_webCamAddressKeeping.protect(camera.id, camera.url);
    const QUrl address(camera.url);
    if (!address.isValid() || address.userInfo().isEmpty())
        return camera.url;
    // The log names the camera by its id and leaves the address out, as that would put the
    // password into the log.
    qWarning().noquote() << "a web camera's address is stored without its user and password, camera" << camera.id;
    // The user and password are lost for good in the stored list: the next getWebcamList returns
    // the address without them.
    return address.adjusted(QUrl::RemoveUserInfo).toString();
}

// Replaces the complete stored list. Each camera's address is converted again on every write, even
// if only one entry changed, so protect must cope with repeated calls for the same id.
void SettingsDataManager::writeWebcamList(const QList<WebCamItemDataInfo> &cameras)
{
    QJsonArray array;
    for (const WebCamItemDataInfo &camera : cameras)
        array.append(QJsonObject{{QStringLiteral("id"), camera.id},
                                 {QStringLiteral("name"), camera.name},
                                 {QStringLiteral("url"), storableWebcamUrl(camera)}});
    writeText(kWebcamListKey, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

// Adds the camera, or replaces the one with the same id at its old position, which keeps ids
// unique and the order stable. No signal is emitted, unlike in updateOneWebcamInfo and
// deleteWebcamItem. Returns false only for an empty id.
bool SettingsDataManager::addWebcamItem(const WebCamItemDataInfo &camera)
{
    if (camera.id.isEmpty()) {
        qWarning("addWebcamItem: a camera without an id is not stored");
        return false;
    }
    QList<WebCamItemDataInfo> cameras = getWebcamList();
    auto same = [&camera](const WebCamItemDataInfo &stored) { return stored.id == camera.id; };
    const auto found = std::find_if(cameras.begin(), cameras.end(), same);
    if (found != cameras.end())
        *found = camera;
    else
        cameras.append(camera);
    writeWebcamList(cameras);
    return true;
}

// Returns false for an unknown id, without writing or signalling.
bool SettingsDataManager::deleteWebcamItem(const QString &id)
{
    QList<WebCamItemDataInfo> cameras = getWebcamList();
    auto same = [&id](const WebCamItemDataInfo &stored) { return stored.id == id; };
    const auto found = std::find_if(cameras.begin(), cameras.end(), same);
    if (found == cameras.end())
        return false;
    cameras.erase(found);
    writeWebcamList(cameras);
    // The kept address is dropped only after the shortened list has been written, and the signal
    // comes last, so a slot that reads the list no longer finds the camera.
    if (m_webCamAddressKeeping.forget)
        m_webCamAddressKeeping.forget(id);
    emit sig_deleteOneWebCamItem(id);
    return true;
}

void SettingsDataManager::addOneWebcamInfo(WebCamItemDataInfo info)
{
    // The result is dropped; a camera refused for its empty id shows only in the log.
    addWebcamItem(info);
}

// Changes an existing camera only; an unknown id is logged and not added, which is the difference
// from addWebcamItem.
void SettingsDataManager::updateOneWebcamInfo(WebCamItemDataInfo &info)
{
    QList<WebCamItemDataInfo> cameras = getWebcamList();
    auto same = [&info](const WebCamItemDataInfo &stored) { return stored.id == info.id; };
    const auto found = std::find_if(cameras.begin(), cameras.end(), same);
    if (found == cameras.end()) {
        qWarning("updateOneWebcamInfo: no saved camera has that id");
        return;
    }
    // An edit that changes nothing neither rewrites the list nor wakes listeners. The address is
    // compared in the form getWebcamList returns, after unprotect.
    if (found->name == info.name && found->url == info.url)
        return;
    *found = info;
    writeWebcamList(cameras);
    emit sig_updateOneWebCamItem(info.id, WebCamEdited);
}

void SettingsDataManager::getOneWebcamByID(const QString &id, WebCamItemDataInfo &entry) const
{
    // Cleared first, so an unknown id leaves an empty entry and the caller can test entry.id. For
    // the same reason id must not refer to entry's own id field: it would be emptied before the
    // search.
    entry = WebCamItemDataInfo();
    for (const WebCamItemDataInfo &camera : getWebcamList()) {
        if (camera.id == id && !id.isEmpty()) {
            entry = camera;
            return;
        }
    }
}

QString SettingsDataManager::getChannelVisibleHotKey() const { return readText(kChannelVisibleHotKeyKey); }
void SettingsDataManager::setChannelVisibleHotkey(const QString &keys) { writeText(kChannelVisibleHotKeyKey, keys); }

QString SettingsDataManager::getLastPageHotKey() const { return readText(kLastPageHotKeyKey); }
void SettingsDataManager::setLastPageHotkey(const QString &keys) { writeText(kLastPageHotKeyKey, keys); }

QString SettingsDataManager::getNextPageHotKey() const { return readText(kNextPageHotKeyKey); }
void SettingsDataManager::setNextPageHotkey(const QString &keys) { writeText(kNextPageHotKeyKey, keys); }

bool SettingsDataManager::isAddWatermark() const { return readFlag(kAddWatermarkKey); }
void SettingsDataManager::setAddWatermark(bool add)
{
    // Compares with the value as it reads now, so setting the same state again causes no signal.
    if (add == isAddWatermark())
        return;
    writeFlag(kAddWatermarkKey, add);
    // The signal carries no value. It follows the write, so a slot that calls isAddWatermark gets
    // the new state.
    emit sig_WatermarkChanged();
}

// Captions are burnt in until the presenter turns them off: the storyboard
// window's switch starts on.
bool SettingsDataManager::isBurnSubtitleEnabled() const { return readFlag(kBurnSubtitleKey, true); }
void SettingsDataManager::setBurnSubtitleEnabled(bool burn) { writeFlag(kBurnSubtitleKey, burn); }

int SettingsDataManager::subtitleBaseFontSize() const
{
    // Missing and negative values read as 36. A stored 0 passes through, as neither this getter
    // nor the setter sets a lower limit.
    return readInt(kSubtitleBaseFontSizeKey, kDefaultSubtitleBaseFontSize);
}

void SettingsDataManager::setSubtitleBaseFontSize(int pixels)
{
    store()->setSettings(QLatin1String(kSubtitleBaseFontSizeKey), pixels);
}

// Saved like the other flags, so a value left by an earlier run is read until it is set again.
bool SettingsDataManager::getUploadingVideoFlag() const { return readFlag(kUploadingVideoKey); }
void SettingsDataManager::setUploadingVideoFlag(bool uploading) { writeFlag(kUploadingVideoKey, uploading); }

int SettingsDataManager::getUploadCount() const { return qMax(0, readInt(kUploadCountKey, 0)); }
void SettingsDataManager::setUploadCount(int count)
{
    // A negative count is stored as 0.
    store()->setSettings(QLatin1String(kUploadCountKey), qMax(0, count));
}

bool SettingsDataManager::getAutoLoginFlag() const { return readFlag(kAutoLoginKey); }
void SettingsDataManager::setAutoLoginFlag(bool autoLogin) { writeFlag(kAutoLoginKey, autoLogin); }

bool SettingsDataManager::getAutoStartOnPoweronFlag() const { return readFlag(kAutoStartOnPoweronKey); }
void SettingsDataManager::setAutoStartOnPoweronFlag(bool autoStart) { writeFlag(kAutoStartOnPoweronKey, autoStart); }

// Id and name of the team are separate settings. Setting one leaves the other as it was, so a
// change of team needs both setters.
QString SettingsDataManager::getCurrentTeamId() const { return readText(kCurrentTeamIdKey); }
void SettingsDataManager::setCurrentTeam(const QString &teamId) { writeText(kCurrentTeamIdKey, teamId); }

QString SettingsDataManager::getCurrentTeamName() const { return readText(kCurrentTeamNameKey); }
void SettingsDataManager::setCurrentTeamName(const QString &name) { writeText(kCurrentTeamNameKey, name); }

bool SettingsDataManager::isNeedIgnoreQuitEvent() const { return readFlag(kNeedIgnoreQuitEventKey); }
void SettingsDataManager::setNeedIgnoreQuitEvent(bool ignore) { writeFlag(kNeedIgnoreQuitEventKey, ignore); }
