#include "gl/Rgb2YuvTranscoder.h"

#include "vyoimage/VyoImageTypes.h"
#include "convert/Nv12PictureConverter.h"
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
    const bool converted = fromSharedTexture ? convertSharedTexture(frame) : convertPicture(*picture, frame);
    if (converted)
        m_lastRefusal.clear();
    return converted;
}

// A picture in memory is converted on the CPU: uploading it and reading the
// result back would cost more than the conversion itself.
bool Rgb2YuvTranscoder::convertPicture(const QImage &picture, AVFrame *frame)
{
    Nv12PictureConverter::convert(picture, frame);
    return true;
}

bool Rgb2YuvTranscoder::convertSharedTexture(AVFrame *frame)
{
    if (!prepareSharedSource())
        return false;
    if (!ensureContext("[OpenglWorkerBase::doFacePreprocess]initContext failed!")
        || !makeCurrent("This fails in makeCurrent"))
        return false;
    bool converted = false;
    if (setUp(frame->width, frame->height)) {
        drawSharedTexture();
        converted = readBack(frame);
    }
    doneCurrent();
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

// The program's output goes through blending, so the target starts cleared.
void Rgb2YuvTranscoder::clearFramebuffer(int width, int height)
{
    m_mainFbo->bind();
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    QOpenGLFramebufferObject::bindDefault();
}

bool Rgb2YuvTranscoder::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kVertexPath), QString::fromLatin1(kFragmentPath));
}

// Colour only: nothing here uses depth.
void Rgb2YuvTranscoder::createFramebuffer(int width, int height)
{
    m_mainFbo.reset();
    m_mainFbo = std::make_unique<QOpenGLFramebufferObject>(width / 4, height * 3 / 2);
    if (!m_mainFbo->isValid())
        qWarning("[Rgb2YuvTranscoder::createFramebuffer]framebuffer %dx%d is not complete", width / 4, height * 3 / 2);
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

void Rgb2YuvTranscoder::drawSharedTexture()
{
    m_mainFbo->bind();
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
    OpenglWorkerBase::onClearAll();
}
