#pragma once

#include "WebPageEngine.h"

#include <QEvent>
#include <QImage>
#include <QSize>
#include <QTimer>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QQmlComponent;
class QQmlEngine;
class QQmlWebChannel;
class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;

// Renders the page off screen: a QML WebEngineView in a QQuickWindow driven
// by a QQuickRenderControl, drawn into a framebuffer object of the page's
// size. Every drawn frame is read back and handed out as frameReady.
class QuickPageEngine : public WebPageEngine
{
    Q_OBJECT

public:
    QuickPageEngine(QQmlWebChannel *channel, const QSize &size, QObject *parent);
    ~QuickPageEngine() override;

    void load(const QUrl &url) override;
    void runJavaScript(const QString &script) override;
    void setBackgroundColor(const QColor &color) override;
    QUrl url() const override;
    void scroll(const QPointF &pos, int dx, int dy) override;
    void addFrameScript(const QString &source) override;

    void resize(const QSize &size);
    void click(const QPoint &pos);
    void moveMouse(const QPoint &pos);

    // Called by the QML view.
    Q_INVOKABLE void pageLoadStarted();
    Q_INVOKABLE void pageLoaded(bool ok);
    Q_INVOKABLE void pageTitleChanged(const QString &title);
    Q_INVOKABLE void pageUrlChanged(const QUrl &url);
    Q_INVOKABLE void pageConsoleMessage(int level, const QString &message, int line, const QString &source);

signals:
    void frameReady(const QImage &frame);

private:
    bool createGl();
    bool createView(QQmlWebChannel *channel);
    bool ensureFramebuffer();
    void scheduleRender();
    void render();
    void sendMouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons);

    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QQuickRenderControl> m_renderControl;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    QQuickItem *m_pView = nullptr;
    QTimer m_renderTimer;
    QSize m_size;
    bool m_bGlReady = false;
};
