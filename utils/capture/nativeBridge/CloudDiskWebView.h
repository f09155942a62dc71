#pragma once

#include "CloudDiskBridge.h"
#include "VyoWebView.h"

#include <QString>

class QPushButton;
class QWidget;

// The browser view the user's cloud drive runs in: the web service's
// cloud-drive page with its "cloudDisk" bridge, a floating tool bar with a
// reload button (at most one reload in 2 s), the light look and, for the
// studio's picker, the top 60 px of the main window's caption handed to the
// page. Only the studio's kind (FromStudio) has a page here. The page gets
// the session through its bridges, so nothing of it is kept on disk (the
// private profile).
class CloudDiskWebView : public VyoWebView
{
    Q_OBJECT

public:
    static constexpr int ReloadPauseMs = 2000;
    static constexpr int CaptionStripHeight = 60;

    explicit CloudDiskWebView(CloudDiskBridge::FromType fromType, QWidget *parent = nullptr);
    ~CloudDiskWebView() override;

    void init();
    CloudDiskBridge *bridge() const { return m_pBridge; }
    CloudDiskBridge::FromType fromType() const { return m_eFromType; }
    QString pagePath() const { return m_strPagePath; }
    QWidget *toolBar() const { return m_pToolBar; }
    QPushButton *reloadButton() const { return m_pReloadButton; }
    // The page's address: the content-delivery address and the page path.
    static QString pageAddress(const QString &pagePath);

signals:
    void signalFileProfile(const QString &fileId, const QString &fileName, double size, const QString &ext);
    void signalNotifyWebviewHidePopup();

public slots:
    void reloadCloudDisk();
    void refreshWebpage();
    // The page asks to close the view: it stays.
    bool close();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createToolBar();
    void adjustToolBarPos();
    void onReloadClicked();

    CloudDiskBridge::FromType m_eFromType;
    CloudDiskBridge *m_pBridge = nullptr;
    QString m_strPagePath;
    QWidget *m_pToolBar = nullptr;
    QPushButton *m_pReloadButton = nullptr;
};
