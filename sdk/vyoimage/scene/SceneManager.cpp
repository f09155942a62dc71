/*
 * Runs one scene on a thread of its own. Callers leave merge requests, transition steps and
 * settings behind under small locks or send them as signals, and tick() takes the newest of them,
 * a transition before a merge. Either way the result goes through the same outputs: the merged or
 * top picture, an NV12 frame converted from it, and the recording. The thread sits in process()
 * rather than in an event loop, so queued slots run only where a tick calls processEvents(). GL
 * resources are released on this thread, at a pause and at the end.
 */
#include "SceneManager.h"

#include "vyoimage/SharedNv12Frame.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "channel/EngineClock.h"
#include "gl/GlShareLock.h"
#include "gl/OpenglAnimationWorker.h"
#include "gl/OpenglFileMerger.h"
#include "gl/Rgb2YuvTranscoder.h"
#include "gl/TextureBuffer.h"
#include "scene/SceneMergeNotice.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QReadLocker>
#include <QThread>
#include <QWriteLocker>
#include <QtDebug>

#include <cstring>
#include <utility>

namespace {

// The longest waitThreadStop() holds its caller while the scene thread finishes its tick and frees
// its resources.
constexpr int kSceneStopWaitMs = 1000;
constexpr int kPausedTickMs = 50;
// Limits for withinBounds(), turned with the picture: 1920x1080 lying down, 1080x1920 upright.
constexpr int kLongSide = 1920;
constexpr int kShortSide = 1080;
// The merged and top pictures hold the framebuffer's own pixels, read back
// without repacking: the preview and the NV12 conversion take them as they
// are. Only the recording gets them as BGR.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr QImage::Format kMergedFormat = QImage::Format_RGB32;
// Format_RGB32 is a 32-bit word 0xffRRGGBB, which a little-endian machine stores as the bytes B,
// G, R, A, so the layout read back has to match that order.
constexpr OpenglFileMerger::ReadLayout kMergedLayout = OpenglFileMerger::ReadLayout::BgraBytes;
#else
// RGBX8888 is defined by byte order, not by word, so it stays right on a big-endian machine, where
// RGB32 would start with the alpha byte.
constexpr QImage::Format kMergedFormat = QImage::Format_RGBX8888;
constexpr OpenglFileMerger::ReadLayout kMergedLayout = OpenglFileMerger::ReadLayout::RgbaBytes;
#endif

QImage greyPicture(int width, int height)
{
    QImage picture(width, height, kMergedFormat);
    picture.fill(QColor(SceneManager::kGrey, SceneManager::kGrey, SceneManager::kGrey));
    return picture;
}

// Copies a BGR picture's rows tightly packed: pictures pad their rows to 4 bytes.
void copyRows(const QImage &picture, uchar *buffer)
{
    // Three bytes per pixel without padding: a row 1918 pixels wide takes 5754 bytes here but 5756
    // in the picture, so one memcpy of the whole picture would shift each row after the first.
    const int rowBytes = picture.width() * 3;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(buffer + size_t(y) * rowBytes, picture.constScanLine(y), size_t(rowBytes));
}

} // namespace

SceneManager::SceneManager(int sceneId, QObject *parent)
    : QObject(parent)
    , m_sceneId(sceneId)
    , m_mergeNotice(std::make_shared<SceneMergeNotice>())
    , m_recording(sceneId, m_paused)
    , m_sceneBuffer(std::make_shared<TextureBuffer>())
    , m_sceneFilters(sceneId)
    , m_thread(new QThread)
    , m_pacer(EngineClock::system(), FramePacer::Wakeable)
{
    // A queued signal stores copies of its arguments, which Qt can do only for registered types;
    // the names must match those in the signal declarations.
    qRegisterMetaType<ImageFilterType>("ImageFilterType");
    qRegisterMetaType<FilterParaType>("FilterParaType");
    qRegisterMetaType<SceneFilterSet::ParameterSet>("SceneFilterSet::ParameterSet");
    // Must come before the connections are used: automatic connections pick direct or queued
    // delivery by the thread this object lives in. Qt moves only objects without a parent.
    moveToThread(m_thread);
    connect(m_thread, &QThread::started, this, &SceneManager::process);
    // quit() is thread-safe: the thread ends even when its creator runs no event loop.
    connect(this, &SceneManager::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    // Released directly on the emitting thread, so a caller blocked in waitThreadStop() wakes
    // although it runs no event loop meanwhile.
    connect(this, &SceneManager::clearFin, this, [this] { m_stopSemaphore.release(); }, Qt::DirectConnection);
    // By now process() has moved this object to the creating thread, so the deletion is carried
    // out by that thread's event loop.
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(this, &SceneManager::SetFilterParameter, this, &SceneManager::onSetFilterParameter);
    connect(this, &SceneManager::RemoveImageFilter, this, &SceneManager::onRemoveImageFilter);
    // Queued even when the signal comes from the scene thread itself, so a pause never frees
    // textures or pictures in the middle of a tick.
    connect(this, &SceneManager::doPauseWork, this, &SceneManager::onDoPauseWork, Qt::QueuedConnection);
    // Before the thread starts, because process() uses the animation worker at once and without a
    // null check.
    prepareSceneWorkers();
    m_thread->setObjectName(QStringLiteral("SceneManager-%1").arg(sceneId));
    m_thread->start(QThread::InheritPriority);
}

SceneManager::~SceneManager()
{
    qInfo("~SceneManager()");
}

// Makes only the workers that are missing, so it serves both the constructor and a resume. The
// workers keep plain pointers to the scene's texture buffer, which is a member here and has to
// outlive them.
void SceneManager::prepareSceneWorkers()
{
    if (!m_merger) {
        m_merger = std::make_unique<OpenglFileMerger>(m_sceneId);
        m_merger->setSceneTextureBuffer(m_sceneBuffer.get());
        m_merger->setUseChannelTexShare(m_channelTexShare);
    }
    if (!m_transcoder) {
        m_transcoder = std::make_unique<Rgb2YuvTranscoder>(m_sceneId);
        m_transcoder->setSceneTextureBuffer(m_sceneBuffer.get());
    }
    if (!m_animation)
        m_animation = std::make_unique<OpenglAnimationWorker>();
}

void SceneManager::setMergeParams(const QList<_channel_merge_param> &layers, int width, int height,
                                  const QColor &background, const QImage &drawingLayer, const QImage &secondPicture)
{
    Q_UNUSED(secondPicture)
    {
        QMutexLocker requestLock(&m_requestMutex);
        // Counts each request, also those dropped below. After three calls within one tick the
        // number is 3 and only the third request is left; taking it marks 3 as seen, which settles
        // the two dropped ones too.
        ++m_requestNumber;
        m_requests.append({layers, width, height, background});
        while (m_requests.size() > 1)
            m_requests.removeFirst();
        // Taken while the request lock is still held, so the scene thread cannot take the new
        // request before its drawing layer is in place. The request lock comes first wherever both
        // are needed.
        QMutexLocker drawingLock(&m_drawingMutex);
        m_drawingLayer = drawingLayer;
    }
    // Merged as soon as it comes, so the studio's next fetch is at most one
    // of its ticks behind.
    m_pacer.wake();
}

void SceneManager::setMergeLayers(const QList<_channel_merge_param> &layers, int width, int height,
                                  const QColor &background)
{
    QMutexLocker lock(&m_requestMutex);
    m_layersOnly = {layers, width, height, background};
}

bool SceneManager::getMergeImg(QImage &picture)
{
    VyoImageRenderLog::Scope scope("scene.fetch", this, m_sceneId, -1);
    scope.mark("image.lock.begin", 0);
    QMutexLocker lock(&m_publishMutex);
    scope.mark("image.lock.acquired", 0);
    // Null until the first merge is published. During a transition the picture is the last merge
    // from before it, and a pause does not clear it.
    if (m_published.isNull())
        return false;
    // QImage shares its pixels on assignment, so the lock is held only briefly; a later write on
    // either side detaches its own copy.
    picture = m_published;
    scope.image("output", picture);
    return true;
}

quint64 SceneManager::newestRequest()
{
    QMutexLocker lock(&m_requestMutex);
    return m_requestNumber;
}

bool SceneManager::getSrcChannelImgs(QList<_channel_ani_param> &pictures)
{
    QReadLocker lock(&m_transitionLock);
    if (m_sourceSnapshot.isEmpty())
        return false;
    pictures = m_sourceSnapshot;
    return true;
}

// Hands one transition step to the scene thread. Steps up to 100 are drawn; 101, for example,
// draws nothing and ends the transition, dropping the pending step, its picture and the source
// snapshot.
void SceneManager::merge2Images(const _merge_img_param &param)
{
    if (param.step > 100) {
        dropTransition(true);
        return;
    }
    if (param.first.isNull() || param.second.isNull()) {
        qWarning("[SceneManager::merge2Images]null picture, transition step %d ignored", param.step);
        return;
    }
    {
        QWriteLocker lock(&m_transitionLock);
        // Only the newest step waits: a scene thread that falls behind skips steps instead of
        // lagging. The snapshot changes under the same lock, so it belongs to the step that is
        // left.
        m_transitions.append(param);
        while (m_transitions.size() > 1)
            m_transitions.removeFirst();
        m_sourceSnapshot = param.channels;
    }
    m_pacer.wake();
}

bool SceneManager::getMerged2Images(QImage &picture)
{
    QMutexLocker lock(&m_transitionPictureMutex);
    if (m_transitionPicture.isNull())
        return false;
    picture = m_transitionPicture;
    return true;
}

void SceneManager::addSceneImageFilter(ImageFilterType kind, void *value)
{
    if (SceneFilterSet::installs(kind) && !value) {
        qWarning("[SceneManager::addSceneImageFilter]no record for kind %d", int(kind));
        return;
    }
    // The record is read here, on the caller's thread, and the signal carries the resulting set
    // instead of the pointer.
    const SceneFilterSet::ParameterSet parameters = SceneFilterSet::readAddRecord(kind, value);
    // The filter is there when this call returns, while its parameters follow by signal and arrive
    // when the scene thread next handles events.
    m_sceneFilters.install(kind, m_sceneBuffer.get());
    emit SetFilterParameter(kind, parameters);
}

void SceneManager::setSceneFilterParas(ImageFilterType kind, FilterParaType code, void *value)
{
    // Only this pair of kind and code installs a filter and needs a record; other calls still send
    // on the empty set that the reader gives them.
    const bool fills = SceneFilterSet::installs(kind) && code == BASIC_IMAGE_PARAS;
    if (fills && !value) {
        qWarning("[SceneManager::setSceneFilterParas]no record for kind %d", int(kind));
        return;
    }
    const SceneFilterSet::ParameterSet parameters = SceneFilterSet::readParameterRecord(kind, code, value);
    if (fills)
        m_sceneFilters.install(kind, m_sceneBuffer.get());
    emit SetFilterParameter(kind, parameters);
}

void SceneManager::clearSceneFrame()
{
    QOpenGLContext *context = m_sceneBuffer->context(m_sceneId);
    if (!context)
        return;
    // GL names are freed in the current context, so the release is refused unless the scene's own
    // context is current on the calling thread.
    if (QOpenGLContext::currentContext() != context) {
        qWarning("[SceneManager::clearSceneFrame]scene %d: its context is not current on this thread", m_sceneId);
        return;
    }
    m_sceneBuffer->releaseSharedTextures(context);
}

void SceneManager::removeSceneImageFilter(ImageFilterType kind)
{
    // Only a signal, so from another thread the filter is deleted between two ticks and not while
    // a step draws with its parameters.
    emit RemoveImageFilter(kind);
}

void SceneManager::onSetFilterParameter(ImageFilterType kind, SceneFilterSet::ParameterSet parameters)
{
    m_sceneFilters.storeParameters(kind, parameters);
}

void SceneManager::onRemoveImageFilter(ImageFilterType kind)
{
    m_sceneFilters.remove(kind);
}

// Counting the ends keeps a step drawn while the transition ended from
// coming back as its picture.
void SceneManager::dropTransition(bool withSnapshot)
{
    QWriteLocker lock(&m_transitionLock);
    m_transitions.clear();
    ++m_transitionEnds;
    if (withSnapshot)
        m_sourceSnapshot.clear();
    // The transition lock is taken before the picture lock, in the same order as in
    // publishTransitionFrame(); the reverse in one of them could deadlock.
    QMutexLocker pictureLock(&m_transitionPictureMutex);
    m_transitionPicture = QImage();
}

void SceneManager::pauseScene(bool isPaused, int mergeType)
{
    qInfo("SceneManager::pauseScene");
    // Set before the signal is sent, since onDoPauseWork() reads it to choose between freeing
    // everything and capturing. A tick may see the new kind before the pause itself arrives and
    // then already merges the current request again.
    m_mergeType = mergeType;
    emit doPauseWork(isPaused);
}

bool SceneManager::isPaused() const
{
    return m_paused;
}

void SceneManager::setFps(int fps)
{
    if (fps <= 0) {
        qWarning() << "[SceneManager] setFps refused:" << fps;
        return;
    }
    qInfo().nospace() << "[SceneManager] setFps to " << fps;
    m_fps = fps;
    // Whole milliseconds, rounded down: 30 fps gives 33, 60 gives 16, and rates above 1000 give 0.
    // Zero and negative rates are refused above, which also avoids dividing by zero.
    m_frameIntervalMs = 1000 / fps;
}

int SceneManager::fps() const
{
    return m_fps;
}

void SceneManager::setChannelTexShare(bool share)
{
    qInfo() << "set use channel texture share to:" << share;
    m_channelTexShare = share;
    // Otherwise a request equal to the last one would be skipped and the new setting would not
    // show until something else changed.
    m_inputsStale = true;
    QMutexLocker lock(&m_bufferMutex);
    // Marks the buffers as changed although they are not, because syncChannelBuffers() hands the
    // merger the sharing flag along with them.
    m_channelBuffersChanged = true;
}

void SceneManager::setYuvTexShare(bool share)
{
    m_yuvTexShare = share;
}

void SceneManager::registerChannelBuffer(int channelId, std::shared_ptr<TextureBuffer> buffer)
{
    QMutexLocker lock(&m_bufferMutex);
    m_channelBuffers[channelId] = std::move(buffer);
    m_channelBuffersChanged = true;
}

void SceneManager::unregisterChannelBuffer(int channelId)
{
    QMutexLocker lock(&m_bufferMutex);
    // Only a channel that was really registered marks a change, so an unknown id costs the merger
    // nothing.
    if (m_channelBuffers.erase(channelId))
        m_channelBuffersChanged = true;
}

SceneManager::ChannelBuffers SceneManager::channelBuffers() const
{
    // Returns a copy, so the caller can compare it without holding the lock; the shared pointers
    // in it keep the buffers alive.
    QMutexLocker lock(&m_bufferMutex);
    return m_channelBuffers;
}

void SceneManager::setRecordFeed(std::shared_ptr<RecordFrameFeed> feed)
{
    m_recording.setFeed(std::move(feed));
}

void SceneManager::startGenBgr(bool generate, bool second)
{
    Q_UNUSED(second)
    m_recording.start(generate);
    // An unchanged request leaves mergeTick() before the recording is offered anything, so one
    // merge is forced.
    m_inputsStale = true;
}

void SceneManager::stopGenBgr()
{
    m_recording.stop();
}

bool SceneManager::getOutputBgr(QImage &picture)
{
    return m_recording.take(picture);
}

// Frames the transcoder cannot fill whole are refused up front.
void SceneManager::transBgr2Yuv(int width, int height, int format)
{
    if (!isNv12FrameSize(width, height)) {
        qWarning() << "[SceneManager::transBgr2Yuv] refused frame size" << width << "x" << height;
        return;
    }
    // exchange() stores the new format and returns the old one in a single step, so setting the
    // same format twice forces no extra merge.
    if (m_outFormat.exchange(format) != format)
        m_inputsStale = true;
    const std::shared_ptr<const SharedNv12Frame> published = yuvFrame();
    // A frame of this size is kept with its contents; only another size replaces it, and
    // produceYuvFrame() takes its output size from that frame.
    if (published && published->hasSize(width, height))
        return;
    // A fresh frame is grey until the next merge fills it.
    std::shared_ptr<const SharedNv12Frame> grey = SharedNv12Frame::filled(width, height, kGrey);
    if (!grey) {
        qWarning() << "[SceneManager::transBgr2Yuv] no memory for a frame of" << width << "x" << height;
        return;
    }
    if (!m_nv12Frames.install(std::move(grey)))
        return;   // another caller or the scene was first
    m_inputsStale = true;
}

std::shared_ptr<const SharedNv12Frame> SceneManager::yuvFrame(qint64 after)
{
    return m_nv12Frames.newest(after);
}

void SceneManager::getYuvFrame(uchar *buffer, int width, int height)
{
    if (!buffer)
        return;
    // The format decides what the buffer receives: NV12 from the published frame, or tightly
    // packed BGR from the current picture. For BGR the buffer must hold width * height * 3 bytes,
    // so 1280x720 needs 2764800. In each refused case it is left untouched.
    if (m_outFormat != OUT_BGR) {
        const std::shared_ptr<const SharedNv12Frame> frame = yuvFrame();
        if (!frame || frame->width() <= 0)
            return;
        if (!frame->copyTo(buffer, width, height))
            qInfo("!!!requset width not equal to frame width");
        return;
    }
    // Read and released before the picture lock is taken, so these two locks are never nested.
    bool drawingLayer = false;
    {
        QMutexLocker drawingLock(&m_drawingMutex);
        drawingLayer = m_drawingLayerPresent;
    }
    QMutexLocker pictureLock(&m_pictureMutex);
    const QImage &source = drawingLayer ? m_top : m_merged;
    if (source.isNull() || source.width() != width || source.height() != height)
        return;
    copyRows(source.convertToFormat(QImage::Format_BGR888), buffer);
}

bool SceneManager::getOutputYuv(uchar *buffer, int &width, int &height)
{
    // The frame counts only while its width equals that of the last merge request, so a frame left
    // at another width is refused. Width and height are set on success only; the buffer has to be
    // large enough beforehand, with 1920x1080 taking 1920 * 1080 * 3 / 2 = 3110400 bytes of packed
    // NV12.
    const std::shared_ptr<const SharedNv12Frame> frame = yuvFrame();
    if (!buffer || !frame || frame->width() != m_lastRequestWidth)
        return false;
    width = frame->width();
    height = frame->height();
    return frame->copyTo(buffer, width, height);
}

void SceneManager::getYuvAvFrame(AVFrame **frame)
{
    // The local pointer keeps the frame alive for the whole copy, even if a newer one is published
    // meanwhile.
    const std::shared_ptr<const SharedNv12Frame> published = yuvFrame();
    if (!frame || !published)
        return;
    published->copyTo(frame);
}

void SceneManager::process()
{
    // Off the interface thread, before the first switch asks for a fade.
    if (m_animation->warmUp())
        qInfo("[SceneManager]transition drawing ready");
    m_pacer.restart();
    while (!m_stop)
        tick();
    // Must run before the object moves away, while this is still the thread the GL work was done
    // on.
    releaseAll();
    // Deleted on the creating thread, with the thread object: a caller still
    // inside waitThreadStop() never loses the object under its feet.
    moveToThread(m_thread->thread());
    emit finished();
}

// One round of the scene. A plain pause only idles; a pause that captures its last frame goes on
// merging until a snapshot succeeds; otherwise a waiting transition step is drawn, or else the
// newest merge request. Each path reports the requests it has dealt with to the merge notice.
void SceneManager::tick()
{
    VyoImageRenderLog::Scope scope("scene.tick", this, m_sceneId, -1);
    scope.mark("paused", m_paused ? 1 : 0);
    // One time for the whole tick, so a transition frame or a merge reaches the recording with the
    // time its tick began and not the time its drawing ended.
    m_tickMs = EngineClock::system()->nowMs();
    // Fixed for this tick: when the snapshot below succeeds and resets the merge type, this tick
    // still merges once more, and the next one goes idle.
    const bool capturing = m_mergeType == PAUSE_WITH_LAST_FRAME;
    if (m_paused && !capturing) {
        idleWhilePaused();
        return;
    }
    if (m_paused)
        takeSnapshotForPause();
    if (std::optional<_merge_img_param> transition = takeTransition()) {
        // The outputs show the step in place of any merge asked for.
        seeAllRequests();
        const bool drawn = transitionTick(*transition);
        m_mergeNotice->handled(m_seenRequest);
        // A refused step starts the next tick at once.
        if (!drawn)
            return;
        // Queued pauses, resumes, filter parameters and removals run here, after the outputs are
        // complete and before the wait.
        QCoreApplication::processEvents();
        m_pacer.pace(m_frameIntervalMs);
        return;
    }
    bool merged = true;
    if (std::optional<SceneMergeRequest> request = takeRequest()) {
        // Kept so that a last-frame pause can merge it again when no new request comes.
        m_current = *request;
        merged = mergeTick(m_current);
    } else if (capturing) {
        merged = mergeTick(m_current);
    }
    m_mergeNotice->handled(m_seenRequest);
    // A skipped merge starts the next tick at once, unless the scene would
    // only merge the same refused request again while it captures.
    if (!merged && !capturing)
        return;
    QCoreApplication::processEvents();
    m_pacer.pace(m_frameIntervalMs);
}

void SceneManager::idleWhilePaused()
{
    QThread::msleep(kPausedTickMs);
    {
        // Requests that arrive during a pause are dropped.
        QMutexLocker lock(&m_requestMutex);
        // Whatever was queued gives way to one default-built request, which is the first that the
        // scene takes after the resume.
        m_requests = {SceneMergeRequest()};
        // Counted as seen under the same lock, so nobody waits through the pause for a request
        // that will not be merged.
        m_seenRequest = m_requestNumber;
    }
    m_mergeNotice->handled(m_seenRequest);
    m_pacer.restart();
    // The resume arrives here as a queued slot; without this call m_paused would never change
    // back.
    QCoreApplication::processEvents();
}

void SceneManager::takeSnapshotForPause()
{
    QList<_channel_ani_param> snapshot;
    // On failure the merge type stays as it is, so the next tick merges again and makes another
    // attempt.
    if (!m_merger || !m_merger->takeSourceSnapshot(snapshot))
        return;
    {
        QWriteLocker lock(&m_transitionLock);
        m_sourceSnapshot = snapshot;
    }
    // Ends the capture: with the pause still on, tick() now takes the idle path.
    m_mergeType = NO_MERGE;
}

std::optional<SceneMergeRequest> SceneManager::takeRequest()
{
    QMutexLocker lock(&m_requestMutex);
    // Read under the lock that also guards the queue, so the number covers the request taken here
    // and none that comes later. It moves on even when the queue is empty.
    m_seenRequest = m_requestNumber;
    if (m_requests.isEmpty())
        return std::nullopt;
    return m_requests.takeFirst();
}

void SceneManager::seeAllRequests()
{
    QMutexLocker lock(&m_requestMutex);
    // Only the number moves on. A request still queued stays there and is merged once no
    // transition step is waiting.
    m_seenRequest = m_requestNumber;
}

std::optional<_merge_img_param> SceneManager::takeTransition()
{
    QWriteLocker lock(&m_transitionLock);
    if (m_transitions.isEmpty())
        return std::nullopt;
    // Remembers how many transitions had ended when this step was taken; publishTransitionFrame()
    // compares it to tell whether the step still belongs to a running one.
    m_drawnTransitionEnds = m_transitionEnds;
    return m_transitions.takeFirst();
}

// Draws the step and puts it wherever the merged picture would have gone;
// the published merge keeps the picture from before the transition.
bool SceneManager::transitionTick(const _merge_img_param &request)
{
    if (request.first.width() != request.second.width()) {
        qWarning() << "[SceneManager::transitionTick]pictures of different widths" << request.first.size()
                   << request.second.size();
        return false;
    }
    // The area is checked only when a kind will be drawn into it; without a kind the incoming
    // picture is shown at its own size.
    if (request.type != NO_MERGE && !withinBounds(request.rect.width(), request.rect.height())) {
        qWarning() << "[SceneManager::transitionTick]refused area" << request.rect.size();
        return false;
    }
    const QImage frame = drawTransition(request);
    if (frame.isNull())
        return false;
    publishTransitionFrame(frame);
    return true;
}

// Without a kind, or when the GPU draws nothing, the step shows the incoming
// picture as it is.
QImage SceneManager::drawTransition(const _merge_img_param &request)
{
    const QImage incoming = request.second.convertToFormat(QImage::Format_RGBA8888);
    if (request.type == NO_MERGE)
        return incoming;
    // A copy, because the source picture may be replaced below while the request is const.
    _merge_img_param drawn = request;
    QList<_channel_ani_param> snapshot;
    {
        QReadLocker lock(&m_transitionLock);
        // Copied out, so the drawing below does not hold the lock and callers can queue the next
        // step meanwhile.
        snapshot = m_sourceSnapshot;
    }
    if (!snapshot.isEmpty()) {
        // With a snapshot, the outgoing side is drawn again from its channels for this step, on a
        // copy of the first picture; without one the first picture is used as it came.
        drawn.first = request.first.convertToFormat(QImage::Format_RGB888);
        m_animation->renderSourceSnapshot(drawn.first, snapshot, request.step);
    }
    QImage frame(request.rect.size(), QImage::Format_RGBA8888);
    const SceneFilterSet::ParameterSet parameters = m_sceneFilters.transitionParameters();
    // The null test must come first: QImage gives a null picture for an empty size or when memory
    // runs out, and then there are no bits to draw into.
    if (frame.isNull() || !m_animation->renderTransition(drawn, frame.bits(), parameters)) {
        qWarning("[SceneManager::drawTransition]transition kind %d not drawn, showing the incoming picture",
                 int(request.type));
        return incoming;
    }
    return frame;
}

void SceneManager::publishTransitionFrame(const QImage &frame)
{
    m_sceneBuffer->setPicture(frame);
    const QImage shown = frame.convertToFormat(kMergedFormat);
    bool drawingLayer = false;
    {
        QMutexLocker lock(&m_drawingMutex);
        drawingLayer = m_drawingLayerPresent;
    }
    {
        QMutexLocker lock(&m_pictureMutex);
        // The step goes only into the picture that readers choose by the same flag, so the NV12
        // conversion below and getYuvFrame() find it without knowing about transitions.
        m_merged = drawingLayer ? QImage() : shown;
        m_top = drawingLayer ? shown : QImage();
    }
    std::shared_ptr<const SharedNv12Frame> nv12;
    // Converted from memory, not from the shared texture, and only once transBgr2Yuv() has put a
    // first frame in place.
    if (yuvFrame() && m_outFormat != OUT_BGR)
        nv12 = produceYuvFrame(false, drawingLayer);
    m_recording.offer(shown, nv12, m_tickMs);
    {
        QReadLocker transitionLock(&m_transitionLock);
        QMutexLocker lock(&m_transitionPictureMutex);
        // The read lock keeps dropTransition() out between this test and the store. If the step
        // was taken at count 4 and the transition ended during the drawing, the count is now 5 and
        // the frame is not kept.
        if (m_drawnTransitionEnds == m_transitionEnds)
            m_transitionPicture = frame;
    }
    // The first merge after the transition starts from fresh grey pictures.
    m_inputsStale = true;
    QMutexLocker lock(&m_pictureMutex);
    m_merged = QImage();
    m_top = QImage();
    m_nv12Source = QImage();
}

bool SceneManager::withinBounds(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return false;
    // The longer side may reach 1920 and the shorter 1080: 1080x1920 passes, 1920x1200 does not. A
    // square picture is held only to the largest framebuffer side, so 2000x2000 passes where the
    // GPU allows it.
    if (width > height)
        return width <= kLongSide && height <= kShortSide;
    if (width < height)
        return width <= kShortSide && height <= kLongSide;
    return width <= m_merger->maxFramebufferSide();
}

// Returns false when the tick is skipped: the next one starts at once.
bool SceneManager::mergeTick(const SceneMergeRequest &request)
{
    // Stored before the size check, so a refused request also changes the width that
    // getOutputYuv() compares with.
    m_lastRequestWidth = request.width;
    if (!withinBounds(request.width, request.height))
        return false;
    QImage drawingLayer;
    {
        QMutexLocker lock(&m_drawingMutex);
        // The layer and its flag change under one lock, so a reader of the flag learns which
        // picture this merge fills. The local copy stays the same for the whole tick, whatever
        // callers set meanwhile.
        drawingLayer = m_drawingLayer;
        m_drawingLayerPresent = !drawingLayer.isNull();
    }
    if (unchangedSinceLastMerge(request, drawingLayer))
        return true;
    const bool hasDrawing = !drawingLayer.isNull();
    const bool hasLayers = !request.layers.isEmpty();
    // Both pictures have the right size before anything is read into them; with neither layers nor
    // a drawing they go on as they are.
    allocatePictures(request.width, request.height);
    if (hasDrawing || hasLayers) {
        syncChannelBuffers();
        m_merger->mergeImages(request.layers, request.width, request.height, request.background, drawingLayer);
    }
    // With texture sharing the NV12 step takes the top picture from the GPU, so the slow read back
    // is left to the recording, if one runs.
    const bool topRead = hasDrawing && !m_yuvTexShare;
    if (topRead)
        readTop();
    if (hasLayers) {
        readMerged();
        m_hadLayers = true;
    } else if (m_hadLayers) {
        // Once more without layers, so the shared results lose the last ones too.
        m_merger->mergeImages(request.layers, request.width, request.height, request.background, drawingLayer);
        QMutexLocker lock(&m_pictureMutex);
        m_merged = greyPicture(request.width, request.height);
        // Cleared so that the extra empty merge happens once, on the first tick without layers,
        // and not on each one after it.
        m_hadLayers = false;
    }
    {
        QMutexLocker lock(&m_pictureMutex);
        // Publishes the merge without the drawing layer. The publish lock is taken inside the
        // picture lock, and getMergeImg() needs only the former, so it does not wait for a read
        // back.
        updateMergeImg(m_merged);
    }
    // The virtual camera's frame first: the recording takes it as it is.
    std::shared_ptr<const SharedNv12Frame> nv12;
    // BGR output needs no conversion and counts as run. With another format and no NV12 frame in
    // place the step reports false, and tick() then starts the next round without a wait.
    const bool ran = m_outFormat == OUT_BGR || runNv12Step(request.width, request.height, hasDrawing, nv12);
    if (m_recording.isGenerating())
        storeRecordingOutput(hasDrawing, topRead, nv12);
    return ran;
}

// The outputs already show what this request would merge. A recording
// still warming up, or a last-frame pause, takes its merge whatever.
bool SceneManager::unchangedSinceLastMerge(const SceneMergeRequest &request, const QImage &drawingLayer)
{
    SceneMergeInputs inputs(request, drawingLayer.cacheKey(), channelBuffers());
    // exchange() stands first so that it runs each time and clears the flag. A change made after
    // this point sets it again and forces the next merge instead of being lost.
    const bool stale = m_inputsStale.exchange(false) || m_recording.warmingUp() || m_mergeType == PAUSE_WITH_LAST_FRAME;
    const bool same = !stale && m_lastInputs && *m_lastInputs == inputs;
    // Stored even when the merge was forced, and only after the comparison, so the next request is
    // compared with this one.
    m_lastInputs = std::move(inputs);
    return same;
}

void SceneManager::syncChannelBuffers()
{
    // Handed over on the scene thread, so the merger's copy never changes
    // during a merge.
    QMutexLocker lock(&m_bufferMutex);
    if (!m_channelBuffersChanged)
        return;
    m_merger->setChannelBuffers(m_channelBuffers);
    m_merger->setUseChannelTexShare(m_channelTexShare);
    m_channelBuffersChanged = false;
}

void SceneManager::allocatePictures(int width, int height)
{
    QMutexLocker lock(&m_pictureMutex);
    // A null picture has width 0, so this also covers the first merge and the ones after a pause
    // or a transition. At an unchanged size the old picture is kept and read over.
    if (m_merged.width() != width || m_merged.height() != height)
        m_merged = greyPicture(width, height);
    if (m_top.width() != width || m_top.height() != height)
        m_top = greyPicture(width, height);
}

void SceneManager::readTop()
{
    // The GL lock comes before the picture lock, as in readMerged(); both must keep that order so
    // as not to block each other.
    QReadLocker glLock(&glShareLock());
    QMutexLocker lock(&m_pictureMutex);
    m_merger->readTopPicture(m_top, kMergedLayout);
}

void SceneManager::readMerged()
{
    QReadLocker glLock(&glShareLock());
    QMutexLocker lock(&m_pictureMutex);
    m_merger->readMergedPicture(m_merged, kMergedLayout);
}

void SceneManager::updateMergeImg(const QImage &picture)
{
    VyoImageRenderLog::Scope scope("scene.publish", this, m_sceneId, -1);
    scope.mark("image.lock.begin", 0);
    QMutexLocker lock(&m_publishMutex);
    scope.mark("image.lock.acquired", 0);
    // A null picture leaves the last good one in place, so getMergeImg() does not fall back to
    // having nothing.
    if (picture.isNull())
        return;
    m_published = picture;
    scope.image("published", m_published);
}

// The recording takes the drawing layer too; the top picture is read back
// here only when this tick has not read it already.
void SceneManager::storeRecordingOutput(bool drawingLayer, bool topRead,
                                        const std::shared_ptr<const SharedNv12Frame> &nv12)
{
    // With texture sharing on, mergeTick() has not read the top picture, and without this the
    // recording would get its earlier contents.
    if (drawingLayer && !topRead)
        readTop();
    QImage output;
    {
        QMutexLocker lock(&m_pictureMutex);
        output = drawingLayer ? m_top : m_merged;
    }
    m_recording.offer(output, nv12, m_tickMs);
}

bool SceneManager::runNv12Step(int width, int height, bool drawingLayer,
                               std::shared_ptr<const SharedNv12Frame> &made)
{
    // No NV12 frame exists until transBgr2Yuv() has been called, so there is no size to convert
    // to.
    if (!yuvFrame())
        return false;
    const bool fromTexture = m_yuvTexShare;
    // Sharing is set up at the first tick that needs it; while the context stays null, later
    // merges try again.
    if (fromTexture && !m_yuvShareContext && !setUpYuvSharing(width, height))
        return false;
    // May be null when the copy or the conversion fails. The step still counts as run, so the tick
    // is paced as usual and readers keep the last frame.
    made = produceYuvFrame(fromTexture, drawingLayer);
    return true;
}

bool SceneManager::setUpYuvSharing(int width, int height)
{
    // The merger's context has to exist first, because the transcoder is given it to share
    // textures with.
    m_merger->initShareCtx(width, height, true);
    m_transcoder->setShareContext(m_merger->context());
    m_transcoder->initShareCtx(width, height, false);
    m_yuvShareContext = m_sceneBuffer->context(m_sceneId);
    return m_yuvShareContext != nullptr;
}

std::shared_ptr<const SharedNv12Frame> SceneManager::produceYuvFrame(bool fromTexture, bool drawingLayer)
{
    if (fromTexture) {
        const bool copied = drawingLayer ? m_merger->updateTopSceneTexture(m_sceneBuffer.get())
                                         : m_merger->publishTexture(m_sceneBuffer.get());
        if (!copied)
            return nullptr;
    } else {
        QMutexLocker lock(&m_pictureMutex);
        // Only shares the pixels, so the lock is free again before the long conversion, and a
        // merge that writes to the picture later detaches from this copy.
        m_nv12Source = drawingLayer ? m_top : m_merged;
        if (m_nv12Source.isNull()) {
            qInfo("!!!mergeImg isNull");
            return nullptr;
        }
    }
    // The conversion takes a while, so it fills a frame of its own that no
    // reader holds yet, then publishes it: readers never wait for it, and a
    // frame they hold never changes under them.
    const std::shared_ptr<const SharedNv12Frame> published = yuvFrame();
    if (!published)
        return nullptr;
    std::shared_ptr<SharedNv12Frame> next = m_nv12Frames.takeSpare(published->width(), published->height());
    if (!next || !m_transcoder->convertToNv12(&m_nv12Source, next->writable(), fromTexture))
        return nullptr;
    // Read-only from here on: a holder of it keeps it from being the spare.
    std::shared_ptr<const SharedNv12Frame> made = next;
    // Published only after the conversion succeeded; each earlier return leaves the previous frame
    // as the newest.
    m_nv12Frames.publish(std::move(next));
    return made;
}

void SceneManager::stop()
{
    qDebug() << "[SceneManager] Stopping scene:" << m_sceneId;
    // Only raises the flag and returns. The loop ends when the running tick does, with its wait;
    // during a plain pause that is about 50 ms. waitThreadStop() does the waiting.
    m_stop = true;
}

bool SceneManager::waitThreadStop()
{
    // True means that releaseAll() has freed everything. The thread releases the semaphore once
    // and a successful wait uses that up, so another wait would run its full second and return
    // false.
    return m_stopSemaphore.tryAcquire(1, kSceneStopWaitMs);
}

void SceneManager::onDoPauseWork(bool isPaused)
{
    m_paused = isPaused;
    m_inputsStale = true;
    if (!isPaused) {
        prepareSceneWorkers();
        return;
    }
    // The merger's textures and the pictures stay, because tick() still has to merge and take the
    // source snapshot from them.
    if (m_mergeType == PAUSE_WITH_LAST_FRAME)
        return;
    // The source snapshot survives the pause, so getSrcChannelImgs() can still hand it out.
    dropTransition(false);
    releaseGpu();
    dropPictures();
    QMutexLocker lock(&m_requestMutex);
    m_requests.clear();
}

void SceneManager::releaseGpu()
{
    m_sceneFilters.releaseGpu();
    if (!m_merger)
        return;
    // Frees the GPU resources but keeps the merger itself, which goes on serving after a resume.
    m_merger->releaseTextures();
    m_merger->releaseBuffers();
}

void SceneManager::dropPictures()
{
    {
        QMutexLocker lock(&m_pictureMutex);
        m_merged = QImage();
        m_top = QImage();
        m_nv12Source = QImage();
        // Without pictures there are no old layers to wipe, so a first merge without layers needs
        // no second pass.
        m_hadLayers = false;
    }
    m_recording.dropOutput();
}

// GL objects are freed here, on the thread their contexts belong to.
void SceneManager::releaseAll()
{
    releaseGpu();
    dropPictures();
    // Readers that still hold a frame keep it alive through their own pointer.
    m_nv12Frames.clear();
    {
        QMutexLocker lock(&m_requestMutex);
        m_requests.clear();
    }
    dropTransition(true);
    {
        QMutexLocker lock(&m_bufferMutex);
        m_channelBuffers.clear();
    }
    // The workers go after their GPU resources were released above and before the object leaves
    // this thread.
    m_merger.reset();
    m_transcoder.reset();
    m_animation.reset();
    m_sceneFilters.clear();
    m_mergeNotice->close();
    // Last, since a waiting caller may go on at once and must find everything above already done.
    emit clearFin();
}
