/*
 * Passes a cloud-drive page's requests on as signals with their arguments unchanged, so the
 * receiver has to parse and check the texts. Sub-windows are the exception: openSubWindow hands
 * the request to ImCloudSubWindowBridge, which connects the new window to this bridge's close
 * signal.
 */
#include "ImCloudWebBridge.h"

#include "ImCloudSubWindowBridge.h"

ImCloudWebBridge::ImCloudWebBridge(VyoWebView *view, QObject *parent)
    : VyoWebBridge(view, parent)
{
}

void ImCloudWebBridge::downloadFile(const QString &fileId, const QString &sourceUrl, const QString &fileName,
                                    const QString &iconBase64Data)
{
    emit signalDownloadFile(fileId, sourceUrl, fileName, iconBase64Data);
}

void ImCloudWebBridge::shareFile(const QString &data)
{
    emit signalShareFile(data);
}

// The variant previews, lists and shares nothing of its own.
void ImCloudWebBridge::previewFile(const QString &, const QString &, const QString &) {}
// The empty slots keep these names callable for the page; a call simply has no effect.
void ImCloudWebBridge::viewFileList(const QString &, int) {}
void ImCloudWebBridge::imgsView(const QString &) {}
void ImCloudWebBridge::buildEdb() {}
void ImCloudWebBridge::shareEdoc(const QString &) {}

void ImCloudWebBridge::webShare(const QString &jsonStr)
{
    emit signalWebShare(jsonStr);
}

void ImCloudWebBridge::openResourceCenterFolder(const QString &jsonStr)
{
    emit signalOpenResourceCenterFolder(jsonStr);
}

void ImCloudWebBridge::openSubWindow(const QString &requestData, const QString &cbKey)
{
    ImCloudSubWindowBridge::openFor(this, requestData, cbKey);
}

// The key has to be the one given to openSubWindow, as the window is closed by it.
void ImCloudWebBridge::closeSubWindow(const QString &cbKey)
{
    emit signalCloseSubWindow(cbKey);
}
