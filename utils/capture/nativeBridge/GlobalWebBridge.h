#pragma once

#include "VyoWebBridge.h"

#include <QString>
#include <QVariant>

// The object every page finds under "widget": client facts and the page's
// requests to the window that shows it.
class GlobalWebBridge : public VyoWebBridge
{
    Q_OBJECT

public:
    explicit GlobalWebBridge(VyoWebView *view);

    void setCourseId(const QString &id);

signals:
    void signalOpenUrl(const QString &url);
    void signalOpenUrlWithCToken(const QString &url);
    void signalHiddenNovicePage();
    void signalRefreshInfo();
    void signalCloseWindow();
    void signalReceiveMessage(const QString &params);

public:
    // Called by pages through the web channel.
    Q_INVOKABLE QString schoolInfo();
    Q_INVOKABLE QVariant decodeWebData(const QString &key, const QVariant &defaultValue);
    Q_INVOKABLE void linkView(const QString &link);
    Q_INVOKABLE void linkViewWithCtoken(const QString &link);
    Q_INVOKABLE void closeWindow();
    Q_INVOKABLE void ocuviRefreshInfo();
    Q_INVOKABLE void postMessage(const QString &params);

private:
    QString m_strCourseId;
};
