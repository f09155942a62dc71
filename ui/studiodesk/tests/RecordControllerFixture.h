#pragma once

#include "RecorderTestKit.h"
#include "SyntheticRecordSource.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"
#include "studiodesk/recordmanager/recordVideoManager.h"

#include "SettingsDataManager.h"
#include "VyoSettings.h"

#include <QDir>
#include <QTemporaryDir>

// The recording controller of the test process, driven through the calls
// the studio page makes, with a synthetic frame source in place of the engine
// and a recordings folder of the test's own.
class RecordControllerFixture
{
public:
    RecordControllerFixture()
        : m_source(QSize(1280, 720), &RecorderTestKit::numberedFrame)
    {
        VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recordSavePath"), m_dir.path());
        VyoSettings::instance()->setSettings(QStringLiteral("Preferences/userFpsType"), 1);
        controller()->setFrameSource(&m_source);
        m_root = RecordingFolderGuard::recordingsRoot();
        QDir().mkpath(m_root);
    }

    ~RecordControllerFixture()
    {
        idle();
        controller()->setFrameSource(nullptr);
        VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recordSavePath"));
        VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/userFpsType"));
        VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recEncodeWay"));
    }

    static recordVideoManager *controller() { return recordVideoManager::getInstance(); }

    // Back to idle between cases: nothing runs, no piece, no session.
    static void idle()
    {
        recordVideoManager *manager = controller();
        manager->setRecordingState(false);
        // Drops a running recorder without waiting for it (one replaced while
        // it ran never closes) and ends the feeder.
        manager->reset();
        manager->frameQueue().wakeAll();
        manager->clearMiddleVideoList();
        manager->setFinishedVideoRecordState(false);
        manager->setIsInRecordingLogic(false);
        manager->setIsInPushStreamingLogic(false);
    }

    // The folder of one recording, inside the recordings folder.
    QString recordingFolder(const QString &name) const
    {
        const QString folder = m_root + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        return folder;
    }

    // One piece as the studio page starts it; the start's result.
    static int startPiece(QString file)
    {
        recordVideoManager *manager = controller();
        manager->reset();
        if (!manager->checkAudioRecordEnvironment())
            return -1;
        manager->updateResolution(1280, 720);
        return manager->startAVRecord(file, format());
    }

    // 720p landscape at the stored frame rate, as the studio page reads it.
    static RecordingFormat format()
    {
        const int fpsType = SettingsDataManager::Instance()->getUserFpsType();
        return RecordingFormat::fromStored(int(RecordingFormat::Resolution::Hd720), fpsType, false);
    }

    SyntheticRecordSource &source() { return m_source; }
    QString root() const { return m_root; }
    QString tempPath() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    SyntheticRecordSource m_source;
    QString m_root;
};
