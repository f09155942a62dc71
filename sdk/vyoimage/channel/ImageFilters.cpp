#include "ImageFilters.h"

#include "EngineClock.h"
#include "vyoimage/VyoImageTypes.h"
#include "gl/OpenglAnimationWorker.h"
#include "gl/TextureBuffer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace {

// Frames a channel still filters after its picture, a filter or a parameter
// last changed; after that a static picture costs nothing.
constexpr int kChangeFrames = 20;
// Frames skipped after a pause while the GL state is rebuilt.
constexpr int kSkipFrames = 5;
// Retry period while the scene has not offered its context yet.
constexpr qint64 kContextRetryMs = 50;
constexpr int kStopWaitMs = 1000;

}

ImageFilters::ImageFilters(int sceneId, int channelId, bool inScene, QObject *parent, EngineClock *clock)
    : QObject(nullptr)
    , m_sceneId(sceneId)
    , m_channelId(channelId)
    , m_inScene(inScene)
    , m_clock(clock ? clock : EngineClock::system())
    , m_thread(new QThread)
    , m_pacer(m_clock)
    , m_textureBuffer(std::make_shared<TextureBuffer>())
{
    qInfo() << "ImageFilters::ImageFilters";
    // A parent would delete the channel a second time, and a child cannot
    // move to the channel's thread.
    if (parent)
        qWarning() << "[ImageFilters::ImageFilters] channel" << channelId << "takes no parent; ignored";
    m_thread->setObjectName(QStringLiteral("ImageFilters-%1").arg(channelId));
    moveToThread(m_thread);

    connect(m_thread, &QThread::started, this, &ImageFilters::process);
    // Direct: QThread::quit is thread-safe, and the creating thread may run no
    // event loop to deliver a queued call.
    connect(this, &ImageFilters::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(this, &ImageFilters::clearFin, this, [this] { m_stopSemaphore.release(); }, Qt::DirectConnection);
    connect(this, &ImageFilters::doPauseWork, this, &ImageFilters::onDoPauseWork, Qt::QueuedConnection);
    connect(this, &ImageFilters::clearFrame, this, &ImageFilters::onClearFrame);

    m_thread->start();
}

ImageFilters::~ImageFilters()
{
    qInfo() << "[ImageFilters::~ImageFilters()]release image filters.";
}

std::shared_ptr<TextureBuffer> ImageFilters::textureBuffer() const
{
    return std::atomic_load(&m_textureBuffer);
}

void ImageFilters::setChannelTexShare(bool share)
{
    m_texShare = share;
}

void ImageFilters::setGpuMode(int mode)
{
    m_gpuMode = mode;
}

void ImageFilters::setDigitalHuman(bool digitalHuman)
{
    m_digitalHuman = digitalHuman;
}

void ImageFilters::setFps(int fps)
{
    m_governor.setStudioRate(fps);
}

int ImageFilters::currentRate() const
{
    return m_governor.currentRate();
}

void ImageFilters::setInputFrame(const QImage &picture, bool placeholder, bool changed, bool sourceError)
{
    if (picture.isNull() && !m_nullInputLogged.exchange(true))
        qInfo() << "[ImageFilters::setInputFrame] channel" << m_channelId
                << "got a null picture; it paces until a picture comes";
    // The picture goes first, so the loop never publishes an older one
    // under a newer error flag.
    if (sourceError) {
        QMutexLocker lock(&m_inputMutex);
        m_errorPicture = picture;
    }
    m_sourceError = sourceError;
    writeSrcImage(picture, changed);
    m_placeholder = placeholder;
    if (changed)
        wake();
}

void ImageFilters::setNextPage(const QImage &picture, bool first, bool changed)
{
    Q_UNUSED(first)
    {
        QMutexLocker lock(&m_pageMutex);
        m_nextPage = picture;
    }
    if (changed)
        wake();
}

bool ImageFilters::readOutput(QImage &picture)
{
    QMutexLocker lock(&m_outputMutex);
    picture = m_output;
    return !picture.isNull();
}

void ImageFilters::setHidden(bool hidden)
{
    m_hidden = hidden;
    {
        QMutexLocker lock(&m_inputMutex);
        m_input = QImage();
    }
    {
        QMutexLocker lock(&m_outputMutex);
        m_output = QImage();
    }
    clearTransitions();
    wake();
}

void ImageFilters::queueTransition(const _merge_img_param &param)
{
    if (param.first.isNull() || param.second.isNull())
        return;
    QMutexLocker lock(&m_transitionMutex);
    m_transitions.append(param);
    if (m_transitions.size() > 1)
        m_transitions.removeFirst();
}

void ImageFilters::requestPause(bool paused, int pauseKind)
{
    m_pauseKind = pauseKind;
    emit doPauseWork(paused);
}

void ImageFilters::onClearFrame()
{
    {
        QMutexLocker lock(&m_inputMutex);
        m_input = QImage();
    }
    {
        QMutexLocker lock(&m_outputMutex);
        m_output = QImage();
    }
    wake();
}

void ImageFilters::writeDstImage(QImage image)
{
    VyoImageRenderLog::Scope scope("channel.publishImage", this, m_sceneId, m_channelId);
    scope.image("input", image);
    QMutexLocker lock(&m_outputMutex);
    m_output = image;
}

void ImageFilters::writeSrcImage(QImage image, bool isChanged)
{
    Q_UNUSED(isChanged)
    VyoImageRenderLog::Scope scope("channel.input", this, m_sceneId, m_channelId);
    scope.image("input", image);
    QMutexLocker lock(&m_inputMutex);
    m_input = image;
}

void ImageFilters::process()
{
    m_pacer.restart();
    while (!m_stopRequested)
        tick();
    closeAll();
    // Deleted on the creating thread, with the thread object: a caller still
    // inside waitThreadStop() never loses the object under its feet.
    moveToThread(m_thread->thread());
    emit finished();
}

void ImageFilters::stop()
{
    qInfo() << "[ImageFilters::stop] Stopping...";
    m_stopRequested = true;
}

bool ImageFilters::waitThreadStop()
{
    return m_stopSemaphore.tryAcquire(1, kStopWaitMs);
}

void ImageFilters::closeAll()
{
    qInfo() << "[ImageFilters] closeAll";
    // Whoever calls it, the loop must not tick on without its buffer.
    m_stopRequested = true;
    for (const auto &entry : m_filters)
        delete entry.second;
    m_filters.clear();
    m_transitionWorker.reset();
    clearPictures();
    clearTransitions();
    {
        QMutexLocker lock(&m_inputMutex);
        m_errorPicture = QImage();
    }
    std::atomic_store(&m_textureBuffer, std::shared_ptr<TextureBuffer>());
    emit clearFin();
}

void ImageFilters::onDoPauseWork(bool isPaused)
{
    m_paused = isPaused;
    // A last-frame pause keeps everything: the loop still publishes one frame.
    if (!isPaused || m_pauseKind == PAUSE_WITH_LAST_FRAME)
        return;
    clearPictures();
    clearTransitions();
    if (m_transitionWorker)
        m_transitionWorker->releaseBuffers();
    wake();
}

void ImageFilters::runFilters(QImage &source, QImage &result, bool transition, bool readBack, bool skipBeauty)
{
    Q_UNUSED(transition)
    Q_UNUSED(readBack)
    Q_UNUSED(skipBeauty)
    result = source;
}

void ImageFilters::tick()
{
    VyoImageRenderLog::Scope scope("channel.tick", this, m_sceneId, m_channelId);
    const bool hidden = m_hidden;
    scope.mark("paused", m_paused ? 1 : 0);
    scope.mark("hidden", hidden ? 1 : 0);
    scope.mark("changeNum", m_changeCount);

    const bool lastFrame = m_pauseKind == PAUSE_WITH_LAST_FRAME;
    if ((m_paused || hidden) && !lastFrame) {
        idleWhilePaused(hidden);
        return;
    }
    // The scene merges nothing of a sharing channel before the handshake,
    // so a request waits for it.
    if (hasTransition()) {
        if (!bindToScene()) {
            deliverEvents();
            return;
        }
        _merge_img_param transition;
        if (takeTransition(transition))
            runTransition(transition, scope);
        idle();
        return;
    }
    // A last-frame pause goes through whatever the counter or the input say.
    if (m_changeCount == 0 && !lastFrame) {
        idle();
        return;
    }
    QImage source;
    if (!fetchInput(source) && !lastFrame) {
        idle();
        return;
    }
    if (!bindToScene()) {
        deliverEvents();
        return;
    }
    if (m_skipCount > 0) {
        --m_skipCount;
        pace();
        return;
    }
    if (m_sourceError) {
        publishSourceError();
        idle();
        return;
    }
    markNoFilters();

    const bool readBack = !(m_texShare && m_inScene && !lastFrame);
    QImage result;
    const qint64 start = m_clock->nowMs();
    scope.mark("filters.begin", 0);
    runFilters(source, result, false, readBack, false);
    scope.mark("filters.end", 0);
    governFrameRate(m_clock->nowMs() - start);
    m_textureBuffer->setPremultiplied(false);
    countDownChanges();

    if (m_inScene)
        publishPicture(result, scope);
    else
        writeDstImage(result);
    if (lastFrame) {
        finishLastFramePause();
        return;
    }
    idle();
}

void ImageFilters::idleWhilePaused(bool hidden)
{
    m_skipCount = kSkipFrames;
    m_changeCount = kChangeFrames;
    pace();
    if (hidden) {
        // The scene shows nothing for a hidden channel.
        m_textureBuffer->setPublishesPicture(true);
        m_textureBuffer->setPicture(QImage());
    }
    m_pacer.restart();
    deliverEvents();
}

bool ImageFilters::hasTransition()
{
    QMutexLocker lock(&m_transitionMutex);
    return !m_transitions.isEmpty();
}

bool ImageFilters::takeTransition(_merge_img_param &param)
{
    QMutexLocker lock(&m_transitionMutex);
    if (m_transitions.isEmpty())
        return false;
    param = m_transitions.takeFirst();
    return true;
}

// The frames right after a transition are skipped, so its last step stays
// up while the chain catches up with the new source.
void ImageFilters::runTransition(const _merge_img_param &param, const VyoImageRenderLog::Scope &scope)
{
    m_skipCount = kSkipFrames;
    if (!param.rect.isValid()) {
        if (!m_badAreaLogged)
            qWarning() << "[ImageFilters::runTransition] channel" << m_channelId << "got a transition with the empty area"
                       << param.rect << "; dropped";
        m_badAreaLogged = true;
        return;
    }
    scope.mark("transition.type", param.type);
    scope.mark("transition.step", param.step);
    const QImage output = param.type == NO_MERGE ? sizedIncoming(param) : drawTransition(param);
    if (!output.isNull())
        publishPicture(output, scope);
}

QImage ImageFilters::sizedIncoming(const _merge_img_param &param) const
{
    const QImage &incoming = param.second;
    const QSize size = param.rect.size();
    const QImage sized = incoming.size() == size
        ? incoming
        : incoming.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return sized.convertToFormat(QImage::Format_RGBA8888);
}

// Null when the step could not be drawn.
QImage ImageFilters::drawTransition(const _merge_img_param &param)
{
    QImage output(param.rect.size(), QImage::Format_RGBA8888);
    if (output.isNull()) {
        qWarning() << "[ImageFilters::drawTransition] channel" << m_channelId << "cannot hold a picture of"
                   << param.rect.size() << "; dropped";
        return QImage();
    }
    _merge_img_param filtered = param;
    filterInPlace(filtered.first);
    filterInPlace(filtered.second);
    if (!m_transitionWorker)
        m_transitionWorker = std::make_unique<OpenglAnimationWorker>();
    // Untilted: the chain has no basic image filter whose tilt it could take.
    if (!m_transitionWorker->renderTransition(filtered, output.bits(), OpenglAnimationWorker::Parameters()))
        return QImage();
    return output;
}

void ImageFilters::filterInPlace(QImage &picture)
{
    QImage result;
    runFilters(picture, result, true, true, true);
    if (!result.isNull())
        picture = result;
}

bool ImageFilters::fetchInput(QImage &picture)
{
    VyoImageRenderLog::Scope scope("channel.fetchInput", this, m_sceneId, m_channelId);
    {
        QMutexLocker lock(&m_inputMutex);
        picture = m_input;
    }
    if (picture.isNull())
        return false;
    scope.image("output", picture);
    return true;
}

bool ImageFilters::bindToScene()
{
    if (!m_texShare || !m_inScene || m_shareReady)
        return true;
    if (!m_textureBuffer->context(m_sceneId) || !m_textureBuffer->isContextOffered(m_sceneId)) {
        m_clock->sleepMs(kContextRetryMs);
        return false;
    }
    m_textureBuffer->setShareReady(m_sceneId, true);
    m_shareReady = true;
    return true;
}

void ImageFilters::publishSourceError()
{
    QImage picture;
    {
        QMutexLocker lock(&m_inputMutex);
        picture = m_errorPicture;
    }
    m_textureBuffer->setPublishesPicture(true);
    m_textureBuffer->setPicture(picture);
}

void ImageFilters::markNoFilters()
{
    // Kind 0 with no object: the chain has nothing to run.
    if (m_filters.empty())
        m_filters.emplace(0, nullptr);
}

void ImageFilters::governFrameRate(qint64 chainMs)
{
    const qint64 now = m_clock->nowMs();
    if (!m_governor.mayMeasure(now))
        return;
    const int rate = m_governor.measure(chainMs, now);
    if (rate == 0)
        return;
    qInfo() << "@@@change to new Fps:" << rate;
    emit fpsChangedForPerformance(rate);
}

void ImageFilters::publishPicture(const QImage &picture, const VyoImageRenderLog::Scope &scope)
{
    // Until a GL pass draws into the shared texture, every result is a picture.
    m_textureBuffer->setPublishesPicture(true);
    scope.mark("publishImage.begin", 0);
    m_textureBuffer->setPicture(picture);
    scope.mark("publishImage.end", 0);
}

void ImageFilters::finishLastFramePause()
{
    m_pauseKind = NO_MERGE;
    m_paused = true;
}

void ImageFilters::countDownChanges()
{
    // The studio may set the counter back to 20 meanwhile; that wins.
    int count = m_changeCount;
    while (count > 0 && !m_changeCount.compare_exchange_weak(count, count - 1)) {
    }
}

void ImageFilters::wake()
{
    m_changeCount = kChangeFrames;
}

void ImageFilters::idle()
{
    pace();
    deliverEvents();
}

void ImageFilters::pace()
{
    m_pacer.pace(m_governor.intervalMs());
}

void ImageFilters::deliverEvents()
{
    QCoreApplication::processEvents();
}

void ImageFilters::clearPictures()
{
    {
        QMutexLocker lock(&m_inputMutex);
        m_input = QImage();
    }
    {
        QMutexLocker lock(&m_outputMutex);
        m_output = QImage();
    }
    QMutexLocker lock(&m_pageMutex);
    m_nextPage = QImage();
}

void ImageFilters::clearTransitions()
{
    QMutexLocker lock(&m_transitionMutex);
    m_transitions.clear();
}
