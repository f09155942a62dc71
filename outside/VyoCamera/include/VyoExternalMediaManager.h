#pragma once

#include "VyoAVDeviceInfo.h"
#include "VyoAudioInDevInfo.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class AudioClock;
class EngineContext;
class MediaEditor;
class FileCamera;

// The media engine's manager of outside media: the video and audio device
// lists, the engine's audio playback and audio clock, and the cut and join of
// recorded files. Lives on the main thread.
class VyoExternalMediaManager : public QObject
{
    Q_OBJECT

public:
    static VyoExternalMediaManager *instance();
    ~VyoExternalMediaManager() override;

    // Enumerates the V4L2 capture devices now, then the synthetic devices
    // announced through VyoSyntheticCamera (id = the full "synthetic:" name),
    // then the file camera when OCUVI_FILE_CAMERA names one (id
    // "file-camera"; its file checked once, off this thread), replacing `out`; returns how many
    // there are.
    int listVideoDevices(QList<VyoAVDeviceInfo> &out);
    // The file camera names itself after what it plays: whether name is one
    // of those names, so a source held under it may take the present one.
    static bool isFileCameraName(const QString &name);
    // How many enumerations were asked for since start.
    int listCount() const;

    // Stops the sound of every audio player (their outputs close and queued
    // sound is dropped; the players stay usable). Returns 0.
    int stopPlayerAudio();

    // Connects to the sound server and starts watching its inputs. Returns 0,
    // also without a server. Any thread.
    int startPlayerAudio(int);
    // The audio clock in ms: monotonic, from the manager's first use. Any thread.
    qint64 getAudioRecorderMS() const;
    // Puts another audio clock in place of the steady one (nullptr: the
    // steady one again), while nothing records; the clock outlives every
    // recorder started on it. Any thread.
    void setAudioClock(AudioClock *clock);
    // The sound server's inputs that are not monitors, in its order
    // (name = description, id = source name); empty without a server.
    void listAudioInDevices(std::vector<_VyoAudioInDevInfo> &out);

    // Cuts `src` at the ascending points (ms) into points + 1 pieces written
    // to `outputs` in order. Answered once, later, on the main thread.
    void splitVideoFiles(const QString &src, const std::vector<double> &points, const std::vector<QString> &outputs);
    // Joins the files in list order into `dest`. Answered once, later, on the
    // main thread.
    void mergeVideoFiles(const std::vector<QString> &files, const QString &dest);

signals:
    // The set of audio inputs changed (true when one was added); main thread.
    void AudioInputChangedSig(bool added);
    // A synthetic video device was announced (true) or withdrawn, or the file
    // camera's check found it cannot be one (false); main thread.
    // Hardware cameras are heard through udev by the capture library.
    void VideoDeviceChangedSig(bool added);
    void splitVideoFilesFinish(const std::vector<QString> &paths);
    void splitVideoFilesError(int code);
    void mergeVideoFilesFinish(const QString &dest);
    void mergeVideoFilesError(int code);

private:
    friend class AudioPlayer;
    friend class PlayerAVRecorder;
    friend class VyoSyntheticCamera;
    friend class VyoExternalMediaManagerTestAccess;

    VyoExternalMediaManager();
    EngineContext &engine();
    // Any thread: emits VideoDeviceChangedSig on the main thread, at once
    // when called there.
    void reportVideoDeviceChange(bool added);

    std::atomic<int> m_listCount{0};
    std::unique_ptr<EngineContext> m_engine;
    std::unique_ptr<MediaEditor> m_editor;
    std::unique_ptr<FileCamera> m_fileCamera;
};
