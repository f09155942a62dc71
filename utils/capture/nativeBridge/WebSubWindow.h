#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class QStackedLayout;
class QToolButton;
class VyoWebBridge;
class VyoWebView;

// A second page opened by a page in a window of its own. It shows a plain
// background until 300 ms after opening, offers a close button when the page
// has not reported its load after 3000 ms, tells the page its maximised
// state ("maximizedStateChange(true|false)") and hands the page's result
// back to the opener through signalCbKeyData with the opener's callback key.
// Registered in WebSubWindowManger under its page address while it lives;
// deletes itself when closed.
class WebSubWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultTitleHeight = 36;
    static constexpr int DefaultTitleWidthCut = 100;
    static constexpr int CloseButtonDelayMs = 3000;
    static constexpr int RevealDelayMs = 300;

    // config: "url", "size" ("W*H", 740*600 when absent or empty),
    // "expand", "windowModality" (true: stays a child of the opener's view),
    // "titleHeight", "titleWidthCuts". parent: the opener's view.
    WebSubWindow(const QJsonObject &config, const QString &cbKey, int theme, QWidget *parent);
    ~WebSubWindow() override;

    // The window a page's request opens beside opener: null when the
    // address is open already (that window is raised instead) or does not
    // lie at the web service (logged).
    static WebSubWindow *openForPage(const QJsonObject &request, const QString &cbKey, VyoWebView *opener);

    // "W*H" as a size; a text without both parts, or a part that is not a
    // positive number, keeps the default for it.
    static QSize sizeOf(const QString &sizeText);

    void registerBridge(VyoWebBridge *bridge, const QString &name);
    VyoWebView *webView() const { return m_pView; }
    void loadUrl(const QString &url);
    void closeByCbKey(const QString &cbKey);
    QString cbKey() const { return m_strCbKey; }
    int theme() const { return m_iTheme; }
    QString url() const { return m_strUrl; }
    QString expand() const { return m_strExpand; }
    QString cbKeyData() const { return m_strCbKeyData; }
    int titleHeight() const { return m_iTitleHeight; }
    int titleWidthCut() const { return m_iTitleWidthCut; }
    bool isEmbedded() const { return m_bEmbedded; }
    bool isRevealed() const;

signals:
    void signalCbKeyData(const QString &cbKey, const QString &cbKeyData, const QString &expand);

public slots:
    void closeWindow();
    void setCbKeyData(const QString &cbKeyData);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void readConfig(const QJsonObject &config);
    void placeTitleStrip();
    void placeCloseButton();
    QColor backgroundColor() const;

    QToolButton *m_pCloseButton = nullptr;
    QWidget *m_pTitleStrip = nullptr;
    QStackedLayout *m_pStack = nullptr;
    VyoWebBridge *m_pBridge = nullptr;
    VyoWebView *m_pView = nullptr;
    QString m_strUrl;
    QSize m_size;
    bool m_bEmbedded = false;
    int m_iTitleHeight = DefaultTitleHeight;
    int m_iTitleWidthCut = DefaultTitleWidthCut;
    QString m_strExpand;
    QString m_strCbKey;
    int m_iTheme = 1;
    QString m_strCbKeyData;
    bool m_bLoaded = false;
    QTimer m_closeButtonTimer;
    QTimer m_revealTimer;
};
