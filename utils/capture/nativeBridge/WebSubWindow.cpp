/*
 * Opens a page in a second window and looks after that window until it closes. openForPage checks
 * the request and constructs the window. The constructor reads the settings, enters the window in
 * the manager, builds background, view, title strip and close button, and starts the load last,
 * because the load handler uses those widgets. Two single-shot timers then reveal the page and
 * offer the close button. The page's result leaves through setCbKeyData, which emits it with the
 * key given at opening.
 */
#include "WebSubWindow.h"

#include "QCefWebPage.h"
#include "VyoWebBridge.h"
#include "VyoWebView.h"
#include "WebSubWindowManger.h"

#include <QDebug>
#include <QEvent>
#include <QJsonDocument>
#include <QPainter>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>

namespace {

const QSize kDefaultSize(740, 600);

// Theme 1 is the dark one. backgroundColor and the page background set in the constructor repeat
// the dark colour and have to be changed along with it.
QString backgroundStyle(int theme)
{
    return theme == 1 ? QStringLiteral("background:#2C2C2C") : QStringLiteral("background:#FFFFFF");
}

// 0 when absent or not an integer.
int intOf(const QJsonValue &value)
{
    const double number = value.toDouble(0.0);
    // The round trip through int finds fractions: 40.5 becomes 40, differs and gives 0, while 40.0
    // stays 40. A number sent as text gives 0 as well.
    return value.isDouble() && number == double(int(number)) ? int(number) : 0;
}

} // namespace

WebSubWindow *WebSubWindow::openForPage(const QJsonObject &request, const QString &cbKey, VyoWebView *opener)
{
    const QString url = request.value(QStringLiteral("url")).toString();
    if (WebSubWindow *open = WebSubWindowManger::getInstance()->getWindow(url)) {
        open->raise();
        open->activateWindow();
        return nullptr;
    }
    // Strict parsing leaves a malformed address invalid, and the origin check refuses invalid
    // ones.
    const QUrl address(url, QUrl::StrictMode);
    if (!VyoWebBridge::isServiceOrigin(address)) {
        qWarning().noquote() << "a sub-window is only opened for pages of the web service; refused host"
                             << address.host();
        return nullptr;
    }
    // The window shows itself and is deleted when closed, so the caller does not own the pointer
    // it gets.
    return new WebSubWindow(request, cbKey, opener ? opener->theme() : VyoWebView::Dark, opener);
}

WebSubWindow::WebSubWindow(const QJsonObject &config, const QString &cbKey, int theme, QWidget *parent)
    : QWidget(parent)
    , m_strCbKey(cbKey)
    , m_iTheme(theme)
{
    readConfig(config);
    WebSubWindowManger::getInstance()->addWindow(m_strUrl, this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Embedded windows stay children of the parent, other light ones are detached from it, and the
    // rest become tool windows that still belong to it.
    if (m_bEmbedded) {
        setWindowOpacity(1.0);
    } else if (m_iTheme == 0) {
        // Once detached, the window is no longer deleted with its former parent, so the parent's
        // destroyed signal has to close it.
        setParent(nullptr, Qt::Window);
        if (parent)
            connect(parent, &QObject::destroyed, this, &QWidget::close);
    } else {
        setWindowFlags(windowFlags() | Qt::Tool);
    }
    resize(m_size);

    auto *background = new QWidget(this);
    background->setStyleSheet(backgroundStyle(m_iTheme));
    m_pView = new VyoWebView(false, this);
    m_pView->setTheme(VyoWebView::Theme(m_iTheme));
    if (m_iTheme == 1)
        m_pView->page()->setBackgroundColor(QColor(QStringLiteral("#2c2c2c")));
    m_pStack = new QStackedLayout;
    m_pStack->setSpacing(0);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    // The first widget added becomes the current one, so the background shows until m_revealTimer
    // switches to the view.
    m_pStack->addWidget(background);
    m_pStack->addWidget(m_pView);
    setLayout(m_pStack);
    // A page that reports after 2000 ms stops the timer and the button never appears; one that
    // reports after 5000 ms hides the button shown at 3000 ms.
    connect(m_pView, &VyoWebView::signalPageLoadFinished, this, [this] {
        m_closeButtonTimer.stop();
        m_bLoaded = true;
        m_pCloseButton->hide();
    });

    // The strip is not part of the stack, so it has to be placed by hand and raised over the page.
    m_pTitleStrip = new QWidget(this);
    m_pTitleStrip->setObjectName(QStringLiteral("webTitleStrip"));
    placeTitleStrip();
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    m_pCloseButton = new QToolButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_pCloseButton, &QToolButton::clicked, this, &QWidget::close);
    m_pCloseButton->hide();

    m_closeButtonTimer.setSingleShot(true);
    connect(&m_closeButtonTimer, &QTimer::timeout, this, [this] {
        if (m_bLoaded)
            return;
        m_pCloseButton->show();
        // Has to follow show, since placeCloseButton does not raise a hidden button.
        placeCloseButton();
    });
    m_closeButtonTimer.start(CloseButtonDelayMs);
    m_revealTimer.setSingleShot(true);
    connect(&m_revealTimer, &QTimer::timeout, this, [this] { m_pStack->setCurrentWidget(m_pView); });
    m_revealTimer.start(RevealDelayMs);

    loadUrl(m_strUrl);
    show();
}

WebSubWindow::~WebSubWindow()
{
    m_closeButtonTimer.stop();
    m_revealTimer.stop();
    WebSubWindowManger::getInstance()->removeWindow(m_strUrl);
}

QSize WebSubWindow::sizeOf(const QString &sizeText)
{
    const QString text = sizeText.isEmpty() ? QStringLiteral("740*600") : sizeText;
    // For example, 800*500 gives 800 by 500 and 800*0 gives 800 by 600, while 800 alone is a
    // single part and gives 740 by 600.
    const QStringList parts = text.split(QLatin1Char('*'));
    if (parts.size() != 2)
        return kDefaultSize;
    const int width = parts.at(0).trimmed().toInt();
    const int height = parts.at(1).trimmed().toInt();
    return QSize(width > 0 ? width : kDefaultSize.width(), height > 0 ? height : kDefaultSize.height());
}

void WebSubWindow::readConfig(const QJsonObject &config)
{
    m_strUrl = config.value(QStringLiteral("url")).toString();
    m_size = sizeOf(config.value(QStringLiteral("size")).toString());
    // A missing value, or one that is not an object, ends up as the text {}.
    m_strExpand = QString::fromUtf8(
        QJsonDocument(config.value(QStringLiteral("expand")).toObject()).toJson(QJsonDocument::Compact));
    m_bEmbedded = config.value(QStringLiteral("windowModality")).toBool(false);
    // Zero counts as not given, so a page that asks for a strip of height 0 gets 36.
    const int titleHeight = intOf(config.value(QStringLiteral("titleHeight")));
    m_iTitleHeight = titleHeight != 0 ? titleHeight : DefaultTitleHeight;
    const int titleWidthCut = intOf(config.value(QStringLiteral("titleWidthCuts")));
    m_iTitleWidthCut = titleWidthCut != 0 ? titleWidthCut : DefaultTitleWidthCut;
}

void WebSubWindow::registerBridge(VyoWebBridge *bridge, const QString &name)
{
    m_pBridge = bridge;
    m_pView->registerObject(bridge, name);
}

// The address may carry a query with tokens: logged by host and path only.
void WebSubWindow::loadUrl(const QString &url)
{
    m_strUrl = url;
    const QUrl address(url, QUrl::TolerantMode);
    qInfo().noquote() << "===homework sub widget print:"
                      << address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    m_pView->load(address.toString(), QString());
}

void WebSubWindow::closeWindow()
{
    close();
}

void WebSubWindow::setCbKeyData(const QString &cbKeyData)
{
    // Stored before the signal, so a slot that reads cbKeyData gets the new value. The window
    // stays open.
    m_strCbKeyData = cbKeyData;
    emit signalCbKeyData(m_strCbKey, cbKeyData, m_strExpand);
}

void WebSubWindow::closeByCbKey(const QString &cbKey)
{
    if (cbKey == m_strCbKey)
        close();
}

bool WebSubWindow::isRevealed() const
{
    return m_pStack->currentWidget() == m_pView;
}

QColor WebSubWindow::backgroundColor() const
{
    return m_iTheme == 1 ? QColor(QStringLiteral("#2C2C2C")) : QColor(QStringLiteral("#FFFFFF"));
}

void WebSubWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), backgroundColor());
}

void WebSubWindow::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    placeTitleStrip();
    placeCloseButton();
}

void WebSubWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Sent on window state changes of any kind, minimising included, with the value at that
    // moment.
    const bool maximized = isMaximized();
    qDebug() << "web sub-window maximized:" << maximized;
    m_pView->webPage()->runJavaScript(
        QStringLiteral("maximizedStateChange(%1)").arg(maximized ? QStringLiteral("true") : QStringLiteral("false")));
}

// The strip covers the page's own title area but its right-hand part, where
// the page keeps its buttons.
void WebSubWindow::placeTitleStrip()
{
    if (!m_pTitleStrip)
        return;
    // With the defaults, a window 740 wide gets a strip of 640 by 36.
    m_pTitleStrip->setGeometry(0, 0, width() - m_iTitleWidthCut, m_iTitleHeight);
    m_pTitleStrip->raise();
}

void WebSubWindow::placeCloseButton()
{
    if (!m_pCloseButton)
        return;
    // Keeps 15 pixels to the right edge: a button 30 wide in a window 740 wide stands at x 695.
    m_pCloseButton->setGeometry(width() - m_pCloseButton->width() - 15, 15, 30, 24);
    if (!m_pCloseButton->isHidden())
        m_pCloseButton->raise();
}
