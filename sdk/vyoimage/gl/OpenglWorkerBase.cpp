/*
 * Renders frames off screen in a context of its own and delivers them as pixels or as a texture
 * for another context. doPreWork creates the context when first needed, sets up GL once, resizes
 * on a size change, clears the framebuffer and leaves the context current for the drawing that
 * follows. The surface may have to be made on the GUI thread, while the context stays bound to the
 * engine thread that created it. glShareLock is held while surfaces and contexts are created and
 * while releaseBuffers and onClearAll run. Those two also reset the set-up flags, so the next
 * frame builds everything again.
 */
#include "gl/OpenglWorkerBase.h"

#include "gl/GlShareLock.h"
#include "gl/GlTexture.h"
#include "gl/ShaderWorker.h"
#include "gl/TextureBuffer.h"
#include "vyoimage/WritablePixels.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLTexture>
#include <QReadWriteLock>
#include <QThread>
#include <QtDebug>

#include <atomic>
#include <utility>

namespace {

const char kFilterVertex[] = ":/filters/image_filter_vertex.glsl";
const char kFilterFragment[] = ":/filters/image_filter_fragment.glsl";
// The fallback pair for init3dShader, taken together when either of its paths is empty.
const char k3dVertex[] = ":/filters/3d_render_vertex.glsl";
const char k3dFragment[] = ":/filters/3d_render_fragment.glsl";

// Mesa's software renderers name themselves so in GL_RENDERER.
const char *const kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast"};

const char kWorkerReadScope[] = "[OpenglWorkerBase::readFramebuffer]";

// Whether this platform gives window-free off-screen surfaces (pbuffers);
// known after the first surface is made.
enum class SurfaceKind { Unknown, WindowFree, Window };
// Shared by all workers of the process and atomic, because workers may be constructed on several
// threads at once.
std::atomic<SurfaceKind> g_surfaceKind{SurfaceKind::Unknown};

// Without an application there is no event loop to hand work to, so the answer is then true and
// callers act directly.
bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Needs a current context; a null answer from GL becomes a null string.
QString glString(QOpenGLFunctions *gl, GLenum name)
{
    return QString::fromLatin1(reinterpret_cast<const char *>(gl->glGetString(name)));
}

} // namespace

OpenglWorkerBase::OpenglWorkerBase()
{
    // The surface base is a QObject with thread affinity, so the worker lives on the GUI thread
    // whichever thread constructs it.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
    // A direct connection runs onClearAll on the emitting thread and before emit returns. A queued
    // one would run on the GUI thread, where the context could not be made current, and would come
    // too late for the destructor.
    connect(this, &OpenglWorkerBase::clearAll, this, &OpenglWorkerBase::onClearAll, Qt::DirectConnection);
    createSurface();
}

OpenglWorkerBase::OpenglWorkerBase(int sceneId, int channelId)
    : OpenglWorkerBase()
{
    m_sceneId = sceneId;
    m_channelId = channelId;
}

OpenglWorkerBase::~OpenglWorkerBase()
{
    qInfo("~OpenglWorkerBase()");
    // By now the subclass parts are gone, so subclasses free their own GL objects in their own
    // destructors. onClearAll has released the share lock when this returns, so the wait in
    // destroySurface holds no lock.
    emit clearAll();
    destroySurface();
}

void OpenglWorkerBase::createSurface()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning("[OpenglWorkerBase]no GUI application; no off-screen surface");
        return;
    }
    // While the kind is still Unknown, or known to be Window, another thread has to go through the
    // GUI thread. Once one surface has proved window-free, later ones are made on the calling
    // thread.
    if (onGuiThread() || g_surfaceKind == SurfaceKind::WindowFree) {
        createSurfaceLocked();
        return;
    }
    // The lock is taken on the GUI thread, so this thread waits holding none.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { createSurfaceLocked(); }, Qt::BlockingQueuedConnection);
}

// Takes the write lock itself, so it must not be called with glShareLock already held.
void OpenglWorkerBase::createSurfaceLocked()
{
    {
        QWriteLocker lock(&glShareLock());
        create();
    }
    if (!isValid()) {
        qWarning("[OpenglWorkerBase]off-screen surface not created");
        return;
    }
    // QOffscreenSurface has a platform handle only for a true off-screen surface; a null handle on
    // a valid surface means Qt fell back to a hidden window, which is tied to the GUI thread.
    m_windowSurface = handle() == nullptr;
    g_surfaceKind = m_windowSurface ? SurfaceKind::Window : SurfaceKind::WindowFree;
}

// A hidden-window surface goes where it was made; QOffscreenSurface's own
// destructor then finds nothing left to destroy.
void OpenglWorkerBase::destroySurface()
{
    // A window-free surface, or a call on the GUI thread, is left to the QOffscreenSurface
    // destructor. Otherwise this blocks until the GUI thread has run destroy(), so that thread
    // must not be waiting for this one.
    if (!m_windowSurface || onGuiThread())
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { destroy(); }, Qt::BlockingQueuedConnection);
}

QOpenGLContext *OpenglWorkerBase::context() const
{
    return m_context.get();
}

bool OpenglWorkerBase::makeCurrent()
{
    if (!m_context)
        return false;
    // Qt allows a context to be made current only on the thread it belongs to, so a call from
    // elsewhere is refused with a warning.
    if (m_context->thread() != QThread::currentThread()) {
        qWarning("[OpenglWorkerBase::makeCurrent]the context belongs to another thread");
        return false;
    }
    return m_context->makeCurrent(this);
}

bool OpenglWorkerBase::makeCurrent(const char *failure)
{
    if (makeCurrent())
        return true;
    qDebug("%s", failure);
    return false;
}

// Tests the thread beforehand, so clean-up code can call it from any thread without the warning
// that makeCurrent() gives.
bool OpenglWorkerBase::makeCurrentOnOwnThread()
{
    return m_context && m_context->thread() == QThread::currentThread() && makeCurrent();
}

void OpenglWorkerBase::doneCurrent()
{
    // Does nothing unless this worker's context is the current one, so a context that someone else
    // made current on this thread stays so.
    if (m_context && QOpenGLContext::currentContext() == m_context.get())
        m_context->doneCurrent();
}

// A failed creation leaves m_context null, so the next call tries again.
bool OpenglWorkerBase::ensureContext(const char *failure)
{
    if (m_context || initContext())
        return true;
    qDebug("%s", failure);
    return false;
}

bool OpenglWorkerBase::initContext()
{
    QWriteLocker lock(&glShareLock());
    if (!isValid())
        return false;
    // Created here, so the context belongs to the calling engine thread.
    auto context = std::make_unique<QOpenGLContext>();
    // Sharing needs compatible formats, so the share context's format is taken over; the surface's
    // own format serves when there is nothing to share with.
    if (m_shareContext) {
        context->setShareContext(m_shareContext);
        context->setFormat(m_shareContext->format());
    } else {
        context->setFormat(format());
    }
    if (!context->create() || !context->makeCurrent(this))
        return false;
    initializeOpenGLFunctions();
    qInfo().noquote().nospace() << "gl version:" << glString(context->functions(), GL_VERSION);
    qInfo().noquote().nospace() << "glsl version:" << glString(context->functions(), GL_SHADING_LANGUAGE_VERSION);
    // m_context is not set yet, so the member doneCurrent() would do nothing here. The context is
    // stored only after every step has succeeded, which lets ensureContext treat a non-null
    // m_context as usable.
    context->doneCurrent();
    m_context = std::move(context);
    return true;
}

// Support means that the plain image program builds in a working context. The program stays in
// m_defaultShader afterwards.
bool OpenglWorkerBase::checkIsOpenGLSupport()
{
    if (!ensureContext("[OpenglWorkerBase::checkIsOpenGLSupport]initContext failed!"))
        return false;
    if (!makeCurrent("[OpenglWorkerBase::checkIsOpenGLSupport]This fails in makeCurrent"))
        return false;
    initGLState();
    const bool supported = initShaderProgram(QString::fromLatin1(kFilterVertex), QString::fromLatin1(kFilterFragment));
    doneCurrent();
    return supported;
}

// Returns 0 when no context can be used. That 0 is not cached, so a later call asks again.
int OpenglWorkerBase::maxFramebufferSide()
{
    if (m_maxFramebufferSide > 0)
        return m_maxFramebufferSide;
    if (!ensureContext("[OpenglWorkerBase::maxFramebufferSide]initContext failed!"))
        return 0;
    if (!makeCurrent("[OpenglWorkerBase::maxFramebufferSide]This fails in makeCurrent"))
        return 0;
    GLint renderbuffer = 0;
    GLint texture = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    doneCurrent();
    // The main framebuffer has a colour texture and a depth-stencil renderbuffer, so the smaller
    // limit rules: a renderbuffer limit of 8192 with a texture limit of 16384 gives 8192.
    m_maxFramebufferSide = qMin(renderbuffer, texture);
    return m_maxFramebufferSide;
}

// A false answer can also mean that no context was available; only an answer read from GL is kept
// in m_softwareRenderer.
bool OpenglWorkerBase::rendersInSoftware()
{
    if (m_softwareRenderer)
        return *m_softwareRenderer;
    if (!ensureContext("[OpenglWorkerBase::rendersInSoftware]initContext failed!"))
        return false;
    if (!makeCurrent("[OpenglWorkerBase::rendersInSoftware]This fails in makeCurrent"))
        return false;
    m_softwareRenderer = isSoftwareRenderer(rendererName());
    doneCurrent();
    return *m_softwareRenderer;
}

// Read only while initContext creates the context, so a call after that has no effect until
// onClearAll drops the context and a new one is made.
void OpenglWorkerBase::setShareContext(QOpenGLContext *shareContext)
{
    m_shareContext = shareContext;
}

void OpenglWorkerBase::setSceneTextureBuffer(TextureBuffer *buffer)
{
    m_sceneTextureBuffer = buffer;
}

void OpenglWorkerBase::setTextureBuffer(TextureBuffer *buffer)
{
    m_textureBuffer = buffer;
}

bool OpenglWorkerBase::isInitialised() const
{
    return m_initialised;
}

void OpenglWorkerBase::getClipInfo(bool &hasClip, int &clipWidth, int &clipHeight) const
{
    hasClip = m_hasClip;
    clipWidth = m_clipWidth;
    clipHeight = m_clipHeight;
}

void OpenglWorkerBase::getOutputSize(int &width, int &height) const
{
    width = m_outputWidth;
    height = m_outputHeight;
}

// doPreWork leaves the context current for render, and readLastFboByAlpha releases it at the end.
// When doPreWork refuses the frame, output is left untouched.
void OpenglWorkerBase::processFrame(const uchar *input, uchar *output, int width, int height)
{
    if (!doPreWork(input, width, height))
        return;
    render(input, width, height);
    readLastFboByAlpha(output, width, height, true);
}

// Frames have positive sizes, so a stored size of 0 by 0 makes the next prepareFrame call resize
// even if the frame size is unchanged.
void OpenglWorkerBase::resetOutputSize()
{
    m_width = 0;
    m_height = 0;
    m_firstTransfer = true;
}

// True means that the context is current and the framebuffer cleared, and the caller has to
// release the context after drawing. On false the context has been released again. A zero size or
// null data ends quietly, and only a negative size is warned about.
bool OpenglWorkerBase::doPreWork(const uchar *data, int width, int height)
{
    if (!ensureContext("[OpenglWorkerBase::doPreWork]initContext failed!"))
        return false;
    if (width < 0 || height < 0)
        qWarning("[OpenglWorkerBase::doPreWork]invalid size %dx%d", width, height);
    if (width <= 0 || height <= 0 || !data)
        return false;
    if (!makeCurrent("[OpenglWorkerBase::doPreWork]This fails in makeCurrent"))
        return false;
    // The flag is set only after the whole set-up has succeeded, so a failed one is repeated with
    // the next frame.
    if (!m_initialised) {
        if (!initWorker(width, height)) {
            doneCurrent();
            return false;
        }
        m_initialised = true;
    }
    prepareFrame(width, height);
    return true;
}

// The counterpart for the 3D program, with the same contract. It keeps a flag of its own, so each
// of the two paths runs its own first-time set-up, and the shader paths matter only during that
// set-up.
bool OpenglWorkerBase::doPreWork(int width, int height, const QString &vertexPath, const QString &fragmentPath)
{
    if (!ensureContext("[OpenglWorkerBase::doPreWork]initContext failed!"))
        return false;
    if (width < 0 || height < 0)
        qWarning("[OpenglWorkerBase::doPreWork]invalid size %dx%d", width, height);
    if (width <= 0 || height <= 0)
        return false;
    if (!makeCurrent("[OpenglWorkerBase::doPreWork]This fails in makeCurrent"))
        return false;
    if (!m_shaderInitialised) {
        if (!initWorkerWithShaders(width, height, vertexPath, fragmentPath)) {
            doneCurrent();
            return false;
        }
        m_shaderInitialised = true;
    }
    prepareFrame(width, height);
    return true;
}

void OpenglWorkerBase::prepareFrame(int width, int height)
{
    // Right after a first set-up the sizes already match, since initWorker has just resized, so
    // only the clear is left to do.
    if (width != m_width || height != m_height)
        resize(width, height);
    clearFramebuffer(width, height);
}

// Needs a current context. The state comes first because it also resolves the GL functions that
// later steps call; the shader comes last and alone decides the result.
bool OpenglWorkerBase::initWorker(int width, int height)
{
    initGLState();
    resize(width, height);
    createInputTexture();
    return initDefaultShader();
}

bool OpenglWorkerBase::initWorkerWithShaders(int width, int height, const QString &vertexPath,
                                             const QString &fragmentPath)
{
    initDrawState();
    resize(width, height);
    return init3dShader(vertexPath, fragmentPath);
}

void OpenglWorkerBase::initGLState()
{
    applyDrawState();
}

void OpenglWorkerBase::initDrawState()
{
    applyDrawState();
}

void OpenglWorkerBase::applyDrawState()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // This blend expects colours already multiplied by their alpha. White at half alpha arrives as
    // 0.5, and over an opaque 0.2 it gives 0.5 + 0.2 * (1 - 0.5) = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// A default shader left without a program (see initDefaultShader) is built
// from the files instead of failing for good.
bool OpenglWorkerBase::initShaderProgram(const QString &vertexPath, const QString &fragmentPath)
{
    // A program that is already valid is kept, so the paths passed with later calls are ignored
    // until onClearAll drops it.
    if (!m_defaultShader)
        m_defaultShader = std::make_unique<ShaderWorker>(vertexPath, fragmentPath);
    else if (!m_defaultShader->isValid())
        m_defaultShader->initShaders(vertexPath, fragmentPath);
    return m_defaultShader->isValid();
}

// The base has no program of its own, so this fails until a concrete worker
// replaces it.
bool OpenglWorkerBase::initDefaultShader()
{
    if (!m_defaultShader)
        m_defaultShader = std::make_unique<ShaderWorker>();
    return readyShader(m_defaultShader.get());
}

bool OpenglWorkerBase::initDefaultShaderFrom(const QString &vertexPath, const QString &fragmentPath)
{
    return initShaderProgram(vertexPath, fragmentPath) && readyShader(m_defaultShader.get());
}

bool OpenglWorkerBase::init3dShader(const QString &vertexPath, const QString &fragmentPath)
{
    if (!m_shader3d) {
        // One missing path replaces both, so a custom vertex shader is never paired with the
        // built-in fragment shader or the reverse.
        const bool defaults = vertexPath.isEmpty() || fragmentPath.isEmpty();
        m_shader3d = defaults ? std::make_unique<ShaderWorker>(QString::fromLatin1(k3dVertex),
                                                               QString::fromLatin1(k3dFragment))
                              : std::make_unique<ShaderWorker>(vertexPath, fragmentPath);
    }
    return readyShader(m_shader3d.get());
}

// The last step of the shader set-ups: it gives a built program fresh matrices and its vertex
// buffers. Needs a current context, and returns false for a null shader or one that failed to
// build.
bool OpenglWorkerBase::readyShader(ShaderWorker *shader)
{
    if (!shader || !shader->isValid())
        return false;
    shader->resetMatrices();
    shader->initVertexBuffers();
    return true;
}

// Needs a current context and a positive size, which both doPreWork variants have checked, because
// the size is a divisor here.
void OpenglWorkerBase::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    // The step from one pixel to the next in texture coordinates: a 200 by 100 frame gives (0.005,
    // 0.01).
    m_texelSize = QVector2D(1.0f / float(width), 1.0f / float(height));
    allocateReadBuffers(width, height);
    createFramebuffer(width, height);
    // The read buffers are new as well, so the next read counts as the first one for pairTurns.
    m_firstTransfer = true;
}

void OpenglWorkerBase::allocateReadBuffers(int width, int height)
{
    const int bytes = rgbaBytes(width, height);
    // A size of 0 bytes marks unusable dimensions; both buffers then keep what they had.
    if (bytes == 0) {
        qWarning("[OpenglWorkerBase::allocateReadBuffers]invalid size %dx%d", width, height);
        return;
    }
    allocateReadBuffer(m_readBufferA, bytes);
    allocateReadBuffer(m_readBufferB, bytes);
}

// Destroying the buffers drops their storage too; the next uploadImage call allocates it again.
// Needs a current context.
void OpenglWorkerBase::recreatePixelBuffers()
{
    for (QOpenGLBuffer &buffer : m_uploadBuffers) {
        buffer.destroy();
        buffer.create();
        buffer.setUsagePattern(QOpenGLBuffer::StreamDraw);
    }
}

void OpenglWorkerBase::createFramebuffer(int width, int height)
{
    // The old framebuffer goes first. Assigning straight away would build the new one while the
    // old one still exists, and for a moment hold the memory of both.
    m_mainFbo.reset();
    m_mainFbo = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                           QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!m_mainFbo->isValid())
        qWarning("[OpenglWorkerBase::createFramebuffer]framebuffer %dx%d is not complete", width, height);
}

void OpenglWorkerBase::clearFramebuffer(int width, int height)
{
    clearFramebuffers({m_mainFbo.get()}, width, height);
}

// Null entries are skipped, so framebuffers that do not exist yet may be passed. The viewport
// keeps the given size afterwards, while the framebuffer binding goes back to the default.
void OpenglWorkerBase::clearFramebuffers(std::initializer_list<QOpenGLFramebufferObject *> framebuffers, int width,
                                         int height)
{
    for (QOpenGLFramebufferObject *fbo : framebuffers) {
        if (!fbo)
            continue;
        fbo->bind();
        glViewport(0, 0, width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    QOpenGLFramebufferObject::bindDefault();
}

void OpenglWorkerBase::createInputTexture()
{
    glActiveTexture(GL_TEXTURE0);
    remakeTexture(m_inputTexture);
}

void OpenglWorkerBase::remakeTexture(GLuint &texture)
{
    remakeLinearTexture(*this, texture);
}

// An empty drawing step. processFrame calls it with the context current and the main framebuffer
// cleared, so an implementation only has to draw.
void OpenglWorkerBase::render(const uchar *, int, int)
{
}

void OpenglWorkerBase::renderExtra()
{
}

// Picks the last stage that holds the picture: perspective before clip, clip before main. The
// first two both use the clip size, so with both flags set the result is m_perspectFbo at
// m_clipWidth by m_clipHeight. size must not be null.
QOpenGLFramebufferObject *OpenglWorkerBase::newestFramebuffer(QSize *size) const
{
    if (m_hasPerspect || m_hasClip) {
        *size = QSize(m_clipWidth, m_clipHeight);
        return m_hasPerspect ? m_perspectFbo.get() : m_clipFbo.get();
    }
    *size = QSize(m_width, m_height);
    return m_mainFbo.get();
}

void OpenglWorkerBase::readLastFboByAlpha(uchar *out, int width, int height, bool alpha, ReadBack mode)
{
    if (!m_initialised)
        return;
    if (!makeCurrent("[OpenglWorkerBase::readLastFboByAlpha]This fails in makeCurrent"))
        return;
    QSize newestSize;
    // Alternating takes the newest framebuffer and switches buffers between reads; the other mode
    // reads the clip or main framebuffer through a fixed choice of buffer. The clip branch uses
    // the clip's size instead of the arguments, so out must have room for that many pixels.
    if (mode == ReadBack::Alternating)
        readFramebuffer(newestFramebuffer(&newestSize), out, width, height, alpha);
    else if (m_hasClip)
        readThrough(m_clipFbo.get(), m_clipReadBuffers[0], out, m_clipWidth, m_clipHeight, alpha);
    else
        readThrough(m_mainFbo.get(), *m_readBuffers[0], out, width, height, alpha);
    doneCurrent();
}

// Unlike readLastFboByAlpha, this neither makes the context current nor releases it, so it can be
// used in the middle of a drawing pass.
void OpenglWorkerBase::readFboPixels(int width, int height, uchar *out)
{
    readThrough(m_mainFbo.get(), *m_readBuffers[0], out, width, height, true);
}

// The pair only makes consecutive transfers land in the two buffers in turn:
// each copy waits for its own transfer, so the picture delivered is always
// the one just rendered.
void OpenglWorkerBase::readFramebuffer(QOpenGLFramebufferObject *fbo, uchar *out, int width, int height,
                                       bool alpha, int outStride)
{
    // Held before the swap, so the copy below reads the buffer that was just filled and not the
    // one that is next in turn.
    QOpenGLBuffer *target = m_readBuffers[0];
    if (transferPixels(fbo, *target, out, width, height, alpha)) {
        // With buffer A in front, the first read after a resize uses A and does not swap, the
        // second uses A and swaps, and the third uses B.
        if (pairTurns(m_firstTransfer))
            std::swap(m_readBuffers[0], m_readBuffers[1]);
        copyPixels(*target, out, width, height, alpha, outStride);
    }
    QOpenGLFramebufferObject::bindDefault();
}

void OpenglWorkerBase::readIntoPicture(QOpenGLFramebufferObject *fbo, QImage &picture)
{
    // QImage pads its rows to 4 bytes, so the stride goes along with the pixels: an RGB row of 5
    // pixels has 15 bytes of data but takes up 16.
    const WritablePixels pixels = WritablePixels::of(picture);
    readFramebuffer(fbo, pixels.data, picture.width(), picture.height(), picture.hasAlphaChannel(), pixels.stride);
}

// Reads through the one buffer it is given and leaves the order of the alternating pair alone.
void OpenglWorkerBase::readThrough(QOpenGLFramebufferObject *fbo, QOpenGLBuffer &buffer, uchar *out, int width,
                                   int height, bool alpha)
{
    if (transferPixels(fbo, buffer, out, width, height, alpha))
        copyPixels(buffer, out, width, height, alpha);
    QOpenGLFramebufferObject::bindDefault();
}

// Starts the copy from the framebuffer into the buffer. out is only tested for null, so that no
// transfer begins without a destination. The framebuffer stays bound, which is why the callers
// bind the default one afterwards, on failure too.
bool OpenglWorkerBase::transferPixels(QOpenGLFramebufferObject *fbo, QOpenGLBuffer &buffer, const uchar *out,
                                      int width, int height, bool alpha)
{
    if (!fbo || !out || width <= 0 || height <= 0) {
        qWarning("[OpenglWorkerBase::readFramebuffer]no framebuffer, no output or invalid size %dx%d", width, height);
        return false;
    }
    fbo->bind();
    return packRows(buffer, {0, width, height, GLenum(alpha ? GL_RGBA : GL_RGB)}, kWorkerReadScope);
}

void OpenglWorkerBase::copyPixels(QOpenGLBuffer &buffer, uchar *out, int width, int height, bool alpha,
                                  int outStride)
{
    // The block has to equal the one in transferPixels, since it describes how the rows lie in the
    // buffer.
    copyPackedRows(buffer, {0, width, height, GLenum(alpha ? GL_RGBA : GL_RGB)}, out, outStride, kWorkerReadScope);
}

int OpenglWorkerBase::rgbaBytes(int width, int height)
{
    return PackedRowReader::rgbaBytes(width, height);
}

void OpenglWorkerBase::allocateReadBuffer(QOpenGLBuffer &buffer, int bytes)
{
    PackedRowReader::allocateReadBuffer(buffer, bytes);
}

bool OpenglWorkerBase::packRows(QOpenGLBuffer &buffer, const RowBlock &block, const char *caller)
{
    return m_rowReader.packRows(buffer, block, caller);
}

bool OpenglWorkerBase::copyPackedRows(QOpenGLBuffer &buffer, const RowBlock &block, uchar *out, int outStride,
                                      const char *caller)
{
    return PackedRowReader::copyPackedRows(buffer, block, out, outStride, caller);
}

void OpenglWorkerBase::copyRows(const uchar *pixels, int stride, const RowBlock &block, uchar *out, int outStride)
{
    PackedRowReader::copyRows(pixels, stride, block, out, outStride);
}

// A case-sensitive search for part of the name, so "llvmpipe (256 bits)" counts as software.
bool OpenglWorkerBase::isSoftwareRenderer(const QByteArray &renderer)
{
    for (const char *name : kSoftwareRenderers) {
        if (renderer.contains(name))
            return true;
    }
    return false;
}

// Needs a current context. A null answer gives an empty array, which matches none of the software
// names.
QByteArray OpenglWorkerBase::rendererName()
{
    return QByteArray(reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
}

// Reads the flag and clears it in one step: false for the first read, then true until the flag is
// set again.
bool OpenglWorkerBase::pairTurns(bool &firstRead)
{
    return !std::exchange(firstRead, false);
}

bool OpenglWorkerBase::publishTexture(TextureBuffer *buffer, bool opaque)
{
    QSize size;
    QOpenGLFramebufferObject *source = newestFramebuffer(&size);
    return copyIntoSecondTexture(buffer, source, size, "[OpenglChannelWorker::readFromGPU]This fails in makeCurrent",
                                 opaque);
}

// Another context samples the texture next, and nothing orders its reads
// after this context's queued drawing and copy: they are finished here, on
// the producer's thread, before the texture is handed over.
bool OpenglWorkerBase::copyIntoSecondTexture(TextureBuffer *buffer, QOpenGLFramebufferObject *source,
                                             const QSize &size, const char *failure, bool opaque)
{
    // Refused until the first set-up has succeeded, because before that there is no rendered
    // picture to copy.
    if (!m_initialised || !buffer || !buffer->context(m_sceneId))
        return false;
    if (!makeCurrent(failure))
        return false;
    readyFramebuffers();
    // Without a source nothing is copied, yet the call still returns true.
    if (source) {
        source->bind();
        buffer->copyToSecondTexture(m_context.get(), size.width(), size.height(), opaque);
        QOpenGLFramebufferObject::bindDefault();
        glFinish();
    }
    doneCurrent();
    return true;
}

// An empty hook that copyIntoSecondTexture runs with the context current, just before it binds the
// source.
void OpenglWorkerBase::readyFramebuffers()
{
}

bool OpenglWorkerBase::setChannelShareReady(TextureBuffer *buffer)
{
    if (!m_initialised || !buffer || !buffer->context(m_sceneId))
        return false;
    if (!makeCurrent("[OpenglWorkerBase::setChannelShareReady]This fails in makeCurrent"))
        return false;
    buffer->createSharedTextures(m_context.get(), m_width, m_height);
    // Marked ready only after the textures have been created, so the mark never precedes them.
    buffer->setShareReady(m_sceneId, true);
    doneCurrent();
    return true;
}

void OpenglWorkerBase::allocShareTextures()
{
    if (m_textureBuffer && m_context)
        m_textureBuffer->createSharedTextures(m_context.get(), m_width, m_height);
}

// RGB rows of odd widths are not 4-byte multiples, hence the tight unpack.
void OpenglWorkerBase::uploadTexture(const uchar *data, bool alpha)
{
    if (!data) {
        qWarning("[OpenglWorkerBase::uploadTexture]no data");
        return;
    }
    // The size comes from the last resize, so data must hold m_width by m_height pixels of 4 bytes
    // with alpha and 3 without.
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_inputTexture);
    // For an RGB image 5 pixels wide a row has 15 bytes; with the default alignment of 4, GL would
    // step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), m_width, m_height, 0, format, GL_UNSIGNED_BYTE, data);
    // The alignment is state of the context, so the default goes back for uploads made later.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void OpenglWorkerBase::uploadImage(const QImage &picture)
{
    if (picture.isNull()) {
        qWarning("[OpenglWorkerBase::uploadImage]null picture");
        return;
    }
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    // The two buffers take turns (0, 1, 0, and so on), so a new picture does not overwrite the
    // buffer that GL may still be reading for the previous one.
    QOpenGLBuffer &buffer = m_uploadBuffers[m_nextUpload];
    m_nextUpload = 1 - m_nextUpload;
    if (!buffer.isCreated()) {
        buffer.create();
        buffer.setUsagePattern(QOpenGLBuffer::StreamDraw);
    }
    buffer.bind();
    buffer.allocate(rgba.constBits(), int(rgba.sizeInBytes()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_inputTexture);
    // With an unpack buffer bound, the null pointer means offset 0 in that buffer. RGBA rows are
    // multiples of 4 bytes, so the default alignment fits.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // If it stayed bound, the data pointer of a later glTexImage2D call would be taken as an
    // offset into this buffer.
    buffer.release();
}

void OpenglWorkerBase::bindQtTexture(const QImage &picture)
{
    // Texture bindings belong to the active unit, so the unit is selected first.
    glActiveTexture(GL_TEXTURE0);
    m_pictureTexture.bind(picture);
}

// Needs a current context. The caller owns the returned name, since deleteWorkTextures does not
// know it; 0 means that the picture was null.
GLuint OpenglWorkerBase::createTextureFromImage(const QImage &picture)
{
    if (picture.isNull()) {
        qWarning("[OpenglWorkerBase::createTextureFromImage]null picture");
        return 0;
    }
    const QImage rgba = PictureTexture::straightRgba(picture);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.constBits());
    // The minifying filter below reads the smaller levels; without them the texture would be
    // incomplete and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

RenderMesh OpenglWorkerBase::buildImageMesh(const QImage &picture)
{
    QVector<MeshTexture> textures;
    // A null picture yields no texture, and the mesh is then built with its corners alone.
    if (const GLuint texture = createTextureFromImage(picture))
        textures.append({texture, QStringLiteral("texture_diffuse"), QString(), picture.width(), picture.height()});
    QVector<MeshVertex> vertices(4);
    const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = QVector3D(corners[i][0], corners[i][1], 0.0f);
        // Maps positions from -1..1 to 0..1: the corner (-1, 1) gets the texture coordinate (0,
        // 1).
        vertices[i].texCoords = QVector2D((corners[i][0] + 1.0f) / 2.0f, (corners[i][1] + 1.0f) / 2.0f);
    }
    // Two triangles form the square: corners 0, 1, 2 and corners 3, 1, 2, which share the diagonal
    // from 1 to 2.
    return RenderMesh(vertices, {0, 1, 2, 3, 1, 2}, textures);
}

void OpenglWorkerBase::drawImage(const QImage &picture)
{
    if (picture.isNull() || !m_mainFbo) {
        qWarning("[OpenglWorkerBase::drawImage]no picture or no framebuffer");
        return;
    }
    bindQtTexture(picture);
    if (const QOpenGLTexture *texture = m_pictureTexture.texture())
        drawToFramebuffer(m_mainFbo.get(), texture->textureId(), true);
}

// Draws over what the framebuffer already holds and does not clear it, which is what lets
// drawLayers stack textures.
void OpenglWorkerBase::drawToFramebuffer(QOpenGLFramebufferObject *fbo, GLuint texture, bool premultiply)
{
    if (!fbo || texture == 0 || !m_defaultShader || !m_defaultShader->isValid()) {
        qWarning("[OpenglWorkerBase::drawToFramebuffer]nothing to draw with");
        return;
    }
    fbo->bind();
    // Viewport and blending are context state that other passes may have changed, so both are set
    // for each draw, with the viewport following the target's own size.
    glViewport(0, 0, fbo->width(), fbo->height());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_defaultShader->bind();
    // The sampler is given the number of a texture unit and not a texture name, and it has to
    // match the unit activated below.
    m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
    m_defaultShader->setUniformValue("premulAlpha", premultiply ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_defaultShader->draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    QOpenGLFramebufferObject::bindDefault();
}

void OpenglWorkerBase::drawLayers(QOpenGLFramebufferObject *fbo, const QVector<GLuint> &textures)
{
    // The first texture ends up at the bottom. A name of 0 is skipped with a warning, and the
    // remaining layers are still drawn.
    for (const GLuint texture : textures)
        drawToFramebuffer(fbo, texture, true);
}

// Keeps the context and the programs. With both flags cleared, the next doPreWork runs its set-up
// again, and that makes the framebuffer anew even at an unchanged size.
void OpenglWorkerBase::releaseBuffers()
{
    if (!m_context)
        return;
    QWriteLocker lock(&glShareLock());
    // Without a current context Qt defers these deletions to the next one.
    makeCurrent();
    destroyPixelBuffers();
    deleteFramebuffers();
    m_initialised = false;
    m_shaderInitialised = false;
    doneCurrent();
}

void OpenglWorkerBase::releaseTextures()
{
    if (!m_context)
        return;
    if (!makeCurrent("[OpenglWorkerBase::releaseTextures]This fails in makeCurrent"))
        return;
    deleteWorkTextures();
    m_texUploadWidth = 0;
    m_texUploadHeight = 0;
    m_imageTexWidth = 0;
    m_imageTexHeight = 0;
    doneCurrent();
}

void OpenglWorkerBase::releaseShareBuffers()
{
    if (!m_context)
        return;
    for (TextureBuffer *buffer : {m_sceneTextureBuffer, m_textureBuffer}) {
        if (!buffer)
            continue;
        // The context is taken and given up for each buffer in turn; if that fails, the loop ends
        // and the buffers still to come are left as they are.
        if (!makeCurrent("[OpenglWorkerBase::releaseShareBuffers]This fails in makeCurrent"))
            return;
        buffer->releaseSharedTextures(m_context.get());
        doneCurrent();
    }
}

// Everything made in the context goes with it, programs and the kept texture
// included, so a new context starts from a clean set-up. The context is made
// current only on its own thread; elsewhere Qt defers the deletions to the
// share group, and the raw texture names die with the context.
void OpenglWorkerBase::onClearAll()
{
    QWriteLocker lock(&glShareLock());
    const bool current = makeCurrentOnOwnThread();
    m_defaultShader.reset();
    m_shader3d.reset();
    m_pictureTexture.reset();
    // Raw GL calls act on whichever context is current, so the names are deleted only when that is
    // this worker's own.
    if (current)
        deleteWorkTextures();
    // Zeroed in either case, so no name from the old context is carried into the next one.
    m_inputTexture = m_workTexture1 = m_workTexture2 = 0;
    destroyPixelBuffers();
    deleteFramebuffers();
    // Comes after the GL objects above, because their deletion needs the context or its share
    // group.
    m_context.reset();
    m_initialised = false;
    m_shaderInitialised = false;
}

// Needs a current context. Zeroing each name makes a second call harmless.
void OpenglWorkerBase::deleteWorkTextures()
{
    for (GLuint *texture : {&m_inputTexture, &m_workTexture1, &m_workTexture2}) {
        if (*texture != 0)
            glDeleteTextures(1, texture);
        *texture = 0;
    }
}

// The buffers are members and only lose their GL side, so the pointers in m_readBuffers remain
// valid. Destroying a buffer that was never created does nothing.
void OpenglWorkerBase::destroyPixelBuffers()
{
    for (QOpenGLBuffer *buffer : {&m_readBufferA, &m_readBufferB, &m_clipReadBuffers[0], &m_clipReadBuffers[1],
                                  &m_topReadBufferA, &m_topReadBufferB, &m_uploadBuffers[0], &m_uploadBuffers[1]})
        buffer->destroy();
}

void OpenglWorkerBase::deleteFramebuffers()
{
    m_mainFbo.reset();
    m_altFbo.reset();
    m_auxFbo.reset();
    m_clipFbo.reset();
    m_perspectFbo.reset();
}
