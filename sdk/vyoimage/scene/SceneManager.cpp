#include "SceneManager.h"

#include "VyoImageRenderLog.h"
#include "channel/EngineClock.h"
#include "gl/TextureBuffer.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

namespace {

constexpr int kStopWaitMs = 1000;
constexpr int kPausedTickMs = 50;

} // namespace

SceneManager::SceneManager(int sceneId, QObject *parent)
    : QObject(parent)
    , m_sceneId(sceneId)
    , m_thread(new QThread)
    , m_pacer(EngineClock::system())
{
    moveToThread(m_thread);
    connect(m_thread, &QThread::started, this, &SceneManager::process);
    // quit() is thread-safe: the thread ends even when its creator runs no event loop.
    connect(this, &SceneManager::finished, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(this, &SceneManager::clearFin, this, [this] { m_stopSemaphore.release(); }, Qt::DirectConnection);
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(this, &SceneManager::doPauseWork, this, &SceneManager::onDoPauseWork, Qt::QueuedConnection);
    m_thread->start(QThread::InheritPriority);
}

SceneManager::~SceneManager()
{
    qInfo("~SceneManager()");
}

void SceneManager::pauseScene(bool isPaused, int mergeType)
{
    qInfo("SceneManager::pauseScene");
    m_mergeType = mergeType;
    emit doPauseWork(isPaused);
}

bool SceneManager::isPaused() const
{
    return m_paused;
}

int SceneManager::mergeType() const
{
    return m_mergeType;
}

void SceneManager::setFps(int fps)
{
    if (fps <= 0) {
        qWarning() << "[SceneManager] setFps refused:" << fps;
        return;
    }
    qInfo().nospace() << "[SceneManager] setFps to " << fps;
    m_fps = fps;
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
}

void SceneManager::setYuvTexShare(bool share)
{
    m_yuvTexShare = share;
}

void SceneManager::registerChannelBuffer(int channelId, std::shared_ptr<TextureBuffer> buffer)
{
    QMutexLocker lock(&m_bufferMutex);
    m_channelBuffers[channelId] = std::move(buffer);
}

void SceneManager::unregisterChannelBuffer(int channelId)
{
    QMutexLocker lock(&m_bufferMutex);
    m_channelBuffers.erase(channelId);
}

SceneManager::ChannelBuffers SceneManager::channelBuffers() const
{
    QMutexLocker lock(&m_bufferMutex);
    return m_channelBuffers;
}

void SceneManager::process()
{
    m_pacer.restart();
    while (!m_stop) {
        VyoImageRenderLog::Scope scope("scene.tick", this, m_sceneId, -1);
        scope.mark("paused", m_paused ? 1 : 0);
        if (m_paused && m_mergeType != 6) {
            QThread::msleep(kPausedTickMs);
            m_pacer.restart();
            QCoreApplication::processEvents();
            continue;
        }
        QCoreApplication::processEvents();
        m_pacer.pace(m_frameIntervalMs);
    }
    releaseAll();
    // Deleted on the creating thread, with the thread object: a caller still
    // inside waitThreadStop() never loses the object under its feet.
    moveToThread(m_thread->thread());
    emit finished();
}

void SceneManager::stop()
{
    qDebug() << "[SceneManager] Stopping scene:" << m_sceneId;
    m_stop = true;
}

bool SceneManager::waitThreadStop()
{
    return m_stopSemaphore.tryAcquire(1, kStopWaitMs);
}

void SceneManager::onDoPauseWork(bool isPaused)
{
    m_paused = isPaused;
}

void SceneManager::releaseAll()
{
    {
        QMutexLocker lock(&m_bufferMutex);
        m_channelBuffers.clear();
    }
    emit clearFin();
}
