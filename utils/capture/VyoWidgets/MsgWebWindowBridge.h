#pragma once

#include "nativeBridge/GlobalWebBridge.h"

// What the message centre's page may ask of its window, beside the global
// services: close it, and open a link (empty links are dropped).
class MsgWebWindowBridge : public GlobalWebBridge
{
    Q_OBJECT

public:
    MsgWebWindowBridge(VyoWebView *view, QObject *parent);

    Q_INVOKABLE void closeWindow();
    Q_INVOKABLE void jsNotifyToOpenUrl(const QString &strUrl);
};
