import QtQuick 2.15
import QtWebEngine 1.10

// The page of an off-screen QCefWebView; "host" is its QuickPageEngine.
WebEngineView {
    id: view
    onLoadingChanged: {
        if (loadRequest.status === WebEngineView.LoadStartedStatus)
            host.pageLoadStarted()
        else if (loadRequest.status === WebEngineView.LoadSucceededStatus)
            host.pageLoaded(true)
        else if (loadRequest.status === WebEngineView.LoadFailedStatus)
            host.pageLoaded(false)
    }
    onTitleChanged: host.pageTitleChanged(title)
    onUrlChanged: host.pageUrlChanged(url)
    onJavaScriptConsoleMessage: host.pageConsoleMessage(level, message, lineNumber, sourceID)
    // Nobody sees an off-screen page's menu.
    onContextMenuRequested: request.accepted = true

    function addFrameScript(source) {
        var script = Qt.createQmlObject("import QtWebEngine 1.10; WebEngineScript {}", view)
        script.sourceCode = source
        script.injectionPoint = WebEngineScript.DocumentCreation
        script.worldId = WebEngineScript.ApplicationWorld
        script.runOnSubframes = true
        var scripts = []
        for (var i = 0; i < userScripts.length; ++i)
            scripts.push(userScripts[i])
        scripts.push(script)
        userScripts = scripts
    }
}
