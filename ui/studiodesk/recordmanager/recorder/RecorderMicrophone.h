#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

class AudioPlayer;

// The microphone player a recording or push takes its sound from: made once,
// it follows the microphone list's selection and open requests, applies the
// volume, automatic gain and noise suppression of the settings, and keeps what
// the last opening found for the next start.
//
// Lives and is called on the main thread, also when its owner has moved to
// the recorder thread.
class RecorderMicrophone : public QObject
{
    Q_OBJECT

public:
    // What the last opening of the microphone found.
    enum ErrorCode {
        Ok = 0,
        OpenFailed = 2,
        NoDevice = 4,
    };

    RecorderMicrophone();
    ~RecorderMicrophone() override;

    // Makes the player once and follows the microphone list.
    void create();
    bool isCreated() const { return m_bAudioCreated; }
    void setCreated(bool created) { m_bAudioCreated = created; }
    AudioPlayer *player() const { return m_pPlayer; }
    // Stops following the list and frees the player.
    void release();
    void startVolumeNotify();
    void stopVolumeNotify();
    void close();
    // Before a start: a microphone lost or failed at the last opening is
    // opened again when the list has one. False when that opening failed.
    bool reopenIfLost();
    bool wasLost() const { return m_iAudioErrorCode == NoDevice || m_iAudioErrorCode == OpenFailed; }
    int errorCode() const { return m_iAudioErrorCode; }
    // Switches the microphone or applies a new volume (0 to 100, 0 muted) to
    // the one in use.
    void switchDevice(const QString &device, int volume);
    // The microphone list's selection changed.
    void followSelection();

signals:
    // The microphone's capture thread, directly.
    void volumeChanged(float value);
    void captureFailed();
    // The microphone list's selection changed; the owner follows it.
    void selectionChanged();
    // The selection has been applied.
    void selectionApplied();

private:
    // A failed open is remembered as OpenFailed and reported at the next start.
    bool open(const QString &device);
    void applyVolume(int volume, bool logAnswers);

    AudioPlayer *m_pPlayer = nullptr;
    QString m_strMicDeviceGuid;
    int m_iSoundVolume = 100;
    const QString m_strNoneDevice = QStringLiteral("None");
    int m_iAudioErrorCode = Ok;
    bool m_bMicClosed = false;
    bool m_bMicReady = false;
    bool m_bAudioCreated = false;
    QMetaObject::Connection m_selectionConnection;
    QMetaObject::Connection m_openConnection;
};
