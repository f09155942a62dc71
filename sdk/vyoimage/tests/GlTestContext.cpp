#include "GlTestContext.h"

#include <QImage>
#include <QMetaObject>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

constexpr int kJobTimeoutMs = 30000;

// The jobs' receiver. A class of the test's own, so its event() is the one a
// thread checker can see taking a queued job over.
class JobAnchor : public QObject
{
};

QOpenGLFunctions *gl()
{
    return QOpenGLContext::currentContext()->functions();
}

} // namespace

GlTestContext::GlTestContext(Home home, QOpenGLContext *shareWith)
{
    m_surface.create();
    if (home == Home::OwnThread) {
        m_thread = std::make_unique<QThread>();
        m_anchor = std::make_unique<JobAnchor>();
        m_thread->start();
        m_anchor->moveToThread(m_thread.get());
    }
    run([this, shareWith] {
        m_context = std::make_unique<QOpenGLContext>();
        m_context->setShareContext(shareWith);
        m_context->create();
    });
}

// The context goes on its own thread, the surface on the one that made it.
GlTestContext::~GlTestContext()
{
    run([this] {
        if (m_context && QOpenGLContext::currentContext() == m_context.get())
            m_context->doneCurrent();
        m_context.reset();
    });
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
}

bool GlTestContext::isValid() const
{
    return m_surface.isValid() && m_context && m_context->isValid();
}

QOpenGLContext *GlTestContext::context() const
{
    return m_context.get();
}

QOffscreenSurface *GlTestContext::surface()
{
    return &m_surface;
}

bool GlTestContext::makeCurrent()
{
    return m_context && m_context->makeCurrent(&m_surface);
}

void GlTestContext::doneCurrent()
{
    if (m_context)
        m_context->doneCurrent();
}

bool GlTestContext::run(const std::function<void()> &job)
{
    if (!m_thread) {
        job();
        return true;
    }
    // Shared, so a job that outlives the wait does not write into a gone frame.
    auto done = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(m_anchor.get(), [job, done] {
        job();
        *done = true;
    });
    return QTest::qWaitFor([&done] { return done->load(); }, kJobTimeoutMs);
}

QImage GlTestContext::readPixels(const QSize &size)
{
    QImage pixels(size, QImage::Format_RGBA8888);
    gl()->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
    return pixels;
}

QImage GlTestContext::readTexture(GLuint texture, const QSize &size)
{
    GLuint framebuffer = 0;
    gl()->glGenFramebuffers(1, &framebuffer);
    gl()->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl()->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    QImage pixels;
    if (gl()->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        pixels = readPixels(size);
    QOpenGLFramebufferObject::bindDefault();
    gl()->glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}
