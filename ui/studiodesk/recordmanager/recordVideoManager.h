#pragma once

#include "studiodesk/recordmanager/RecorderStarts.h"
#include "studiodesk/recordmanager/RecordFrameQueue.h"
#include "studiodesk/RecordingFormat.h"

#include "VyoAirPlayerTypes.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <atomic>
#include <memory>

class AudioPlayer;
class CGenWavesPic;
class CursorCapture;
class PlayerAVRecorder;
class QThread;
class RecordFrameSource;
class RecorderMicrophone;
class SharedNv12Frame;
class popImageToPlayerAVRecorderThread;

// The code carried by recordVideoManager::signal_exceptionRecord.
enum EXCEPTIONERRORCODE {
    EXCEPTION_RECORDER_FAILED = 0,        // the recorder failed or closed while recording
    EXCEPTION_AUDIO_CAPTURE = 1,
    EXCEPTION_AUDIO_OPEN = 2,
    EXCEPTION_AUDIO_OUTPUT_CHANGED = 3,
    EXCEPTION_MIC_DATA = 4,
};
Q_DECLARE_METATYPE(EXCEPTIONERRORCODE)

// The process-wide controller of recording and live push. It owns the
// recorder, the microphone player and the road that carries the recorded
// scene's picture to the recorder: the frame source hands each BGR picture
// the scene makes into a bounded queue as it is made (no timer of its own
// samples them), and one feeder thread per start hands them to the recorder
// one at a time. It keeps the pieces of the current recording.
//
// Public calls are made on the main thread unless said otherwise. Once the
// first start has made the recorder thread, the controller lives there: the
// hand-over to the recorder and the recorder's events run on it. Flags read
// across threads are atomic.
class recordVideoManager : public QObject
{
    Q_OBJECT

public:
    // One recorded piece.
    struct stuVideoInfo
    {
        QString filePath;
        int durationMs = 1000;   // 1000 until the piece is stopped
        int index = 0;
    };

    // Results of the starts of a recording or a push; any other value is a
    // pending audio error code.
    enum StartResult {
        START_OK = 0,
        START_MIC_FAILED = 2,
        START_REFUSED = 3,
    };

    static recordVideoManager *getInstance();
    ~recordVideoManager() override;

    bool getRecordingState() const;
    // The recorder's _VyoCameraError that ended the current piece (a full
    // disk, a folder that cannot be written), 0 while none did. Any thread.
    int recorderError() const { return m_iRecorderError; }
    // Emits sig_recordingStateChanged every time.
    void setRecordingState(bool recording);
    bool getIsInRecordingLogic() const;
    // A change is announced on the signal hub; the end of a recording session
    // also frees the frame rate its first piece chose.
    void setIsInRecordingLogic(bool inLogic);
    bool getIsInPushStreamingLogic() const;
    void setIsInPushStreamingLogic(bool inLogic);
    void setFinishedVideoRecordState(bool finished);
    void updateResolution(int width, int height);
    // Also stored as the user's current recording folder.
    void setRecordVideoSaveFolderPath(QString folder);
    void startOrStopGenBgr(bool start);
    // Stays for the cursor drawing of screen recordings.
    void updateCaptureMouseFocus(bool focus);
    void updateCaptureRect(const QRect &rect);
    // Paints the cursor into a frame of the capture rectangle, scaled to the
    // output size, while the studio has the pointer focus (GUI thread). The
    // frame road hands pictures over as they are and does not call it.
    void attachCursorToImage(QImage &image);

    // Replaces the recorder before a start; answers the system-audio plug-in
    // state (always 0 here).
    int createAVPlayerHandle();
    // Starts one piece of the format into filePath. A StartResult or a
    // pending audio error code.
    int startAVRecord(QString &filePath, const RecordingFormat &format);
    // Ends the current piece or push: waits for the recorder to close, at
    // most 10 s, then stores the piece's duration.
    void stopRecordVideoTask();
    // Stops the feeder and the recorder without waiting.
    void pauseMakeVideoTask();
    // Drops the recorder and the frame road before a new start; the pieces
    // stay.
    void reset();
    QList<stuVideoInfo> getVideoFileList() const;
    int getVideoFileListCount() const;
    void clearMiddleVideoList();
    // Deletes the piece's file (only inside the recordings folder) and drops
    // the piece; an index out of range does nothing.
    void removeVideoClipByIndex(int index);
    // After the finish of a recording of several pieces, deletes its folder
    // (only inside the recordings folder); the list is emptied either way.
    void deleteTheMiddleVideoFile();
    QImage getVideoThumbnail() const;
    // Running time of the recording or push on the audio clock; 0 without a
    // recorder.
    qint64 getRecorderMS() const;
    void exceptionDealFunction(EXCEPTIONERRORCODE code);
    void startMakeVideoWorkThread();

    // Live pushes: the same recorder and frame road, no piece. channels is a
    // JSON array of push channels ("url", "channelid", "username",
    // "password"); anything else is refused with 3.
    int startLiveStream(const RecordingFormat &format, QString url);
    int startMultiLineStream(const RecordingFormat &format, const QString &channels);
    int stopLiveStream();
    int stopMultiLineStream();

    // The microphone player, made once at start-up and freed at exit.
    void initAudioPlayer();
    bool getAudioCreateState() const;
    void setAudioCreateState(bool created);
    AudioPlayer *getAudioPlayer() const;
    void releaseAudioResource();
    // The player stays open until releaseAudioResource.
    void closeAudioPlayer();
    void startVolumeNotify();
    void stopVolumeNotify();
    // Replace the recorder and check the audio environment; a state other
    // than 0, 6 or 8 is shown in a modal notice and answers false.
    bool checkAudioRecordEnvironment();
    bool checkAudioEnvironmentForLiveStream();
    // The non-modal notice of a failed start.
    void showErrorStringDialog(int code);

    // Main thread: asks for the waveform picture of a piece (the last one,
    // or piecesBeforeLast before it, after its recorder closed) or of any
    // file; each file's latest request is announced by signal_sendWavePic
    // with the file it shows. False when nothing was asked: no such piece, a
    // push, or a refused request.
    bool generateWavePngFile(int piecesBeforeLast = 0);
    bool generateMergeWavePng(QString filePath, int durationMs);

    // Where frames come from; null restores the image-effects engine. Tests
    // and benchmarks put a synthetic source here. Call it while idle.
    void setFrameSource(RecordFrameSource *source);
    RecordFrameQueue &frameQueue();
    // Whether the recorder has answered the start of this piece: a listener
    // that connects to recordingReady late asks here first.
    bool isPieceReady(const QString &filePath) const;

signals:
    void recordingReady(QString filePath);
    void startRefreshRecordTimer();
    void audioVolumeChanged(float fValue);
    void signal_closeAVRecord();
    void signal_exceptionRecord(EXCEPTIONERRORCODE code);
    void signal_exceptionPushStream(QString err, int iErrCode);
    void signal_pushStreamSuccess();
    void updateVoiceSettingWidgetData();
    void sig_recordingStateChanged(bool bIsRecording);
    void signal_sendWavePic(QString strPath, QString piecePath);
    void signalLiveFailed(QString channelId);
    void signalLiveStarted(QString channelId);

public slots:
    // Main thread: switches the microphone or applies a new volume (0 to
    // 100, 0 muted) to the one in use.
    void slotMicrophoneDeviceChanged(QString &strDeviceGuid, int iSoundVolume);
    void setSceneIndex(int iSceneIndex);

private slots:
    // Main thread: the microphone list's selection changed.
    void slotAudioResource();
    // The recorder thread runs the hand-over and the recorder's events.
    void slotUpdateSrcImage(QImage &img, qint64 madeMs, const std::shared_ptr<const SharedNv12Frame> &nv12);
    void onVideoFailed(_VyoCameraError err, quint64 piece);
    void onRecordPushing(int ret, int size);
    void onAudioCaptureException();
    void onAudioOpenException();
    void onMicDataException();
    void onAudioOutputChanged();
    void onStopRecordFinished(quint64 piece);
    // Main thread.
    void slotStopRecordAndDeleteFile();
    // Recorder thread.
    void slotRecordFirstFrameTime(quint64 piece);
    // The engine's thread, directly.
    void slotFirstVideoFrameFinished(QImage img);
    // Main thread, directly from the waveform generator.
    void slotCheckPngFileName(QString strPngName);

private:
    explicit recordVideoManager(QObject *parent = nullptr);
    Q_DISABLE_COPY(recordVideoManager)

    RecordFrameSource *frameSource() const;
    void startFrames();
    // The frame source's thread: one composed picture, with the NV12 frame
    // the scene made of it when it did, to the feeder's queue, stamped on the
    // audio clock with the time it was composed for, agoMs before now.
    void addImageToQueue(const QImage &picture, const std::shared_ptr<const SharedNv12Frame> &nv12, qint64 agoMs);
    // Main thread: the recorder answered a start; an earlier start or a push
    // is no piece's answer.
    void onPieceStarted(quint64 piece);
    // The frame rate of this start: a recording keeps its first piece's rate.
    int chooseFrameRate(const RecordingFormat &format);
    // 0 to go on, else the start's answer.
    int prepareAudioForStart();
    int startPush(const RecordingFormat &format, const QString &target);
    // Hands a replaced recorder to the recorder thread, which deletes it after
    // the hand-off in progress.
    void retireRecorder(PlayerAVRecorder *recorder);
    void connectRecorder(PlayerAVRecorder *recorder, quint32 serial);
    bool checkAudioEnvironment(const char *caller);
    int checkMacAudioPluginState() const;
    QString getUnsupportErrorString(int code) const;
    void stopFeeders();
    bool requestWavePicture(QString file, int durationMs);

    QThread *m_pRecordThread = nullptr;
    RecordFrameQueue m_frameQueue;
    QPointer<popImageToPlayerAVRecorderThread> m_pFeederThread;
    // Every feeder that may still run (a reset stops one without waking it).
    QList<QPointer<popImageToPlayerAVRecorderThread>> m_feeders;
    std::atomic<PlayerAVRecorder *> m_pRecorder{nullptr};
    QList<stuVideoInfo> m_videoPieces;
    std::atomic<bool> m_bFinishedRecord{false};
    std::atomic<bool> m_bRecording{false};
    std::atomic<int> m_iSceneIndex{-1};
    QRect m_captureRect;
    std::atomic<qint64> m_llPieceStartMs{0};
    QImage m_thumbnail;
    mutable QMutex m_thumbnailMutex;
    std::atomic<int> m_iOutputWidth{1280};
    std::atomic<int> m_iOutputHeight{720};
    std::atomic<bool> m_bCaptureMouseFocus{true};
    QString m_strSaveFolder;
    // The piece the running start records into, and the one whose recorder
    // has answered (GUI thread).
    QString m_strStartingPiece;
    QString m_strReadyPiece;
    // The start the current piece or push runs in. The flags below belong to
    // it: a signal of any other start never changes them.
    RecorderStarts m_starts;
    std::atomic<bool> m_bRecorderClosed{false};
    // Why and when the recorder failed during the current piece: the piece
    // holds what came before, and the failure is reported once.
    std::atomic<int> m_iRecorderError{0};
    std::atomic<qint64> m_llRecorderFailedMs{0};
    // The recorder answered a start: only then does a closed() follow.
    std::atomic<bool> m_bRecorderStarted{false};
    std::atomic<bool> m_bInRecordingLogic{false};
    std::atomic<bool> m_bInPushStreamingLogic{false};
    std::atomic<bool> m_bPushMode{false};
    // The rate of the running start, and the one the recording session's
    // first piece chose (0 outside a session).
    std::atomic<int> m_iFrameRate{30};
    int m_iSessionFrameRate = 0;
    std::unique_ptr<RecordFrameSource> m_pEngineSource;
    std::atomic<RecordFrameSource *> m_pFrameSource{nullptr};
    // Stays on the main thread, so the microphone's handlers run there.
    std::unique_ptr<QObject> m_pMainThreadContext;
    // The monitors, read once at construction, and the cursor drawing.
    std::unique_ptr<CursorCapture> m_pCursorCapture;
    // Main thread: the microphone player, following the microphone list.
    std::unique_ptr<RecorderMicrophone> m_pMicrophone;
    // Main thread: made on the first request, so it lives there.
    std::unique_ptr<CGenWavesPic> m_pWavesPic;
    // The waveform requests still running: each picture's file, and each
    // file's newest picture (an older one is shown nowhere).
    QHash<QString, QString> m_wavePieceOf;
    QHash<QString, QString> m_newestWaveOf;
    qint64 m_llWaveStartMs = 0;
};
