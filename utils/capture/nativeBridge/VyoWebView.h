#pragma once

#include <QCefWebView.h>
#include <QEvent>
#include <QPointF>
#include <QString>
#include <QUrl>

class GlobalWebBridge;
class QCefWebPage;
class QMenu;
class QMouseEvent;
class QWebChannel;
class VyoWebBridge;

// The browser view of the studio's web pages. Its page reaches the program
// through the bridges registered on the page's web channel; every view offers
// its own GlobalWebBridge under "widget".
class VyoWebView : public QCefWebView
{
    Q_OBJECT

public:
    enum Theme : qint32 { Light = 0, Dark = 1 };

    explicit VyoWebView(bool offscreen, QWidget *parent = nullptr);   // on the shared profile
    // An on-screen view on that profile (Private: nothing of the page on disk).
    explicit VyoWebView(Profile profile, QWidget *parent = nullptr);
    ~VyoWebView() override;

    // Bridges other than the global one also relay their callJs through
    // "widget", so a page listening there hears every bridge.
    void registerObject(VyoWebBridge *bridge, const QString &name);
    QCefWebPage *webPage() const;
    GlobalWebBridge *globalBridge() const;

    void setTheme(Theme theme);
    Theme theme() const;

    // Watches the application's events and hands mouse events of the main
    // window's non-client area within the top strip of this height to the
    // page. X11 gives frameless windows no such events, so this only acts on
    // events posted by the program itself.
    void captureNonClientArea(int height);
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool isLoadedFinished() const;
    void resetLoadedFinishedFlag();
    void setCourseId(const QString &id);

    // The engine keeps its cache per profile; nothing to clear per view.
    static void clearCache();
    // Same scheme, host and port.
    static bool sameOrigin(const QUrl &a, const QUrl &b);
    // Whether the page lies at the studio's own web service: the only pages
    // whose downloads are offered to save.
    static bool isServicePage(const QUrl &page);
    // Touch gestures are not used on this platform; accepted and ignored.
    void setTouchGestureEnabled(bool enabled);
    void setSingleScrollGestureEnable(bool enabled);
    void setTouchNeedMouse(bool need);

signals:
    void urlChanged(const QUrl &url);
    void titleChanged(const QString &title);
    void signalPageLoadFinished();
    void signalOpenUrl(const QString &url);
    void signalOpenUrlWithCToken(const QString &url);
    void signalHide();
    void signalRefresh();
    void signalCloseWindow();
    void signalReceiveMessage(const QString &params);

public slots:
    // Called by the page through a bridge once its content is ready.
    void pageLoadFinished();
    void onGestureVScroll(int delta, bool isBegin, const QPointF &startPoint);
    void onGestureHScroll(int delta, bool isBegin, const QPointF &startPoint);

private slots:
    // The page's own menu gives way to one in the studio's style.
    void onPopupContextMenu(QMenu *menu);

private:
    void init();
    void forwardToPage(QEvent::Type type, const QMouseEvent *event, const QPoint &point);

    QWebChannel *m_pWebChannel = nullptr;
    GlobalWebBridge *m_pGlobalBridge = nullptr;
    bool m_bLoadedFinished = false;
    Theme m_eTheme = Dark;
    int m_iStripHeight = 60;
    bool m_bNonClientPressed = false;
};
