#include "gl/Rgb2YuvTranscoder.h"

#include "vyoimage/VyoImageTypes.h"
#include "gl/GlShareLock.h"
#include "gl/ShaderWorker.h"
#include "gl/TextureBuffer.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QReadWriteLock>
#include <QtDebug>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <climits>

namespace {

const char kVertexPath[] = ":/filters/bgr2nv12_vertex.glsl";
const char kFragmentPath[] = ":/filters/bgr2nv12_fragment.glsl";
const char kConvert[] = "[Rgb2YuvTranscoder::convertToNv12]";

// How a picture's bytes go into the input texture; format 0 for a layout GL
// cannot take as it is.
struct UploadLayout
{
    GLenum format = 0;
    GLenum type = GL_UNSIGNED_BYTE;
    GLint internalFormat = GL_RGB;
};

// The 32-bit Qt formats are native-endian words 0xAARRGGBB, which BGRA with
// the reversed packed type reads on any byte order.
UploadLayout uploadLayout(QImage::Format format)
{
    switch (format) {
    case QImage::Format_BGR888:
        return {GL_BGR, GL_UNSIGNED_BYTE, GL_RGB};
    case QImage::Format_RGB888:
        return {GL_RGB, GL_UNSIGNED_BYTE, GL_RGB};
    case QImage::Format_RGBX8888:
        return {GL_RGBA, GL_UNSIGNED_BYTE, GL_RGB};
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return {GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA};
    case QImage::Format_RGB32:
        return {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, GL_RGB};
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, GL_RGBA};
    default:
        return {};
    }
}

// GL reads rows padded to 4 bytes (the default unpack alignment), as a QImage
// of its own stores them; a picture over foreign rows is copied first.
bool hasPackedRows(const QImage &picture)
{
    return picture.bytesPerLine() == (picture.width() * picture.depth() + 31) / 32 * 4;
}

} // namespace

Rgb2YuvTranscoder::Rgb2YuvTranscoder(int sceneId, QOpenGLContext *context)
    : OpenglWorkerBase(sceneId, -1)
{
    qInfo("Rgb2YuvTranscoder::Rgb2YuvTranscoder");
    if (context)
        setShareContext(context);
}

Rgb2YuvTranscoder::~Rgb2YuvTranscoder()
{
    qInfo("~Rgb2YuvTranscoder()");
    onClearAll();
}

bool Rgb2YuvTranscoder::initShareCtx(int, int, bool registerContext)
{
    if (!ensureSharingContext()) {
        qDebug("[Rgb2YuvTranscoder::initShareCtx]initShareCtx failed!");
        return false;
    }
    if (!registerContext)
        return true;
    if (!m_sceneTextureBuffer) {
        qWarning("[Rgb2YuvTranscoder::initShareCtx]no scene texture buffer to register the context with");
        return false;
    }
    m_sceneTextureBuffer->setContext(m_sceneId, m_context.get());
    return true;
}

// A context made before the share context was known (a picture conversion
// first) cannot see the scene's textures; it is dropped and made anew.
bool Rgb2YuvTranscoder::ensureSharingContext()
{
    if (m_context && m_shareContext && !QOpenGLContext::areSharing(m_context.get(), m_shareContext)) {
        qInfo("[Rgb2YuvTranscoder]the context does not share with the scene's; making it anew");
        onClearAll();
    }
    return m_context || initContext();
}

bool Rgb2YuvTranscoder::convertToNv12(const QImage *picture, AVFrame *frame, bool fromSharedTexture)
{
    if (!acceptsFrame(frame))
        return false;
    if (!fromSharedTexture && (!picture || picture->isNull())) {
        refuse(QStringLiteral("no picture"));
        return false;
    }
    if (fromSharedTexture && !prepareSharedSource())
        return false;
    if (!ensureContext("[OpenglWorkerBase::doFacePreprocess]initContext failed!")
        || !makeCurrent("This fails in makeCurrent"))
        return false;
    bool converted = false;
    if (setUp(frame->width, frame->height)) {
        if (fromSharedTexture)
            drawSharedTexture();
        else
            drawPicture(*picture);
        converted = readBack(frame);
    }
    doneCurrent();
    if (converted)
        m_lastRefusal.clear();
    return converted;
}

bool Rgb2YuvTranscoder::acceptsFrame(const AVFrame *frame)
{
    if (!frame) {
        refuse(QStringLiteral("no frame"));
        return false;
    }
    const int width = frame->width;
    const int height = frame->height;
    if (frame->format != AV_PIX_FMT_NV12) {
        refuse(QStringLiteral("pixel format %1 is not NV12").arg(frame->format));
        return false;
    }
    if (!isNv12FrameSize(width, height)) {
        refuse(QStringLiteral("frame size %1x%2 is not a multiple of 4x2").arg(width).arg(height));
        return false;
    }
    if (qint64(width) * height > INT_MAX) {
        refuse(QStringLiteral("frame size %1x%2 is too large").arg(width).arg(height));
        return false;
    }
    if (!frame->data[0] || !frame->data[1] || frame->linesize[0] < width || frame->linesize[1] < width) {
        refuse(QStringLiteral("frame planes missing or narrower than %1").arg(width));
        return false;
    }
    return true;
}

// The scene converts every tick: a run of the same refusal logs once.
void Rgb2YuvTranscoder::refuse(const QString &reason)
{
    if (reason == m_lastRefusal)
        return;
    m_lastRefusal = reason;
    qWarning().noquote() << QStringLiteral("[Rgb2YuvTranscoder::convertToNv12]%1; the frame is left as it was")
                                .arg(reason);
}

// The texture buffer names the context the scene's textures live with; the
// transcoder's context must share with it before the texture can be drawn.
bool Rgb2YuvTranscoder::prepareSharedSource()
{
    QOpenGLContext *producer = m_sceneTextureBuffer ? m_sceneTextureBuffer->context(m_sceneId) : nullptr;
    if (!producer) {
        refuse(QStringLiteral("no shared context registered for scene %1").arg(m_sceneId));
        return false;
    }
    if (m_sceneTextureBuffer->secondTextureName() == 0) {
        refuse(QStringLiteral("scene %1 has no shared texture").arg(m_sceneId));
        return false;
    }
    if (!m_shareContext || !QOpenGLContext::areSharing(m_shareContext, producer))
        setShareContext(producer);
    if (ensureSharingContext())
        return true;
    qDebug("[OpenglWorkerBase::doFacePreprocess]initContext failed!");
    return false;
}

// With the context current: set-up on the first frame (again after the
// buffers were released), new output on a size change, then a cleared output.
bool Rgb2YuvTranscoder::setUp(int width, int height)
{
    if (!m_initialised) {
        initGLState();
        if (!initDefaultShader())
            return false;
        createInputTexture();
        m_texUploadWidth = 0;
        m_texUploadHeight = 0;
        resize(width, height);
        m_initialised = true;
    } else if (width != m_width || height != m_height) {
        resize(width, height);
    }
    if (!m_mainFbo || !m_mainFbo->isValid())
        return false;
    m_defaultShader->bind();
    m_defaultShader->program()->setUniformValue("pixel_size", m_texelSize);
    clearFramebuffer(width / 4, height * 3 / 2);
    return true;
}

bool Rgb2YuvTranscoder::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kVertexPath), QString::fromLatin1(kFragmentPath));
}

void Rgb2YuvTranscoder::createFramebuffer(int width, int height)
{
    OpenglWorkerBase::createFramebuffer(width / 4, height * 3 / 2);
}

// The Y area reads back as width bytes a row, the UV area as width bytes
// for every second row.
void Rgb2YuvTranscoder::allocateReadBuffers(int width, int height)
{
    for (ReadPair &pair : m_readPairs) {
        allocateReadBuffer(pair.y, width * height);
        allocateReadBuffer(pair.uv, width * height / 2);
    }
}

void Rgb2YuvTranscoder::destroyNv12Buffers()
{
    for (ReadPair &pair : m_readPairs) {
        pair.y.destroy();
        pair.uv.destroy();
    }
    m_currentPair = 0;
}

void Rgb2YuvTranscoder::bindInputTexture(GLuint texture)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Same size as the last picture: the pixels are replaced in place; another
// size defines the texture anew.
void Rgb2YuvTranscoder::uploadPicture(const QImage &picture)
{
    UploadLayout layout = uploadLayout(picture.format());
    QImage source = picture;
    if (layout.format == 0) {
        source = picture.convertToFormat(QImage::Format_RGBA8888);
        layout = uploadLayout(source.format());
    }
    if (!hasPackedRows(source))
        source = source.copy();
    if (m_inputTexture == 0) {
        createInputTexture();
        m_texUploadWidth = 0;
        m_texUploadHeight = 0;
    }
    bindInputTexture(m_inputTexture);
    if (source.width() == m_texUploadWidth && source.height() == m_texUploadHeight) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width(), source.height(), layout.format, layout.type,
                        source.constBits());
        return;
    }
    m_texUploadWidth = source.width();
    m_texUploadHeight = source.height();
    glTexImage2D(GL_TEXTURE_2D, 0, layout.internalFormat, source.width(), source.height(), 0, layout.format,
                 layout.type, source.constBits());
}

void Rgb2YuvTranscoder::drawPicture(const QImage &picture)
{
    m_mainFbo->bind();
    m_defaultShader->bind();
    uploadPicture(picture);
    m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    bindInputTexture(0);
    QOpenGLFramebufferObject::bindDefault();
}

void Rgb2YuvTranscoder::drawSharedTexture()
{
    m_mainFbo->bind();
    m_defaultShader->bind();
    m_sceneTextureBuffer->bindSecondTexture(m_context.get());
    m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    m_sceneTextureBuffer->releaseSecondTexture(m_context.get());
    QOpenGLFramebufferObject::bindDefault();
}

// Consecutive read-backs land in the two pairs in turn; each copy waits for
// its own transfer, so the frame always receives the conversion just drawn.
bool Rgb2YuvTranscoder::readBack(AVFrame *frame)
{
    const int height = frame->height;
    ReadPair &target = m_readPairs[m_currentPair];
    // An output pixel is four bytes of a plane.
    const RowBlock yRows{0, m_width / 4, height, GL_RGBA};
    const RowBlock uvRows{height, m_width / 4, height / 2, GL_RGBA};
    m_mainFbo->bind();
    const bool transferred = packRows(target.y, yRows, kConvert) && packRows(target.uv, uvRows, kConvert);
    QOpenGLFramebufferObject::bindDefault();
    if (!transferred)
        return false;
    if (pairTurns(m_firstTransfer))
        m_currentPair = 1 - m_currentPair;
    return copyPackedRows(target.y, yRows, frame->data[0], frame->linesize[0], kConvert)
        && copyPackedRows(target.uv, uvRows, frame->data[1], frame->linesize[1], kConvert);
}

void Rgb2YuvTranscoder::releaseBuffers()
{
    if (m_context) {
        const bool current = makeCurrent();
        destroyNv12Buffers();
        if (current)
            doneCurrent();
    }
    OpenglWorkerBase::releaseBuffers();
}

// The base then drops the program, textures, framebuffers and the context.
void Rgb2YuvTranscoder::onClearAll()
{
    {
        QWriteLocker lock(&glShareLock());
        const bool current = makeCurrentOnOwnThread();
        destroyNv12Buffers();
        if (current)
            doneCurrent();
    }
    m_texUploadWidth = 0;
    m_texUploadHeight = 0;
    OpenglWorkerBase::onClearAll();
}
