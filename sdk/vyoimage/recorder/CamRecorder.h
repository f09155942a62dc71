#pragma once

#include "VyoAirPlayerTypes.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <vector>

class ImgManager;
class PlayerAVRecorder;
class QTimer;
class CamRecorderTestAccess;
struct AVFrame;

// Records the composed output of one scene through the camera library's
// recorder: every 50 ms the scene's last merged picture is fetched from the
// registry and handed over, and the recorder's reports come back as this
// object's own signals. Internal to the library; nothing in the studio makes
// one (its recording controller drives the camera library itself). Lives on
// the thread that made it, whose event loop runs the feed.
class CamRecorder : public QObject
{
    Q_OBJECT

public:
    // registry may be null: the recorder then records without feeding.
    explicit CamRecorder(ImgManager *registry, QObject *parent = nullptr);
    ~CamRecorder() override;

    // Feeds sceneId's pictures (not for -1 or without a registry; a second
    // start replaces the feed) and starts the recorder with the file path,
    // the engine name and the profile key; the recorder's answer.
    int start(int sceneId, const QString &filePath, const QString &engineName, QString profileKey, bool vendorFlag,
              bool systemAudio);
    // Ends the feed and the recording.
    int stop();
    void updateSrcImage(const QImage &picture);
    // The frame's picture, converted to BGR; a frame that cannot be read is
    // dropped.
    void updateSrcFrame(const AVFrame *frame);
    // Cuts source at point (ms) into first and second; answered by the media
    // manager's own signals.
    void split2VideoFiles(const QString &source, double point, const QString &first, const QString &second);
    void mergeVideoFiles(const std::vector<QString> &files, const QString &destination);

    // One feed tick: the scene's last merged picture to the recorder; false
    // when the scene has none. It never processes events itself.
    bool feedMergedPicture(int sceneId);

signals:
    void aOpenExcept();
    void firstVideoFrameWritten();
    void closed();
    void aCaptureExcept();
    void aCheckOutput();
    void aMicDataExcept();
    void pushing(int ret, int size);
    void failed(_VyoCameraError err = _VyoCameraError(1000));

private:
    friend class ::CamRecorderTestAccess;

    void startFeedTimer(int sceneId);
    void stopFeedTimer();

    PlayerAVRecorder *m_recorder = nullptr;
    ImgManager *const m_registry;
    QTimer *m_feedTimer = nullptr;
    int m_feedScene = -1;
};
