#include "PlayerAVRecorder.h"

#include "EngineContext.h"
#include "FfmpegLogFilter.h"
#include "RecorderProfile.h"
#include "RecorderSession.h"
#include "RecorderTargets.h"
#include "VyoExternalMediaManager.h"

#include <QDebug>

PlayerAVRecorder::PlayerAVRecorder(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<_VyoCameraError>("_VyoCameraError");
    FfmpegLogFilter::instance().install();
}

PlayerAVRecorder::~PlayerAVRecorder()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_session)
        m_session->detach();
    m_session.reset();
}

int PlayerAVRecorder::startAVRecorder(const QString &filePath, const QString &, const QString &,
                                      const QString &engineName, const QString &, const QString &, bool,
                                      bool systemAudio, bool flv, const QString &profileKey)
{
    if (flv)
        qInfo() << "PlayerAVRecorder: FLV was asked for; the piece is written as MP4";
    return start(engineName, systemAudio, profileKey, filePath, false);
}

int PlayerAVRecorder::startPushing(const QString &target, const QString &engineName, bool, bool systemAudio,
                                   const QString &profileKey)
{
    return start(engineName, systemAudio, profileKey, target, true);
}

int PlayerAVRecorder::start(const QString &engineName, bool systemAudio, const QString &profileKey,
                            const QString &target, bool push)
{
    SessionSetup setup;
    setup.systemAudio = systemAudio;
    setup.profile = RecorderProfile::find(profileKey);
    int refused = 0;
    QStringList secrets;
    OutputTarget fileOutput;
    if (!setup.profile)
        refused = VyoCameraErrorBadProfile;
    else if (!videoEngineByName(engineName, &setup.engine))
        refused = VyoCameraErrorBadEngine;
    else if (push)
        refused = RecorderTargets::parse(target, &setup.outputs, &secrets);
    else
        refused = RecorderTargets::file(target, &fileOutput);
    if (!push && refused == 0)
        setup.outputs.append(fileOutput);
    if (refused != 0) {
        qWarning() << "PlayerAVRecorder: start refused with" << refused << "(profile" << profileKey << ", engine"
                   << engineName << ")";
        return refused;
    }

    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_session && !m_session->hasEnded()) {
        qWarning() << "PlayerAVRecorder: already running";
        return VyoCameraErrorBusy;
    }
    const int run = m_runs + 1;
    SessionEvents events;
    events.recordStarted = [this, run] { emit recordStarted(run); };
    events.firstFrame = [this](const QImage &frame) { emit firstVideoFrameFinished(frame); };
    events.failed = [this, run](int code) { emit failed(_VyoCameraError(code), run); };
    events.closed = [this, secrets, run] {
        for (const QString &secret : secrets)
            FfmpegLogFilter::instance().removeSecret(secret);
        emit closed(run);
    };
    events.pushStarted = [this](const QString &id) { emit pushStarted(id); };
    events.pushFailed = [this](const QString &id, int code) { emit pushFailed(id, _VyoCameraError(code)); };
    events.pushing = [this](int channels, int kibibytes) { emit pushing(channels, kibibytes); };
    events.captureLost = [this] { emit aCaptureExcept(); };
    events.openFailed = [this] { emit aOpenExcept(); };
    events.micDataMissing = [this] { emit aMicDataExcept(); };
    events.outputChanged = [this] { emit aCheckOutput(); };
    for (const QString &secret : qAsConst(secrets))
        FfmpegLogFilter::instance().addSecret(secret);
    auto session = std::make_unique<RecorderSession>(VyoExternalMediaManager::instance()->engine(), std::move(events));
    const int started = session->start(setup);
    if (started != 0) {
        for (const QString &secret : qAsConst(secrets))
            FfmpegLogFilter::instance().removeSecret(secret);
        return started;
    }
    m_session = std::move(session);
    m_runs = run;
    const RecorderProfile &profile = *setup.profile;
    qInfo().noquote() << "PlayerAVRecorder: started" << profile.key << (push ? "push to" : "recording to")
                      << setup.outputs.size() << "output(s)";
    return 0;
}

int PlayerAVRecorder::nextRun() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_runs + 1;
}

void PlayerAVRecorder::setFirstVideoPkgTimestamp(qint64 audioClockMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_session)
        m_session->setFirstVideoUs(audioClockMs * 1000);
}

qint64 PlayerAVRecorder::getVideo_First_Dts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_session ? m_session->firstVideoUs() : 0;
}

void PlayerAVRecorder::updateSrcImage(const QImage &frame, qint64 madeMs, std::shared_ptr<const AVFrame> nv12)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_session)
        m_session->addFrame(frame, madeMs < 0 ? -1 : madeMs * 1000, std::move(nv12));
}

void PlayerAVRecorder::stopUpdateFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_session)
        m_session->stop();
}

void PlayerAVRecorder::stopAVRecorder()
{
    stopUpdateFrame();
}

void PlayerAVRecorder::stopAllPushing()
{
    stopUpdateFrame();
}
