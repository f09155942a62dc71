#pragma once

#include "CMediaType.h"

#include <QImage>
#include <QString>

class QTimer;

// Plays one clip of the clip editor: the window [start, stop] of a recorded
// file, as pictures for the editor to paint and as sound through the media
// source. It seeks inside the window with a watchdog, hands out a picture
// every 30 ms while playing, and ends each load paused on its first picture.
// Every clip reads one process-wide flag, whether the user wants playback to
// run, to decide at its stop whether to hand over to the next clip.
// Main thread only.
class MediaClip : public CMediaType
{
    Q_OBJECT

public:
    // A clip made by an editing operation: the window is set before loading.
    // needPause has no effect.
    MediaClip(const QString &file, const QString &id, qint64 start, qint64 stop, QObject *parent, bool needPause,
              qint64 initPos);
    // A newly recorded file: it loads, learns its length, pauses on its first
    // picture and emits signalAddClip once.
    MediaClip(const QString &file, QObject *parent);
    ~MediaClip() override;

    void playClip();
    void pauseClip();
    void playPause();
    void reInit();
    void reLocatePosition(qint64 pos, bool bPlay);
    void synTimeRange(qint64 start, qint64 stop, qint64 pos);
    void adjustStart(qint64 start, bool relocate);
    void adjustStop(qint64 stop, bool relocate);
    void adjustClipInfo(const QString &id, qint64 start);
    QString getId() const { return m_strId; }

    qint64 clipStart() const { return m_llStart; }
    qint64 clipStop() const { return m_llStop; }
    bool isSeeking() const { return m_bSeeking; }

    static bool getUserPlayingState();
    static void updateUserPlayingState(bool playing);

signals:
    void signalAddClip(QString id, QString file, qint64 duration);
    void signalPositionChanged(QString id, qint64 pos);
    void signalClipPlayOver(QString id);
    void signalFrameReady(QString id, const QImage &image);
    void signalToStarted();
    void signalToPause(bool bPaused);
    void signalReInitOver(QString id);
    void signalInitOver(QString id);
    void signalPrepareNextClip();

protected slots:
    void onPositionChanged(qint64 pos);
    void onStopped();
    void onPaused(bool bPaused);
    void onImageExtract(const QImage &image);
    void onSeekFinished(qint64 pos);
    void slotGetFrame();
    void onCustomMediaStatusChanged();
    void slotAbortSeek();

private:
    bool prepare();
    void createTimers();
    void buildConnectors();
    void loadFile();
    void requestStill(qint64 pos);
    void emitFrameIfNew();
    void onNewClipStatus(int status);
    void onReloadStatus(int status);
    void onFirstLoadStatus(int status);

    QtAVBackPlayer *m_pClipPlayer = nullptr;
    QString m_strClipFile;
    QString m_strId;
    bool m_bReInit = false;
    bool m_bNeedPause = false;
    qint64 m_llRelocatePos = -1;
    qint64 m_llSeekTarget = 0;
    bool m_bSeeking = false;
    QTimer *m_pFrameTimer = nullptr;
    QTimer *m_pSeekTimer = nullptr;
    bool m_bNewClip = false;
    bool m_bInitOver = false;
    bool m_bStayStopped = false;
    qint64 m_llStart = 0;
    qint64 m_llStop = 0;
    qint64 m_lastFrameKey = 0;
};
