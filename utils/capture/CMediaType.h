#pragma once

#include "CFileBase.h"
#include "PictureLag.h"

#include <QtAV/AVError.h>

#include <QImage>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QVariantList>

class CVideoFrameFilter;
class QtAVBackPlayer;

namespace QtAV {
class VideoRenderer;
}

// The source of a channel that shows a video or audio file or a stream. The
// back player decodes and plays the sound; the frame filter installed on it
// holds the newest picture, which getImg hands out, and the frames the canvas
// tick has not taken yet, which takeImg hands out each once. Until a frame exists the
// shared waiting picture stands in; a replace picture (audio files) wins over
// both.
//
// Threads: everything runs on the main thread except getImg, which the refresh
// and transition threads call, possibly at once, and takeImg, which the
// refresh thread calls.
class CMediaType : public CFileBase
{
    Q_OBJECT

public:
    CMediaType(int sceneId, int channelId, const QString &file, QObject *parent = nullptr);
    ~CMediaType() override;

    bool open();
    bool play();
    bool pause(bool paused);
    // Cuts every connection of the player: no signal of this source fires
    // afterwards.
    bool stop();
    bool close();
    // Refuses a seek within 100 ms of the current position; a target closer
    // than 110 ms to the end moves back to 110 ms before the end.
    bool setPosition(qint64 ms);
    qint64 getPosition();
    qint64 getDuration();
    bool isPlaying();
    bool isPaused();
    void repeat(bool on);
    void setSpeed(double speed);
    void setVolume(double volume);
    // Loads and converts before publishing, so readers see the old or the new
    // picture, complete. False (and no replace picture) for a missing or
    // unreadable file.
    bool setReplaceImg(QString path);
    // The still arrives later through ImageExtract.
    void getImageByPosition(qint64 ms);
    void setRenderer(QtAV::VideoRenderer *renderer);
    QtAVBackPlayer *getPlayer();

    bool getImg(QImage &out) override;
    bool takeImg(QImage &out) override;
    QRect getImgRect() override;
    void changeOutput(int width, int height, const QRect &visible) override;

    // The placeholder while no frame exists, in the settings language read at
    // the first need; 24-bit RGB.
    static QImage waitingImage();

signals:
    void PositionChanged(qint64 ms);
    void Stopped();
    void Paused(bool paused);
    void Started();
    void DurationChanged(qint64 ms);
    void SeekFinished(qint64 ms);
    void ChangeRect(QRect rect);
    void ImageExtract(const QImage &image);
    void Error(const QtAV::AVError &error);
    void Loaded();
    void CustomMediaStatusChanged();

public slots:
    void slotPositionChanged(qint64 ms);
    void onError(const QtAV::AVError &error);
    void onLoaded();
    void onStoped();
    void onDurationChaned(qint64 ms);
    void onInternalVideoTracksChanged(const QVariantList &tracks);
    void slotImageExtract(const QImage &image);
    void onSeekFinished(qint64 ms);
    void onMediaStatusChanged();

private:
    QImage replaceImage() const;
    bool readImg(QImage &out, bool take);
    // Where the player's clock stands, for the tick: frames handed over
    // ahead of it wait for their time, playing or paused. Any thread.
    qreal readerClock() const;
    // The recorded sound follows the pictures as the reader shows them. The
    // reader's thread.
    void notePictureTaken(qint64 dueUs);

    qint64 m_i64Duration = 0;
    QtAVBackPlayer *m_pPlayer = nullptr;
    CVideoFrameFilter *m_pVideoFilter = nullptr;
    PictureLag m_pictureLag;   // the reader's thread
    QString m_strFile;
    mutable QMutex m_replaceLock;
    QImage m_imgReplace;   // guarded by m_replaceLock
};
