#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class VyoWebView;

// Base of every object a page can reach through its web channel: runs
// scripts in the view's page and hands refreshed access tokens to it.
class VyoWebBridge : public QObject
{
    Q_OBJECT

public:
    VyoWebBridge(VyoWebView *view, QObject *parent);
    VyoWebView *view() const;
    // A text as one JavaScript string literal: quotes, backslashes and line
    // breaks escaped, so the page receives it unchanged.
    static QString scriptString(const QString &text);
    // Whether an address lies at the web service or its content addresses.
    static bool isServiceOrigin(const QUrl &address);

signals:
    void callJs(const QString &functionName, const QString &paramInJson);
    void signalCloseSubWindow(const QString &cbKey);
    void sigClose();

public slots:
    void sendStatisticData(const QString &module, const QString &log);
    void pageLoadFinished();
    void runJavaScript(const QString &scriptSource);
    void slotRefreshTokenFinished(bool bSucc);

protected:
    void runJavaScriptFunc(const QString &function, const QString &params);
    // Whether the view's current page comes from the web service or its
    // content addresses: only such pages get session data. A refusal is
    // logged once per page address (`what` names the member asked).
    bool pageIsTrusted(const char *what);

private:
    VyoWebView *m_pView = nullptr;
    QString m_refusedPage;
};
