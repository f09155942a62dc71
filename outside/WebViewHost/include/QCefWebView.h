#pragma once
#include <QImage>
#include <QSize>
#include <QWidget>
class QCefWebPage;
class QCefWebViewTestAccess;
class QuickPageEngine;
class WidgetPageEngine;
// A browser view. On screen it shows the page in the widget; off screen
// (offscreen = true) the page is rendered into a framebuffer of the size set
// with setOsrResize and every painted frame arrives as sigImgReady.
class QCefWebView : public QWidget
{
    Q_OBJECT
public:
    // Shared: the default profile, on disk in initCef's folders. Private:
    // QCefManager::privateProfile(), nothing of the page on disk.
    enum class Profile { Shared, Private };

    explicit QCefWebView(bool offscreen, QWidget *parent = nullptr);   // on the shared profile
    // An on-screen view on that profile.
    explicit QCefWebView(Profile profile, QWidget *parent = nullptr);
    ~QCefWebView() override;
    // second argument: extra request headers/post data of the engine; ignored here (pass empty)
    void load(const QString &url, const QString &extra = QString());
    // Loads the page's current address again; nothing without one.
    void reload();
    QCefWebPage *page() const;
    QWidget *renderPage() const;        // the widget that shows the page (on screen); for off-screen views the view itself
    QSize osrSize() const;               // 1280x720 until set
    void setOsrResize(int width, int height);   // off screen: the page's size; zero or negative ignored
    void setOsrWidgetClick(int x, int y);      // left click at the page point (press + release)
    void setOsrMouseMove(int x, int y);        // mouse move to the page point
signals:
    void sigImgReady(const QImage &image);     // one per rendered off-screen frame (emitted on the GUI thread)

private:
    friend class ::QCefWebViewTestAccess;

    QCefWebView(bool offscreen, Profile profile, QWidget *parent);

    QCefWebPage *m_pPage = nullptr;
    WidgetPageEngine *m_pWidgetEngine = nullptr;
    QuickPageEngine *m_pQuickEngine = nullptr;
    QSize m_osrSize;
};
