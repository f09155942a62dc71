#pragma once
#include <QObject>
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
class FocusWatcher;
class QMenu;
class QWebChannel;
class WebPageEngine;
// The page of one QCefWebView: scripts, the page's web channel, page events.
class QCefWebPage : public QObject
{
    Q_OBJECT
public:
    using SetSavePathCallback = std::function<void(const QString &folder)>;
    using GetSavePathCallback = std::function<QString()>;
    using DownloadAllowedCallback = std::function<bool(const QUrl &page)>;
    // runs the script in the main frame; no result (queued until the page exists)
    void runJavaScript(const QString &script);
    QWebChannel *webChannel() const;              // never null; offered to every page as qt.webChannelTransport
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setJavaScriptOutputEnabled(bool enabled); // console messages of the page go to the program log
    bool javaScriptOutputEnabled() const;
    void setSetLastSavePathCallback(SetSavePathCallback callback);
    void setGetLastSavePathCallback(GetSavePathCallback callback);
    // Whether a page at that address may offer a download (asked with a
    // "Save File" dialog); without it every download is refused.
    void setDownloadAllowedCallback(DownloadAllowedCallback callback);
    void onScroll(const QPointF &pos, int dx, int dy);
    QUrl url() const;
signals:
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);
    void popupContextMenu(QMenu *menu);
    void javaScriptConsoleMessage(int level, const QString &message, int line, const QString &source); // extra, for tests
    // The focused element of the page became or stopped being editable (the
    // first change of a page always counts); bounds in its frame, all 0 when
    // nothing has focus.
    void focusedNodeChanged(bool editable, const QRect &bounds);
protected:
    explicit QCefWebPage(QObject *parent);   // created by QCefWebView only
    ~QCefWebPage() override;

private:
    friend class QCefWebView;
    void setEngine(WebPageEngine *engine);
    void onConsoleMessage(int level, const QString &message, int line, const QString &source);

    std::unique_ptr<FocusWatcher> m_focusWatcher;
    WebPageEngine *m_pEngine = nullptr;
    QWebChannel *m_pChannel = nullptr;
    bool m_bJavaScriptOutput = false;
    QColor m_backgroundColor;
    QStringList m_pendingScripts;
    SetSavePathCallback m_setSavePath;
    GetSavePathCallback m_getSavePath;
    DownloadAllowedCallback m_downloadAllowed;
};
