/*
 * Blends two pictures by a score map in a single draw. composeWithScoreMap prepares the context,
 * binds the shader, uploads the inputs to three texture units, draws one quad into the main
 * framebuffer and then reads that back. The textures outlive the call, which is what lets a later
 * call reuse the background already uploaded.
 */
#include "gl/OpenglBgPostProcess.h"

#include "gl/ShaderWorker.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtDebug>

namespace {

const char kPostProcessVertex[] = ":/filters/bg_postprocess_vertex.glsl";
const char kPostProcessFragment[] = ":/filters/bg_postprocess_fragment.glsl";

// Texture units of the three inputs.
constexpr int kForegroundUnit = 0;
constexpr int kBackgroundUnit = 1;
// drawQuad counts down from this unit to kForegroundUnit, so the three numbers must stay
// consecutive.
constexpr int kScoreUnit = 2;

} // namespace

// The base's input and two work textures serve as foreground, background
// and score map: its clean-up already knows them.
OpenglBgPostProcess::OpenglBgPostProcess() = default;

OpenglBgPostProcess::~OpenglBgPostProcess()
{
    qInfo("~OpenglBgPostProcess()");
}

// Looks the sampler locations up once per program build, so the uploads need no search by name. A
// name the program lacks gives -1, and setting that location has no effect.
bool OpenglBgPostProcess::initDefaultShader()
{
    if (!initDefaultShaderFrom(QString::fromLatin1(kPostProcessVertex), QString::fromLatin1(kPostProcessFragment)))
        return false;
    QOpenGLShaderProgram *program = m_defaultShader->program();
    m_foregroundLocation = program->uniformLocation("fgImageTexture");
    m_backgroundLocation = program->uniformLocation("bgImageTexture");
    m_scoreLocation = program->uniformLocation("scoreMapTexture");
    return true;
}

void OpenglBgPostProcess::createInputTexture()
{
    remakeTexture(m_inputTexture);
    remakeTexture(m_workTexture1);
    remakeTexture(m_workTexture2);
    // Scores are not blended between pixels.
    glBindTexture(GL_TEXTURE_2D, m_workTexture2);
    // Filters belong to the bound texture object, so they are set while it is bound and outlast
    // later glTexImage2D calls.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool OpenglBgPostProcess::composeWithScoreMap(const uchar *foreground, const uchar *background, const float *score,
                                              uchar *destination, int width, int height, int uploadBackground,
                                              bool throughPixelBuffer)
{
    if (!destination || !doPreWork(foreground, width, height))
        return false;
    m_defaultShader->bind();
    renderWithScoreMap(foreground, background, score, uploadBackground);
    doneCurrent();
    readLastFboByAlpha(destination, width, height, true, throughPixelBuffer ? ReadBack::Direct : ReadBack::Alternating);
    return true;
}

void OpenglBgPostProcess::renderWithScoreMap(const uchar *foreground, const uchar *background, const float *score,
                                             int uploadBackground)
{
    // The background pointer must be non-null even when uploadBackground is 0, although its pixels
    // are not read then.
    if (!background || !score)
        return;
    m_defaultShader->program()->setUniformValue("pixel_size", m_texelSize);
    if (uploadBackground != 0)
        drawWithBackground(foreground, background, score);
    else
        drawKeepingBackground(foreground, score);
}

void OpenglBgPostProcess::drawKeepingBackground(const uchar *foreground, const float *score)
{
    m_mainFbo->bind();
    uploadForegroundAndScore(foreground, score);
    drawQuad();
}

void OpenglBgPostProcess::drawWithBackground(const uchar *foreground, const uchar *background, const float *score)
{
    m_mainFbo->bind();
    uploadAllTextures(foreground, background, score);
    drawQuad();
}

void OpenglBgPostProcess::uploadForegroundAndScore(const uchar *foreground, const float *score)
{
    QOpenGLShaderProgram *program = m_defaultShader->program();
    upload(kForegroundUnit, m_inputTexture, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, foreground);
    program->setUniformValue(m_foregroundLocation, kForegroundUnit);
    // Only binds the texture, which still holds its last uploaded pixels. A nonzero
    // uploadBackground is therefore needed before the first call that passes 0.
    glActiveTexture(GLenum(GL_TEXTURE0 + kBackgroundUnit));
    glBindTexture(GL_TEXTURE_2D, m_workTexture1);
    program->setUniformValue(m_backgroundLocation, kBackgroundUnit);
    // A float texture is not normalised: a score of 255 reaches the shader as 255.0, whereas a
    // colour byte of 255 arrives as 1.0.
    upload(kScoreUnit, m_workTexture2, GL_R32F, GL_RED, GL_FLOAT, score);
    program->setUniformValue(m_scoreLocation, kScoreUnit);
    glActiveTexture(GL_TEXTURE0);
}

void OpenglBgPostProcess::uploadAllTextures(const uchar *foreground, const uchar *background, const float *score)
{
    uploadForegroundAndScore(foreground, score);
    // Replaces the old pixels in the texture just bound to this unit; its sampler uniform is
    // already set.
    upload(kBackgroundUnit, m_workTexture1, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, background);
    glActiveTexture(GL_TEXTURE0);
}

// Four-byte pixels and floats: rows are always 4-byte aligned.
void OpenglBgPostProcess::upload(int unit, GLuint texture, GLint internalFormat, GLenum format, GLenum type,
                                 const void *pixels)
{
    // Leaves this unit active and the texture bound, as the draw needs it, so callers switch back
    // to unit 0 themselves. The pixels must cover m_width x m_height; a row of 5 takes 20 bytes in
    // either format, without padding.
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, m_width, m_height, 0, format, type, pixels);
}

void OpenglBgPostProcess::drawQuad()
{
    glViewport(0, 0, m_width, m_height);
    // Clears earlier transforms, so the quad is drawn unmoved and unscaled.
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    // Runs after the draw, which still samples these textures. Counting down ends with unit 0
    // active.
    for (int unit = kScoreUnit; unit >= kForegroundUnit; --unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Releases the framebuffer that drawKeepingBackground or drawWithBackground bound.
    QOpenGLFramebufferObject::bindDefault();
}
