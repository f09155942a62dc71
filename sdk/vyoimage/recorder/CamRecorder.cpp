/*
 * Records a scene by pulling: a timer on this object's thread fetches the scene's merged picture
 * and pushes it into the player recorder. Pictures and frames given by a caller reach the same
 * recorder directly, a frame after conversion to BGR. One recorder, made in the constructor,
 * serves each start and stop, while the feed timer exists only between them. Splitting and merging
 * files go to the shared media manager instead.
 */
#include "CamRecorder.h"

#include "ImgManager.h"
#include "convert/ImageConverter.h"

#include "PlayerAVRecorder.h"
#include "VyoExternalMediaManager.h"

#include <QTimer>
#include <QtDebug>

#include <opencv2/core.hpp>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

// At most 20 pictures a second, however fast the scene merges.
constexpr int kFeedIntervalMs = 50;

} // namespace

CamRecorder::CamRecorder(ImgManager *registry, QObject *parent)
    : QObject(parent)
    , m_registry(registry)
{
    VyoExternalMediaManager::instance()->startPlayerAudio(0);
    m_recorder = new PlayerAVRecorder;
    connect(m_recorder, &PlayerAVRecorder::failed, this, &CamRecorder::failed);
    connect(m_recorder, &PlayerAVRecorder::pushing, this, &CamRecorder::pushing);
    connect(m_recorder, &PlayerAVRecorder::aCaptureExcept, this, &CamRecorder::aCaptureExcept);
    connect(m_recorder, &PlayerAVRecorder::aMicDataExcept, this, &CamRecorder::aMicDataExcept);
    connect(m_recorder, &PlayerAVRecorder::aCheckOutput, this, &CamRecorder::aCheckOutput);
    connect(m_recorder, &PlayerAVRecorder::aOpenExcept, this, &CamRecorder::aOpenExcept);
    connect(m_recorder, &PlayerAVRecorder::closed, this, &CamRecorder::closed);
    connect(m_recorder, &PlayerAVRecorder::firstVideoFrameFinished, this, &CamRecorder::firstVideoFrameWritten);
}

CamRecorder::~CamRecorder()
{
    // The feed goes first: a tick after the delete would call into a recorder that is gone.
    stopFeedTimer();
    if (!m_recorder)
        return;
    m_recorder->stopAVRecorder();
    delete m_recorder;
}

int CamRecorder::start(int sceneId, const QString &filePath, const QString &engineName, QString profileKey,
                       bool vendorFlag, bool systemAudio)
{
    if (m_registry && sceneId != -1)
        startFeedTimer(sceneId);
    return m_recorder->startAVRecorder(filePath, {}, {}, engineName, {}, {}, vendorFlag, systemAudio, false,
                                       profileKey);
}

// The camera library's stop has no answer of its own.
int CamRecorder::stop()
{
    stopFeedTimer();
    m_recorder->stopAVRecorder();
    return 0;
}

void CamRecorder::updateSrcImage(const QImage &picture)
{
    m_recorder->updateSrcImage(picture);
}

void CamRecorder::updateSrcFrame(const AVFrame *frame)
{
    if (!frame || frame->width <= 0 || frame->height <= 0) {
        qWarning("[CamRecorder::updateSrcFrame]no frame to record");
        return;
    }
    cv::Mat bgr;
    ImageConverter::instance().avFrameToMat(frame, bgr, false, frame->width, frame->height);
    const QImage picture = ImageConverter::instance().matToQImage(bgr);
    // A failed conversion is noticed here, as a null picture, and does not reach the recorder.
    if (picture.isNull()) {
        qWarning("[CamRecorder::updateSrcFrame]frame of format %d not readable", frame->format);
        return;
    }
    m_recorder->updateSrcImage(picture);
}

void CamRecorder::split2VideoFiles(const QString &source, double point, const QString &first, const QString &second)
{
    VyoExternalMediaManager::instance()->splitVideoFiles(source, {point}, {first, second});
}

void CamRecorder::mergeVideoFiles(const std::vector<QString> &files, const QString &destination)
{
    VyoExternalMediaManager::instance()->mergeVideoFiles(files, destination);
}

// The thread's own event loop runs the timer: processing events here would
// let a slow fetch re-enter the tick.
bool CamRecorder::feedMergedPicture(int sceneId)
{
    if (!m_registry)
        return false;
    QImage picture;
    if (!m_registry->getMergeImg(sceneId, picture))
        return false;
    m_recorder->updateSrcImage(picture);
    return true;
}

void CamRecorder::startFeedTimer(int sceneId)
{
    // Without this a second start would leave two timers feeding one recorder. It also resets
    // m_feedScene to -1, so the new id has to be stored after it.
    stopFeedTimer();
    m_feedTimer = new QTimer(this);
    m_feedTimer->setInterval(kFeedIntervalMs);
    // The id is captured by value, so the timer stays with the scene it was started for. The
    // result is ignored: a tick without a picture is skipped and the next one tries again.
    connect(m_feedTimer, &QTimer::timeout, this, [this, sceneId] { feedMergedPicture(sceneId); });
    m_feedScene = sceneId;
    m_feedTimer->start();
}

void CamRecorder::stopFeedTimer()
{
    m_feedScene = -1;
    if (!m_feedTimer)
        return;
    m_feedTimer->stop();
    // Deleting the timer drops its connection too; the null pointer makes a repeated call
    // harmless, as when the destructor follows stop().
    delete m_feedTimer;
    m_feedTimer = nullptr;
}
