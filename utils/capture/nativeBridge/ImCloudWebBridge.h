#pragma once

#include "VyoWebBridge.h"

#include <QString>

// The cloud-drive page of the messaging variant: what the page asks of the
// program leaves as signals with the page's texts unchanged, which the
// cloud-drive view's variant slots take.
class ImCloudWebBridge : public VyoWebBridge
{
    Q_OBJECT

public:
    ImCloudWebBridge(VyoWebView *view, QObject *parent);

signals:
    void signalDownloadFile(const QString &fileId, const QString &sourceUrl, const QString &fileName,
                            const QString &iconBase64Data);
    void signalShareFile(const QString &data);
    void signalWebShare(const QString &jsonStr);
    void signalOpenResourceCenterFolder(const QString &jsonStr);

public slots:
    void downloadFile(const QString &fileId, const QString &sourceUrl, const QString &fileName,
                      const QString &iconBase64Data);
    void shareFile(const QString &data);
    void previewFile(const QString &fileId, const QString &uid, const QString &fileName);
    void viewFileList(const QString &files, int index);
    void webShare(const QString &jsonStr);
    void openResourceCenterFolder(const QString &jsonStr);
    void imgsView(const QString &data);
    void buildEdb();
    void shareEdoc(const QString &fileId);
    void openSubWindow(const QString &requestData, const QString &cbKey);
    void closeSubWindow(const QString &cbKey);
};
