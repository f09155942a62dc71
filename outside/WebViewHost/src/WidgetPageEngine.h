#pragma once

#include "WebPageEngine.h"

class ConsoleWebPage;
class QWebChannel;
class QWebEngineDownloadItem;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

// Shows the page on screen in a QWebEngineView that fills the host widget.
class WidgetPageEngine : public WebPageEngine
{
    Q_OBJECT

public:
    // profile: the page's profile; null for the default one
    WidgetPageEngine(QWidget *host, QWebChannel *channel, QWebEngineProfile *profile);
    ~WidgetPageEngine() override;

    QWebEngineView *view() const;

    void load(const QUrl &url) override;
    void runJavaScript(const QString &script) override;
    void setBackgroundColor(const QColor &color) override;
    QUrl url() const override;
    void scroll(const QPointF &pos, int dx, int dy) override;
    void addFrameScript(const QString &source) override;

private:
    void onContextMenuRequested(const QPoint &pos);
    void onDownloadRequested(QWebEngineDownloadItem *download);
    static void logDownloadEnd(const QWebEngineDownloadItem *download);

    QWebEngineView *m_pView = nullptr;
    ConsoleWebPage *m_pPage = nullptr;
};
