/*
 * Takes a request from any thread, runs it on the thread the worker lives on and draws the pixels
 * into the main framebuffer. A signal enters replaceOnMainThread(), which either calls the slot
 * directly or blocks until the worker's thread has run it. The picture handed back is the one
 * transferred by the previous call, so the output runs one call behind the input.
 */
#include "gl/OpenglBgWorker.h"

#include "gl/ShaderWorker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QThread>
#include <QtDebug>

#include <new>

namespace {

const char kBgWorkerVertex[] = ":/filters/image_filter_vertex.glsl";
const char kBgWorkerFragment[] = ":/filters/opengl_bg_fragment.glsl";
const char kBgWorkerReadScope[] = "[OpenglBgWorker::onApplyBgReplace]";

bool onWorkerThread(const QObject *worker)
{
    return QThread::currentThread() == worker->thread();
}

} // namespace

OpenglBgWorker::OpenglBgWorker()
{
    // A direct connection runs the slot in the emitter's thread, so the choice of thread is made
    // in replaceOnMainThread(). A queued one would return before *dstImage is written.
    connect(this, &OpenglBgWorker::applyBgReplace, this, &OpenglBgWorker::replaceOnMainThread, Qt::DirectConnection);
}

OpenglBgWorker::~OpenglBgWorker()
{
    qInfo("~OpenglBgWorker()");
    onClearAll();
}

void OpenglBgWorker::replaceOnMainThread(const uchar *srcImage, uchar **dstImage, int srcWidth, int srcHeight)
{
    // A blocking queued call to one's own thread would deadlock, so this case is called directly.
    if (onWorkerThread(this)) {
        onApplyBgReplace(srcImage, dstImage, srcWidth, srcHeight);
        return;
    }
    // The caller waits, so the pointers captured by value stay valid for the whole draw. The
    // worker's thread must be running its event loop, or the wait does not end.
    QMetaObject::invokeMethod(
        this, [=] { onApplyBgReplace(srcImage, dstImage, srcWidth, srcHeight); }, Qt::BlockingQueuedConnection);
}

void OpenglBgWorker::onClearAll()
{
    // Without an application object the release runs on the calling thread instead of being
    // queued.
    if (!onWorkerThread(this) && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(this, [this] { LateReadWorker::onClearAll(); }, Qt::BlockingQueuedConnection);
        return;
    }
    LateReadWorker::onClearAll();
}

bool OpenglBgWorker::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kBgWorkerVertex), QString::fromLatin1(kBgWorkerFragment));
}

void OpenglBgWorker::onApplyBgReplace(const uchar *srcImage, uchar **dstImage, int srcWidth, int srcHeight)
{
    if (!ensureContext("[ImageFilterWorker::mergeFilters]initContext failed!"))
        return;
    if (!dstImage || rgbaBytes(srcWidth, srcHeight) == 0)
        return;
    // Up to here a return leaves *dstImage as the caller set it; from readInTurn() on it is
    // written in every case, with an array or with null.
    if (!doPreWork(srcImage, srcWidth, srcHeight))
        return;
    draw(srcImage);
    readInTurn(dstImage);
    doneCurrent();
}

void OpenglBgWorker::draw(const uchar *srcImage)
{
    QOpenGLShaderProgram *program = m_defaultShader->program();
    m_defaultShader->bind();
    program->setUniformValue("pixel_size", m_texelSize);
    // The framebuffer stays bound when draw() returns, and readInTurn() follows while the context
    // is still current.
    m_mainFbo->bind();
    glViewport(0, 0, m_width, m_height);
    uploadTexture(srcImage, false);
    program->setUniformValue("inputImageTexture", 0);
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

// This call's picture goes into one buffer while the other, filled by the
// previous call, is copied out.
void OpenglBgWorker::readInTurn(uchar **dstImage)
{
    // Three bytes a pixel, so 640 x 480 takes 921600. The array becomes the caller's only when
    // readPrevious() filled it; with no earlier picture it is deleted below and the caller gets
    // null.
    auto *result = new (std::nothrow) uchar[size_t(m_width) * size_t(m_height) * 3];
    if (result && readPrevious({0, m_width, m_height, GL_RGB}, result, kBgWorkerReadScope)) {
        *dstImage = result;
        return;
    }
    delete[] result;
    *dstImage = nullptr;
}
