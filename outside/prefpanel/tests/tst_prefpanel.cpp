#include "ProgramRunner.h"
#include "SettingsDataManager.h"
#include "TempHome.h"
#include "VyoSettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Selects what a re-run of this program does instead of the tests: "write"
// stores every setting, then, like any other mode, prints them all.
const char kChildModeVar[] = "OCUVI_PREFPANEL_CHILD";

using Getter = bool (SettingsDataManager::*)() const;
using Setter = void (SettingsDataManager::*)(bool);

struct Flag
{
    const char *name;
    Getter get;
    Setter set;
    bool neverWritten = false;
};

const Flag flags[] = {
    {"autoUpdate", &SettingsDataManager::getAutoUpdateFlag, &SettingsDataManager::setAutoUpdateFlag},
    {"newWebService", &SettingsDataManager::isUseNewWebService, &SettingsDataManager::setUseNewWebService},
    {"newSurface", &SettingsDataManager::isNewSurface, &SettingsDataManager::setNewSurface},
    {"frameless", &SettingsDataManager::isUseFramelessFlagForMainUI,
     &SettingsDataManager::setUseFramelessFlagForMainUI},
    {"trayTip", &SettingsDataManager::isNeedShowTrayTip, &SettingsDataManager::setNeedShowTrayTip},
    {"v3d", &SettingsDataManager::getV3DSupportState, &SettingsDataManager::setV3DSupportState, true},
    {"zoomView", &SettingsDataManager::isZoomView, &SettingsDataManager::setZoomView},
    {"addedDefAnimationBg", &SettingsDataManager::isAddedDefAnimationBg, &SettingsDataManager::setAddedDefAnimationBg},
    {"addedDefNewYearBg", &SettingsDataManager::isAddedDefNewYearBg, &SettingsDataManager::setAddedDefNewYearBg},
    {"viewPortrait", &SettingsDataManager::isViewPortrait, &SettingsDataManager::setViewPortrait},
    {"channelTexShare", &SettingsDataManager::isChannelTexShare, &SettingsDataManager::setChannelTexShare},
    {"yuvTexShare", &SettingsDataManager::isYuvTexShare, &SettingsDataManager::setYuvTexShare},
    {"digitalHuman", &SettingsDataManager::isDigitalHumanApply, &SettingsDataManager::setDigitalHumanApply},
    {"airSettings", &SettingsDataManager::isEnableAirSettings, &SettingsDataManager::setEnableAirSettings},
    {"airplayClip", &SettingsDataManager::isCurAirplayClip, &SettingsDataManager::setIsCurAirplayClip},
    {"micAgc", &SettingsDataManager::isEnableMicAgc, &SettingsDataManager::setEnableMicAgc},
    {"useRnn", &SettingsDataManager::isUseRnn, &SettingsDataManager::setUseRnn},
    {"watermark", &SettingsDataManager::isAddWatermark, &SettingsDataManager::setAddWatermark},
    {"burnSubtitle", &SettingsDataManager::isBurnSubtitleEnabled, &SettingsDataManager::setBurnSubtitleEnabled, true},
    {"uploading", &SettingsDataManager::getUploadingVideoFlag, &SettingsDataManager::setUploadingVideoFlag},
    {"autoLogin", &SettingsDataManager::getAutoLoginFlag, &SettingsDataManager::setAutoLoginFlag},
    {"autoStart", &SettingsDataManager::getAutoStartOnPoweronFlag, &SettingsDataManager::setAutoStartOnPoweronFlag},
    {"ignoreQuit", &SettingsDataManager::isNeedIgnoreQuitEvent, &SettingsDataManager::setNeedIgnoreQuitEvent},
};

using IntGetter = int (SettingsDataManager::*)() const;

struct Number
{
    const char *name;
    const char *key;
    IntGetter get;
    int fallback;
};

const Number numbers[] = {
    {"fpsType", "Preferences/userFpsType", &SettingsDataManager::getUserFpsType, 1},
    {"resolutionType", "Preferences/userResolutionType", &SettingsDataManager::getUserResolutionType, 0},
    {"sceneAni", "Preferences/sceneAni", &SettingsDataManager::getSceneAni, 1},
    {"gpu", "Preferences/gpuModeType", &SettingsDataManager::getGpuModeType, 0},
    {"volumeForAV", "Preferences/curVolumeForAV", &SettingsDataManager::getCurVolumeForAV, 0},
    {"recEncodeWay", "Preferences/recEncodeWay", &SettingsDataManager::getRecEncodeWay, 1},
    {"subtitleFont", "Preferences/subtitleBaseFontSize", &SettingsDataManager::subtitleBaseFontSize, 36},
};

// Every setting in one line, so two processes can be compared as text.
QString describe(SettingsDataManager *settings)
{
    QStringList parts{QStringLiteral("lang=") + settings->getLanguage()};
    for (const Number &number : numbers)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(number.name)).arg((settings->*number.get)());
    for (const Flag &flag : flags)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(flag.name)).arg(int((settings->*flag.get)()));
    parts << QStringLiteral("v3dScene=%1").arg(settings->getV3DCurSceneID());
    parts << QStringLiteral("wnd=%1").arg(settings->getMainWndPtr());
    return parts.join(QLatin1Char(' '));
}

int runChild(const QByteArray &mode)
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (mode == "write") {
        settings->setLanguage("de");
        settings->setGpuModeType(3);
        settings->setUserFpsType(0);
        settings->setUserResolutionType(1);
        settings->setSceneAni(0);
        settings->setCurVolumeForAV(55);
        settings->setV3DCurSceneID(7);
        for (const Flag &flag : flags)
            (settings->*flag.set)(true);
        settings->setMainWndPtr(0x1234);
        if (!settings->saveAllSettingConfigs())
            return 1;
    }
    std::printf("state: %s\n", qPrintable(describe(settings)));
    std::fflush(stdout);
    // Leave without the application's clean-up, which would write the
    // settings too: only saveAllSettingConfigs may have stored them.
    std::_Exit(0);
}

QString runChildProgram(const QByteArray &mode, const QHash<QString, QString> &environment = {})
{
    ProgramRunner child(QCoreApplication::applicationFilePath());
    child.setEnvironmentValue(QLatin1String(kChildModeVar), QString::fromLatin1(mode));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        child.setEnvironmentValue(it.key(), it.value());
    if (!child.start() || !child.waitForFinished(30000) || child.exitCode() != 0)
        return QStringLiteral("child failed: ") + child.output();
    const QString output = child.output();
    const int start = output.indexOf(QLatin1String("state: "));
    if (start < 0)
        return QStringLiteral("no state printed: ") + output;
    return output.mid(start + 7).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

class TstPrefpanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before anything is written to this test's settings.
    void neverWrittenFlagsReadTheirDefault_data();
    void neverWrittenFlagsReadTheirDefault();
    void numbersFallBackToDefaults_data();
    void numbersFallBackToDefaults();
    void defaultLanguageFollowsSystem_data();
    void defaultLanguageFollowsSystem();
    void settingsCrossProcesses();
    void languageCodesOnly();
    void translationsInstalledAndReplaced();
    void mediaVolumeStaysInRange();
    void prompterValuesClamped_data();
    void prompterValuesClamped();
    void recordingSettings();
    void teamAndContentKeys();
    void hotkeysCountAndWatermark();
    void freeValuesByKey();
    void systemAudioChoiceSaved();
    void webcamListAndDeletion();
    void webcamAddedAndUpdatedInPlace();
    void webcamAddressKeeping();

private:
    TempHome m_home;
};

void TstPrefpanel::initTestCase()
{
    QVERIFY(m_home.isValid());
}

void TstPrefpanel::neverWrittenFlagsReadTheirDefault_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(flags)); ++i)
        QTest::newRow(flags[i].name) << i;
}

void TstPrefpanel::neverWrittenFlagsReadTheirDefault()
{
    QFETCH(int, index);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    // The row first: gcc 12's undefined-behaviour sanitizer calls a member
    // pointer taken from a table by index at the table's first entry.
    const auto &flag = flags[index];
    QCOMPARE((settings->*flag.get)(), flag.neverWritten);
    QCOMPARE(settings->getGpuModeType(), 0);
    QCOMPARE(settings->getMainWndPtr(), quint64(0));
    QCOMPARE(settings->getV3DCurSceneID(), -1);
}

void TstPrefpanel::numbersFallBackToDefaults_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("readsStored");
    for (int i = 0; i < int(std::size(numbers)); ++i) {
        const QByteArray name(numbers[i].name);
        QTest::newRow(name + " never written") << i << QVariant() << false;
        QTest::newRow(name + " mangled") << i << QVariant(QStringLiteral("thirty")) << false;
        QTest::newRow(name + " negative") << i << QVariant(-2) << false;
        QTest::newRow(name + " stored") << i << QVariant(2) << true;
    }
}

void TstPrefpanel::numbersFallBackToDefaults()
{
    QFETCH(int, index);
    QFETCH(QVariant, stored);
    QFETCH(bool, readsStored);
    const Number &number = numbers[index];
    VyoSettings *store = VyoSettings::instance();
    if (stored.isValid())
        store->setSettings(QLatin1String(number.key), stored);
    QCOMPARE((SettingsDataManager::Instance()->*number.get)(), readsStored ? stored.toInt() : number.fallback);
    store->removeSettings(QLatin1String(number.key));
}

void TstPrefpanel::defaultLanguageFollowsSystem_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::addColumn<QString>("language");
    QTest::newRow("simplified Chinese") << "zh_CN.UTF-8" << "zh";
    QTest::newRow("traditional Chinese") << "zh_TW.UTF-8" << "zh-tw";
    QTest::newRow("German") << "de_DE.UTF-8" << "en";
    QTest::newRow("C") << "C" << "en";
}

void TstPrefpanel::defaultLanguageFollowsSystem()
{
    QFETCH(QString, systemLocale);
    QFETCH(QString, language);
    QTemporaryDir emptyConfig;
    QVERIFY(emptyConfig.isValid());
    const QString state = runChildProgram("print", {{"XDG_CONFIG_HOME", emptyConfig.path()},
                                                    {"LC_ALL", systemLocale},
                                                    {"LANG", systemLocale}});
    QVERIFY2(state.startsWith("lang=" + language + ' '), qPrintable(state));
}

void TstPrefpanel::settingsCrossProcesses()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QCOMPARE(runChildProgram("write"),
             QStringLiteral("lang=de fpsType=0 resolutionType=1 sceneAni=0 gpu=3 volumeForAV=55 recEncodeWay=1 subtitleFont=36 autoUpdate=1 newWebService=1 "
                            "newSurface=1 frameless=1 trayTip=1 v3d=1 zoomView=1 addedDefAnimationBg=1 "
                            "addedDefNewYearBg=1 viewPortrait=1 channelTexShare=1 yuvTexShare=1 digitalHuman=1 "
                            "airSettings=1 airplayClip=1 micAgc=1 useRnn=1 watermark=1 burnSubtitle=1 uploading=1 autoLogin=1 autoStart=1 ignoreQuit=1 v3dScene=7 wnd=4660"));

    // The child wrote the file; this process re-reads it.
    QVERIFY(VyoSettings::instance()->sync());
    QCOMPARE(describe(settings),
             QStringLiteral("lang=de fpsType=0 resolutionType=1 sceneAni=0 gpu=3 volumeForAV=55 recEncodeWay=1 subtitleFont=36 autoUpdate=1 newWebService=1 "
                            "newSurface=1 frameless=1 trayTip=1 v3d=1 zoomView=1 addedDefAnimationBg=1 "
                            "addedDefNewYearBg=1 viewPortrait=1 channelTexShare=1 yuvTexShare=1 digitalHuman=1 "
                            "airSettings=1 airplayClip=1 micAgc=1 useRnn=1 watermark=1 burnSubtitle=1 uploading=1 autoLogin=1 autoStart=1 ignoreQuit=1 v3dScene=-1 wnd=0"));

    // And the other way round: a flag switched off here is off in a new process.
    settings->setNeedShowTrayTip(false);
    settings->setGpuModeType(1);
    settings->setMainWndPtr(0x5678);
    QVERIFY(settings->saveAllSettingConfigs());
    QCOMPARE(runChildProgram("print"),
             QStringLiteral("lang=de fpsType=0 resolutionType=1 sceneAni=0 gpu=1 volumeForAV=55 recEncodeWay=1 subtitleFont=36 autoUpdate=1 newWebService=1 "
                            "newSurface=1 frameless=1 trayTip=0 v3d=1 zoomView=1 addedDefAnimationBg=1 "
                            "addedDefNewYearBg=1 viewPortrait=1 channelTexShare=1 yuvTexShare=1 digitalHuman=1 "
                            "airSettings=1 airplayClip=1 micAgc=1 useRnn=1 watermark=1 burnSubtitle=1 uploading=1 autoLogin=1 autoStart=1 ignoreQuit=1 v3dScene=-1 wnd=0"));
}

void TstPrefpanel::languageCodesOnly()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QVERIFY(settings->setLanguage("zh_CN"));
    for (const char *bad : {"../de", "de/x", "", "DE", "de.qm", "de_DE_x"})
        QVERIFY2(!settings->setLanguage(bad), bad);
    QCOMPARE(settings->getLanguage(), QStringLiteral("zh_CN"));
    QCOMPARE(VyoSettings::instance()->getLocaleLanguage().language(), QLocale::Chinese);
}

void TstPrefpanel::translationsInstalledAndReplaced()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QVERIFY(settings->setLanguage("de"));
    QVERIFY(settings->loadTranslateLanguage() >= 1);
    QCOMPARE(QCoreApplication::translate("TstPrefpanel", "Start recording"), QStringLiteral("Aufnahme starten"));

    // No file for this language: the German one is gone, nothing fails.
    QVERIFY(settings->setLanguage("xx"));
    QCOMPARE(settings->loadTranslateLanguage(), 0);
    QCOMPARE(QCoreApplication::translate("TstPrefpanel", "Start recording"), QStringLiteral("Start recording"));
}


void TstPrefpanel::mediaVolumeStaysInRange()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setCurVolumeForAV(140);
    QCOMPARE(settings->getCurVolumeForAV(), 100);
    settings->setCurVolumeForAV(-5);
    QCOMPARE(settings->getCurVolumeForAV(), 0);
    settings->setCurVolumeForAV(35);
    QCOMPARE(settings->getCurVolumeForAV(), 35);
    // The test display offers DAMAGE, MIT-SHM and XFIXES: shares capture in a session.
    QVERIFY(settings->isSupportWGCCapture());
}

using IntSetter = void (SettingsDataManager::*)(int);

struct PrompterValue
{
    const char *key;
    IntGetter get;
    IntSetter set;
};

const PrompterValue prompterValues[] = {
    {"Prompter/playSpeed", &SettingsDataManager::getPlaySpeed, &SettingsDataManager::setPlaySpeed},
    {"Prompter/playFontSize", &SettingsDataManager::getPlayFontSize, &SettingsDataManager::setPlayFontSize},
    {"Prompter/playBkTransparent", &SettingsDataManager::getPlayBkTransparent,
     &SettingsDataManager::setPlayBkTransparent},
};

void TstPrefpanel::prompterValuesClamped_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("reads");
    QTest::newRow("speed written above") << 0 << true << 140 << 100;
    QTest::newRow("speed written below") << 0 << true << 0 << 1;
    QTest::newRow("speed stored above") << 0 << false << 500 << 100;
    QTest::newRow("speed in range") << 0 << true << 79 << 79;
    QTest::newRow("font size written above") << 1 << true << 40 << 30;
    QTest::newRow("font size stored above") << 1 << false << 40 << 40;
    QTest::newRow("font size written below") << 1 << true << 3 << 22;
    QTest::newRow("transparency written above") << 2 << true << 100 << 99;
    QTest::newRow("transparency stored above") << 2 << false << 250 << 99;
    QTest::newRow("transparency zero") << 2 << true << 0 << 0;
}

void TstPrefpanel::prompterValuesClamped()
{
    QFETCH(int, index);
    QFETCH(bool, write);
    QFETCH(int, value);
    QFETCH(int, reads);
    const PrompterValue &entry = prompterValues[index];
    SettingsDataManager *settings = SettingsDataManager::Instance();
    if (write)
        (settings->*entry.set)(value);
    else
        VyoSettings::instance()->setSettings(QLatin1String(entry.key), value);
    QCOMPARE((settings->*entry.get)(), reads);
    VyoSettings::instance()->removeSettings(QLatin1String(entry.key));
}

// What the recording reads but never writes comes from the store as the
// settings pages left it.
void TstPrefpanel::recordingSettings()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    VyoSettings *store = VyoSettings::instance();
    QVERIFY(!settings->isRecordBySystemAudio());
    QVERIFY(!settings->getIsRecordFlv());
    QVERIFY(settings->getRecordSavePath().isEmpty());
    QVERIFY(settings->getRecordHotKey().isEmpty());
    store->setSettings(QStringLiteral("Preferences/recordBySystemAudio"), true);
    store->setSettings(QStringLiteral("Preferences/recordFlv"), QStringLiteral("1"));
    store->setSettings(QStringLiteral("Preferences/recordSavePath"), QStringLiteral("/media/videos"));
    store->setSettings(QStringLiteral("Hotkeys/record"), QStringLiteral("Ctrl+Alt+R"));
    store->setSettings(QStringLiteral("Hotkeys/microphone"), QStringLiteral("Ctrl+Alt+M"));
    QVERIFY(settings->isRecordBySystemAudio());
    QVERIFY(settings->getIsRecordFlv());
    QCOMPARE(settings->getRecordSavePath(), QStringLiteral("/media/videos"));
    QCOMPARE(settings->getRecordHotKey(), QStringLiteral("Ctrl+Alt+R"));
    QCOMPARE(settings->getMicrophoneHotKey(), QStringLiteral("Ctrl+Alt+M"));

    settings->setCurRecordSubPath(QStringLiteral("/media/videos/7/20261217-120000.000"));
    QVERIFY(settings->saveUserSettingsConfigs());
    QCOMPARE(QSettings(store->filePath(), QSettings::IniFormat).value("Preferences/curRecordSubPath").toString(),
             QStringLiteral("/media/videos/7/20261217-120000.000"));
    QCOMPARE(settings->getCurRecordSubPath(), QStringLiteral("/media/videos/7/20261217-120000.000"));
}

// The team and the content hot keys are plain texts that survive a new process.
void TstPrefpanel::teamAndContentKeys()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QVERIFY(settings->getCurrentTeamId().isEmpty());
    settings->setCurrentTeam(QStringLiteral("t-81"));
    settings->setCurrentTeamName(QStringLiteral("Studio \"A\""));
    settings->setLastPageHotkey(QStringLiteral("Ctrl+Left"));
    settings->setNextPageHotkey(QStringLiteral("Ctrl+Right"));
    QVERIFY(settings->saveAllSettingConfigs());
    const QSettings file(VyoSettings::instance()->filePath(), QSettings::IniFormat);
    QCOMPARE(file.value("Account/currentTeamId").toString(), QStringLiteral("t-81"));
    QCOMPARE(file.value("Account/currentTeamName").toString(), QStringLiteral("Studio \"A\""));
    QCOMPARE(file.value("HotKeys/lastPage").toString(), QStringLiteral("Ctrl+Left"));
    QCOMPARE(settings->getNextPageHotKey(), QStringLiteral("Ctrl+Right"));
    QCOMPARE(settings->getCurrentTeamName(), QStringLiteral("Studio \"A\""));
}

// Every hot-key setter lands where its getter reads; the watermark signal
// comes once per change, not per write.
void TstPrefpanel::hotkeysCountAndWatermark()
{
    using TextGetter = QString (SettingsDataManager::*)() const;
    using TextSetter = void (SettingsDataManager::*)(const QString &);
    const QList<QPair<TextSetter, TextGetter>> hotkeys{
        {&SettingsDataManager::setMicrophoneHotkey, &SettingsDataManager::getMicrophoneHotKey},
        {&SettingsDataManager::setRecordHotkey, &SettingsDataManager::getRecordHotKey},
        {&SettingsDataManager::setChannelVisibleHotkey, &SettingsDataManager::getChannelVisibleHotKey},
        {&SettingsDataManager::setLastPageHotkey, &SettingsDataManager::getLastPageHotKey},
        {&SettingsDataManager::setNextPageHotkey, &SettingsDataManager::getNextPageHotKey}};
    SettingsDataManager *settings = SettingsDataManager::Instance();
    for (int i = 0; i < hotkeys.size(); ++i)
        (settings->*hotkeys[i].first)(QStringLiteral("Ctrl+F%1").arg(i + 1));
    for (int i = 0; i < hotkeys.size(); ++i)
        QCOMPARE((settings->*hotkeys[i].second)(), QStringLiteral("Ctrl+F%1").arg(i + 1));
    for (const auto &hotkey : hotkeys)
        (settings->*hotkey.first)(QString());

    QVERIFY(settings->getBrushSetHotKey().isEmpty());
    VyoSettings::instance()->setSettings(QStringLiteral("Hotkeys/brushSet"), QStringLiteral("Ctrl+B"));
    QCOMPARE(settings->getBrushSetHotKey(), QStringLiteral("Ctrl+B"));
    VyoSettings::instance()->removeSettings(QStringLiteral("Hotkeys/brushSet"));

    QCOMPARE(settings->getUploadCount(), 0);
    settings->setUploadCount(3);
    QCOMPARE(settings->getUploadCount(), 3);
    settings->setUploadCount(-2);
    QCOMPARE(settings->getUploadCount(), 0);

    QSignalSpy watermark(settings, &SettingsDataManager::sig_WatermarkChanged);
    const bool before = settings->isAddWatermark();
    settings->setAddWatermark(!before);
    settings->setAddWatermark(!before);
    settings->setAddWatermark(before);
    QCOMPARE(watermark.count(), 2);
    QCOMPARE(settings->isAddWatermark(), before);
}

void TstPrefpanel::freeValuesByKey()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QCOMPARE(settings->getConfigValue("mirror/port", "7000"), QStringLiteral("7000"));
    settings->setConfigValue("mirror/port", "7100");
    QCOMPARE(settings->getConfigValue("mirror/port", "7000"), QStringLiteral("7100"));
    // A value stored empty is a value, not a missing key.
    settings->setConfigValue("mirror/name", QString(""));
    QCOMPARE(settings->getConfigValue("mirror/name", "studio"), QString(""));
    // Free values never reach the named settings.
    settings->setNewSurface(false);
    settings->setConfigValue("Preferences/newSurface", "true");
    QVERIFY(!settings->isNewSurface());
    settings->setConfigValue(QString(), "lost");
    QCOMPARE(settings->getConfigValue(QString(), "fallback"), QStringLiteral("fallback"));
}

void TstPrefpanel::systemAudioChoiceSaved()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    for (bool systemAudio : {true, false}) {
        settings->setRecordBySystemAudio(systemAudio);
        QVERIFY(settings->saveSettingsConfig());
        const QSettings file(VyoSettings::instance()->filePath(), QSettings::IniFormat);
        QCOMPARE(file.value("Preferences/recordBySystemAudio").toBool(), systemAudio);
        QCOMPARE(settings->isRecordBySystemAudio(), systemAudio);
    }
}

// Cameras keep their order; deleting one tells the listeners its id; a list
// that cannot be read is no list.
void TstPrefpanel::webcamListAndDeletion()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    QVERIFY(settings->getWebcamList().isEmpty());
    QVERIFY(settings->addWebcamItem({QStringLiteral("Cam-B"), QStringLiteral("Hall"), QStringLiteral("rtsp://10.0.0.2/s")}));
    QVERIFY(settings->addWebcamItem({QStringLiteral("cam-a"), QStringLiteral("Desk"), QStringLiteral("rtsp://10.0.0.3/s")}));
    QVERIFY(settings->addWebcamItem({QStringLiteral("Cam-B"), QStringLiteral("Hall 2"), QStringLiteral("rtsp://10.0.0.4/s")}));
    QVERIFY(!settings->addWebcamItem({QString(), QStringLiteral("No id"), QString()}));
    QList<WebCamItemDataInfo> cameras = settings->getWebcamList();
    QCOMPARE(cameras.size(), 2);
    QCOMPARE(cameras.at(0).id, QStringLiteral("Cam-B"));
    QCOMPARE(cameras.at(0).name, QStringLiteral("Hall 2"));
    QCOMPARE(cameras.at(1).url, QStringLiteral("rtsp://10.0.0.3/s"));

    QSignalSpy deleted(settings, &SettingsDataManager::sig_deleteOneWebCamItem);
    QVERIFY(!settings->deleteWebcamItem(QStringLiteral("cam-b")));
    QVERIFY(settings->deleteWebcamItem(QStringLiteral("Cam-B")));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("Cam-B"));
    QCOMPARE(settings->getWebcamList().size(), 1);

    VyoSettings::instance()->setSettings(QStringLiteral("WebCams/list"), QStringLiteral("[{\"id\": "));
    QVERIFY(settings->getWebcamList().isEmpty());
    VyoSettings::instance()->setSettings(QStringLiteral("WebCams/list"), QString());
}

// An address with user and password never reaches the settings file: the
// keeping the studio hands in stores it elsewhere, and without one it is
// stored without them.
void TstPrefpanel::webcamAddressKeeping()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const QString secret = QStringLiteral("rtsp://admin:s3cret@10.0.0.8/live");
    QVERIFY(settings->addWebcamItem({QStringLiteral("cam-k"), QStringLiteral("Kept"), secret}));
    QCOMPARE(settings->getWebcamList().value(0).url, QStringLiteral("rtsp://10.0.0.8/live"));

    QHash<QString, QString> kept;
    QStringList forgotten;
    settings->setWebCamAddressKeeping(
        {[&kept](const QString &id, const QString &url) {
             kept.insert(id, url);
             return QStringLiteral("kept:") + id;
         },
         [&kept](const QString &id, const QString &stored) {
             return stored.startsWith(QLatin1String("kept:")) ? kept.value(id) : stored;
         },
         [&forgotten](const QString &id) { forgotten << id; }});
    WebCamItemDataInfo edited{QStringLiteral("cam-k"), QStringLiteral("Kept"), secret};
    settings->updateOneWebcamInfo(edited);
    QCOMPARE(settings->getWebcamList().value(0).url, secret);
    QVERIFY(settings->saveAllSettingConfigs());
    QFile file(VyoSettings::instance()->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("s3cret"));
    QVERIFY(settings->deleteWebcamItem(QStringLiteral("cam-k")));
    QCOMPARE(forgotten, QStringList{QStringLiteral("cam-k")});
    settings->setWebCamAddressKeeping({});
}

// An update replaces the camera of its id where it stands; an id nobody has
// changes nothing.
void TstPrefpanel::webcamAddedAndUpdatedInPlace()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->addOneWebcamInfo({QStringLiteral("cam-1"), QStringLiteral("Door"), QStringLiteral("rtsp://10.0.0.5/s")});
    settings->addOneWebcamInfo({QStringLiteral("cam-2"), QStringLiteral("Yard"), QStringLiteral("rtsp://10.0.0.6/s")});
    QSignalSpy updated(settings, &SettingsDataManager::sig_updateOneWebCamItem);
    WebCamItemDataInfo edited{QStringLiteral("cam-1"), QStringLiteral("Front door"), QStringLiteral("rtsp://10.0.0.7/s")};
    settings->updateOneWebcamInfo(edited);
    settings->updateOneWebcamInfo(edited);   // unchanged: not told again
    WebCamItemDataInfo unknown{QStringLiteral("cam-9"), QStringLiteral("Ghost"), QStringLiteral("rtsp://10.0.0.8/s")};
    settings->updateOneWebcamInfo(unknown);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first(), (QList<QVariant>{QStringLiteral("cam-1"), int(SettingsDataManager::WebCamEdited)}));

    WebCamItemDataInfo entry{QStringLiteral("stale"), QStringLiteral("stale"), QStringLiteral("stale")};
    settings->getOneWebcamByID(QStringLiteral("cam-2"), entry);
    QCOMPARE(entry.name, QStringLiteral("Yard"));
    for (const QString &missing : {QStringLiteral("cam-9"), QStringLiteral("CAM-2"), QString()}) {
        settings->getOneWebcamByID(missing, entry);
        QVERIFY(entry.id.isEmpty());
    }
    const QList<WebCamItemDataInfo> cameras = settings->getWebcamList();
    QCOMPARE(cameras.size(), 2);
    QCOMPARE(cameras.at(0).name, QStringLiteral("Front door"));
    QCOMPARE(cameras.at(0).url, QStringLiteral("rtsp://10.0.0.7/s"));
    QCOMPARE(cameras.at(1).id, QStringLiteral("cam-2"));
    VyoSettings::instance()->setSettings(QStringLiteral("WebCams/list"), QString());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray childMode = qgetenv(kChildModeVar);
    if (!childMode.isEmpty())
        return runChild(childMode);
    TstPrefpanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prefpanel.moc"
