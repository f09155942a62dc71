#include "ImageFilters.h"

#include "ChannelFilterFactory.h"
#include "DocumentPage.h"
#include "EngineClock.h"
#include "background/DnnBgOperator.h"
#include "background/Image3DBgOperator.h"
#include "beauty/BeautyFilterBase.h"
#include "beauty/CpuBeautyPass.h"
#include "faces/DnnFaceDetector.h"
#include "vyoimage/VyoImageTypes.h"
#include "gl/OpenglChannelWorker.h"
#include "gl/TextureBuffer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QThread>
#include <QTransform>

#include <opencv2/core/ocl.hpp>

namespace {

// Frames a channel still filters after its picture, a filter or a parameter
// last changed; after that a static picture costs nothing.
constexpr int kChangeFrames = 20;
// Frames skipped after a pause while the GL state is rebuilt.
constexpr int kSkipFrames = 5;
// Retry period while the scene has not offered its context yet.
constexpr qint64 kContextRetryMs = 50;
constexpr int kFilterStopWaitMs = 1000;

bool isChainFormat(QImage::Format format)
{
    return format == QImage::Format_RGBA8888 || format == QImage::Format_RGB888
        || format == QImage::Format_RGBA8888_Premultiplied;
}

// A picture request that replaces the operator's picture (or the sticker's
// file): after it, no older request of its kind leaves a trace.
bool replacesPicture(const std::string &path, bool blur, bool transparent)
{
    return transparent || (!blur && !path.empty());
}

}

ImageFilters::ImageFilters(int sceneId, int channelId, bool inScene, QObject *parent, EngineClock *clock)
    : QObject(nullptr)
    , m_sceneId(sceneId)
    , m_channelId(channelId)
    , m_inScene(inScene)
    , m_clock(clock ? clock : EngineClock::system())
    , m_thread(new QThread)
    , m_worker(sceneId, channelId)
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
    // Queued even from the channel's own thread: objects change between frames.
    qRegisterMetaType<ChannelFilterTable::ParameterSet>("ChannelFilterTable::ParameterSet");
    qRegisterMetaType<std::string>("std::string");
    connect(this, &ImageFilters::AddImageFilter, this, &ImageFilters::onAddImageFilter, Qt::QueuedConnection);
    connect(this, &ImageFilters::RemoveImageFilter, this, &ImageFilters::onRemoveImageFilter, Qt::QueuedConnection);
    connect(this, &ImageFilters::SetFilterParameter, this, &ImageFilters::onSetFilterParameter,
            Qt::QueuedConnection);
    connect(this, &ImageFilters::UpdateBgImg, this, &ImageFilters::onUpdateBgImg, Qt::QueuedConnection);
    connect(this, &ImageFilters::UpdateBgAIModelPath, this, &ImageFilters::onUpdateBgAIModelPath,
            Qt::QueuedConnection);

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
    if (sourceError)
        m_errorPicture.set(picture);
    m_sourceError = sourceError;
    writeSrcImage(picture, changed);
    m_placeholder = placeholder;
    if (sourceError)
        endPassThrough();
    else if (handOver(picture))
        return;
    if (changed)
        wake();
}

void ImageFilters::endPassThrough()
{
    if (m_passThrough.end())
        wake();
}

bool ImageFilters::handOver(const QImage &picture)
{
    if (!m_passThrough.holds() || m_hidden || m_paused || picture.isNull())
        return false;
    const std::shared_ptr<TextureBuffer> buffer = textureBuffer();
    if (!buffer)
        return false;
    const PassThroughCrop crop = m_passThrough.crop();
    const QImage shown = passedForm(picture);
    VyoImageRenderLog::Scope scope("channel.handOver", this, m_sceneId, m_channelId);
    scope.image("input", shown);
    buffer->setPublishesPicture(true);
    buffer->setPicture(shown, crop.cropFor(shown.size()), true);
    return true;
}

// The merge premultiplies what needs it, on the scene's thread: the studio's
// call only hands the picture on.
QImage ImageFilters::passedForm(const QImage &picture)
{
    QImage form = picture;
    limitSize(form);
    return form;
}

void ImageFilters::setNextPage(const QImage &picture, bool first, bool changed)
{
    Q_UNUSED(first)
    m_nextPage.set(picture);
    if (changed)
        wake();
}

bool ImageFilters::readOutput(QImage &picture)
{
    picture = m_output.picture();
    return !picture.isNull();
}

void ImageFilters::setHidden(bool hidden)
{
    m_hidden = hidden;
    endPassThrough();
    m_input.clear();
    m_output.clear();
    m_transitions.clear();
    wake();
}

void ImageFilters::queueTransition(const _merge_img_param &param)
{
    if (!ChannelTransitionSteps::isStep(param))
        return;
    endPassThrough();
    // The frame from before the transition is not shown between its steps:
    // the channel flashed its old picture whenever a step came late. The
    // counter goes first, so the loop never takes the step with it still up.
    m_changeCount = 0;
    m_transitions.queue(param);
}

void ImageFilters::requestPause(bool paused, int pauseKind)
{
    m_pauseKind = pauseKind;
    endPassThrough();
    emit doPauseWork(paused);
}

void ImageFilters::onClearFrame()
{
    m_input.clear();
    m_output.clear();
    wake();
}

void ImageFilters::writeDstImage(QImage image)
{
    VyoImageRenderLog::Scope scope("channel.publishImage", this, m_sceneId, m_channelId);
    scope.image("input", image);
    m_output.set(image);
}

void ImageFilters::writeSrcImage(QImage image, bool isChanged)
{
    Q_UNUSED(isChanged)
    VyoImageRenderLog::Scope scope("channel.input", this, m_sceneId, m_channelId);
    scope.image("input", image);
    m_input.set(image);
}

void ImageFilters::process()
{
    // The segmentation, faces and beauty run on the CPU. Left to itself,
    // OpenCV's first face search on this thread brings up an OpenCL runtime
    // (a CPU device with a worker thread and 16 MiB for each core) that
    // nothing uses and that stays for the whole process once a background
    // was on. The switch is kept per thread, so each channel sets its own.
    cv::ocl::setUseOpenCL(false);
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
    return m_stopSemaphore.tryAcquire(1, kFilterStopWaitMs);
}

// Only on the channel's own thread: once handed back, the object still takes
// its own deletion as a queued call.
bool ImageFilters::event(QEvent *event)
{
    if (m_stopRequested && event->type() == QEvent::MetaCall && QThread::currentThread() == m_thread)
        return true;
    return QObject::event(event);
}

void ImageFilters::closeAll()
{
    qInfo() << "[ImageFilters] closeAll";
    // Whoever calls it, the loop must not tick on without its buffer.
    m_stopRequested = true;
    m_passThrough.end();
    m_avatar.avatarOperator().deInit();
    m_filters.clear();
    m_faceDetector.reset();
    m_background.clear();
    m_avatar.clear();
    m_worker.releaseGl();
    m_worker.reset();
    m_transitions.releaseWorker();
    clearPictures();
    m_transitions.clear();
    m_errorPicture.clear();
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
    m_avatar.clear();
    m_transitions.clear();
    m_worker.releaseGl();
    m_background.releaseBuffers();
    m_transitions.releaseBuffers();
    wake();
}

void ImageFilters::setFilterParas(int kind, int code, const void *record)
{
    if (!record)
        return;
    const ChannelFilterTable::Request request = ChannelFilterTable::readParameterRecord(kind, code, record);
    // The shared avatar operator takes the record at once; the channel
    // keeps its pause flag.
    if (request.initAvatar) {
        const ChannelFilterTable::AvatarModel &a = request.avatar;
        m_avatarPaused = a.paused;
        m_avatar.avatarOperator().init(a.modelPath, a.backgroundPath, a.loadingPath, a.paused, a.blur, a.transparent);
    }
    tell(kind, request);
}

void ImageFilters::addFilterWithParams(int kind, const void *record)
{
    if (!record)
        return;
    tell(kind, ChannelFilterTable::readAddRecord(kind, record));
}

void ImageFilters::tell(int kind, const ChannelFilterTable::Request &request)
{
    if (request.add)
        emit AddImageFilter(kind, request.faceDetect);
    if (request.sendPicture) {
        const ChannelFilterTable::BackgroundPicture &p = request.picture;
        if (replacesPicture(p.path, p.blur, p.transparent)) {
            QMutexLocker lock(&m_pictureMutex);
            ++m_queuedPictures[kind];
        }
        emit UpdateBgImg(kind, p.path, p.blur, p.transparent, p.greenScreen);
    }
    if (request.sendAvatar) {
        const ChannelFilterTable::AvatarModel &a = request.avatar;
        emit UpdateBgAIModelPath(kind, a.modelPath, a.backgroundPath, a.loadingPath, a.paused, a.blur,
                                 a.transparent);
    }
    if (!request.sendParameters)
        return;
    m_filters.storeParameters(kind, request.parameters);
    emit SetFilterParameter(kind, request.parameters);
}

void ImageFilters::removeFilter(int kind)
{
    m_filters.forgetParameters(kind);
    emit RemoveImageFilter(kind);
}

void ImageFilters::removeAllFilters()
{
    for (int kind : installedKinds())
        removeFilter(kind);
}

bool ImageFilters::filterParameters(int kind, ChannelFilterTable::ParameterSet &set) const
{
    return m_filters.parameters(kind, set);
}

// The detector comes with the first kind that needs faces, whatever the
// record's face-detection flag says, and stays while the channel lives.
void ImageFilters::onAddImageFilter(int kind, bool isFaceDetect)
{
    Q_UNUSED(isFaceDetect)
    endPassThrough();
    wake();
    if (m_filters.holds(kind) || !ChannelFilterTable::entersTable(kind))
        return;
    m_filters.install(kind, ChannelFilterFactory::make(kind), ChannelFilterFactory::makeOperator(kind));
    if (kind == VIRTUAL_BACKGROUND_FILTER)
        connect(m_background.install(std::make_unique<DnnBgOperator>(m_gpuMode)), &BgOperatorBase::hwNotSupport, this,
                &ImageFilters::bgHwNotSupport);
    if (ChannelFilterTable::needsFaceDetector(kind) && !m_faceDetector)
        m_faceDetector = std::make_unique<DnnFaceDetector>();
}

void ImageFilters::onRemoveImageFilter(int kind)
{
    endPassThrough();
    wake();
    if (!m_filters.holds(kind))
        return;
    m_filters.erase(kind);
    if (kind == VIRTUAL_BACKGROUND_FILTER || kind == AVATAR_3D_FILTER)
        m_avatar.avatarOperator().deInit();
    if (kind == VIRTUAL_BACKGROUND_FILTER)
        m_background.remove();
    if (OpenglChannelWorker *worker = kind == BASIC_IMAGE_FILTER ? m_worker.current() : nullptr)
        worker->resetOutputSize();
}

void ImageFilters::onSetFilterParameter(int kind, ChannelFilterTable::ParameterSet parameters)
{
    endPassThrough();
    const auto clip = parameters.find(FilterKey::kIsClip);
    // NaN on either side counts as a change.
    if (clip != parameters.end() && !(clip->second == m_lastClip)) {
        m_skipCount = kSkipFrames;
        m_lastClip = clip->second;
    }
    if (BeautyFilterBase *filter = m_filters.filter(kind))
        filter->setParameters(parameters);
    if (BgOperatorBase *op = m_filters.backgroundOperator(kind))
        op->setParameters(parameters);
    if (kind == VIRTUAL_BACKGROUND_FILTER && m_background.isInstalled())
        m_background.op()->setParameters(parameters);
    wake();
}

bool ImageFilters::supersededPicture(int kind, bool replacing)
{
    QMutexLocker lock(&m_pictureMutex);
    const auto queued = m_queuedPictures.find(kind);
    if (queued == m_queuedPictures.end())
        return false;
    if (replacing)
        --queued->second;
    if (queued->second > 0)
        return true;
    m_queuedPictures.erase(queued);
    return false;
}

void ImageFilters::onUpdateBgImg(int kind, std::string path, bool blur, bool transparent, bool greenScreen)
{
    // A replacing request still queued sets all this one would, and its flags
    // come from it or a request after it.
    if (supersededPicture(kind, replacesPicture(path, blur, transparent)))
        return;
    endPassThrough();
    if (kind == VIRTUAL_BACKGROUND_FILTER && m_background.isInstalled())
        m_background.op()->updateBgImg(path, blur, transparent, greenScreen);
    if (BgOperatorBase *op = m_filters.backgroundOperator(kind))
        op->updateBgImg(path, blur, transparent, greenScreen);
    if (BeautyFilterBase *sticker = kind == STICKER_FILTER ? m_filters.filter(kind) : nullptr)
        sticker->setResourcePath(path);
    wake();
}

void ImageFilters::onUpdateBgAIModelPath(int kind, std::string modelPath, std::string backgroundPath,
                                         std::string loadingPath, bool paused, bool blur, bool transparent)
{
    endPassThrough();
    if (kind == AVATAR_3D_FILTER && m_filters.holds(kind))
        m_avatar.avatarOperator().init(modelPath, backgroundPath, loadingPath, paused, blur, transparent);
    wake();
}

void ImageFilters::runFilters(QImage &source, QImage &result, bool transition, bool readBack, bool skipBeauty)
{
    Q_UNUSED(readBack)
    VyoImageRenderLog::Scope scope("channel.filters", this, m_sceneId, m_channelId);
    scope.image("input", source);
    m_resultOnGpu = false;
    m_resultCrop = QRect();
    m_chainPass = ChannelPassThrough::chainPassOf(m_filters, m_background);
    const std::optional<CpuBasicPass> cpuPass =
        m_chainPass ? std::nullopt : ChannelPassThrough::cpuPassOf(m_filters, m_background, m_inScene);
    m_chainOnCpu = cpuPass.has_value();
    if (m_chainPass || cpuPass) {
        // Out of scene the studio reads the picture back at the size it gave.
        result = m_inScene ? passedForm(source) : source;
        if (cpuPass)
            result = cpuPass->apply(result, m_discMask);
        m_resultCrop = (cpuPass ? cpuPass->crop() : *m_chainPass).cropFor(result.size());
        // A transition step draws the picture as the channel shows it.
        if (transition && !m_resultCrop.isNull()) {
            result = result.copy(m_resultCrop);
            m_resultCrop = QRect();
        }
        return;
    }
    if (!isChainFormat(source.format()))
        source = source.convertToFormat(QImage::Format_RGBA8888);
    result = source;
    const bool basic = m_filters.holds(BASIC_IMAGE_FILTER);
    // The clip of an earlier basic pass must not shape a beauty result.
    if (!basic)
        m_worker.clearClip();
    if (!transition && !m_placeholder && m_filters.holds(AVATAR_3D_FILTER)) {
        if (m_avatar.apply(result, m_faceDetector.get(), m_background, m_avatarPaused, m_digitalHuman) && basic
            && applyBasicFilter(result, transition, false)) {
            m_resultOnGpu = !readBack && m_worker.sharesScene();
            if (!m_resultOnGpu)
                m_worker.readResult(result);
        }
        return;
    }
    // The first frame after the 3D background still shows it.
    if (m_avatar.leave())
        m_skipNextPublish = true;
    // The background step works on the CPU: the beauty result comes back
    // for it, and what it leaves goes on as a picture.
    const bool background = !transition && !m_placeholder && m_background.isInstalled();
    const bool beautyDone = !skipBeauty && !m_placeholder && applyBeautyFilters(result, background);
    if (background)
        m_background.apply(result);
    const bool stickerDone =
        !skipBeauty && !m_placeholder && applyStickerFilter(result, beautyDone && !background);
    const bool basicDone =
        basic && applyBasicFilter(result, transition, (beautyDone && !background) || stickerDone);
    if (!basicDone && !stickerDone && (background || !beautyDone))
        return;
    m_resultOnGpu = !readBack && m_worker.sharesScene();
    if (!m_resultOnGpu)
        m_worker.readResult(result);
}

// Faces are detected on every frame a face kind draws; the worker leaves
// the result in the texture buffer for the basic pass, or in the worker for
// the read-back, or reads it back into the picture when readBack. Under the
// software renderer lips, smoothing and whitening are done on the CPU into
// the picture, and nothing is left in the worker.
bool ImageFilters::applyBeautyFilters(QImage &picture, bool readBack)
{
    if (!m_faceDetector || picture.isNull())
        return false;
    OpenglChannelWorker::FilterTable table;
    // Kinds without a filter object draw nothing: no detection, no pass.
    for (int kind : ChannelFilterFactory::beautyKinds()) {
        if (BeautyFilterBase *filter = m_filters.filter(kind))
            table[kind] = filter;
    }
    if (table.empty())
        return false;
    FaceDetectResult faces;
    m_faceDetector->detectFaces(picture, faces, false);
    for (const auto &entry : table)
        entry.second->parseFaceDetectResult(faces, picture.width(), picture.height());
    if (CpuBeautyPass::draws(table) && channelWorker()->rendersInSoftware()) {
        picture = CpuBeautyPass::apply(table, picture);
        return false;
    }
    // A background made transparent slims just the first face.
    channelWorker()->runBeautyPasses(table, picture, false, m_background.isTransparent(), readBack);
    return true;
}

// Faces come from the detector's cache when the beauty step asked for them
// within its interval.
bool ImageFilters::applyStickerFilter(QImage &picture, bool gpuInput)
{
    BeautyFilterBase *sticker = m_filters.filter(STICKER_FILTER);
    if (!m_faceDetector || !sticker || picture.isNull())
        return false;
    FaceDetectResult faces;
    m_faceDetector->detectFaces(picture, faces, false);
    sticker->parseFaceDetectResult(faces, picture.width(), picture.height());
    channelWorker()->runStickerPass({{STICKER_FILTER, sticker}}, picture, gpuInput, m_background.isTransparent(),
                                    false);
    return true;
}

bool ImageFilters::applyBasicFilter(QImage &picture, bool transition, bool gpuInput)
{
    BeautyFilterBase *filter = m_filters.filter(BASIC_IMAGE_FILTER);
    if (!filter || picture.isNull())
        return false;
    const float y = filter->getCenterYOffset();
    const int rotation = int(filter->getRotationZ());
    float pageWidth = filter->getFirstPageWidth();
    float pageHeight = filter->getFirstPageHeight();
    const bool pastEdge = y > 1.0f || y < 0.0f;
    bool merged = false;
    if (!transition) {
        if (rotation != 0) {
            if (gpuInput)
                m_worker.readInput(picture);
            gpuInput = false;
            rotatePicture(float(rotation), picture);
            if (rotation == 90 || rotation == 270)
                std::swap(pageWidth, pageHeight);
        }
        if (filter->getIsClip() != 0) {
            preparePage(picture, filter->getFileType(), pageWidth, pageHeight);
            QImage next;
            if (pastEdge && takeNextPage(next)) {
                preparePage(next, filter->getFileType(), pageWidth, pageHeight);
                mergeNextPage(y, picture, next);
                merged = true;
            }
            if (pastEdge)
                m_pageMerge = 1;
        }
    }
    OpenglChannelWorker *worker = channelWorker();
    // The first frame back inside a page still shows two pages.
    if (pastEdge) {
        worker->setPageSeamFlag(merged);
        m_pageMerge = 1;
    } else {
        worker->setPageSeamFlag(m_pageMerge == 1);
        m_pageMerge = 0;
    }
    worker->runBasicPass({{BASIC_IMAGE_FILTER, filter}}, picture, transition, gpuInput);
    return true;
}

OpenglChannelWorker *ImageFilters::channelWorker()
{
    if (OpenglChannelWorker *worker = m_worker.current())
        return worker;
    QOpenGLContext *scene = m_texShare && m_inScene ? m_textureBuffer->context(m_sceneId) : nullptr;
    return m_worker.make(m_textureBuffer.get(), scene);
}

bool ImageFilters::frameSkipped() const
{
    OpenglChannelWorker *worker = m_worker.current();
    return !m_chainOnCpu && worker && m_filters.holds(BASIC_IMAGE_FILTER) && worker->isFrameSkipped();
}

void ImageFilters::rotatePicture(float angle, QImage &picture)
{
    QTransform rotation;
    rotation.rotate(angle);
    picture = picture.convertToFormat(QImage::Format_RGBA8888).transformed(rotation, Qt::FastTransformation);
}

bool ImageFilters::takeNextPage(QImage &picture)
{
    picture = m_nextPage.picture();
    return !picture.isNull();
}

void ImageFilters::preparePage(QImage &picture, int fileType, float pageWidth, float pageHeight)
{
    DocumentPage::prepare(picture, fileType, pageWidth, pageHeight);
}

void ImageFilters::fitToPage(QImage &picture, int width, int height)
{
    DocumentPage::fitTo(picture, width, height);
}

void ImageFilters::limitSize(QImage &picture)
{
    DocumentPage::limitSize(picture);
}

void ImageFilters::mergeNextPage(float y, QImage &picture, const QImage &next)
{
    DocumentPage::mergeNext(y, picture, next);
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
    if (!m_transitions.isEmpty()) {
        if (!bindToScene()) {
            deliverEvents();
            return;
        }
        _merge_img_param transition;
        if (m_transitions.take(transition))
            runTransition(transition, scope);
        idle();
        return;
    }
    m_transitions.releaseIdleWorker(m_clock->nowMs());
    // A last-frame pause goes through whatever the counter or the input say;
    // while pictures pass through, the caller hands them on itself.
    if ((m_changeCount == 0 || m_passThrough.holds()) && !lastFrame) {
        idle();
        return;
    }
    const quint32 epoch = m_passThrough.epoch();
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
    if (frameSkipped())
        return;
    if (m_skipNextPublish) {
        m_skipNextPublish = false;
        return;
    }

    publishResult(result, scope);
    if (lastFrame) {
        finishLastFramePause();
        return;
    }
    if (m_chainPass && m_inScene)
        m_passThrough.grant(epoch, *m_chainPass);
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
    const QImage output =
        param.type == NO_MERGE ? ChannelTransitionSteps::sizedIncoming(param) : drawTransition(param);
    if (!output.isNull())
        publishPicture(output, scope);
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
    return m_transitions.draw(filtered, output, m_clock->nowMs()) ? output : QImage();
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
    picture = m_input.picture();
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
    m_textureBuffer->setPublishesPicture(true);
    m_textureBuffer->setPicture(m_errorPicture.picture());
}

void ImageFilters::markNoFilters()
{
    // Kind 0 with no object: the chain has nothing to run.
    const bool none = m_filters.isEmpty();
    if (none)
        m_filters.install(NO_IMAGE_FILTER, nullptr);
    if (none || m_filters.holdsOnlyMarker())
        m_worker.clearClip();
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

void ImageFilters::publishPicture(const QImage &picture, const VyoImageRenderLog::Scope &scope, const QRect &crop,
                                  bool straightAlpha)
{
    // The scene takes a picture until a texture is published again.
    m_textureBuffer->setPublishesPicture(true);
    scope.mark("publishImage.begin", 0);
    m_textureBuffer->setPicture(picture, crop, straightAlpha);
    scope.mark("publishImage.end", 0);
}

void ImageFilters::publishResult(QImage &result, const VyoImageRenderLog::Scope &scope)
{
    if (m_resultOnGpu) {
        if (publishTexture(scope))
            return;
        // Without the scene's context for it yet, the result goes as a picture.
        m_worker.readResult(result);
    }
    if (m_inScene)
        publishPicture(result, scope, m_resultCrop, m_chainPass.has_value());
    else
        writeDstImage(m_resultCrop.isNull() ? result : result.copy(m_resultCrop));
}

// From picture to texture in two frames: the first texture goes out while
// the scene still shows the last picture.
bool ImageFilters::publishTexture(const VyoImageRenderLog::Scope &scope)
{
    scope.mark("publishTexture.begin", 0);
    const bool published = m_worker.current()->publishTexture(m_textureBuffer.get());
    scope.mark("publishTexture.end", 0);
    if (!published)
        return false;
    if (m_skipCount == 0) {
        m_skipCount = -1;
        return true;
    }
    if (m_textureBuffer->publishesPicture())
        m_textureBuffer->setPublishesPicture(false);
    return true;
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
    m_input.clear();
    m_output.clear();
    m_nextPage.clear();
}
