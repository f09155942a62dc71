#pragma once

#include "GlobalWebBridge.h"

class WebSubWindow;

// The base of the bridges a page in a web sub-window reaches: besides the
// global bridge's members the page can close, maximise and resize its own
// window and hand a result back to the page that opened it. Every call acts
// on the owning sub-window (the QObject parent) and on nothing when the
// owner is not one.
class WebSubWindowBridge : public GlobalWebBridge
{
    Q_OBJECT

public:
    WebSubWindowBridge(VyoWebView *view, QObject *owner);

    Q_INVOKABLE void closeWindow();
    Q_INVOKABLE void changeMaximizedState();
    Q_INVOKABLE bool isMaximized();
    Q_INVOKABLE void setCbKeyData(const QString &cbData);
    Q_INVOKABLE void changeWindowSize(const QString &requestData);

private:
    WebSubWindow *ownerWindow() const;
};
