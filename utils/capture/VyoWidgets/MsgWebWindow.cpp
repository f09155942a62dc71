#include "MsgWebWindow.h"

#include "MsgWebWindowBridge.h"
#include "QCefWebPage.h"
#include "nativeBridge/VyoWebView.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

MsgWebWindow::MsgWebWindow(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pView = new VyoWebView(false, this);
    m_pView->setTheme(VyoWebView::Light);
    m_pBridge = new MsgWebWindowBridge(m_pView, this);
    m_pBridge->setObjectName(QStringLiteral("messageCentreBridge"));
    m_pView->registerObject(m_pBridge, QStringLiteral("ocuviMessagecenter"));
    layout->addWidget(m_pView);
    installEventFilter(this);
}

void MsgWebWindow::loadUrl(const QString &url)
{
    // The address may carry the access token: only its part before the query is logged.
    qInfo() << "AAAAA--MsgWebWindow::loadUrl:" << QUrl(url, QUrl::TolerantMode).adjusted(QUrl::RemoveQuery).toString();
    m_strLastUrl = url;
    m_pView->load(QUrl(url, QUrl::TolerantMode).toString());
}

void MsgWebWindow::refreshContent()
{
    m_pView->page()->runJavaScript(QStringLiteral("location.reload();"));
}

void MsgWebWindow::closeWindow()
{
    close();
}

void MsgWebWindow::jsNotifyToOpenUrl(QString strUrl)
{
    emit sig_openUrl(strUrl);
}

bool MsgWebWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
