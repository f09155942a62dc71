#include "gl/OpenglFileMerger.h"

#include "vyoimage/VyoImageRenderLog.h"
#include "gl/GlShareLock.h"
#include "gl/LayerTexture.h"
#include "gl/merger/LayerPicture.h"
#include "gl/ShaderWorker.h"
#include "gl/TextureBuffer.h"
#include "vyoimage/WritablePixels.h"

#include <QColor>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QReadWriteLock>
#include <QRectF>
#include <QtDebug>

#include <utility>

// The merged result lives in m_mainFbo (read through m_readBuffers), the top
// result in m_altFbo (read through m_topReadBuffers). Layers are drawn
// straight into the merged result, which is then copied into the top one
// under the drawing layer; without a drawing layer the top result is the
// merged one, read from m_mainFbo.
//
// Everything is kept on the paths Mesa's software rasteriser runs fastest:
// BGRA textures and framebuffers, a program that only samples (pictures are
// premultiplied before they go up), blending off for opaque layers and
// premultiplied otherwise, and BGRA read-backs. Two faster-looking shortcuts
// give wrong pixels there and are not taken: swapping red and blue in the
// shader, and drawing without blending where alpha matters.

namespace {

// Each layer is a textured quad whose texels are drawn as they are.
const char kVertexShader[] = ":/filters/image_filter_vertex.glsl";
const char kFragmentShader[] = ":/filters/image_sample_fragment.glsl";

const char kMergerReadScope[] = "[OpenglFileMerger::readFramebuffer]";

} // namespace

OpenglFileMerger::CompositionPath OpenglFileMerger::pathForRenderer(const QByteArray &renderer)
{
    return isSoftwareRenderer(renderer) ? CompositionPath::Cpu : CompositionPath::Gpu;
}

OpenglFileMerger::OpenglFileMerger(int sceneId)
    : OpenglWorkerBase(sceneId, -1)
{
    qInfo("OpenglFileMerger::OpenglFileMerger");
}

// GL objects go while the context is current where that is possible; the
// base then frees the rest with the context.
OpenglFileMerger::~OpenglFileMerger()
{
    qInfo("OpenglFileMerger::~OpenglFileMerger");
    const bool current = makeCurrentOnOwnThread();
    m_drawingTexture.reset();
    m_channelTextures.clear();
    m_defaultShader.reset();
    if (current)
        doneCurrent();
}

void OpenglFileMerger::releaseTextures()
{
    if (!m_context)
        return;
    if (!makeCurrent("[OpenglFileMerger::releaseTextures]This fails in makeCurrent"))
        return;
    m_drawingTexture.reset();
    m_defaultShader.reset();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    doneCurrent();
    OpenglWorkerBase::releaseTextures();
}

void OpenglFileMerger::setChannelBuffers(const ChannelBuffers &buffers)
{
    m_channelBuffers = buffers;
    m_channelBuffersChanged = true;
}

void OpenglFileMerger::setUseChannelTexShare(bool share)
{
    m_useChannelTexShare = share;
}

void OpenglFileMerger::forceCompositionPath(CompositionPath path)
{
    m_path = path;
}

// Asked of the renderer once, with the context current.
OpenglFileMerger::CompositionPath OpenglFileMerger::compositionPath()
{
    if (m_path)
        return *m_path;
    const QByteArray renderer = rendererName();
    m_path = pathForRenderer(renderer);
    qInfo("[OpenglFileMerger]renderer \"%s\": picture layers are composed %s", renderer.constData(),
          *m_path == CompositionPath::Cpu ? "on the CPU" : "on the GPU");
    return *m_path;
}

bool OpenglFileMerger::initDefaultShader()
{
    return initDefaultShaderFrom(QString::fromLatin1(kVertexShader), QString::fromLatin1(kFragmentShader));
}

void OpenglFileMerger::createFramebuffer(int width, int height)
{
    m_mainFbo.reset();
    m_altFbo.reset();
    m_mainFbo = makeBgraFramebuffer(width, height);
    m_altFbo = makeBgraFramebuffer(width, height);
    m_topHasDrawing = false;
    m_paintedValid = false;
}

// Qt gives its framebuffer textures RGBA storage; the colour texture is
// defined again with BGRA data, which gives it BGRA storage.
std::unique_ptr<QOpenGLFramebufferObject> OpenglFileMerger::makeBgraFramebuffer(int width, int height)
{
    auto framebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height);
    glBindTexture(GL_TEXTURE_2D, framebuffer->texture());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    framebuffer->bind();
    if (!framebuffer->isValid() || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        qWarning("[OpenglFileMerger::createFramebuffer]framebuffer %dx%d is not complete", width, height);
    QOpenGLFramebufferObject::bindDefault();
    return framebuffer;
}

void OpenglFileMerger::allocateReadBuffers(int width, int height)
{
    OpenglWorkerBase::allocateReadBuffers(width, height);
    const int bytes = rgbaBytes(width, height);
    if (bytes == 0)
        return;   // the base has said why
    allocateReadBuffer(m_topReadBufferA, bytes);
    allocateReadBuffer(m_topReadBufferB, bytes);
    m_firstTopRead = true;
}

void OpenglFileMerger::initShareCtx(int width, int height, bool registerContext)
{
    if (!ensureContext("[OpenglFileMerger::initShareCtx]initShareCtx failed!"))
        return;
    if (!registerContext)
        return;
    if (!m_sceneTextureBuffer || width <= 0 || height <= 0) {
        qWarning("[OpenglFileMerger::initShareCtx]no scene texture buffer or invalid size %dx%d", width, height);
        return;
    }
    if (!makeCurrent("[OpenglFileMerger::initShareCtx]This fails in makeCurrent"))
        return;
    m_sceneTextureBuffer->setContext(m_sceneId, m_context.get());
    m_sceneTextureBuffer->createSharedTextures(m_context.get(), width, height);
    m_sceneTextureBuffer->setShareReady(m_sceneId, true);
    doneCurrent();
}

void OpenglFileMerger::mergeImages(const QList<_channel_merge_param> &layers, int width, int height,
                                   const QColor &background, const QImage &drawingLayer)
{
    VyoImageRenderLog::Scope scope("scene.gl.merge", this, -1, -1);
    if (width <= 0 || height <= 0) {
        qWarning("[OpenglFileMerger::mergeImages]invalid size %dx%d", width, height);
        return;
    }
    if (!ensureContext("[OpenglFileMerger::mergeImages]initContext failed!"))
        return;
    QReadLocker lock(&glShareLock());
    if (!prepareSharedTextures(layers))
        return;
    if (!beginFrame(width, height))
        return;
    dropUnusedChannelTextures();
    const bool painted = paintsOnCpu(layers);
    QVector<PreparedLayer> prepared;
    if (painted)
        paintLayers(layers, background);
    else
        prepared = prepareLayers(layers);
    if (!drawingLayer.isNull())
        uploadDrawingLayer(drawingLayer);
    if (painted) {
        if (!drawingLayer.isNull())
            uploadPainted();
    } else if (const int covering = coveringLayer(prepared); covering >= 0) {
        // It writes every pixel: neither the background nor what lies below it is drawn.
        m_paintedValid = false;
        prepared.erase(prepared.begin(), prepared.begin() + covering);
    } else {
        clearResults(background);
    }
    m_defaultShader->bind();
    m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
    drawLayers(prepared);
    composeTop(!drawingLayer.isNull());
    glEnable(GL_BLEND);
    QOpenGLFramebufferObject::bindDefault();
    doneCurrent();
}

// Makes the context current and the worker ready for a frame of the size.
bool OpenglFileMerger::beginFrame(int width, int height)
{
    if (!makeCurrent("mergeImages fails in makeCurrent"))
        return false;
    if (!m_initialised || !m_defaultShader) {
        if (!initWorker(width, height)) {
            qWarning("[OpenglFileMerger::mergeImages]set-up failed; tried again next time");
            doneCurrent();
            return false;
        }
        m_initialised = true;
    } else if (width != m_width || height != m_height) {
        resize(width, height);
    }
    return true;
}

// The consumer side of the sharing handshake: every shared channel gets this
// context offered at once, and the merge waits until all of them are ready.
bool OpenglFileMerger::prepareSharedTextures(const QList<_channel_merge_param> &layers)
{
    if (!m_useChannelTexShare || layers.isEmpty())
        return true;
    bool ready = true;
    for (const _channel_merge_param &layer : layers) {
        const auto found = m_channelBuffers.find(layer.channelId);
        if (found == m_channelBuffers.end() || !found->second)
            continue;
        TextureBuffer &buffer = *found->second;
        if (buffer.isShareReady(m_sceneId))
            continue;
        if (!buffer.context(m_sceneId))
            buffer.setContext(m_sceneId, m_context.get());
        if (!buffer.isContextOffered(m_sceneId))
            buffer.setContextOffered(m_sceneId, true);
        ready = ready && buffer.isShareReady(m_sceneId);
    }
    return ready;
}

void OpenglFileMerger::clearResults(const QColor &colour)
{
    m_paintedValid = false;
    glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.0f);
    m_mainFbo->bind();
    glViewport(0, 0, m_width, m_height);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// Textures of channels the scene no longer has are freed here, where the
// context is current.
void OpenglFileMerger::dropUnusedChannelTextures()
{
    if (!m_channelBuffersChanged)
        return;
    m_channelBuffersChanged = false;
    for (auto it = m_channelTextures.begin(); it != m_channelTextures.end();) {
        if (m_channelBuffers.count(it->first) == 0)
            it = m_channelTextures.erase(it);
        else
            ++it;
    }
    m_composer.dropCopiesNotIn(m_channelBuffers);
}

bool OpenglFileMerger::drawsPicture(TextureBuffer &buffer) const
{
    return !m_useChannelTexShare || buffer.publishesPicture() || m_snapshotRequested;
}

// The layer's channel buffer, or null for an unknown channel or an empty
// rectangle.
TextureBuffer *OpenglFileMerger::layerBuffer(const _channel_merge_param &layer) const
{
    const auto found = m_channelBuffers.find(layer.channelId);
    if (found == m_channelBuffers.end() || !found->second)
        return nullptr;
    if (layer.area.width() <= 0 || layer.area.height() <= 0) {
        qDebug("[OpenglFileMerger::mergeImages]channel %d has an empty rectangle", layer.channelId);
        return nullptr;
    }
    return found->second.get();
}

// On the CPU path only when every layer is an unrotated picture.
bool OpenglFileMerger::paintsOnCpu(const QList<_channel_merge_param> &layers)
{
    if (compositionPath() != CompositionPath::Cpu)
        return false;
    for (const _channel_merge_param &layer : layers) {
        TextureBuffer *buffer = layerBuffer(layer);
        if (buffer && (!drawsPicture(*buffer) || layer.rotation != 0.0))
            return false;
    }
    return true;
}

void OpenglFileMerger::paintLayers(const QList<_channel_merge_param> &layers, const QColor &background)
{
    m_composer.begin(QSize(m_width, m_height), layers.size());
    m_paintedValid = true;
    m_paintedUploaded = false;
    for (const _channel_merge_param &layer : layers) {
        TextureBuffer *buffer = layerBuffer(layer);
        QImage picture;
        QRect shown;
        bool premultiplyHere = false;
        if (buffer && channelPicture(layer, *buffer, &picture, &shown, &premultiplyHere))
            m_composer.addLayer(layer.channelId, layer.area, picture, shown, premultiplyHere);
    }
    m_composer.finish(background);
    if (!layers.isEmpty())
        m_snapshotRequested = false;   // a requested snapshot waits for a merge with layers
}

// The framebuffer's BGRA storage takes Qt's 32-bit words as they are; the
// picture's rows are tight.
void OpenglFileMerger::uploadPainted()
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_mainFbo->texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    m_composer.picture().constBits());
    glBindTexture(GL_TEXTURE_2D, 0);
    m_paintedUploaded = true;
}

void OpenglFileMerger::readyFramebuffers()
{
    if (m_paintedValid && !m_paintedUploaded)
        uploadPainted();
}

// RGBA bytes are converted by QPainter; BGRA and BGR are the words' own
// bytes on a little-endian machine, as the framebuffer's read-back gives.
void OpenglFileMerger::readPainted(const ReadTarget &target) const
{
    if (target.layout == ReadLayout::RgbaBytes) {
        const int stride = target.bytesPerLine > 0 ? target.bytesPerLine : target.width * 4;
        QImage out(target.data, target.width, target.height, stride, QImage::Format_RGBA8888_Premultiplied);
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), m_composer.picture(), QRect(0, 0, target.width, target.height));
        return;
    }
    const RowBlock rows = target.rows();
    copyRows(m_composer.picture().constBits(), int(m_composer.picture().bytesPerLine()), rows, target.data, target.bytesPerLine);
}

// All uploads come before the first draw, so a rasteriser
// that queues a frame's draws (llvmpipe) is not made to flush between layers.
QVector<OpenglFileMerger::PreparedLayer> OpenglFileMerger::prepareLayers(const QList<_channel_merge_param> &layers)
{
    QVector<PreparedLayer> prepared;
    if (layers.isEmpty())
        return prepared;
    prepared.reserve(layers.size());
    for (const _channel_merge_param &layer : layers) {
        TextureBuffer *buffer = layerBuffer(layer);
        if (!buffer)
            continue;
        PreparedLayer entry{buffer, nullptr, QSize(), layer.area, layer.rotation, false};
        if (drawsPicture(*buffer) ? prepareChannelPicture(layer, &entry) : prepareSharedTexture(&entry))
            prepared.append(entry);
    }
    m_snapshotRequested = false;
    return prepared;
}

bool OpenglFileMerger::prepareChannelPicture(const _channel_merge_param &layer, PreparedLayer *entry)
{
    QImage picture;
    QRect shown;
    bool premultiplyHere = false;
    if (!channelPicture(layer, *entry->buffer, &picture, &shown, &premultiplyHere))
        return false;
    entry->size = shown.size();
    entry->texture = uploadChannelPicture(layer.channelId, picture, premultiplyHere, shown,
                                          LayerPicture::fittedSize(shown.size(), layer.area), &entry->opaque);
    return true;
}

// The layer shows the channel's crop of its picture, or all of it; a
// requested snapshot records that part.
bool OpenglFileMerger::channelPicture(const _channel_merge_param &layer, TextureBuffer &buffer, QImage *picture,
                                      QRect *shown, bool *premultiplyHere)
{
    QRect crop;
    bool straightAlpha = false;
    if (!buffer.getPicture(*picture, &crop, &straightAlpha))
        return false;
    *shown = crop.isNull() ? picture->rect() : crop.intersected(picture->rect());
    if (shown->isEmpty())
        return false;
    if (m_snapshotRequested)
        m_sourceSnapshot.append({layer.channelId, layer.area, layer.rotation,
                                 *shown == picture->rect() ? *picture : picture->copy(*shown)});
    *premultiplyHere = straightAlpha || buffer.isPremultiplied();
    return true;
}

bool OpenglFileMerger::prepareSharedTexture(PreparedLayer *entry)
{
    int width = 0;
    int height = 0;
    entry->buffer->secondTextureSize(width, height);
    entry->size = QSize(width, height);
    entry->opaque = entry->buffer->isSecondTextureOpaque();
    return !entry->size.isEmpty() && entry->buffer->secondTextureName() != 0;
}

// A picture the texture already holds is not converted or uploaded again.
// The texture says whether what it holds covers what is below: an RGBA8888
// picture may turn out opaque.
LayerTexture *OpenglFileMerger::uploadChannelPicture(int channelId, const QImage &picture, bool premultiplyHere,
                                                     const QRect &shown, const QSizeF &drawn, bool *opaque)
{
    glActiveTexture(GL_TEXTURE0);
    std::unique_ptr<LayerTexture> &texture = m_channelTextures[channelId];
    if (!texture)
        texture = std::make_unique<LayerTexture>();
    if (!texture->holds(picture.cacheKey(), shown, drawn)) {
        const QImage layer = LayerPicture::prepared(picture, premultiplyHere);
        texture->update(layer, picture.cacheKey(), shown, drawn, !layer.hasAlphaChannel());
    }
    *opaque = texture->isOpaque();
    return texture.get();
}

// The drawing layer has straight alpha.
void OpenglFileMerger::uploadDrawingLayer(const QImage &drawingLayer)
{
    glActiveTexture(GL_TEXTURE1);
    if (!m_drawingTexture)
        m_drawingTexture = std::make_unique<LayerTexture>();
    const QSizeF drawn(m_width, m_height);
    if (!m_drawingTexture->holds(drawingLayer.cacheKey(), drawingLayer.rect(), drawn))
        m_drawingTexture->update(LayerPicture::prepared(drawingLayer, true), drawingLayer.cacheKey(), drawingLayer.rect(), drawn,
                                 false);
    glActiveTexture(GL_TEXTURE0);
}

void OpenglFileMerger::drawLayers(const QVector<PreparedLayer> &layers)
{
    m_mainFbo->bind();
    glViewport(0, 0, m_width, m_height);
    glActiveTexture(GL_TEXTURE0);
    for (const PreparedLayer &layer : layers) {
        setBlending(!layer.opaque);
        if (layer.texture)
            layer.texture->bind();
        else
            layer.buffer->bindSecondTexture(m_context.get());
        placeFitted(layer.size, layer.area, layer.rotation);
        m_defaultShader->draw();
        if (layer.texture)
            glBindTexture(GL_TEXTURE_2D, 0);
        else
            layer.buffer->releaseSecondTexture(m_context.get());
    }
}

// The top result is the merged one with the drawing layer over it; without
// one it is the merged result itself, and nothing is copied.
void OpenglFileMerger::composeTop(bool withDrawingLayer)
{
    m_topHasDrawing = withDrawingLayer;
    if (!withDrawingLayer)
        return;
    QOpenGLFramebufferObject::blitFramebuffer(m_altFbo.get(), m_mainFbo.get());
    m_altFbo->bind();
    glViewport(0, 0, m_width, m_height);
    glActiveTexture(GL_TEXTURE1);
    m_drawingTexture->bind();
    setBlending(true);
    m_defaultShader->program()->setUniformValue("inputImageTexture", 1);
    m_defaultShader->resetMatrices();
    m_defaultShader->draw();
    m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// The topmost opaque, unturned layer that fills the whole result, or -1: it
// writes every pixel, so neither the background nor the layers below it
// need drawing.
int OpenglFileMerger::coveringLayer(const QVector<PreparedLayer> &layers) const
{
    constexpr double kSlack = 1e-6;
    for (int i = layers.size() - 1; i >= 0; --i) {
        const PreparedLayer &layer = layers[i];
        if (!layer.opaque || layer.rotation != 0.0)
            continue;
        const QRectF target = LayerPicture::fittedTarget(layer.size, layer.area);
        if (target.left() <= kSlack && target.top() <= kSlack && target.right() >= m_width - kSlack
            && target.bottom() >= m_height - kSlack)
            return i;
    }
    return -1;
}

// Premultiplied blending where a layer may let what is below show through;
// none for an opaque one.
void OpenglFileMerger::setBlending(bool blend)
{
    if (!blend) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

QOpenGLFramebufferObject *OpenglFileMerger::topFramebuffer() const
{
    return m_topHasDrawing ? m_altFbo.get() : m_mainFbo.get();
}

void OpenglFileMerger::placeFitted(const QSize &texture, const QRect &area, double rotation)
{
    place(LayerPicture::fittedTarget(texture, area), rotation);
}

// Maps the -1..1 quad onto the target's output pixels; rows count from the
// first row of the output picture, which is GL's row 0 here.
void OpenglFileMerger::place(const QRectF &target, double rotation)
{
    const float sx = float(target.width() / m_width);
    const float sy = float(target.height() / m_height);
    m_defaultShader->resetMatrices();
    m_defaultShader->translateModel(float(target.left() * 2.0 / m_width), float(target.top() * 2.0 / m_height), 0.0f);
    m_defaultShader->scaleModel(sx, sy);
    m_defaultShader->translateModel(1.0f - 1.0f / sx, 1.0f - 1.0f / sy, 0.0f);
    if (rotation != 0.0)
        m_defaultShader->rotateModel(float(rotation), 0.0f, 0.0f, 1.0f);
}

void OpenglFileMerger::readMergedFramebuffer(uchar *data, int width, int height, ReadLayout layout, bool direct,
                                             int bytesPerLine)
{
    readResult("scene.gl.readback", false, {data, width, height, layout, bytesPerLine}, direct);
}

void OpenglFileMerger::readTopFramebuffer(uchar *data, int width, int height, ReadLayout layout, bool direct,
                                          int bytesPerLine)
{
    readResult("scene.gl.readTop", true, {data, width, height, layout, bytesPerLine}, direct);
}

// Tight 32-bit rows are read straight into the caller's memory: the read
// waits for the frame either way, and a buffer in between would only add a
// copy. Other reads land in the pair's two buffers in turn; each copy waits
// for its own transfer, so the data is always the frame just merged.
void OpenglFileMerger::readResult(const char *stage, bool top, const ReadTarget &target, bool direct)
{
    VyoImageRenderLog::Scope scope(stage, this, -1, -1);
    scope.mark("makeCurrent.begin", 0);
    if (!m_initialised)
        return;
    if (readsPainted(top)) {
        if (readable(target))
            readPainted(target);
        return;
    }
    if (!makeCurrent()) {
        scope.mark("makeCurrent.failed", 0);
        qDebug("[OpenglWorkerBase::readLastFboByAlpha]This fails in makeCurrent");
        return;
    }
    scope.mark("makeCurrent.end", 0);
    if (readable(target) && readsStraight(target)) {
        scope.mark("glReadPixels.begin", 0);
        readStraight(top ? topFramebuffer() : m_mainFbo.get(), target);
        scope.mark("glReadPixels.end", 0);
    } else if (readable(target)) {
        QOpenGLBuffer **pair = top ? m_topReadBuffers : m_readBuffers;
        bool &firstRead = top ? m_firstTopRead : m_firstTransfer;
        QOpenGLBuffer *filled = pair[0];
        scope.mark("glReadPixels.begin", 0);
        const bool transferred = transferPixels(top ? topFramebuffer() : m_mainFbo.get(), *filled, target);
        scope.mark("glReadPixels.end", 0);
        if (!direct && pairTurns(firstRead))
            std::swap(pair[0], pair[1]);
        scope.mark("pbo.read.begin", 0);
        scope.mark("pbo.read.end.success", transferred && copyPixels(*filled, target) ? 1 : 0);
    }
    QOpenGLFramebufferObject::bindDefault();
    doneCurrent();
}

void OpenglFileMerger::readMergedPicture(QImage &picture, ReadLayout layout)
{
    readPicture("scene.gl.readback", false, picture, layout);
}

void OpenglFileMerger::readTopPicture(QImage &picture, ReadLayout layout)
{
    readPicture("scene.gl.readTop", true, picture, layout);
}

// The composed picture's words are BGRA bytes, as its copy gives them.
void OpenglFileMerger::readPicture(const char *stage, bool top, QImage &picture, ReadLayout layout)
{
    if (m_initialised && readsPainted(top) && layout == ReadLayout::BgraBytes && picture.depth() == 32
        && picture.size() == m_composer.picture().size()) {
        VyoImageRenderLog::Scope scope(stage, this, -1, -1);
        scope.mark("painted.shared", 1);
        picture = LayerPicture::sharedView(m_composer.picture(), picture.format());
        return;
    }
    if (!picture.isDetached())
        picture = QImage(picture.size(), picture.format());
    const WritablePixels pixels = WritablePixels::of(picture);
    readResult(stage, top, {pixels.data, picture.width(), picture.height(), layout, pixels.stride}, false);
}

bool OpenglFileMerger::readsPainted(bool top) const
{
    return m_paintedValid && !(top && m_topHasDrawing);
}

bool OpenglFileMerger::readable(const ReadTarget &target) const
{
    const bool fits = target.data && target.width > 0 && target.height > 0 && target.width <= m_width
        && target.height <= m_height;
    if (!fits || (target.bytesPerLine != 0 && target.bytesPerLine < target.width * (target.layout == ReadLayout::BgrBytes ? 3 : 4))) {
        qWarning("[OpenglFileMerger::readFramebuffer]no output, or %dx%d (stride %d) does not fit the %dx%d result",
                 target.width, target.height, target.bytesPerLine, m_width, m_height);
        return false;
    }
    return true;
}

bool OpenglFileMerger::readsStraight(const ReadTarget &target) const
{
    return target.layout != ReadLayout::BgrBytes
        && (target.bytesPerLine == 0 || target.bytesPerLine == target.width * 4);
}

void OpenglFileMerger::readStraight(QOpenGLFramebufferObject *fbo, const ReadTarget &target)
{
    fbo->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, target.width, target.height, target.rows().format, GL_UNSIGNED_BYTE, target.data);
}

bool OpenglFileMerger::transferPixels(QOpenGLFramebufferObject *fbo, QOpenGLBuffer &buffer, const ReadTarget &target)
{
    fbo->bind();
    return packRows(buffer, target.rows(), kMergerReadScope);
}

bool OpenglFileMerger::copyPixels(QOpenGLBuffer &buffer, const ReadTarget &target)
{
    return copyPackedRows(buffer, target.rows(), target.data, target.bytesPerLine, kMergerReadScope);
}

void OpenglFileMerger::readMainInto(QImage &picture)
{
    const WritablePixels pixels = WritablePixels::of(picture);
    const ReadTarget target{pixels.data, picture.width(), picture.height(), ReadLayout::RgbaBytes, pixels.stride};
    if (transferPixels(m_mainFbo.get(), *m_readBuffers[0], target))
        copyPixels(*m_readBuffers[0], target);
    QOpenGLFramebufferObject::bindDefault();
}

// BGR is read as BGRA and packed while copying: Mesa packs BGR in a slow loop.
OpenglWorkerBase::RowBlock OpenglFileMerger::ReadTarget::rows() const
{
    if (layout == ReadLayout::RgbaBytes)
        return {0, width, height, GL_RGBA, false};
    return {0, width, height, GL_BGRA, layout == ReadLayout::BgrBytes};
}

bool OpenglFileMerger::updateTopSceneTexture(TextureBuffer *sceneBuffer)
{
    return copyIntoSecondTexture(sceneBuffer, topFramebuffer(), QSize(m_width, m_height),
                                 "[OpenglFileMerger::updateTopSceneTexture]This fails in makeCurrent");
}

bool OpenglFileMerger::takeSourceSnapshot(QList<_channel_ani_param> &snapshot)
{
    if (m_sourceSnapshot.isEmpty()) {
        m_snapshotRequested = true;
        return false;
    }
    m_snapshotRequested = false;
    snapshot = std::exchange(m_sourceSnapshot, {});
    return true;
}

void OpenglFileMerger::renderSharedTexture(int width, int height, QImage &picture)
{
    if (width <= 0 || height <= 0 || !m_sceneTextureBuffer) {
        qWarning("[OpenglFileMerger::renderSharedTexture]no scene texture buffer or invalid size %dx%d", width, height);
        return;
    }
    if (!ensureContext("[OpenglFileMerger::mergeImages]initContext failed!"))
        return;
    QReadLocker lock(&glShareLock());
    if (!beginFrame(width, height))
        return;
    clearResults(QColor(53, 53, 53));
    m_defaultShader->bind();
    glActiveTexture(GL_TEXTURE0);
    if (m_sceneTextureBuffer->bindFirstTexture(m_context.get()) != 0) {
        m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
        m_defaultShader->resetMatrices();
        m_defaultShader->draw();
        m_sceneTextureBuffer->unbindTexture(m_context.get());
    }
    if (picture.size() != QSize(width, height) || picture.format() != QImage::Format_RGBA8888)
        picture = QImage(width, height, QImage::Format_RGBA8888);
    readMainInto(picture);
    doneCurrent();
}

QImage OpenglFileMerger::mergePictures(const QList<_channel_ani_param> &pictures, int width, int height,
                                       const QColor &colour)
{
    if (width <= 0 || height <= 0) {
        qWarning("[OpenglFileMerger::mergePictures]invalid size %dx%d", width, height);
        return {};
    }
    if (pictures.isEmpty()) {
        QImage plain(width, height, QImage::Format_BGR888);
        plain.fill(colour);
        return plain;
    }
    if (!ensureContext("[OpenglFileMerger::mergeImages]initContext failed!"))
        return {};
    if (!beginFrame(width, height))
        return {};
    clearResults(colour);
    m_defaultShader->bind();
    for (const _channel_ani_param &entry : pictures) {
        if (entry.picture.isNull() || entry.area.width() <= 0 || entry.area.height() <= 0)
            continue;
        uploadImage(entry.picture);
        m_defaultShader->program()->setUniformValue("inputImageTexture", 0);
        m_mainFbo->bind();
        glViewport(0, 0, m_width, m_height);
        place(QRectF(entry.area), entry.rotation);
        m_defaultShader->draw();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    QImage output(width, height, QImage::Format_RGBA8888);
    readMainInto(output);
    doneCurrent();
    return output;
}
