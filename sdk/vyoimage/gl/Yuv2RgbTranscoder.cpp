/*
 * Converts planar YUV pictures to RGBA by drawing three plane textures through a shader into a
 * framebuffer and reading it back. Both conversions share prepare(), which sets up, uploads and
 * draws; they differ in the reading: transYuv420p2Rgba() hands out an earlier picture,
 * transFrameToRgba() waits for its own. The GL objects belong to the thread recorded in
 * m_ownerThread, and the plane conversion has to run first there, because the frame variant relies
 * on its context.
 */
#include "gl/Yuv2RgbTranscoder.h"

#include "gl/ShaderWorker.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QThread>
#include <QtDebug>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <new>

namespace {

const char kYuvVertex[] = ":/filters/yuv2rgbav.glsl";
const char kYuvFragment[] = ":/filters/yuv2rgbaf.glsl";
const char kYuvReadScope[] = "[Yuv2RgbTranscoder::readPixels]";
// In the order of Planes::data and m_planeTextures; the index is also the texture unit.
const char *const kSamplers[3] = {"tex_y", "tex_u", "tex_v"};

// The planes' one-channel texture format: luminance, or red where a core
// profile has no luminance.
GLenum planeFormat()
{
    const QOpenGLContext *context = QOpenGLContext::currentContext();
    // A core profile rejects GL_LUMINANCE. Both formats put the sample into the red component, so
    // a shader reading red works with either.
    return context && context->format().profile() == QSurfaceFormat::CoreProfile ? GL_RED : GL_LUMINANCE;
}

} // namespace

Yuv2RgbTranscoder::Yuv2RgbTranscoder()
{
    qInfo("Yuv2RgbTranscoder::Yuv2RgbTranscoder()");
}

Yuv2RgbTranscoder::~Yuv2RgbTranscoder()
{
    qInfo("Yuv2RgbTranscoder::~Yuv2RgbTranscoder()");
    onClearAll();
    m_closed = true;
}

void Yuv2RgbTranscoder::transYuv420p2Rgba(const uchar *y, const uchar *u, const uchar *v, int yLineSize,
                                          int uLineSize, int vLineSize, int height, uchar *&destination,
                                          int outWidth, int outHeight)
{
    // A context belongs to one thread: a new thread gets new GL objects.
    if (QThread::currentThread() != m_ownerThread) {
        m_ownerThread = QThread::currentThread();
        onClearAll();
        m_closed = false;
    }
    if (outWidth <= 0 || outHeight <= 0 || !destination || m_closed)
        return;
    // Below two rows the chroma planes would have height / 2 = 0 rows.
    if (!y || !u || !v || yLineSize <= 0 || uLineSize <= 0 || vLineSize <= 0 || height < 2
        || rgbaBytes(outWidth, outHeight) == 0) {
        qWarning("[Yuv2RgbTranscoder::transYuv420p2Rgba]no planes or invalid sizes: lines %d, %d, %d, height %d, "
                 "output %dx%d",
                 yLineSize, uLineSize, vLineSize, height, outWidth, outHeight);
        return;
    }
    if (!ensureContext("[OpenglFileMerger::mergeImages]initContext failed!"))
        return;
    const Planes planes{{y, u, v}, {yLineSize, uLineSize, vLineSize}, height};
    if (!prepare(planes, outWidth, outHeight))
        return;
    m_mainFbo->bind();
    readPrevious({0, m_width, m_height, GL_RGBA}, destination, kYuvReadScope);
    doneCurrent();
}

void Yuv2RgbTranscoder::transFrameToRgba(const AVFrame *frame, float scaleX, float scaleY, uchar *&destination)
{
    // FFmpeg marks frames stored bottom-up with negative line sizes; these are refused too.
    if (!frame || frame->format != AV_PIX_FMT_YUV420P || !frame->data[0] || !frame->data[1] || !frame->data[2]
        || frame->height < 2 || frame->linesize[0] <= 0 || frame->linesize[1] <= 0 || frame->linesize[2] <= 0)
        return;
    // This variant makes no context of its own.
    if (!m_context || !makeCurrent("This fails in makeCurrent"))
        return;
    // The context was made current only to test that it can be on this thread.
    doneCurrent();
    // The fraction is cut off: a width of 5 at 0.5 gives 2. A result that rgbaBytes() counts as 0
    // bytes ends the call.
    const int width = int(float(frame->width) * scaleX);
    const int height = int(float(frame->height) * scaleY);
    if (rgbaBytes(width, height) == 0)
        return;
    const Planes planes{{frame->data[0], frame->data[1], frame->data[2]},
                        {frame->linesize[0], frame->linesize[1], frame->linesize[2]},
                        frame->height};
    if (!prepare(planes, width, height))
        return;
    // A failed allocation gives null instead of throwing and then ends in the else branch, where
    // delete[] accepts null.
    auto *result = new (std::nothrow) uchar[size_t(width) * size_t(height) * 4];
    const RowBlock block{0, width, height, GL_RGBA};
    m_mainFbo->bind();
    // Packing and copying out of the same buffer within one call makes the result immediate. The
    // caller's pointer changes only if both steps succeed.
    if (result && packRows(m_readBufferA, block, kYuvReadScope)
        && copyPackedRows(m_readBufferA, block, result, 0, kYuvReadScope))
        destination = result;
    else
        delete[] result;
    QOpenGLFramebufferObject::bindDefault();
    doneCurrent();
    // The pair's buffer held the conversions' previous picture.
    restartReads();
}

void Yuv2RgbTranscoder::scaleModel(float x, float y)
{
    // Before a conversion has built the shader there is no matrix to change, and the call does
    // nothing.
    if (!m_defaultShader || !m_defaultShader->isValid() || !makeCurrent())
        return;
    m_defaultShader->bind();
    m_defaultShader->scaleModel(x, y);
    doneCurrent();
}

void Yuv2RgbTranscoder::rotateModel(float angle, float x, float y, float z)
{
    if (!m_defaultShader || !m_defaultShader->isValid() || !makeCurrent())
        return;
    m_defaultShader->bind();
    m_defaultShader->rotateModel(angle, x, y, z);
    doneCurrent();
}

void Yuv2RgbTranscoder::releaseOnOwnerThread()
{
    if (!m_ownerThread || QThread::currentThread() != m_ownerThread)
        return;
    onClearAll();
    // With no owner recorded, the next conversion sees any thread as new, this one included, and
    // starts from scratch.
    m_ownerThread = nullptr;
}

// Plane textures go before the base class clears its part, since deleting them needs a current
// context. Zeroing the names keeps them from being used in a later context, where they could mean
// other textures.
void Yuv2RgbTranscoder::onClearAll()
{
    if (makeCurrentOnOwnThread()) {
        deletePlaneTextures();
        doneCurrent();
    }
    // Elsewhere the names go with the context.
    m_planeTextures = {};
    LateReadWorker::onClearAll();
}

bool Yuv2RgbTranscoder::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kYuvVertex), QString::fromLatin1(kYuvFragment));
}

void Yuv2RgbTranscoder::createInputTexture()
{
    for (GLuint &texture : m_planeTextures)
        remakeTexture(texture);
}

// Set-up on first use, a new size, a cleared framebuffer, the planes drawn;
// the context is left current.
bool Yuv2RgbTranscoder::prepare(const Planes &planes, int outWidth, int outHeight)
{
    if (!doPreWork(planes.data[0], outWidth, outHeight))
        return false;
    // A failed bind is only logged; upload and drawing still go ahead.
    if (!m_defaultShader->bind())
        qDebug("bind shader fail!");
    // Has to follow the bind, because setting the sampler uniforms needs the program bound.
    uploadPlanes(planes);
    drawPlanes();
    return true;
}

// Rows as long as the caller says, whatever their alignment.
void Yuv2RgbTranscoder::uploadPlanes(const Planes &planes)
{
    const GLenum format = planeFormat();
    // Integer halves: a height of 5 gives 2 chroma rows.
    const int rows[3] = {planes.height, planes.height / 2, planes.height / 2};
    QOpenGLShaderProgram *program = m_defaultShader->program();
    // With the default alignment of 4, GL would take rows of 683 bytes as 684 apart, slanting the
    // picture and reading past the plane's end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int plane = 0; plane < 3; ++plane) {
        glActiveTexture(GLenum(GL_TEXTURE0 + plane));
        glBindTexture(GL_TEXTURE_2D, m_planeTextures[size_t(plane)]);
        // The texture is as wide as the line, so padding bytes at a row's end become texels as
        // well. Specifying the image anew each time lets line sizes change between calls.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), planes.lineSizes[plane], rows[plane], 0, format,
                     GL_UNSIGNED_BYTE, planes.data[plane]);
        program->setUniformValue(kSamplers[plane], plane);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
}

void Yuv2RgbTranscoder::drawPlanes()
{
    m_mainFbo->bind();
    glViewport(0, 0, m_width, m_height);
    // Discards earlier scaleModel() and rotateModel() calls, so each conversion draws the plain
    // quad.
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    // Counting down leaves unit 0 active at the end, as uploadPlanes() does.
    for (int plane = 2; plane >= 0; --plane) {
        glActiveTexture(GLenum(GL_TEXTURE0 + plane));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Needs the context current. Names are zeroed, so a second call deletes nothing.
void Yuv2RgbTranscoder::deletePlaneTextures()
{
    for (GLuint &texture : m_planeTextures) {
        if (texture != 0)
            glDeleteTextures(1, &texture);
        texture = 0;
    }
}
