/*
 * Runs a recording or a live push from its start to its stop. A recorder has to be created first;
 * a start then has the scene source fill the frame queue, and a feeder thread empties it into the
 * recorder. The first start moves this controller to the recorder thread, so its queued slots run
 * there from then on, while direct calls still run on the caller's thread. The recorder's start,
 * failure and close signals carry the name of their start, so that late ones of an earlier piece
 * are told apart. Recorded pieces are kept in a list with their durations, from which the waveform
 * pictures are requested.
 */
#include "recordVideoManager.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/recordmanager/CursorCapture.h"
#include "studiodesk/recordmanager/OpenglRecordFrameSource.h"
#include "studiodesk/recordmanager/popImageToPlayerAVRecorderThread.h"
#include "studiodesk/recordmanager/RecordEngineChoice.h"
#include "studiodesk/recordmanager/RecorderCloseWait.h"
#include "studiodesk/recordmanager/RecordErrorTexts.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"
#include "studiodesk/recordmanager/RecordThumbnail.h"
#include "studiodesk/recordmanager/recorder/RecorderMicrophone.h"

#include "capture/CGenWavesPic.h"

#include "PlayerAVRecorder.h"
#include "SettingsDataManager.h"
#include "VyoConfirmDialog.h"
#include "VyoExternalMediaManager.h"
#include "vyoimage/SharedNv12Frame.h"
#include "promptWidget.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>

namespace {

// A recorder that has not closed by then is taken as failed, so a stop never
// freezes the studio.
const int kStopWaitMs = 10000;
// At exit the interface thread no longer answers: a recorder thread still
// waiting on it after this long is left to the end of the process.
const unsigned long kExitJoinMs = 5000;
// The frame queue holds two seconds of frames.
const int kQueueSeconds = 2;
// The waveform strip under a piece on the clip page.
const char kWaveColour[] = "0x8EAFFF";
const int kWaveWidth = 720;

// Wall clock, used for piece durations and log lines; frames are stamped with the audio clock
// instead.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

SettingsDataManager *settings()
{
    return SettingsDataManager::Instance();
}

// The channel ids of a push-channel array; false when it is no JSON array of
// objects. Addresses and keys stay out of every log line.
bool pushChannelIds(const QString &channels, QStringList *ids)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(channels.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    // An empty array passes with no ids. An element that is no object fails the whole array, and
    // ids found before it stay in the list, so the list counts only when the result is true.
    for (const QJsonValue &channel : document.array()) {
        if (!channel.isObject())
            return false;
        *ids << channel.toObject().value(QStringLiteral("channelid")).toString();
    }
    return true;
}

} // namespace

recordVideoManager *recordVideoManager::getInstance()
{
    // Made once, whichever thread comes first; destroyed at process exit.
    static recordVideoManager manager;
    return &manager;
}

recordVideoManager::recordVideoManager(QObject *parent)
    : QObject(parent)
    , m_pEngineSource(std::make_unique<OpenglRecordFrameSource>())
    , m_pMainThreadContext(std::make_unique<QObject>())
    , m_pCursorCapture(std::make_unique<CursorCapture>())
    , m_pMicrophone(std::make_unique<RecorderMicrophone>())
{
    // Both error types have to be known to Qt's meta-type system to travel as arguments of queued
    // signals.
    qRegisterMetaType<EXCEPTIONERRORCODE>("EXCEPTIONERRORCODE");
    qRegisterMetaType<_VyoCameraError>("VyoCameraError");
    // Made before this controller, the media manager is destroyed after it at
    // exit: recorders still release their microphone taps on the recorder
    // thread until the destructor has joined it.
    VyoExternalMediaManager::instance();
    // Direct, because this controller later lives on the recorder thread: a queued hand-over would
    // make the volume and selection signals wait for that thread's event loop.
    connect(m_pMicrophone.get(), &RecorderMicrophone::volumeChanged, this, &recordVideoManager::audioVolumeChanged,
            Qt::DirectConnection);
    connect(m_pMicrophone.get(), &RecorderMicrophone::selectionApplied, this,
            &recordVideoManager::updateVoiceSettingWidgetData, Qt::DirectConnection);
    // The context object has no parent and is not moved with the controller, so these two answers
    // keep running on the thread that built it.
    connect(m_pMicrophone.get(), &RecorderMicrophone::selectionChanged, m_pMainThreadContext.get(),
            [this] { slotAudioResource(); });
    connect(m_pMicrophone.get(), &RecorderMicrophone::captureFailed, m_pMainThreadContext.get(), [this] {
        if (m_bRecording)
            exceptionDealFunction(EXCEPTION_AUDIO_CAPTURE);
    });
}

// Feeders first, while the recorder thread still runs their last hand-off;
// then the thread, waited for until it has finished. One that does not end
// keeps what it may still touch: the process is ending anyway.
recordVideoManager::~recordVideoManager()
{
    stopFeeders();
    if (m_pRecordThread && m_pRecordThread->isRunning()) {
        // The event loop ends only when the slot it is running returns, hence the wait with a
        // limit.
        m_pRecordThread->quit();
        if (!m_pRecordThread->wait(kExitJoinMs)) {
            qWarning() << "recorder thread did not end within" << kExitJoinMs << "ms; left to the process exit";
            m_pEngineSource.release();
            m_pMainThreadContext.release();
            // The thread object is left undeleted too: Qt aborts the process when a running
            // QThread is destroyed.
            return;
        }
        qInfo() << "recorder thread ended";
    }
    delete m_pRecordThread;
    // With the recorder thread ended, nothing there can still be using the last recorder, so it is
    // deleted directly.
    delete m_pRecorder.exchange(nullptr);
}

void recordVideoManager::stopFeeders()
{
    // All the flags are set before the one wake-up, so the feeders wind down side by side and the
    // waits below mostly overlap.
    for (const QPointer<popImageToPlayerAVRecorderThread> &feeder : qAsConst(m_feeders)) {
        if (feeder)
            feeder->requestStop();
    }
    m_frameQueue.wakeAll();
    // A feeder's hand-off can wait on a recorder thread that itself waits
    // on the interface thread, which at exit runs no events: such a feeder
    // is left to the process exit.
    for (const QPointer<popImageToPlayerAVRecorderThread> &feeder : qAsConst(m_feeders)) {
        // A feeder that already finished has deleted itself, which leaves its pointer null.
        if (!feeder)
            continue;
        if (!feeder->wait(kExitJoinMs)) {
            qWarning() << "recording feeder did not end within" << kExitJoinMs << "ms; left to the process exit";
            continue;
        }
        // Deleted here because the deleteLater tied to its finish needs an event loop that no
        // longer runs at exit; Qt drops such a pending request along with the object.
        delete feeder.data();
    }
    m_feeders.clear();
}

bool recordVideoManager::getRecordingState() const
{
    return m_bRecording;
}

void recordVideoManager::setRecordingState(bool recording)
{
    m_bRecording = recording;
    emit sig_recordingStateChanged(recording);
}

bool recordVideoManager::getIsInRecordingLogic() const
{
    return m_bInRecordingLogic;
}

void recordVideoManager::setIsInRecordingLogic(bool inLogic)
{
    if (m_bInRecordingLogic == inLogic)
        return;
    // Sent before the member changes: a listener called directly gets the new state as the
    // argument, but getIsInRecordingLogic() still answers with the old one.
    emit BridgeConnector::getInstance()->signalRecordingStatusChanged(inLogic);
    m_bInRecordingLogic = inLogic;
    // The next session chooses its frame rate afresh.
    if (!inLogic)
        m_iSessionFrameRate = 0;
}

bool recordVideoManager::getIsInPushStreamingLogic() const
{
    return m_bInPushStreamingLogic;
}

void recordVideoManager::setIsInPushStreamingLogic(bool inLogic)
{
    if (m_bInPushStreamingLogic == inLogic)
        return;
    emit BridgeConnector::getInstance()->signalPushStreamStatusChanged(inLogic);
    m_bInPushStreamingLogic = inLogic;
}

void recordVideoManager::setFinishedVideoRecordState(bool finished)
{
    m_bFinishedRecord = finished;
}

void recordVideoManager::setSceneIndex(int iSceneIndex)
{
    m_iSceneIndex = iSceneIndex;
}

void recordVideoManager::updateResolution(int width, int height)
{
    m_iOutputWidth = width;
    m_iOutputHeight = height;
}

void recordVideoManager::setRecordVideoSaveFolderPath(QString folder)
{
    m_strSaveFolder = folder;
    settings()->setCurRecordSubPath(folder);
    settings()->saveUserSettingsConfigs();
}

void recordVideoManager::startOrStopGenBgr(bool start)
{
    if (start)
        startFrames();
    else
        frameSource()->stop(m_iSceneIndex);
}

// Each picture the scene makes is queued once, as it is made, on the
// source's thread. The queue refuses them until the feeder of the piece or
// push opens it, and again after its stop.
void recordVideoManager::startFrames()
{
    m_frameQueue.close();
    // Stamped with the time it was composed for: the road after it may hold
    // a frame up.
    frameSource()->start(m_iSceneIndex, [this](const QImage &picture,
                                               const std::shared_ptr<const SharedNv12Frame> &nv12, qint64 agoMs) {
        addImageToQueue(picture, nv12, agoMs);
    });
}

void recordVideoManager::addImageToQueue(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12,
                                         qint64 agoMs)
{
    // With the audio clock at 5000 ms and a picture composed 40 ms ago, the stamp is 4960. At
    // clock 20 it would be -20 and becomes 0, since a negative stamp would run into the -1 that
    // means unknown.
    const qint64 nowMs = VyoExternalMediaManager::instance()->getAudioRecorderMS();
    m_frameQueue.append(picture, std::max<qint64>(0, nowMs - agoMs), nv12);
}

void recordVideoManager::updateCaptureMouseFocus(bool focus)
{
    m_bCaptureMouseFocus = focus;
}

void recordVideoManager::updateCaptureRect(const QRect &rect)
{
    m_captureRect = rect;
}

void recordVideoManager::attachCursorToImage(QImage &image)
{
    m_pCursorCapture->attachCursorToImage(image, m_captureRect, m_bCaptureMouseFocus, m_iOutputWidth,
                                          QCursor::pos());
}

void recordVideoManager::setFrameSource(RecordFrameSource *source)
{
    m_pFrameSource = source;
}

RecordFrameSource *recordVideoManager::frameSource() const
{
    // Read once, so the test and the result use the same pointer. Setting a null source brings
    // back the built-in one.
    RecordFrameSource *source = m_pFrameSource;
    return source ? source : m_pEngineSource.get();
}

RecordFrameQueue &recordVideoManager::frameQueue()
{
    return m_frameQueue;
}

// Has to come before every start that follows a reset(): without a recorder the start is refused.
// The state of the previous recorder, its error and failure time included, is cleared here.
int recordVideoManager::createAVPlayerHandle()
{
    auto *recorder = new PlayerAVRecorder;
    connectRecorder(recorder, m_starts.newRecorder());
    m_bRecorderClosed = false;
    m_bRecorderStarted = false;
    m_iRecorderError = 0;
    m_llRecorderFailedMs = 0;
    // The exchange puts the new recorder in place in one step, so another thread reading the
    // pointer meets the old or the new one, with no empty moment between.
    retireRecorder(m_pRecorder.exchange(recorder));
    return checkMacAudioPluginState();
}

// A retired recorder's signals already on their way still arrive after the
// disconnect: each carries the start it belongs to.
void recordVideoManager::connectRecorder(PlayerAVRecorder *recorder, quint32 serial)
{
    // The lambda holds the serial of this recorder and gets the run from the signal; together they
    // name one start, which the slots compare with the current one.
    connect(recorder, &PlayerAVRecorder::failed, this, [this, serial](_VyoCameraError err, int run) {
        onVideoFailed(err, RecorderStarts::name(serial, run));
    });
    connect(recorder, &PlayerAVRecorder::pushing, this, &recordVideoManager::onRecordPushing);
    connect(recorder, &PlayerAVRecorder::aCaptureExcept, this, &recordVideoManager::onAudioCaptureException);
    connect(recorder, &PlayerAVRecorder::aMicDataExcept, this, &recordVideoManager::onMicDataException);
    connect(recorder, &PlayerAVRecorder::aCheckOutput, this, &recordVideoManager::onAudioOutputChanged);
    connect(recorder, &PlayerAVRecorder::aOpenExcept, this, &recordVideoManager::onAudioOpenException);
    connect(recorder, &PlayerAVRecorder::closed, this,
            [this, serial](int run) { onStopRecordFinished(RecorderStarts::name(serial, run)); });
    connect(recorder, &PlayerAVRecorder::recordStarted, this,
            [this, serial](int run) { slotRecordFirstFrameTime(RecorderStarts::name(serial, run)); });
    // Direct: the slot runs on whichever thread emits the signal, which is why the thumbnail has a
    // mutex of its own.
    connect(recorder, &PlayerAVRecorder::firstVideoFrameFinished, this,
            &recordVideoManager::slotFirstVideoFrameFinished, Qt::DirectConnection);
    connect(recorder, &PlayerAVRecorder::pushFailed, this, &recordVideoManager::signalLiveFailed);
    connect(recorder, &PlayerAVRecorder::pushStarted, this, &recordVideoManager::signalLiveStarted);
}

// The recorder thread may be inside updateSrcImage with this recorder: the
// deletion waits there behind that hand-off, and no later frame reaches it
// since m_pRecorder no longer names it.
void recordVideoManager::retireRecorder(PlayerAVRecorder *recorder)
{
    if (!recorder)
        return;
    QObject::disconnect(recorder, nullptr, this, nullptr);
    // The recorder thread is made by the first start, so before that no hand-off can be under way
    // and the recorder can go at once.
    if (!m_pRecordThread) {
        delete recorder;
        return;
    }
    // Qt lets an object be moved away only from the thread it lives in, so a recorder has to be
    // retired on the thread that created it.
    recorder->moveToThread(m_pRecordThread);
    recorder->deleteLater();
}

int recordVideoManager::chooseFrameRate(const RecordingFormat &format)
{
    // The first piece of a session fixes the rate for the ones after it: if it began at 30 and the
    // format now says 60, the next piece still gets 30. This needs setIsInRecordingLogic(true)
    // before the first start; outside a session the format decides each time.
    if (m_bInRecordingLogic && m_iSessionFrameRate > 0)
        return m_iSessionFrameRate;
    const int rate = format.fps();
    if (m_bInRecordingLogic)
        m_iSessionFrameRate = rate;
    return rate;
}

int recordVideoManager::startAVRecord(QString &filePath, const RecordingFormat &format)
{
    m_bPushMode = false;
    // Checked before the frames start, so a microphone failure returns with the scene source
    // untouched.
    const int audio = prepareAudioForStart();
    if (audio != START_OK)
        return audio;
    startFrames();
    // Taken before the recorder opens, so the time the opening takes does not shift the timestamp
    // handed over below.
    const qint64 audioClock = VyoExternalMediaManager::instance()->getAudioRecorderMS();
    const QString engine = RecordEngineChoice::forRecording(settings()->getRecEncodeWay());
    m_iFrameRate = chooseFrameRate(format);
    // A format key K at 30 frames a second gives the profile K_30.
    const QString profile = format.profileKey() + QLatin1Char('_') + QString::number(m_iFrameRate);
    PlayerAVRecorder *recorder = m_pRecorder;
    if (!recorder) {
        qWarning() << ">>>>>>>>>>>>>>>recordVideoManager::startAVRecord without a recorder";
        return START_REFUSED;
    }
    // The path and the name of the start are set before the recorder runs, because its started
    // signal may come before startAVRecorder returns. Clearing the ready path makes isPieceReady()
    // false until this piece has really begun.
    m_strStartingPiece = filePath;
    m_strReadyPiece.clear();
    m_starts.nameNextStart(*recorder);
    const int ret = recorder->startAVRecorder(filePath, QString(), QString(), engine, QString(), QString(), true,
                                              settings()->isRecordBySystemAudio(), settings()->getIsRecordFlv(),
                                              profile);
    recorder->setFirstVideoPkgTimestamp(audioClock);
    qInfo() << "RRRRR--start recording" << filePath << "engine" << engine << "profile" << profile;
    if (ret != 0) {
        qWarning() << ">>>>>>>>>>>>>>>PlayerAVRecorder::startAVRecorder function return" << ret;
        return START_REFUSED;
    }
    // Tells a later stop that there is a running recorder whose close is worth waiting for.
    m_bRecorderStarted = true;
    // The 1000 ms stand until the stop writes the real duration. The index follows the last piece,
    // not the list size: after 0, 1, 2 lose the middle one, the next is 3 and not a second 2.
    if (!m_bFinishedRecord)
        m_videoPieces.append({filePath, 1000, m_videoPieces.isEmpty() ? 0 : m_videoPieces.last().index + 1});
    startMakeVideoWorkThread();
    setRecordingState(true);
    return START_OK;
}

void recordVideoManager::startMakeVideoWorkThread()
{
    // At 30 frames a second the queue holds 60. The frame rate has to be chosen before this call.
    m_frameQueue.setCapacity(kQueueSeconds * m_iFrameRate);
    m_frameQueue.resetCounters();
    m_frameQueue.open();
    auto *feeder = new popImageToPlayerAVRecorderThread(m_frameQueue);
    m_pFeederThread = feeder;
    // Finished feeders have deleted themselves and left null entries; without this the list would
    // grow with every piece.
    m_feeders.removeAll(nullptr);
    m_feeders.append(feeder);
    // Blocking is possible only between two threads; it would deadlock if the controller lived on
    // the feeder's own thread. The move to the recorder thread below therefore comes before the
    // feeder starts.
    connect(feeder, &popImageToPlayerAVRecorderThread::signal_updateSrcImage, this,
            &recordVideoManager::slotUpdateSrcImage, Qt::BlockingQueuedConnection);
    connect(feeder, &popImageToPlayerAVRecorderThread::signal_thread_quit, feeder, &QThread::quit);
    connect(feeder, &QThread::finished, feeder, &QObject::deleteLater);
    // Done once; later pieces find the controller on its thread already. Qt refuses to move an
    // object that has a parent, so the single instance is made without one.
    if (!m_pRecordThread) {
        m_pRecordThread = new QThread;
        m_pRecordThread->setObjectName(QStringLiteral("recorder"));
        moveToThread(m_pRecordThread);
        m_pRecordThread->start(QThread::InheritPriority);
    }
    feeder->start(QThread::InheritPriority);
    // A first guess, replaced when the recorder reports that the piece has begun.
    m_llPieceStartMs = nowMs();
}

void recordVideoManager::slotUpdateSrcImage(QImage &img, qint64 madeMs,
                                            const std::shared_ptr<const SharedNv12Frame> &nv12)
{
    // The pointer is read once, as a reset may clear it at any moment. Without a recorder the
    // frame is dropped, and the feeder is released all the same.
    if (PlayerAVRecorder *recorder = m_pRecorder)
        recorder->updateSrcImage(img, madeMs, SharedNv12Frame::planesOf(nv12));
}

void recordVideoManager::stopRecordVideoTask()
{
    popImageToPlayerAVRecorderThread *feeder = m_pFeederThread;
    // A second stop, or one after the feeder is gone, does nothing, so the duration of the last
    // piece is not written again.
    if (!feeder || feeder->isStopRequested())
        return;
    qInfo() << ">>>>>>>>>>>>>>>recordVideoManager::stopMakeVideoTask() call start";
    PlayerAVRecorder *recorder = m_pRecorder;
    // Waiting makes sense only for a recorder that started and has not closed or failed yet; any
    // other would use up the full 10 seconds, as its close signal has already come or never will.
    if (recorder && m_bRecorderStarted && !m_bRecorderClosed) {
        qInfo() << "begin loop func:" << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        // The stop calls are handed to the wait instead of being made before it: a close emitted
        // while they run would otherwise come before anyone listens. The feeder has not been told
        // to stop yet and can still deliver frames meanwhile.
        const bool closed = RecorderCloseWait::run(recorder, &PlayerAVRecorder::closed, [this, recorder] {
            recorder->stopUpdateFrame();
            recorder->stopAVRecorder();
            recorder->stopAllPushing();
            frameSource()->stop(m_iSceneIndex);
        }, kStopWaitMs);
        qInfo() << "end loop func:" << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        if (!closed) {
            qWarning() << ">>>>>>>>>>>>>>>the recorder did not close within" << kStopWaitMs << "ms; taken as failed";
            m_bRecorderClosed = true;
        }
    }
    // The member is read again in place of the local pointer, since the feeder deletes itself once
    // its loop ends and may be gone after the wait.
    if (m_pFeederThread)
        m_pFeederThread->requestStop();
    // The flag is set before the wake-up, so a feeder woken from an empty queue finds it and
    // leaves.
    m_frameQueue.wakeAll();
    m_frameQueue.close();
    // A piece the recorder failed in holds only what came before the failure.
    const qint64 failedAt = m_llRecorderFailedMs;
    // For a piece begun at 1000 that failed at 6000 and was stopped at 9000, the duration is 5000
    // and not 8000. The lower bound of 0 covers a wall clock that was set back in between.
    const qint64 end = failedAt > 0 ? qMin(failedAt, nowMs()) : nowMs();
    if (!m_videoPieces.isEmpty())
        m_videoPieces.last().durationMs = int(qMax<qint64>(0, end - m_llPieceStartMs));
    qInfo() << ">>>>>>>>>>>>>>>recordVideoManager::stopMakeVideoTask() call end";
}

// Unlike stopRecordVideoTask() it does not wait for the recorder to close, writes no duration and
// leaves the scene source running.
void recordVideoManager::pauseMakeVideoTask()
{
    if (!m_pFeederThread || m_pFeederThread->isStopRequested())
        return;
    m_pFeederThread->requestStop();
    m_frameQueue.wakeAll();
    if (PlayerAVRecorder *recorder = m_pRecorder) {
        recorder->stopAVRecorder();
        recorder->stopAllPushing();
    }
}

void recordVideoManager::reset()
{
    // The recorder goes first: a frame handed over after this finds none and is dropped.
    retireRecorder(m_pRecorder.exchange(nullptr));
    m_frameQueue.close();
    if (m_pFeederThread && !m_pFeederThread->isStopRequested())
        m_pFeederThread->requestStop();
}

QList<recordVideoManager::stuVideoInfo> recordVideoManager::getVideoFileList() const
{
    return m_videoPieces;
}

int recordVideoManager::getVideoFileListCount() const
{
    return m_videoPieces.size();
}

void recordVideoManager::clearMiddleVideoList()
{
    m_videoPieces.clear();
}

void recordVideoManager::removeVideoClipByIndex(int index)
{
    // This is the position in the list, which differs from the index stored in a piece once an
    // earlier one was removed.
    if (index < 0 || index >= m_videoPieces.size())
        return;
    const QString path = m_videoPieces.at(index).filePath;
    // A file that cannot be deleted is only logged; its entry leaves the list either way.
    if (!RecordingFolderGuard::removeInside(RecordingFolderGuard::recordingsRoot(), path))
        qWarning() << ">>>>>>>>>>>>>>>removeVideoClipByIndex  failed:" << path;
    m_videoPieces.removeAt(index);
}

void recordVideoManager::deleteTheMiddleVideoFile()
{
    if (!m_bFinishedRecord)
        return;
    // With two or more pieces the whole save folder goes, not just the files in the list. With a
    // single piece the disk is left alone and only the list is emptied.
    if (m_videoPieces.size() > 1
        && !RecordingFolderGuard::removeInside(RecordingFolderGuard::recordingsRoot(), m_strSaveFolder))
        qWarning() << ">>>>>>>>>>>>>>>File deletion failed:" << m_strSaveFolder;
    m_videoPieces.clear();
}

QImage recordVideoManager::getVideoThumbnail() const
{
    QMutexLocker lock(&m_thumbnailMutex);
    return m_thumbnail;
}

qint64 recordVideoManager::getRecorderMS() const
{
    PlayerAVRecorder *recorder = m_pRecorder;
    if (!recorder)
        return 0;
    // The first video timestamp is in microseconds and the audio clock in milliseconds: a clock of
    // 12500 and a timestamp of 2500000 give 10000 ms recorded.
    return VyoExternalMediaManager::instance()->getAudioRecorderMS() - recorder->getVideo_First_Dts() / 1000;
}

void recordVideoManager::exceptionDealFunction(EXCEPTIONERRORCODE code)
{
    emit signal_exceptionRecord(code);
}

void recordVideoManager::slotStopRecordAndDeleteFile()
{
    // Cleared before the stop, because onStopRecordFinished() takes a close during a recording for
    // a failure. Written directly, so no state change is signalled.
    m_bRecording = false;
    stopRecordVideoTask();
    // The deletion that follows does nothing unless the recording is marked as finished.
    setFinishedVideoRecordState(true);
    deleteTheMiddleVideoFile();
}

void recordVideoManager::onPieceStarted(quint64 piece)
{
    // Checked again here, as another start may have come while this call sat in the main thread's
    // event queue.
    if (!m_starts.isCurrent(piece) || m_bPushMode || m_strStartingPiece.isEmpty())
        return;
    // Stored before the signal, so a listener that asks isPieceReady() at once gets a yes.
    m_strReadyPiece = m_strStartingPiece;
    emit recordingReady(m_strReadyPiece);
}

bool recordVideoManager::isPieceReady(const QString &filePath) const
{
    return !filePath.isEmpty() && filePath == m_strReadyPiece;
}

void recordVideoManager::slotRecordFirstFrameTime(quint64 piece)
{
    if (!m_starts.isCurrent(piece))
        return;
    // The duration counts from here and no longer from the start of the feeder, which leaves out
    // the time the recorder took to begin.
    m_llPieceStartMs = nowMs();
    if (m_bPushMode)
        emit signal_pushStreamSuccess();
    // The answer is kept on the main thread, where its listeners ask for it.
    QMetaObject::invokeMethod(m_pMainThreadContext.get(), [this, piece] { onPieceStarted(piece); },
                              Qt::QueuedConnection);
}

void recordVideoManager::slotFirstVideoFrameFinished(QImage img)
{
    // Converted before the lock is taken, so a reader of the thumbnail waits only for the
    // assignment.
    const QImage thumbnail = RecordThumbnail::fromEngineFrame(img);
    {
        QMutexLocker lock(&m_thumbnailMutex);
        m_thumbnail = thumbnail;
    }
    // A push keeps its thumbnail but does not start the recording timer.
    if (m_bInPushStreamingLogic)
        return;
    qInfo() << "TTTTT ----- show REC and refresh time. time is:"
            << QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"));
    emit startRefreshRecordTimer();
}

void recordVideoManager::onStopRecordFinished(quint64 piece)
{
    qInfo() << ">>>>>>>>>>>>>>>recordVideoManager::close AVPlayer ptr,state =" << m_bRecording;
    // An earlier piece closing late, after the next one began, is that
    // piece's normal end: the current one goes on.
    if (!m_starts.isCurrent(piece)) {
        qInfo() << "the close of an earlier piece; the current piece is not touched";
        emit signal_closeAVRecord();
        return;
    }
    // A wanted stop clears the recording state first, so a close that still finds it set came from
    // the recorder itself. Marking it closed spares the following stop its wait.
    if (m_bRecording) {
        m_bRecorderClosed = true;
        // A recorder that failed closes after saying so: reported once.
        if (m_iRecorderError == 0)
            exceptionDealFunction(EXCEPTION_RECORDER_FAILED);
        return;
    }
    emit signal_closeAVRecord();
}

bool recordVideoManager::generateWavePngFile(int piecesBeforeLast)
{
    // Counts back from the newest piece: with three pieces, 0 gives index 2 and 2 gives index 0,
    // while 3 gives -1 and is refused. A negative count would point past the end, hence the second
    // check.
    const int index = m_videoPieces.size() - 1 - piecesBeforeLast;
    if (index < 0 || piecesBeforeLast < 0 || m_bPushMode)
        return false;
    // A copy: the request outlives this call, and the list may change meanwhile.
    const stuVideoInfo piece = m_videoPieces.at(index);
    if (!requestWavePicture(piece.filePath, piece.durationMs))
        return false;
    m_llWaveStartMs = nowMs();
    return true;
}

bool recordVideoManager::generateMergeWavePng(QString filePath, int durationMs)
{
    if (filePath.isEmpty() || durationMs <= 0)
        return false;
    return requestWavePicture(filePath, durationMs);
}

// The controller may live on the recorder thread; the generator and its
// answer stay on the calling (main) thread.
bool recordVideoManager::requestWavePicture(QString file, int durationMs)
{
    // Made on the first request, so the generator belongs to the thread that asks for pictures and
    // not to the one the controller was moved to.
    if (!m_pWavesPic) {
        m_pWavesPic = std::make_unique<CGenWavesPic>();
        connect(m_pWavesPic.get(), &CGenWavesPic::PngReady, this, &recordVideoManager::slotCheckPngFileName,
                Qt::DirectConnection);
    }
    QString picture;
    if (!m_pWavesPic->generateWavesPic({file}, {durationMs}, picture, QString::fromLatin1(kWaveColour), kWaveWidth))
        return false;
    // One map leads from each requested picture to its media file, the other from the file to its
    // newest picture. A second request for the same file replaces only the latter, which marks the
    // earlier picture as outdated.
    m_wavePieceOf.insert(picture, file);
    m_newestWaveOf.insert(file, picture);
    return true;
}

void recordVideoManager::slotCheckPngFileName(QString strPngName)
{
    qInfo() << "----------- Generate Png File Path ------------" << strPngName;
    if (strPngName.isEmpty())
        return;
    const QString piece = m_wavePieceOf.take(strPngName);
    // If a file was asked for twice, giving p1 and then p2, p1 is deleted whenever it arrives:
    // before p2 the newest name is p2, and after p2 the entry is gone and compares as empty.
    if (piece.isEmpty() || m_newestWaveOf.value(piece) != strPngName) {
        // An older request for the file ended late: nothing will show it.
        QFile::remove(strPngName);
        return;
    }
    m_newestWaveOf.remove(piece);
    qInfo() << "AAAAA---- send wave pic file signal ---- by recordVideoManager::slotCheckPngFileName- cost time(ms):"
            << nowMs() - m_llWaveStartMs;
    emit signal_sendWavePic(strPngName, piece);
}

void recordVideoManager::onVideoFailed(_VyoCameraError err, quint64 piece)
{
    qWarning() << ">>>>>>>>>>>>>>>onVideoFailed,error:" << int(err);
    if (!m_starts.isCurrent(piece)) {
        qInfo() << "the failure of an earlier piece; the current piece is not touched";
        return;
    }
    // The stop that follows does not wait for a recorder that has already failed.
    m_bRecorderClosed = true;
    // Only the first error counts: a later one must not move the failure time, which
    // stopRecordVideoTask() uses as the end of the piece. Later errors are still signalled below.
    if (m_iRecorderError == 0) {
        m_llRecorderFailedMs = nowMs();
        m_iRecorderError = int(err);
    }
    if (m_bPushMode) {
        emit signal_exceptionPushStream(RecordErrorTexts::pushFailure(err), err);
        return;
    }
    exceptionDealFunction(EXCEPTION_RECORDER_FAILED);
}

void recordVideoManager::onRecordPushing(int ret, int size)
{
    qInfo() << ">>>>>>>>>>>>>>>onRecordPushing ret = " << ret << " size = " << size;
}

void recordVideoManager::onAudioCaptureException()
{
    qWarning() << ">>>>>>>>>>>>>>>recordVideoManager::onAudioCaptureException";
    // Here, as in the three handlers below, the trouble is reported only during a recording;
    // startPush() does not set that state, so in a push it is just logged.
    if (m_bRecording)
        exceptionDealFunction(EXCEPTION_AUDIO_CAPTURE);
}

void recordVideoManager::onAudioOpenException()
{
    qWarning() << ">>>>>>>>>>>>>>>recordVideoManager::onAudioOpenException";
    if (m_bRecording)
        exceptionDealFunction(EXCEPTION_AUDIO_OPEN);
}

void recordVideoManager::onAudioOutputChanged()
{
    qWarning() << ">>>>>>>>>>>>>>>recordVideoManager::onAudioOutputChanged";
    if (m_bRecording)
        exceptionDealFunction(EXCEPTION_AUDIO_OUTPUT_CHANGED);
}

void recordVideoManager::onMicDataException()
{
    qWarning() << ">>>>>>>>>>>>>>>recordVideoManager::onMicDataException";
    if (m_bRecording)
        exceptionDealFunction(EXCEPTION_MIC_DATA);
}

// Live push.

int recordVideoManager::startLiveStream(const RecordingFormat &format, QString url)
{
    qInfo() << "start live push to one address";
    return startPush(format, url);
}

int recordVideoManager::startMultiLineStream(const RecordingFormat &format, const QString &channels)
{
    QStringList ids;
    // The parse only checks the form and yields the ids for the log; the recorder gets the
    // original text.
    if (!pushChannelIds(channels, &ids)) {
        qWarning() << ">>>>>>>>>>>>>>>startMultiLineStream: the push channels are not a JSON array of objects";
        return START_REFUSED;
    }
    qInfo() << "start live push to channels" << ids;
    return startPush(format, channels);
}

int recordVideoManager::startPush(const RecordingFormat &format, const QString &target)
{
    // Set before anything can fail or start, since it decides whether failures and the first frame
    // are signalled as a push or as a recording.
    m_bPushMode = true;
    const int audio = prepareAudioForStart();
    if (audio != START_OK)
        return audio;
    startFrames();
    const QString engine = RecordEngineChoice::forPush(settings()->getRecEncodeWay());
    m_iFrameRate = chooseFrameRate(format);
    const QString profile = format.profileKey() + QLatin1Char('_') + QString::number(m_iFrameRate);
    PlayerAVRecorder *recorder = m_pRecorder;
    if (!recorder) {
        qWarning() << ">>>>>>>>>>>>>>>recordVideoManager::startPush without a recorder";
        return START_REFUSED;
    }
    qInfo() << "push engine" << engine << "profile" << profile;
    // Named before the start, so that a signal sent while it is still running already matches the
    // current one.
    m_starts.nameNextStart(*recorder);
    const int ret = recorder->startPushing(target, engine, true, settings()->isRecordBySystemAudio(), profile);
    if (ret != 0) {
        qWarning() << ">>>>>>>>>>>>>>>PlayerAVRecorder::startAVRecorder function return" << ret;
        return START_REFUSED;
    }
    // A push adds no piece to the list and leaves the recording state alone, but it shares the
    // feeder and the stop path with a recording.
    m_bRecorderStarted = true;
    startMakeVideoWorkThread();
    return START_OK;
}

int recordVideoManager::stopLiveStream()
{
    stopRecordVideoTask();
    return 0;
}

int recordVideoManager::stopMultiLineStream()
{
    stopRecordVideoTask();
    return 0;
}

// Audio.

int recordVideoManager::prepareAudioForStart()
{
    if (!m_pMicrophone->reopenIfLost())
        return START_MIC_FAILED;
    // The microphone's own error code is passed on as the result of the start, so callers have to
    // expect those codes besides the START_ values. A lost microphone that was reopened skips this
    // test.
    if (!m_pMicrophone->wasLost() && m_pMicrophone->errorCode() != RecorderMicrophone::Ok)
        return m_pMicrophone->errorCode();
    return START_OK;
}

void recordVideoManager::slotAudioResource()
{
    m_pMicrophone->followSelection();
}

void recordVideoManager::initAudioPlayer()
{
    m_pMicrophone->create();
}

bool recordVideoManager::getAudioCreateState() const
{
    return m_pMicrophone->isCreated();
}

void recordVideoManager::setAudioCreateState(bool created)
{
    m_pMicrophone->setCreated(created);
}

AudioPlayer *recordVideoManager::getAudioPlayer() const
{
    return m_pMicrophone->player();
}

void recordVideoManager::releaseAudioResource()
{
    m_pMicrophone->release();
}

void recordVideoManager::closeAudioPlayer()
{
}

void recordVideoManager::startVolumeNotify()
{
    m_pMicrophone->startVolumeNotify();
}

void recordVideoManager::stopVolumeNotify()
{
    m_pMicrophone->stopVolumeNotify();
}

void recordVideoManager::slotMicrophoneDeviceChanged(QString &strDeviceGuid, int iSoundVolume)
{
    m_pMicrophone->switchDevice(strDeviceGuid, iSoundVolume);
}

bool recordVideoManager::checkAudioRecordEnvironment()
{
    return checkAudioEnvironment("checkAudioRecordEnvironment");
}

bool recordVideoManager::checkAudioEnvironmentForLiveStream()
{
    return checkAudioEnvironment("checkAudioEnvironmentForLiveStream");
}

bool recordVideoManager::checkAudioEnvironment(const char *caller)
{
    // More than a check: it puts a new recorder in place and retires the previous one, so it
    // belongs before a start and not in the middle of a piece.
    const int state = createAVPlayerHandle();
    qInfo() << ">>>>>>>>>>>>>>>recordVideoManager::createAVPlayerHandle() return" << state << "in" << caller;
    // States 0, 6 and 8 let the start go on; any other is explained in a modal dialog, which holds
    // the caller until it is closed.
    if (state == 0 || state == 6 || state == 8)
        return true;
    const QString text = tr("Reason for unable to start recording: %1").arg(getUnsupportErrorString(state));
    VyoConfirmDialog dialog(nullptr, tr("Notice"), text, VyoConfirmDialog::ConfirmAndCancel, true,
                            VyoConfirmDialog::tr("OK"), VyoConfirmDialog::tr("cancel"), true, QSize(420, 210));
    dialog.exec();
    return false;
}

// The system sound is the sound server's monitor here: no plug-in to miss.
int recordVideoManager::checkMacAudioPluginState() const
{
    return 0;
}

QString recordVideoManager::getUnsupportErrorString(int code) const
{
    return RecordErrorTexts::unsupportReason(code);
}

void recordVideoManager::showErrorStringDialog(int code)
{
    auto *prompt = new promptWidget;
    // The prompt has no parent and frees itself on closing, so both of its signals below have to
    // end in close().
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowFlags(prompt->windowFlags() | Qt::Dialog);
    connect(prompt, &promptWidget::rightBtnClicked, prompt, &QWidget::close);
    connect(prompt, &promptWidget::signal_close, prompt, &QWidget::close);
    prompt->showWidget(tr("Notice"), RecordErrorTexts::startFailure(code), tr("Cancel"), tr("OK"), false, true);
}
