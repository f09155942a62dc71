#include "OpenglPixmapItem.h"

#include "vyoimage/OpenglImageManager.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "vyoimage/VyoImageRenderLog.h"
#include "VyoUtils.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>
#include <QOpenGLWidget>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>

#include <climits>
#include <cmath>

namespace {

// 16:9 as the single-precision value the renderer has always used.
const double kWideAspect = double(16.0f / 9.0f);

// "1" keeps the OpenGL viewport on a software renderer, "0" paints with
// QPainter on any.
const char kOpenGLPreviewVariable[] = "OCUVI_GL_PREVIEW";

double screenRatioAt(const QGraphicsView *view)
{
    if (const QScreen *screen = VyoUtils::screen(view->mapToGlobal(view->rect().topLeft())))
        return screen->devicePixelRatio();
    return view->devicePixelRatioF();
}

} // namespace

OpenglPixmapItem::OpenglPixmapItem(const QRect &rect, QGraphicsScene *scene)
    : QGraphicsObject(nullptr)
{
    m_bOpenGLSupported = OpenglImageManager::instance()->checkIsOpenGLSupport();
    qInfo("[OpenglPixmapItem::OpenglPixmapItem]checkIsOpenGLSupport result is %s",
          m_bOpenGLSupported ? "true" : "false");
    if (!m_bOpenGLSupported)
        return;
    setAcceptedMouseButtons(Qt::NoButton);
    m_itemRect = rect;
    m_pScene = scene;
    m_fit = {rect.size(), QRect(QPoint(0, 0), rect.size())};
    if (!drawsWithOpenGL()) {
        qInfo("[OpenglPixmapItem]the preview paints with QPainter");
        return;
    }

    m_viewportWidget = new QOpenGLWidget;
    if (OcuviRenderLog::enabled())
        connect(m_viewportWidget, &QOpenGLWidget::frameSwapped, this,
                [this] { const OcuviRenderLog::Scope trace("preview.frameSwapped", this, -1, -1); });
    QSurfaceFormat format = m_viewportWidget->format();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    format.setSamples(4);
    m_viewportWidget->setFormat(format);
    installViewport();
}

OpenglPixmapItem::~OpenglPixmapItem()
{
    if (!m_viewportWidget)
        return;
    if (m_blitter || m_texture) {
        m_viewportWidget->makeCurrent();
        releaseGlResources();
        m_viewportWidget->doneCurrent();
    }
    // A view owns the widget once it is its viewport.
    if (!m_viewportWidget->parent())
        delete m_viewportWidget;
}

void OpenglPixmapItem::installViewport()
{
    const QList<QGraphicsView *> views = m_pScene ? m_pScene->views() : QList<QGraphicsView *>();
    if (views.isEmpty())
        return;
    QGraphicsView *view = views.first();
    if (view->viewport() == m_viewportWidget)
        return;
    view->setViewport(m_viewportWidget);
    view->setCacheMode(QGraphicsView::CacheNone);
    view->setRenderHints(view->renderHints() | QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                         | QPainter::TextAntialiasing);
}

// A window with an OpenGL widget is composed by OpenGL on every frame; on
// Mesa's software renderer that costs a core where QPainter's scaling of the
// picture costs a tenth of one.
bool OpenglPixmapItem::drawsWithOpenGL()
{
    const QByteArray choice = qgetenv(kOpenGLPreviewVariable);
    if (choice == "1")
        return true;
    if (choice == "0")
        return false;
    return !OpenglImageManager::instance()->rendersInSoftware();
}

QRectF OpenglPixmapItem::boundingRect() const
{
    return m_itemRect;
}

void OpenglPixmapItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    const OcuviRenderLog::Scope trace("preview.paint", this, -1, -1);
    trace.image("lastSubmitted", m_image);
    if (!m_bOpenGLSupported || m_image.isNull() || !widget)
        return;
    if (!m_viewportWidget) {
        drawWithPainter(painter);
        return;
    }
    if (widget != m_viewportWidget)
        return;
    // Grabs of the view paint it without OpenGL.
    if (painter->paintEngine()->type() != QPaintEngine::OpenGL2) {
        drawWithPainter(painter);
        return;
    }
    painter->beginNativePainting();
    drawPicture();
    painter->endNativePainting();
}

void OpenglPixmapItem::drawWithPainter(QPainter *painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(m_itemRect, m_backgroundColour);
    QRectF target(QPointF(0, 0), QSizeF(m_image.size()).scaled(m_itemRect.size(), Qt::KeepAspectRatio));
    target.moveCenter(m_itemRect.center());
    painter->drawImage(target, m_image);
    painter->restore();
}

void OpenglPixmapItem::submitImage(const QImage &picture)
{
    const OcuviRenderLog::Scope trace("preview.submit", this, -1, -1);
    trace.image("input", picture);
    if (picture.isNull() || !m_bOpenGLSupported)
        return;
    // A still scene hands the same picture every tick: once it is on
    // screen, there is nothing to paint.
    const bool samePicture = m_viewportWidget ? m_texture && picture.cacheKey() == m_uploadedKey
                                              : !m_image.isNull() && picture.cacheKey() == m_image.cacheKey();
    m_image = picture;
    if (!m_pScene || m_pScene->views().isEmpty())
        return;
    const double ratio = screenRatioAt(m_pScene->views().first());
    const bool resized = !(ratio == m_ratio);
    if (resized) {
        m_ratio = ratio;
        prepareGeometryChange();
        resizeViewRenderer();
    }
    if (samePicture && !resized)
        return;
    trace.mark("QtAV.receive.begin", 0);
    update();
    trace.mark("QtAV.receive.end.accepted", 1);
}

void OpenglPixmapItem::setBackgroundColor(const QColor &colour)
{
    if (!m_bOpenGLSupported)
        return;
    m_backgroundColour = colour;
    m_image.fill(colour);
    submitImage(m_image);
}

void OpenglPixmapItem::setItemRect(const QRect &rect)
{
    if (!m_bOpenGLSupported)
        return;
    prepareGeometryChange();
    m_itemRect = rect;
    resizeViewRenderer();
}

void OpenglPixmapItem::resizeViewRenderer()
{
    if (!(m_ratio > 0) || !m_bOpenGLSupported || !m_pScene || m_pScene->views().isEmpty())
        return;
    const QSizeF area = visibleArea();
    const RenderFit fit = fitRenderer(area, m_ratio);
    if (fit.renderer.isEmpty()) {
        qWarning() << "OpenglPixmapItem: no renderer for a visible area of" << area << "; the last one stays";
        return;
    }
    m_fit = fit;
    qInfo() << "BBCC--OpenglPixmapItem::resizeViewRenderer--m_ratio:" << m_ratio << "--sceneRectF:" << area
            << "---setViewport:" << m_fit.viewport;
    update();
}

// The renderer keeps the area's size unless the area is taller than wide:
// then it is 16:9 of the width and the viewport stretches it over the height.
OpenglPixmapItem::RenderFit OpenglPixmapItem::fitRenderer(const QSizeF &visibleArea, double ratio)
{
    if (!(ratio > 0) || !(visibleArea.width() > 0) || !(visibleArea.height() > 0))
        return {};
    const double width = visibleArea.width() * ratio;
    const double height = visibleArea.height() * ratio;
    if (!std::isfinite(width) || !std::isfinite(height) || width > INT_MAX || height > INT_MAX)
        return {};
    // Rounded as Qt sizes the widget's framebuffer: a truncated height left
    // its top row uncovered at fractional screen ratios.
    const int w = int(std::lround(width));
    int h = int(std::lround(height));
    int pad = 0;
    if (h > w) {
        const int wideHeight = int(std::floor(w * kWideAspect));
        pad = h - wideHeight;
        h = wideHeight;
    }
    return {QSize(w, h), QRect(0, 0, w, h + pad)};
}

QSizeF OpenglPixmapItem::visibleArea() const
{
    const QGraphicsView *view = m_pScene->views().first();
    QRectF area = view->mapToScene(view->viewport()->contentsRect()).boundingRect();
    if (view->isTransformed())
        area = view->transform().mapRect(area);
    return area.size();
}

void OpenglPixmapItem::drawPicture()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || m_fit.renderer.isEmpty())
        return;
    if (!m_blitter) {
        m_blitter = new QOpenGLTextureBlitter;
        if (!m_blitter->create()) {
            qWarning("OpenglPixmapItem: the texture blitter cannot be made; the preview stays empty");
            delete m_blitter;
            m_blitter = nullptr;
            return;
        }
        connect(context, &QOpenGLContext::aboutToBeDestroyed, this, &OpenglPixmapItem::releaseGlResources,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    }
    uploadPicture();

    QOpenGLFunctions *gl = context->functions();
    const QRect &viewport = m_fit.viewport;
    gl->glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glScissor(viewport.x(), viewport.y(), viewport.width(), viewport.height());
    gl->glClearColor(m_backgroundColour.redF(), m_backgroundColour.greenF(), m_backgroundColour.blueF(), 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gl->glDisable(GL_SCISSOR_TEST);

    const QRect rendererArea(QPoint(0, 0), m_fit.renderer);
    QRectF target(QPointF(0, 0), QSizeF(m_textureSize.scaled(m_fit.renderer, Qt::KeepAspectRatio)));
    target.moveCenter(QRectF(rendererArea).center());
    m_blitter->bind();
    m_blitter->blit(m_texture, QOpenGLTextureBlitter::targetTransform(target, rendererArea),
                    QOpenGLTextureBlitter::OriginTopLeft);
    m_blitter->release();
}

// The scene's merged pictures are 32-bit words, which go up as they are (as
// BGRA bytes on a little-endian machine); other pictures are converted first.
void OpenglPixmapItem::uploadPicture()
{
    if (m_texture && m_uploadedKey == m_image.cacheKey())
        return;
    const bool words = Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        && (m_image.format() == QImage::Format_RGB32 || m_image.format() == QImage::Format_ARGB32_Premultiplied);
    const QImage source = words ? m_image : m_image.convertToFormat(QImage::Format_RGBA8888);
    const GLenum dataFormat = words ? GL_BGRA : GL_RGBA;
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    if (!m_texture)
        gl->glGenTextures(1, &m_texture);
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (source.size() == m_textureSize && dataFormat == m_textureFormat) {
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width(), source.height(), dataFormat, GL_UNSIGNED_BYTE,
                            source.constBits());
    } else {
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, source.width(), source.height(), 0, dataFormat,
                         GL_UNSIGNED_BYTE, source.constBits());
        m_textureSize = source.size();
        m_textureFormat = dataFormat;
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    m_uploadedKey = m_image.cacheKey();
}

// Runs with the viewport's context current: from the destructor, or when the
// widget drops its context (destroyed or moved to another window).
void OpenglPixmapItem::releaseGlResources()
{
    delete m_blitter;
    m_blitter = nullptr;
    if (m_texture) {
        if (QOpenGLContext *context = QOpenGLContext::currentContext())
            context->functions()->glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
    m_textureSize = QSize();
    m_uploadedKey = 0;
}

bool OpenglPixmapItem::isOpenGLSupported() const
{
    return m_bOpenGLSupported;
}

double OpenglPixmapItem::screenRatio() const
{
    return m_ratio;
}

OpenglPixmapItem::RenderFit OpenglPixmapItem::renderFit() const
{
    return m_fit;
}

QImage OpenglPixmapItem::currentImage() const
{
    return m_image;
}

QOpenGLWidget *OpenglPixmapItem::viewportWidget() const
{
    return m_viewportWidget;
}
