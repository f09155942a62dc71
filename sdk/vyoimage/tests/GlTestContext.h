#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSize>
#include <qopengl.h>

#include <functional>
#include <memory>

class QImage;
class QThread;

// A context of a test's own on an off-screen surface, for the test thread or
// for a thread of its own that runs the test's jobs (a producer or consumer
// elsewhere, as the engine's channel and scene threads are). The surface is
// made on the calling (GUI) thread, the context on the thread it belongs to.
class GlTestContext
{
public:
    enum class Home { TestThread, OwnThread };

    explicit GlTestContext(Home home = Home::TestThread, QOpenGLContext *shareWith = nullptr);
    ~GlTestContext();
    Q_DISABLE_COPY(GlTestContext)

    bool isValid() const;
    QOpenGLContext *context() const;
    QOffscreenSurface *surface();
    // On the context's thread.
    bool makeCurrent();
    void doneCurrent();

    // Runs job on the context's thread and waits for it, serving the test
    // thread's events meanwhile: an engine worker made there creates its
    // surface through them. False when the job did not end within 30 s.
    bool run(const std::function<void()> &job);

    // With a context current: the RGBA pixels of the framebuffer bound for
    // reading, GL's row 0 first.
    static QImage readPixels(const QSize &size);
    // With a context current: a texture's pixels, read through a framebuffer
    // of that context attached to it; null when it cannot be attached.
    static QImage readTexture(GLuint texture, const QSize &size);

private:
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_anchor;
};
