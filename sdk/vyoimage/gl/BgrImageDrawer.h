#pragma once

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QSize>

#include <memory>

class ShaderWorker;

// Draws a 24-bit BGR picture over the whole viewport of the OpenGL context
// current on the calling thread, first row at the top, into whatever
// framebuffer that context has bound. It owns no context: its program,
// quad and texture are made in the caller's context at the first draw, so
// every later call (and the destruction) comes with that context, or one
// sharing with it, current. One thread: the caller's.
class BgrImageDrawer : protected QOpenGLFunctions
{
public:
    BgrImageDrawer();
    ~BgrImageDrawer();
    Q_DISABLE_COPY(BgrImageDrawer)

    // Rows of 3 bytes a pixel, each padded to a multiple of 4 bytes, as a
    // 24-bit QImage stores them. Null bits or an empty size draw nothing; a
    // program that fails to build draws nothing and is built again next time.
    void draw(const uchar *bits, int width, int height);

    // The texture's storage, specified anew only when the picture's size
    // changes; same-size pictures are uploaded into it.
    QSize storageSize() const;

private:
    bool setUp();
    void upload(const uchar *bits, int width, int height);

    QPointer<QOpenGLContext> m_context;   // the context it was set up in
    std::unique_ptr<ShaderWorker> m_shader;
    bool m_initialised = false;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    GLuint m_texture = 0;
};
