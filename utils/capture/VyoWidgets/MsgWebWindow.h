#pragma once

#include <QString>
#include <QWidget>

class MsgWebWindowBridge;
class VyoWebView;

// The message centre's page in a browser view, with the page's own bridge
// under "ocuviMessagecenter". The window closes (and deletes itself) when
// it is closed by the page or its window loses activation, so owners keep
// it through a guarded pointer.
class MsgWebWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MsgWebWindow(QWidget *parent = nullptr);

    void loadUrl(const QString &url);
    // Reloads the page now shown (not the stored address).
    void refreshContent();
    QString lastUrl() const { return m_strLastUrl; }

signals:
    void sig_openUrl(QString strUrl);

public slots:
    void closeWindow();
    void jsNotifyToOpenUrl(QString strUrl);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MsgWebWindowBridge *m_pBridge = nullptr;
    VyoWebView *m_pView = nullptr;
    QString m_strLastUrl;
};
