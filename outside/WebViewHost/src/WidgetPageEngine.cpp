/*
 * Shows a page in a QWebEngineView laid over the whole host widget and passes the page's signals
 * on as its own. It also decides what becomes of downloads: a request must come from this page and
 * pass the owner's check, and the user must then choose a file before anything is accepted. The
 * host is the parent of both engine and view, while the page is a child of the view.
 */
#include "WidgetPageEngine.h"

#include "ConsoleWebPage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMetaMethod>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWheelEvent>

WidgetPageEngine::WidgetPageEngine(QWidget *host, QWebChannel *channel, QWebEngineProfile *profile)
    : WebPageEngine(host)
{
    m_pView = new QWebEngineView(host);
    m_pPage = profile ? new ConsoleWebPage(profile, m_pView) : new ConsoleWebPage(m_pView);
    m_pPage->setWebChannel(channel);
    m_pView->setPage(m_pPage);
    // Makes the view emit customContextMenuRequested instead of opening a menu itself.
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pView);

    connect(m_pPage, &QWebEnginePage::loadStarted, this, &WebPageEngine::loadStarted);
    connect(m_pPage, &QWebEnginePage::loadFinished, this, &WebPageEngine::loadFinished);
    connect(m_pPage, &QWebEnginePage::titleChanged, this, &WebPageEngine::titleChanged);
    connect(m_pPage, &QWebEnginePage::urlChanged, this, &WebPageEngine::urlChanged);
    connect(m_pPage, &ConsoleWebPage::consoleMessage, this, &WebPageEngine::consoleMessage);
    connect(m_pView, &QWidget::customContextMenuRequested, this, &WidgetPageEngine::onContextMenuRequested);
    // The profile is shared between views, so each engine on it hears of the downloads of the
    // others too; onDownloadRequested sorts them out by page.
    connect(m_pPage->profile(), &QWebEngineProfile::downloadRequested, this,
            &WidgetPageEngine::onDownloadRequested);
}

// The view owns the page; it must go while the engine's connections still
// point at live objects.
WidgetPageEngine::~WidgetPageEngine()
{
    delete m_pView;
}

QWebEngineView *WidgetPageEngine::view() const
{
    return m_pView;
}

void WidgetPageEngine::load(const QUrl &url)
{
    m_pPage->load(url);
}

void WidgetPageEngine::runJavaScript(const QString &script)
{
    m_pPage->runJavaScript(script);
}

void WidgetPageEngine::setBackgroundColor(const QColor &color)
{
    m_pPage->setBackgroundColor(color);
}

QUrl WidgetPageEngine::url() const
{
    return m_pPage->url();
}

void WidgetPageEngine::scroll(const QPointF &pos, int dx, int dy)
{
    // The web view takes its input in an inner widget that it names as focus proxy, so the wheel
    // event goes there. The view itself is the fallback while there is no such widget.
    QWidget *target = m_pView->focusProxy() ? m_pView->focusProxy() : m_pView;
    QWheelEvent event(pos, target->mapToGlobal(pos.toPoint()), QPoint(), QPoint(dx, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

void WidgetPageEngine::addFrameScript(const QString &source)
{
    QWebEngineScript script;
    script.setSourceCode(source);
    // Runs before the page's own scripts, in each document created after the script is inserted.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A world apart from the page's: both see the same document, but not each other's variables.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    // Goes into this page's collection and not the profile's, so other views are not affected.
    m_pPage->scripts().insert(script);
}

// Whoever listens gets the menu and deletes it; without a listener the
// engine's own menu is shown.
void WidgetPageEngine::onContextMenuRequested(const QPoint &pos)
{
    QMenu *menu = m_pPage->createStandardContextMenu();
    if (isSignalConnected(QMetaMethod::fromSignal(&WebPageEngine::contextMenu))) {
        emit contextMenu(menu);
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_pView->mapToGlobal(pos));
}

// Nothing is saved silently: a page the owner's check does not know offers
// nothing, and any other download waits for the user's "Save File" answer.
void WidgetPageEngine::onDownloadRequested(QWebEngineDownloadItem *download)
{
    // The state is tested as well, because another listener on the same profile may have accepted
    // or cancelled the download already.
    if (download->page() != m_pPage || download->state() != QWebEngineDownloadItem::DownloadRequested)
        return;
    const QUrl page = m_pPage->url();
    // A missing check counts as a refusal. The log line keeps scheme, host and port and drops the
    // rest of the address.
    if (!m_downloadAllowed || !m_downloadAllowed(page)) {
        qWarning().noquote() << "WidgetPageEngine: download refused from a page of"
                             << page.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                              | QUrl::RemoveFragment);
        download->cancel();
        return;
    }
    QString folder = m_saveFolder ? m_saveFolder() : QString();
    // The remembered folder may be unset or gone by now; the folder the engine proposes takes its
    // place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = download->downloadDirectory();
    // fileName() drops folder parts from the suggested name, so "../x.txt" is proposed as "x.txt"
    // inside the chosen folder.
    const QString proposal = QDir(folder).filePath(QFileInfo(download->downloadFileName()).fileName());
    const QString target = QFileDialog::getSaveFileName(m_pView, tr("Save File"), proposal);
    // The dialog runs an event loop of its own, so the download can change state while it is open;
    // the state is therefore read again. An empty target means the user cancelled.
    if (target.isEmpty() || download->state() != QWebEngineDownloadItem::DownloadRequested) {
        qInfo() << "WidgetPageEngine: download not saved";
        download->cancel();
        return;
    }
    // Folder and name have to be set before accept(), which starts the transfer with them.
    download->setDownloadDirectory(QFileInfo(target).absolutePath());
    download->setDownloadFileName(QFileInfo(target).fileName());
    if (m_rememberSaveFolder)
        m_rememberSaveFolder(download->downloadDirectory());
    qInfo() << "WidgetPageEngine: download into" << download->downloadDirectory();
    // Connected before accept() so that the end of a short download is not missed. With this
    // engine as context, nothing is logged once the engine is gone.
    connect(download, &QWebEngineDownloadItem::finished, this, [download] { logDownloadEnd(download); });
    download->accept();
}

// A download that breaks off says why: the page has no way to tell.
void WidgetPageEngine::logDownloadEnd(const QWebEngineDownloadItem *download)
{
    // finished is also emitted for cancelled and interrupted downloads, so the state tells which
    // end it was.
    if (download->state() == QWebEngineDownloadItem::DownloadCompleted) {
        qInfo() << "WidgetPageEngine: download saved," << download->receivedBytes() << "bytes, as"
                << download->downloadFileName();
        return;
    }
    qWarning().noquote() << "WidgetPageEngine: download not completed:"
                         << (download->state() == QWebEngineDownloadItem::DownloadCancelled
                                 ? QStringLiteral("cancelled")
                                 : download->interruptReasonString());
}
