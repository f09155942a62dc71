/*
 * Lets a page act on the sub-window that holds it. The window is not stored: each call looks it up
 * through ownerWindow, which casts the QObject parent.
 */
#include "WebSubWindowBridge.h"

#include "WebSubWindow.h"

#include <QJsonDocument>
#include <QJsonObject>

WebSubWindowBridge::WebSubWindowBridge(VyoWebView *view, QObject *owner)
    : GlobalWebBridge(view)
{
    // ownerWindow depends on this parent; giving the bridge another one cuts it off from its
    // window.
    setParent(owner);
}

WebSubWindow *WebSubWindowBridge::ownerWindow() const
{
    return qobject_cast<WebSubWindow *>(parent());
}

void WebSubWindowBridge::closeWindow()
{
    // Qt defers the deletion that follows close, so the bridge outlives this call.
    if (WebSubWindow *window = ownerWindow())
        window->close();
}

void WebSubWindowBridge::changeMaximizedState()
{
    WebSubWindow *window = ownerWindow();
    if (!window)
        return;
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

bool WebSubWindowBridge::isMaximized()
{
    WebSubWindow *window = ownerWindow();
    return window && window->isMaximized();
}

void WebSubWindowBridge::setCbKeyData(const QString &cbData)
{
    if (WebSubWindow *window = ownerWindow())
        window->setCbKeyData(cbData);
}

void WebSubWindowBridge::changeWindowSize(const QString &requestData)
{
    WebSubWindow *window = ownerWindow();
    const QJsonObject request = QJsonDocument::fromJson(requestData.toUtf8()).object();
    if (!window || request.isEmpty())
        return;
    // A request that has other members but no size sets the window to 740 by 600.
    window->resize(WebSubWindow::sizeOf(request.value(QStringLiteral("size")).toString()));
}
