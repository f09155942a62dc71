/*
 * Opens sub-windows for cloud-drive pages and carries their results back. openFor does the work
 * for both the main page's bridge and the bridges of sub-windows, so a sub-window can open further
 * ones by acting as opener itself. Results travel from the window's signal into the opener's page,
 * and close requests travel the other way through signalCloseSubWindow.
 */
#include "ImCloudSubWindowBridge.h"

#include "VyoWebView.h"
#include "WebSubWindow.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

ImCloudSubWindowBridge::ImCloudSubWindowBridge(VyoWebView *view, WebSubWindow *window)
    : WebSubWindowBridge(view, window)
{
}

void ImCloudSubWindowBridge::openFor(VyoWebBridge *opener, const QString &requestData, const QString &cbKey)
{
    qInfo().noquote() << "ImCloud openSubWindow key" << cbKey.left(80);
    const QJsonObject request = QJsonDocument::fromJson(requestData.toUtf8()).object();
    // Text that is not a JSON object parses to an empty one, so a bad request opens nothing.
    if (!opener || request.isEmpty())
        return;
    WebSubWindow *window = WebSubWindow::openForPage(request, cbKey, opener->view());
    if (!window)
        return;
    window->registerBridge(new ImCloudSubWindowBridge(window->webView(), window),
                           QStringLiteral("myCloudDiskWindow"));
    const QPointer<VyoWebBridge> answerTo(opener);
    // The opener is the context, so the connection ends with it. Key and JSON are both turned into
    // script strings, so the page receives text to parse, for example
    // {"expand":{"a":1},"result":"ok"}; an expand that is no object becomes {}.
    QObject::connect(window, &WebSubWindow::signalCbKeyData, opener,
                     [answerTo](const QString &key, const QString &data, const QString &expand) {
                         // The result goes back as the text it is.
                         const QJsonObject answer{
                             {QStringLiteral("result"), data},
                             {QStringLiteral("expand"), QJsonDocument::fromJson(expand.toUtf8()).object()}};
                         const QString json = QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
                         if (answerTo)
                             answerTo->runJavaScript(QStringLiteral("window.vyoClientAPI.callback(%1, %2)")
                                                         .arg(scriptString(key), scriptString(json)));
                     });
    QObject::connect(opener, &VyoWebBridge::signalCloseSubWindow, window, &WebSubWindow::closeByCbKey);
}

// The variant previews and lists nothing of its own.
void ImCloudSubWindowBridge::previewFile(const QString &, const QString &, const QString &) {}
void ImCloudSubWindowBridge::viewFileList(const QString &, int) {}
void ImCloudSubWindowBridge::imgsView(const QString &) {}

void ImCloudSubWindowBridge::openSubWindow(const QString &requestData, const QString &cbKey)
{
    openFor(this, requestData, cbKey);
}

void ImCloudSubWindowBridge::closeSubWindow(const QString &cbKey)
{
    // Reaches the windows this bridge opened, since openFor connected each of them to this signal.
    emit signalCloseSubWindow(cbKey);
}
