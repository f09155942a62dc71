import QtQuick 2.15
import QtWebEngine 1.10

// The page of an off-screen QCefWebView; "host" is its QuickPageEngine.
WebEngineView {
    onLoadingChanged: {
        if (loadRequest.status === WebEngineView.LoadSucceededStatus)
            host.pageLoaded(true)
        else if (loadRequest.status === WebEngineView.LoadFailedStatus)
            host.pageLoaded(false)
    }
    onTitleChanged: host.pageTitleChanged(title)
    onUrlChanged: host.pageUrlChanged(url)
    onJavaScriptConsoleMessage: host.pageConsoleMessage(level, message, lineNumber, sourceID)
    // Nobody sees an off-screen page's menu.
    onContextMenuRequested: request.accepted = true
}
