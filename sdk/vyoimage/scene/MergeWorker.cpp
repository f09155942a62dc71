/*
 * Runs a scene's work on a thread of its own and takes that thread down with itself. Pictures need
 * onSetShareCtx() accepted first; doOutput() then renders at the size stored there and emits the
 * result. Stopping sets a flag and has finish() emit finished() once, which starts the chain that
 * ends the thread.
 */
#include "scene/MergeWorker.h"

#include "gl/OpenglFileMerger.h"
#include "gl/TextureBuffer.h"
#include "scene/SceneManager.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

namespace {

constexpr unsigned long kIdleTickMs = 50;

} // namespace

MergeWorker::MergeWorker(int sceneId, TextureBuffer *textureBuffer, SceneManager *scene)
    : m_thread(new QThread)
    , m_scene(scene)
    , m_textureBuffer(textureBuffer)
    , m_sceneId(sceneId)
{
    moveToThread(m_thread);
    // The thread object belongs to the creating thread, so quit() is queued there and needs that
    // thread's event loop running. Only after the thread has finished are worker and thread object
    // deleted.
    connect(this, &MergeWorker::finished, m_thread, &QThread::quit);
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->start(QThread::InheritPriority);
}

MergeWorker::~MergeWorker()
{
    qInfo("~MergeWorker()");
}

void MergeWorker::setLayerMerger(OpenglFileMerger *merger)
{
    m_merger = merger;
}

void MergeWorker::onSetShareCtx(QOpenGLContext *shareCtx, int width, int height)
{
    // A refused call leaves the earlier context and size in place.
    if (!m_merger || !m_textureBuffer || !m_textureBuffer->isShareReady(m_sceneId))
        return;
    m_shareContext = shareCtx;
    m_width = width;
    m_height = height;
    m_merger->setShareContext(shareCtx);
    m_merger->initShareCtx(width, height, false);
}

void MergeWorker::doOutput()
{
    if (!m_merger || !m_shareContext)
        return;
    QImage picture(m_width, m_height, QImage::Format_RGBA8888);
    m_merger->renderSharedTexture(m_width, m_height, picture);
    emit UpdateMergeImg(picture);
}

void MergeWorker::process()
{
    while (!m_stop.load()) {
        QThread::msleep(kIdleTickMs);
        QCoreApplication::processEvents();
    }
}

// The idle loop runs inside an event delivery, where the thread's posted
// events may wait until it returns: the flag ends it at its next tick, and
// finished() follows on the worker's thread.
void MergeWorker::stop()
{
    qInfo("[MergeWorker] Stopping...");
    m_stop.store(true);
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { finish(); }, Qt::QueuedConnection);
        return;
    }
    finish();
}

void MergeWorker::finish()
{
    // Needs no lock, as stop() brings each call onto the worker's thread; repeated stops emit
    // finished() once.
    if (m_bFinished)
        return;
    m_bFinished = true;
    emit finished();
}

void MergeWorker::doMergeWork()
{
    if (m_scene)
        m_scene->process();
}
