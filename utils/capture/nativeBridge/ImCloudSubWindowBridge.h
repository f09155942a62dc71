#pragma once

#include "WebSubWindowBridge.h"

#include <QString>

class VyoWebBridge;
class WebSubWindow;

// The bridge of a sub-window the messaging variant's cloud-drive pages open:
// the sub-window's own members, nothing for previews, and further
// sub-windows opened the variant's way.
class ImCloudSubWindowBridge : public WebSubWindowBridge
{
    Q_OBJECT

public:
    ImCloudSubWindowBridge(VyoWebView *view, WebSubWindow *window);

    // Opens the page a request names in a sub-window beside opener's view
    // with a bridge of this kind under "myCloudDiskWindow"; its result goes
    // back to opener's page as text, and opener's closeSubWindow closes it.
    static void openFor(VyoWebBridge *opener, const QString &requestData, const QString &cbKey);

public slots:
    void previewFile(const QString &fileId, const QString &uid, const QString &fileName);
    void viewFileList(const QString &files, int index);
    void imgsView(const QString &data);
    void openSubWindow(const QString &requestData, const QString &cbKey);
    void closeSubWindow(const QString &cbKey);
};
