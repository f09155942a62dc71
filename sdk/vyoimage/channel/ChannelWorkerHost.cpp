/*
 * Keeps one GL worker for a channel, made on demand, and reads its drawing back into pictures.
 * make has to come before readResult and readInput, which need the worker to exist; clearClip and
 * releaseGl do nothing without one.
 */
#include "ChannelWorkerHost.h"

#include "gl/OpenglChannelWorker.h"

ChannelWorkerHost::ChannelWorkerHost(int sceneId, int channelId)
    : m_sceneId(sceneId)
    , m_channelId(channelId)
{
}

ChannelWorkerHost::~ChannelWorkerHost() = default;

// The buffer and scene context count only when the worker is made; later calls ignore them and
// return the same worker until reset.
OpenglChannelWorker *ChannelWorkerHost::make(TextureBuffer *buffer, QOpenGLContext *sceneContext)
{
    if (!m_worker) {
        m_worker = std::make_unique<OpenglChannelWorker>(m_sceneId, m_channelId);
        m_worker->setTextureBuffer(buffer);
        m_worker->setShareContext(sceneContext);
        m_sharesScene = sceneContext != nullptr;
    }
    return m_worker.get();
}

void ChannelWorkerHost::clearClip()
{
    if (m_worker)
        m_worker->setClipState(false);
}

void ChannelWorkerHost::releaseGl()
{
    if (!m_worker)
        return;
    m_worker->releaseTextures();
    m_worker->releaseBuffers();
}

void ChannelWorkerHost::reset()
{
    m_worker.reset();
}

void ChannelWorkerHost::readResult(QImage &result) const
{
    if (!m_worker->isInitialised())
        return;
    bool clipped = false;
    int width = 0;
    int height = 0;
    m_worker->getClipInfo(clipped, width, height);
    // A clip's own size wins. Otherwise each missing side comes from result: an output of 0x720
    // with a 640x480 result is read at 640x720.
    if (!clipped) {
        m_worker->getOutputSize(width, height);
        width = width > 0 ? width : result.width();
        height = height > 0 ? height : result.height();
    }
    QImage read(width, height, QImage::Format_RGBA8888);
    if (read.isNull())
        return;
    read.fill(Qt::transparent);
    m_worker->readLastFboByAlpha(read.bits(), width, height, true);
    result = read;
}

void ChannelWorkerHost::readInput(QImage &picture) const
{
    QImage read(picture.size(), QImage::Format_RGBA8888);
    // An empty picture gives a null image here and is left unchanged.
    if (read.isNull())
        return;
    m_worker->setClipState(false);
    m_worker->readLastFboByAlpha(read.bits(), read.width(), read.height(), true, OpenglWorkerBase::ReadBack::Direct);
    picture = read;
}
