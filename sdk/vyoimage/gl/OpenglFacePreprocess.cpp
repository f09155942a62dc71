/*
 * Shrinks a picture into a corner of a square framebuffer, normalises it into a second one and
 * hands back that corner as RGB bytes. One shader program serves both passes, with the isScale
 * uniform choosing between them. The framebuffers follow the picture's size, not the requested
 * side, so that side can change between calls without new framebuffers.
 */
#include "gl/OpenglFacePreprocess.h"

#include "gl/ShaderWorker.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtDebug>

#include <algorithm>
#include <new>

namespace {

const char kFacePreprocessVertex[] = ":/filters/face_preprocess_vertex.glsl";
const char kFacePreprocessFragment[] = ":/filters/face_preprocess_fragment.glsl";
const char kFacePreprocessReadScope[] = "[OpenglFacePreprocess::doFacePreprocess]";

} // namespace

OpenglFacePreprocess::OpenglFacePreprocess() = default;

OpenglFacePreprocess::~OpenglFacePreprocess()
{
    qInfo("~OpenglFacePreprocess()");
    // The framebuffer's GL objects can only be freed with their context current, so it goes here,
    // before the base destructor runs.
    const bool current = makeCurrentOnOwnThread();
    m_resultFbo.reset();
    if (current)
        doneCurrent();
}

bool OpenglFacePreprocess::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kFacePreprocessVertex), QString::fromLatin1(kFacePreprocessFragment));
}

void OpenglFacePreprocess::resize(int w, int h)
{
    // Set before the base's resize, because the framebuffer and read buffer overrides ignore their
    // arguments and use this side.
    m_side = std::max(w, h);
    LateReadWorker::resize(w, h);
    m_texelSize = QVector2D(1.0f / float(m_side), 1.0f / float(m_side));
}

void OpenglFacePreprocess::createFramebuffer(int, int)
{
    m_mainFbo.reset();
    m_resultFbo.reset();
    const auto attachment = QOpenGLFramebufferObject::CombinedDepthStencil;
    m_mainFbo = std::make_unique<QOpenGLFramebufferObject>(m_side, m_side, attachment);
    m_resultFbo = std::make_unique<QOpenGLFramebufferObject>(m_side, m_side, attachment);
    if (!m_mainFbo->isValid() || !m_resultFbo->isValid())
        qWarning("[OpenglFacePreprocess::resize]framebuffers %dx%d are not complete", m_side, m_side);
}

void OpenglFacePreprocess::allocateReadBuffers(int, int)
{
    OpenglWorkerBase::allocateReadBuffers(m_side, m_side);
}

void OpenglFacePreprocess::clearFramebuffer(int, int)
{
    clearFramebuffers({m_mainFbo.get(), m_resultFbo.get()}, m_side, m_side);
}

void OpenglFacePreprocess::doFacePreprocess(const uchar *data, uchar **out, int w, int h, int size)
{
    // The requested square has to fit in framebuffers whose side is the picture's larger one. On
    // every early return *out is left as it was.
    if (!out || size <= 0 || size > std::max(w, h)) {
        qWarning("[OpenglFacePreprocess::doFacePreprocess]no result buffer or side %d for a %dx%d picture", size,
                 w, h);
        return;
    }
    if (!doPreWork(data, w, h))
        return;
    auto *result = new (std::nothrow) uchar[size_t(size) * size_t(size) * 3]();
    // The trailing () zeroes the bytes, so a call with no earlier result to copy returns zeros.
    if (!result) {
        doneCurrent();
        return;
    }
    m_defaultShader->bind();
    scalePass(data, size);
    normalisePass(size);
    readPrevious({0, size, size, GL_RGB}, result, kFacePreprocessReadScope);
    doneCurrent();
    *out = result;
}

// The picture stretched over the lower-left size x size square.
void OpenglFacePreprocess::scalePass(const uchar *data, int size)
{
    QOpenGLShaderProgram *program = m_defaultShader->program();
    const float part = float(size) / float(m_side);
    m_mainFbo->bind();
    glViewport(0, 0, m_side, m_side);
    uploadTexture(data, true);
    program->setUniformValue("inputImageTexture", 0);
    program->setUniformValue("pixel_size", m_texelSize);
    m_defaultShader->resetMatrices();
    // Maps the -1..1 quad onto the corner: for size 192 and side 1280, part is 0.15 and the quad
    // runs from -1 to -0.7, which is pixels 0 to 192.
    m_defaultShader->translateModel(part - 1.0f, part - 1.0f, 0.0f);
    m_defaultShader->scaleModel(part, part);
    program->setUniformValue("isScale", GLint(1));
    m_defaultShader->draw();
}

// From the first framebuffer's texture into the second: GL leaves a pass
// that reads the texture it draws into undefined.
void OpenglFacePreprocess::normalisePass(int size)
{
    QOpenGLShaderProgram *program = m_defaultShader->program();
    m_resultFbo->bind();
    glViewport(0, 0, m_side, m_side);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_mainFbo->texture());
    program->setUniformValue("inputImageTexture", 0);
    // Without this the scale pass's placement would shrink the picture a second time.
    m_defaultShader->resetMatrices();
    program->setUniformValue("isScale", GLint(0));
    // The picture's height inside the square, as a fraction of the side: 1280x720 at size 192
    // gives 0.15 * 0.5625 = 0.084, or 108 rows.
    program->setUniformValue("bgY", float(size) / float(m_side) * (float(m_height) / float(m_width)));
    m_defaultShader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}
