#pragma once

#include <QtAV/AVError.h>
#include <QtAV/AVPlayer.h>
#include <QtAV/VideoFrame.h>

#include <QImage>
#include <QStringList>
#include <QVariantHash>

#include <limits>

class QTimer;
class QWidget;
class QtAVAudioFilter;

namespace QtAV {
class VideoFrameExtractor;
}

// The capture library's media player. Adds to the engine: sound handed over as
// PCM to the camera engine's audio player (the PCM path), playback speed by
// the tempo filter, still frames at any position, and duration text.
class QtAVBackPlayer : public QtAV::AVPlayer
{
    Q_OBJECT

public:
    // The options are accepted for the callers' sake; format options go
    // through setOptionsForFormat.
    explicit QtAVBackPlayer(QObject *parent = nullptr, const QVariantHash &options = QVariantHash());
    ~QtAVBackPlayer() override;

    void enableAudio(bool enable);
    bool isAudioEnable() const;
    // "m:ss": minutes not limited to 59; any duration under a second but
    // above zero shows as 0:01.
    static QString formatTime(qint64 ms);
    // A percentage as a gain where 100 is twice unity.
    float getPcmVolume(int percent) const;
    // The widget of the current video renderer, or null.
    QWidget *widget() const;

public slots:
    void play();
    void play(const QString &path);
    void setVolume(double volume);
    void pause(bool p = true);
    void setUsePcmPlayer(bool usePcmPlayer);
    // What the PCM path plays also goes into every running recording.
    void setPcmRecorded(bool recorded);
    // How long after their time the pictures are shown (PictureLag), as the
    // picture due at dueUs (media time) told: the recorded sound goes that
    // much later, on its picture. Any thread.
    void setPictureLagUs(qint64 lagUs, qint64 dueUs);
    void setAudioPlaySpeed(float speed);
    void setRepeat(int times, qint64 start = 0, qint64 end = std::numeric_limits<qint64>::max());
    void getImageByPosition(qint64 msec);
    void seek(qint64 pos);
    QtAVAudioFilter *getAudioFilter();

signals:
    void imageExtracted(const QImage &img);

private slots:
    // Recovery hooks, deliberately not connected to the engine's signals.
    void onError(const QtAV::AVError &error);
    void onFrameExtracted(const QtAV::VideoFrame &frame);
    void onFrameExtractError();
    void recoverTimerCB();
    void onSeekFinished(qint64 position);
    void onLoaded();
    void onStarted();

private:
    void setSpeedPlaying(double speed);
    void createFrameExtractor();

    double m_dVolume = 1.0;
    bool m_bUsePcmPlayer = false;
    QtAVAudioFilter *m_pAudioFilter = nullptr;
    float m_fSpeed = 1.0f;
    QTimer *m_pRecoverTimer = nullptr;
    QStringList m_audioBackends;
    QtAV::VideoFrameExtractor *m_pFrameExtractor = nullptr;
};
