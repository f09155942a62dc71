#include "gl/BgrImageDrawer.h"

#include "gl/GlTexture.h"
#include "gl/ShaderWorker.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QtDebug>

namespace {

// The plain textured quad: the picture's texels as they are.
const char kDrawerVertex[] = ":/filters/image_filter_vertex.glsl";
const char kDrawerFragment[] = ":/filters/image_sample_fragment.glsl";
// Rows padded to 4 bytes, as the picture's rows are.
constexpr GLint kRowAlignment = 4;

} // namespace

BgrImageDrawer::BgrImageDrawer() = default;

// The texture's name means something only in the context that made it (or
// one sharing with it): another context current leaves it to that one.
BgrImageDrawer::~BgrImageDrawer()
{
    QOpenGLContext *current = QOpenGLContext::currentContext();
    if (m_texture != 0 && current && m_context && QOpenGLContext::areSharing(current, m_context))
        glDeleteTextures(1, &m_texture);
}

void BgrImageDrawer::draw(const uchar *bits, int width, int height)
{
    if (!bits || width <= 0 || height <= 0)
        return;
    if (!m_initialised && !setUp())
        return;
    if (!m_shader->bind())
        qDebug("bind shader fail!");
    upload(bits, width, height);
    m_shader->program()->setUniformValue("inputImageTexture", 0);
    m_shader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

QSize BgrImageDrawer::storageSize() const
{
    return QSize(m_lastWidth, m_lastHeight);
}

bool BgrImageDrawer::setUp()
{
    if (!QOpenGLContext::currentContext()) {
        qWarning("[BgrImageDrawer::draw]no current OpenGL context");
        return false;
    }
    m_context = QOpenGLContext::currentContext();
    initializeOpenGLFunctions();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!m_shader)
        m_shader = std::make_unique<ShaderWorker>();
    if (!m_shader->initShaders(QString::fromLatin1(kDrawerVertex), QString::fromLatin1(kDrawerFragment)))
        return false;
    m_shader->initVertexBuffers();
    glActiveTexture(GL_TEXTURE0);
    remakeLinearTexture(*this, m_texture);
    m_lastWidth = 0;
    m_lastHeight = 0;
    // The texture holds the first row at t = 0: turned about x, it shows at
    // the top of the viewport.
    m_shader->resetMatrices();
    m_shader->rotateModel(180.0f, 1.0f, 0.0f, 0.0f);
    m_initialised = true;
    return true;
}

// The caller's unpack alignment is put back, so its own uploads stay as
// they were.
void BgrImageDrawer::upload(const uchar *bits, int width, int height)
{
    GLint callerAlignment = kRowAlignment;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &callerAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, kRowAlignment);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (width == m_lastWidth && height == m_lastHeight) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, bits);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE, bits);
        m_lastWidth = width;
        m_lastHeight = height;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, callerAlignment);
}
