#include "MsgWebWindowBridge.h"

#include "MsgWebWindow.h"

#include <QDebug>

MsgWebWindowBridge::MsgWebWindowBridge(VyoWebView *view, QObject *parent)
    : GlobalWebBridge(view)
{
    setParent(parent);
}

void MsgWebWindowBridge::closeWindow()
{
    if (auto *window = qobject_cast<MsgWebWindow *>(parent()))
        window->closeWindow();
}

void MsgWebWindowBridge::jsNotifyToOpenUrl(const QString &strUrl)
{
    qInfo() << "AAAAA--jsNotifyToOpenUrl--" << strUrl;
    if (strUrl.isEmpty())
        return;
    if (auto *window = qobject_cast<MsgWebWindow *>(parent()))
        window->jsNotifyToOpenUrl(strUrl);
}
