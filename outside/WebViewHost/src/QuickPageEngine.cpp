/*
 * Draws a web page without a visible window and sends each finished picture as frameReady. The
 * constructor sets up OpenGL and then the QML view, which reports back by calling the page methods
 * on the context property "host". Scene changes, resizes and page updates start a short timer;
 * when it fires, render draws the scene into a framebuffer and reads it back. If OpenGL is missing
 * no frames are drawn, and if the view is missing the calls meant for it do nothing.
 */
#include "QuickPageEngine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlWebChannel>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QWheelEvent>

namespace {
// Chromium delivers frames in bursts; one read-back per burst is enough.
constexpr int kRenderDelayMs = 5;
const QUrl kViewSource(QStringLiteral("qrc:/webviewhost/OffscreenWebView.qml"));
}

QuickPageEngine::QuickPageEngine(QQmlWebChannel *channel, const QSize &size, QObject *parent)
    : WebPageEngine(parent)
    , m_renderControl(new QQuickRenderControl)
    , m_size(size)
{
    // The window is tied to the render control here and must exist before createGl, because
    // initialize needs a window to work on.
    m_window.reset(new QQuickWindow(m_renderControl.get()));
    m_window->setGeometry(0, 0, size.width(), size.height());
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(kRenderDelayMs);
    connect(&m_renderTimer, &QTimer::timeout, this, &QuickPageEngine::render);

    // A failure here does not end the setup: the page view is still made, and scheduleRender then
    // never starts the timer.
    m_bGlReady = createGl();
    if (!createView(channel))
        return;
    // sceneChanged asks for a new polish and sync, renderRequested for a redraw; both take the
    // full path through render.
    connect(m_renderControl.get(), &QQuickRenderControl::renderRequested, this, &QuickPageEngine::scheduleRender);
    connect(m_renderControl.get(), &QQuickRenderControl::sceneChanged, this, &QuickPageEngine::scheduleRender);
    scheduleRender();
}

// The scene graph and the framebuffer hold GL resources: they go while the
// context is current, the render control first.
QuickPageEngine::~QuickPageEngine()
{
    m_renderTimer.stop();
    // Without a working context there may be no surface either, so nothing is made current.
    if (m_bGlReady)
        m_context->makeCurrent(m_surface.get());
    m_renderControl.reset();
    // The object that create() returned belongs to the caller, and setParentItem did not take it
    // over. It goes before the component and the QML engine it came from.
    delete m_pView;
    m_component.reset();
    m_window.reset();
    m_qmlEngine.reset();
    m_fbo.reset();
    if (m_bGlReady)
        m_context->doneCurrent();
}

bool QuickPageEngine::createGl()
{
    m_context.reset(new QOpenGLContext);
    // Web Engine draws through the application's shared context; sharing with it lets this context
    // use the page's textures.
    m_context->setShareContext(QOpenGLContext::globalShareContext());
    // The scene graph clips with depth and stencil buffers.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    m_context->setFormat(format);
    if (!m_context->create()) {
        qWarning() << "QuickPageEngine: no OpenGL context; the off-screen page draws no frames";
        return false;
    }
    m_surface.reset(new QOffscreenSurface);
    // Takes the format the context really got, which may differ from the one asked for; the
    // surface must match it to be made current.
    m_surface->setFormat(m_context->format());
    m_surface->create();
    if (!m_context->makeCurrent(m_surface.get())) {
        qWarning() << "QuickPageEngine: the OpenGL context cannot be made current; no frames";
        return false;
    }
    // Needs the context current, as the scene graph sets itself up in it.
    m_renderControl->initialize(m_context.get());
    m_context->doneCurrent();
    return true;
}

bool QuickPageEngine::createView(QQmlWebChannel *channel)
{
    m_qmlEngine.reset(new QQmlEngine);
    // Set before the component is created, so that the QML code finds "host" from its first
    // binding on.
    m_qmlEngine->rootContext()->setContextProperty(QStringLiteral("host"), this);
    m_component.reset(new QQmlComponent(m_qmlEngine.get(), kViewSource, QQmlComponent::PreferSynchronous));
    // Null both when creation fails and when the root object is not a QQuickItem.
    m_pView = qobject_cast<QQuickItem *>(m_component->create());
    if (!m_pView) {
        qWarning() << "QuickPageEngine: the page view cannot be created:" << m_component->errorString();
        return false;
    }
    m_pView->setProperty("webChannel", QVariant::fromValue(channel));
    // Puts the view into the window's scene; an item without a parent item there is not drawn.
    m_pView->setParentItem(m_window->contentItem());
    m_pView->setSize(m_size);
    return true;
}

void QuickPageEngine::load(const QUrl &url)
{
    if (m_pView)
        m_pView->setProperty("url", url);
}

void QuickPageEngine::runJavaScript(const QString &script)
{
    if (m_pView)
        QMetaObject::invokeMethod(m_pView, "runJavaScript", Q_ARG(QString, script));
}

void QuickPageEngine::setBackgroundColor(const QColor &color)
{
    if (m_pView)
        m_pView->setProperty("backgroundColor", color);
}

QUrl QuickPageEngine::url() const
{
    return m_pView ? m_pView->property("url").toUrl() : QUrl();
}

void QuickPageEngine::scroll(const QPointF &pos, int dx, int dy)
{
    // The amounts go in as the angle delta, in eighths of a degree: a usual wheel notch is 120, so
    // dy = 120 is one notch up. The window sits at 0,0, so local and global point are the same.
    QWheelEvent event(pos, pos, QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_window.get(), &event);
}

void QuickPageEngine::addFrameScript(const QString &source)
{
    // Functions declared in QML take their arguments as QVariant, so the text is passed as one.
    if (m_pView)
        QMetaObject::invokeMethod(m_pView, "addFrameScript", Q_ARG(QVariant, source));
}

void QuickPageEngine::resize(const QSize &size)
{
    if (size == m_size)
        return;
    m_size = size;
    // Window and view change at once; the framebuffer follows in the next render, when
    // ensureFramebuffer sees the new size.
    m_window->setGeometry(0, 0, size.width(), size.height());
    if (m_pView)
        m_pView->setSize(size);
    scheduleRender();
}

void QuickPageEngine::click(const QPoint &pos)
{
    sendMouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    // The last argument holds the buttons still down after the event, so it is empty for the
    // release.
    sendMouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

void QuickPageEngine::moveMouse(const QPoint &pos)
{
    sendMouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

void QuickPageEngine::sendMouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                                Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, pos, pos, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &event);
}

void QuickPageEngine::pageLoadStarted()
{
    emit loadStarted();
}

void QuickPageEngine::pageLoaded(bool ok)
{
    emit loadFinished(ok);
}

void QuickPageEngine::pageTitleChanged(const QString &title)
{
    emit titleChanged(title);
}

void QuickPageEngine::pageUrlChanged(const QUrl &url)
{
    emit urlChanged(url);
}

void QuickPageEngine::pageConsoleMessage(int level, const QString &message, int line, const QString &source)
{
    emit consoleMessage(level, message, line, source);
}

void QuickPageEngine::scheduleRender()
{
    // A running timer is not restarted, so steady changes cannot put a frame off: requests at 0, 2
    // and 4 ms give one frame at about 5 ms.
    if (m_bGlReady && !m_renderTimer.isActive())
        m_renderTimer.start();
}

bool QuickPageEngine::ensureFramebuffer()
{
    // Must be called with the context current. The framebuffer is reused until the size changes.
    if (m_fbo && m_fbo->size() == m_size)
        return true;
    m_fbo.reset(new QOpenGLFramebufferObject(m_size, QOpenGLFramebufferObject::CombinedDepthStencil));
    if (!m_fbo->isValid()) {
        qWarning() << "QuickPageEngine: no framebuffer of" << m_size;
        m_fbo.reset();
        // The window must not keep a pointer to the framebuffer just freed.
        m_window->setRenderTarget(nullptr);
        return false;
    }
    m_window->setRenderTarget(m_fbo.get());
    return true;
}

void QuickPageEngine::render()
{
    if (!m_context->makeCurrent(m_surface.get()))
        return;
    if (!ensureFramebuffer()) {
        m_context->doneCurrent();
        return;
    }
    // The order is fixed: polish finishes the layout of the items, sync copies their state into
    // the scene graph, and render draws that copy.
    m_renderControl->polishItems();
    m_renderControl->sync();
    m_renderControl->render();
    m_context->functions()->glFlush();
    // Reads the pixels into an image of its own, which needs the context current but outlives it.
    const QImage frame = m_fbo->toImage();
    m_window->resetOpenGLState();
    m_context->doneCurrent();
    // Sent after the context is released, so that receivers do not run with it current.
    emit frameReady(frame);
}
