/*
 * Stands between a view and whichever WebPageEngine draws its page, so that callers use one object
 * for on-screen and off-screen pages. Engine signals are passed on as signals of this object, and
 * calls go the other way. Scripts and a background colour given before setEngine are kept and
 * handed over there. The save folder and download callbacks are asked at the moment the engine
 * needs them.
 */
#include "QCefWebPage.h"

#include "WebPageEngine.h"

#include <QDebug>
#include <QMenu>
#include <QQmlWebChannel>

// A QQmlWebChannel is a QWebChannel that the off-screen QML view accepts too.
QCefWebPage::QCefWebPage(QObject *parent)
    : QObject(parent)
    , m_pChannel(new QQmlWebChannel(this))
{
}

void QCefWebPage::setEngine(WebPageEngine *engine)
{
    m_pEngine = engine;
    connect(engine, &WebPageEngine::loadFinished, this, &QCefWebPage::loadFinished);
    connect(engine, &WebPageEngine::titleChanged, this, &QCefWebPage::titleChanged);
    connect(engine, &WebPageEngine::urlChanged, this, &QCefWebPage::urlChanged);
    connect(engine, &WebPageEngine::contextMenu, this, &QCefWebPage::popupContextMenu);
    connect(engine, &WebPageEngine::consoleMessage, this, &QCefWebPage::onConsoleMessage);
    // The callbacks are looked up at each call, so one set after the engine is attached still
    // counts. Without a getter the folder is an empty string, which the widget engine replaces
    // with the download's own folder.
    engine->setSaveFolderCallbacks([this] { return m_getSavePath ? m_getSavePath() : QString(); },
                                   [this](const QString &folder) {
                                       if (m_setSavePath)
                                           m_setSavePath(folder);
                                   });
    // Without a callback the answer is no: downloads are refused until an owner allows them.
    engine->setDownloadCheck([this](const QUrl &page) { return m_downloadAllowed && m_downloadAllowed(page); });
    // A default QColor is invalid, so a colour nobody has set leaves the engine's own background
    // alone.
    if (m_backgroundColor.isValid())
        engine->setBackgroundColor(m_backgroundColor);
    for (const QString &script : qAsConst(m_pendingScripts))
        engine->runJavaScript(script);
    // Emptied so that attaching another engine does not run the same scripts twice.
    m_pendingScripts.clear();
}

void QCefWebPage::runJavaScript(const QString &script)
{
    if (script.isEmpty())
        return;
    // Order is kept: waiting scripts run in the order they were given.
    if (!m_pEngine) {
        m_pendingScripts.append(script);
        return;
    }
    m_pEngine->runJavaScript(script);
}

QWebChannel *QCefWebPage::webChannel() const
{
    return m_pChannel;
}

void QCefWebPage::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    if (m_pEngine)
        m_pEngine->setBackgroundColor(color);
}

void QCefWebPage::setJavaScriptOutputEnabled(bool enabled)
{
    m_bJavaScriptOutput = enabled;
}

bool QCefWebPage::javaScriptOutputEnabled() const
{
    return m_bJavaScriptOutput;
}

void QCefWebPage::setSetLastSavePathCallback(SetSavePathCallback callback)
{
    m_setSavePath = std::move(callback);
}

void QCefWebPage::setGetLastSavePathCallback(GetSavePathCallback callback)
{
    m_getSavePath = std::move(callback);
}

void QCefWebPage::setDownloadAllowedCallback(DownloadAllowedCallback callback)
{
    m_downloadAllowed = std::move(callback);
}

void QCefWebPage::onScroll(const QPointF &pos, int dx, int dy)
{
    if (m_pEngine)
        m_pEngine->scroll(pos, dx, dy);
}

QUrl QCefWebPage::url() const
{
    return m_pEngine ? m_pEngine->url() : QUrl();
}

void QCefWebPage::onConsoleMessage(int level, const QString &message, int line, const QString &source)
{
    // The switch governs the log alone; the signal below is emitted either way. User names and
    // passwords in the source address stay out of the log.
    if (m_bJavaScriptOutput)
        qInfo().noquote() << QStringLiteral("page console [%1] %2:%3: %4")
                                 .arg(level)
                                 .arg(QUrl(source).toString(QUrl::RemoveUserInfo))
                                 .arg(line)
                                 .arg(message);
    emit javaScriptConsoleMessage(level, message, line, source);
}
