#include "gl/Rgb2YuvTranscoder.h"

#include "vyoimage/VyoImageTypes.h"
#include "Nv12PictureConverter.h"
#include "gl/GlShareLock.h"
#include "gl/ShaderWorker.h"
#include "gl/TextureBuffer.h"

#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QReadWriteLock>
#include <QtDebug>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <climits>

namespace {

const char kNv12VertexPath[] = ":/filters/bgr2nv12_vertex.glsl";
const char kNv12FragmentPath[] = ":/filters/bgr2nv12_fragment.glsl";
const char kConvert[] = "[Rgb2YuvTranscoder::convertToNv12]";
// Rows a read-back band holds: an even count, about a quarter of a
// megabyte at 1080p.
constexpr int kReadBand = 32;

// The read-back's layout: GL_BGRA bytes are Qt's 32-bit pixel words on a
// little-endian machine (and Mesa's fast read-back); elsewhere the bytes are
// read in RGBA order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr GLenum kReadFormat = GL_BGRA;
constexpr QImage::Format kCopyFormat = QImage::Format_RGB32;
#else
constexpr GLenum kReadFormat = GL_RGBA;
constexpr QImage::Format kCopyFormat = QImage::Format_RGBX8888;
#endif

// The picture scaled between the two borders of black.
QImage pillarBoxed(const QImage &picture, int width, int height, int border)
{
    QImage framed(width, height, QImage::Format_RGB32);
    framed.fill(Qt::black);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(border, 0, width - 2 * border, height), picture);
    return framed;
}

} // namespace

AVFrame *Rgb2YuvTranscoder::allocYuv420Frame(int width, int height)
{
    if (!isNv12FrameSize(width, height) || qint64(width) * height > INT_MAX / 2)
        return nullptr;
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_NV12;
    frame->width = width;
    frame->height = height;
    // Alignment 1: rows as long as the width, as the read-back writes them.
    if (av_frame_get_buffer(frame, 1) < 0)
        av_frame_free(&frame);
    return frame;
}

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
    return convertToNv12(picture, frame, fromSharedTexture, Mode());
}

bool Rgb2YuvTranscoder::convertToNv12(const QImage *picture, AVFrame *frame, bool fromSharedTexture,
                                      const Mode &mode)
{
    if (!acceptsFrame(frame, mode))
        return false;
    if (!fromSharedTexture && (!picture || picture->isNull())) {
        refuse(QStringLiteral("no picture"));
        return false;
    }
    const bool converted = fromSharedTexture ? convertSharedTexture(frame, mode) : true;
    if (!fromSharedTexture)
        convertPicture(*picture, frame, mode);
    if (converted)
        m_lastRefusal.clear();
    return converted;
}

// A picture in memory is converted on the CPU: uploading it and reading the
// result back would cost more than the conversion itself.
void Rgb2YuvTranscoder::convertPicture(const QImage &picture, AVFrame *frame, const Mode &mode)
{
    switch (mode.target) {
    case Target::Nv12:
        Nv12PictureConverter::convert(picture, frame);
        return;
    case Target::Packed422:
        Nv12PictureConverter::convertPacked422(picture, frame);
        return;
    case Target::PillarBox:
        Nv12PictureConverter::convert(pillarBoxed(picture, frame->width, frame->height, mode.border), frame);
        return;
    }
}

Rgb2YuvTranscoder::SharedTexturePath Rgb2YuvTranscoder::pathForRenderer(const QByteArray &renderer)
{
    return isSoftwareRenderer(renderer) ? SharedTexturePath::CpuConversion : SharedTexturePath::GpuProgram;
}

void Rgb2YuvTranscoder::forceSharedTexturePath(SharedTexturePath path)
{
    m_sharedPath = path;
}

Rgb2YuvTranscoder::SharedTexturePath Rgb2YuvTranscoder::sharedTexturePath()
{
    if (m_sharedPath)
        return *m_sharedPath;
    const QByteArray renderer = rendererName();
    m_sharedPath = pathForRenderer(renderer);
    qInfo("[Rgb2YuvTranscoder]renderer \"%s\": shared textures are %s", renderer.constData(),
          *m_sharedPath == SharedTexturePath::CpuConversion ? "read back and converted on the CPU"
                                                            : "converted by the GPU program");
    return *m_sharedPath;
}

bool Rgb2YuvTranscoder::convertSharedTexture(AVFrame *frame, const Mode &mode)
{
    // The shared source comes with the context that shares with it.
    if (!prepareSharedSource() || !makeCurrent("This fails in makeCurrent"))
        return false;
    const bool converted = sharedTexturePath() == SharedTexturePath::CpuConversion ? convertReadBack(frame, mode)
                                                                                   : convertWithProgram(frame, mode);
    doneCurrent();
    return converted;
}

bool Rgb2YuvTranscoder::convertWithProgram(AVFrame *frame, const Mode &mode)
{
    if (!setUp(frame->width, frame->height, mode))
        return false;
    drawSharedTexture();
    return mode.readBack == ReadBack::Direct ? readBackDirect(frame) : readBack(frame);
}

// Under a software renderer the read-back is a copy, while every output
// pixel of the program costs four filtered samples on the renderer's
// general path. It goes in bands of rows small enough to stay in the cache
// between the copy and the conversion, each band converted into its rows of
// the frame.
bool Rgb2YuvTranscoder::convertReadBack(AVFrame *frame, const Mode &mode)
{
    int width = 0;
    int height = 0;
    m_sceneTextureBuffer->secondTextureSize(width, height);
    if (rgbaBytes(width, height) == 0) {
        refuse(QStringLiteral("shared texture size %1x%2 cannot be read back").arg(width).arg(height));
        return false;
    }
    if (QSize(width, height) != QSize(frame->width, frame->height) || mode.target != Target::Nv12) {
        // A texture of another size is stretched to the frame as a whole.
        if (!readSharedTexture(0, height, width))
            return false;
        convertPicture(m_textureCopy, frame, mode);
        return true;
    }
    for (int first = 0; first < height; first += kReadBand) {
        const int rows = std::min(kReadBand, height - first);
        if (!readSharedTexture(first, rows, width))
            return false;
        AVFrame band = *frame;
        band.height = rows;
        band.data[0] = frame->data[0] + qptrdiff(first) * frame->linesize[0];
        band.data[1] = frame->data[1] + qptrdiff(first / 2) * frame->linesize[1];
        Nv12PictureConverter::convert(m_textureCopy, &band);
    }
    return true;
}

// Reads rows of the shared texture into m_textureCopy (of that many rows)
// through a framebuffer of its own that has the texture attached.
bool Rgb2YuvTranscoder::readSharedTexture(int firstRow, int rows, int width)
{
    if (m_textureCopy.size() != QSize(width, rows))
        m_textureCopy = QImage(width, rows, kCopyFormat);
    if (m_readFramebuffer == 0)
        glGenFramebuffers(1, &m_readFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_sceneTextureBuffer->secondTextureName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Rows of four-byte pixels are tightly packed, as in the picture.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, firstRow, width, rows, kReadFormat, GL_UNSIGNED_BYTE, m_textureCopy.bits());
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    QOpenGLFramebufferObject::bindDefault();
    if (!complete)
        refuse(QStringLiteral("the shared texture of scene %1 cannot be read back").arg(m_sceneId));
    return complete;
}

bool Rgb2YuvTranscoder::acceptsFrame(const AVFrame *frame, const Mode &mode)
{
    if (!frame) {
        refuse(QStringLiteral("no frame"));
        return false;
    }
    const int width = frame->width;
    const int height = frame->height;
    const AVPixelFormat format = mode.target == Target::Packed422 ? AV_PIX_FMT_YUYV422 : AV_PIX_FMT_NV12;
    if (frame->format != format) {
        refuse(QStringLiteral("pixel format %1 is not %2").arg(frame->format).arg(int(format)));
        return false;
    }
    if (!isNv12FrameSize(width, height)) {
        refuse(QStringLiteral("frame size %1x%2 is not a multiple of 4x2").arg(width).arg(height));
        return false;
    }
    if (qint64(width) * height > INT_MAX / 2) {
        refuse(QStringLiteral("frame size %1x%2 is too large").arg(width).arg(height));
        return false;
    }
    if (mode.target == Target::PillarBox && (mode.border < 0 || mode.border % 2 != 0 || 2 * mode.border >= width)) {
        refuse(QStringLiteral("border %1 does not fit a frame %2 wide").arg(mode.border).arg(width));
        return false;
    }
    return acceptsPlanes(frame, mode.target);
}

bool Rgb2YuvTranscoder::acceptsPlanes(const AVFrame *frame, Target target)
{
    const int width = frame->width;
    const bool planes = target == Target::Packed422
        ? frame->data[0] && frame->linesize[0] >= 2 * width
        : frame->data[0] && frame->data[1] && frame->linesize[0] >= width && frame->linesize[1] >= width;
    if (!planes)
        refuse(QStringLiteral("frame planes missing or narrower than %1").arg(width));
    return planes;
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
bool Rgb2YuvTranscoder::setUp(int width, int height, const Mode &mode)
{
    const bool relayout = (mode.target == Target::Packed422) != (m_target == Target::Packed422);
    m_target = mode.target;
    if (!m_initialised) {
        initGLState();
        if (!initDefaultShader())
            return false;
        resize(width, height);
        m_initialised = true;
    } else if (width != m_width || height != m_height || relayout) {
        resize(width, height);
    }
    if (!m_mainFbo || !m_mainFbo->isValid())
        return false;
    m_defaultShader->bind();
    QOpenGLShaderProgram *program = m_defaultShader->program();
    program->setUniformValue("pixel_size", m_texelSize);
    program->setUniformValue("targetT", float(int(mode.target)));
    program->setUniformValue("texWidth", float(width / 2));
    program->setUniformValue("texBorder", float(mode.border) / float(width));
    const QSize output = outputSize(width, height);
    clearFramebuffer(output.width(), output.height());
    return true;
}

QSize Rgb2YuvTranscoder::outputSize(int width, int height) const
{
    return m_target == Target::Packed422 ? QSize(width / 2, height) : QSize(width / 4, height * 3 / 2);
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
    return initDefaultShaderFrom(QString::fromLatin1(kNv12VertexPath), QString::fromLatin1(kNv12FragmentPath));
}

// Colour only: nothing here uses depth.
void Rgb2YuvTranscoder::createFramebuffer(int width, int height)
{
    const QSize output = outputSize(width, height);
    m_mainFbo.reset();
    m_mainFbo = std::make_unique<QOpenGLFramebufferObject>(output);
    if (!m_mainFbo->isValid())
        qWarning("[Rgb2YuvTranscoder::createFramebuffer]framebuffer %dx%d is not complete", output.width(),
                 output.height());
}

// The Y area reads back as width bytes a row, the UV area as width bytes
// for every second row; the packed plane as two bytes a pixel.
void Rgb2YuvTranscoder::allocateReadBuffers(int width, int height)
{
    const bool packed = m_target == Target::Packed422;
    for (ReadPair &pair : m_readPairs) {
        allocateReadBuffer(pair.y, packed ? 2 * width * height : width * height);
        if (!packed)
            allocateReadBuffer(pair.uv, width * height / 2);
    }
}

// Names are only deleted with the context current; without it they went
// with their context.
void Rgb2YuvTranscoder::destroyNv12Buffers(bool current)
{
    for (ReadPair &pair : m_readPairs) {
        pair.y.destroy();
        pair.uv.destroy();
    }
    m_currentPair = 0;
    if (current && m_readFramebuffer != 0)
        glDeleteFramebuffers(1, &m_readFramebuffer);
    m_readFramebuffer = 0;
    m_textureCopy = QImage();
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
// An output texel is four bytes of a plane.
std::vector<OpenglWorkerBase::RowBlock> Rgb2YuvTranscoder::outputBlocks(int height) const
{
    if (m_target == Target::Packed422)
        return {{0, m_width / 2, height, GL_RGBA}};
    return {{0, m_width / 4, height, GL_RGBA}, {height, m_width / 4, height / 2, GL_RGBA}};
}

bool Rgb2YuvTranscoder::readBack(AVFrame *frame)
{
    ReadPair &target = m_readPairs[m_currentPair];
    QOpenGLBuffer *buffers[] = {&target.y, &target.uv};
    const std::vector<RowBlock> blocks = outputBlocks(frame->height);
    m_mainFbo->bind();
    bool transferred = true;
    for (size_t plane = 0; plane < blocks.size() && transferred; ++plane)
        transferred = packRows(*buffers[plane], blocks[plane], kConvert);
    QOpenGLFramebufferObject::bindDefault();
    if (!transferred)
        return false;
    if (pairTurns(m_firstTransfer))
        m_currentPair = 1 - m_currentPair;
    for (size_t plane = 0; plane < blocks.size(); ++plane) {
        if (!copyPackedRows(*buffers[plane], blocks[plane], frame->data[plane], frame->linesize[plane], kConvert))
            return false;
    }
    return true;
}

// One synchronous read a plane, without the buffer pair.
bool Rgb2YuvTranscoder::readBackDirect(AVFrame *frame)
{
    m_mainFbo->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (const RowBlock &block : outputBlocks(frame->height)) {
        const int rowBytes = block.width * 4;
        m_directRead.resize(rowBytes * block.rows);
        glReadPixels(0, block.firstRow, block.width, block.rows, GL_RGBA, GL_UNSIGNED_BYTE, m_directRead.data());
        const int plane = block.firstRow == 0 ? 0 : 1;
        copyRows(reinterpret_cast<const uchar *>(m_directRead.constData()), rowBytes, block, frame->data[plane],
                 frame->linesize[plane]);
    }
    QOpenGLFramebufferObject::bindDefault();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        refuse(QStringLiteral("the direct read-back failed with GL error %1").arg(error));
    return error == GL_NO_ERROR;
}

void Rgb2YuvTranscoder::releaseBuffers()
{
    if (m_context) {
        const bool current = makeCurrent();
        destroyNv12Buffers(current);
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
        destroyNv12Buffers(current);
        if (current)
            doneCurrent();
    }
    OpenglWorkerBase::onClearAll();
}
