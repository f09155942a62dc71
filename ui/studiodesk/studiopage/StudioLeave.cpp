/*
 * Saves the studio's state on the way out and starts the program anew. saveAll() first lets the
 * widgets and managers put their state away, then writes the scenario file and the settings.
 * start() launches a detached copy whose arguments carry only the shortened address, while the
 * full one travels in the child's environment.
 */
#include "StudioLeave.h"

#include "studiodesk/EpisodeInfoManager.h"
#include "platform/SignInHandOver.h"
#include "SettingsDataManager.h"
#include "studiodesk/studiopage/SourceStripHolder.h"
#include "VyoSettings.h"
#include "studiodesk/cameraset/V3DInfoManager.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/toolbar/microphonePropertyManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>

namespace {

// Stands for the sign-in address in the restart log line.
const char kMaskedAddress[] = "<sign-in address withheld>";

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void StudioLeave::saveAll(CSceneShowWidget *sceneArea, SourceStripHolder *sourceStrips)
{
    if (sceneArea) {
        sceneArea->saveAllPainterInfo();
        sceneArea->saveMediaPositions();
    }
    microphonePropertyManager::getInstance()->saveMicrophoneConfig();
    // The strips write into the episode store, so this must come before the scenario file is
    // saved.
    if (sourceStrips)
        sourceStrips->saveSourceStatus();
    // Transient sources leave the store before the write, or they would end up in the scenario
    // file. The running store loses them too.
    EpisodeInfoManager::getInstance()->removeTransientSources();
    EpisodeInfoManager::getInstance()->saveScenarioInfoToFile();
    SettingsDataManager::Instance()->saveAllSettingConfigs();
    saveAvatars();
    VyoSettings::instance()->sync();
}

void StudioLeave::saveAvatars()
{
    if (SettingsDataManager::Instance()->getV3DSupportState())
        V3DInfoManager::getInstance()->writeV3dDataConfig();
}

QStringList StudioLeave::arguments(const Restart &restart)
{
    // The order is positional. A language change alone gives "restart", "1", "0", the address,
    // "0". loggedArguments() relies on the address being at index 3.
    return {QStringLiteral("restart"), flagText(restart.changeLanguage), flagText(restart.modifyPassword),
            SignInHandOver::withoutQuery(restart.signInAddress), flagText(restart.logoutOnRestart)};
}

QStringList StudioLeave::loggedArguments(const Restart &restart)
{
    QStringList logged = arguments(restart);
    logged[3] = QLatin1String(kMaskedAddress);
    return logged;
}

void StudioLeave::start(const Restart &restart)
{
    qInfo() << "QQQQ--Restart the Ocuvi program with these parameters:" << loggedArguments(restart);
    // A failed start is tried exactly once more, and the second result is not looked at.
    if (startOnce(restart))
        return;
    qWarning() << "QQQQ--Restart the Ocuvi program failed,retry one time :";
    startOnce(restart);
}

bool StudioLeave::startOnce(const Restart &restart)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(arguments(restart));
    // Starts from a copy of this process's environment, so the child keeps the usual variables and
    // this process's own stay unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    SignInHandOver::putInto(&environment, restart.signInAddress);
    SignInHandOver::putKeyringKept(&environment, restart.keyringKeptAccount);
    process.setProcessEnvironment(environment);
    // A detached child outlives the local QProcess and this program. The result tells only that it
    // was started.
    return process.startDetached();
}
