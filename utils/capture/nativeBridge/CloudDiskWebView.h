#pragma once

#include "CloudDiskBridge.h"
#include "VyoReloadButton.h"
#include "VyoWebView.h"

#include <QString>

class QWidget;

// The browser view the user's cloud drive runs in: the web service's
// cloud-drive page with its "cloudDisk" bridge and a floating tool bar with a
// reload button (at most one reload in 2 s). The studio's picker (FromStudio)
// has the light look and hands the page the top 60 px of the main window's
// caption; a classroom's drive (FromClassroom) has the dark look, its own
// bridge and a labelled reload button; other kinds load no page. The page
// gets the session through its bridges, so nothing of it is kept on disk
// (the private profile).
class CloudDiskWebView : public VyoWebView
{
    Q_OBJECT

public:
    static constexpr int ReloadPauseMs = 2000;
    static constexpr int CaptionStripHeight = 60;

    explicit CloudDiskWebView(CloudDiskBridge::FromType fromType, QWidget *parent = nullptr);
    ~CloudDiskWebView() override;

    void init();
    CloudDiskBridge::FromType fromType() const { return m_eFromType; }
    QString pagePath() const { return m_strPagePath; }
    // The page's address: the content-delivery address and the page path.
    static QString pageAddress(const QString &pagePath);
    QString reloadMainWidgetCbKey() const { return m_strReloadMainWidgetCbKey; }

signals:
    void imageShowRequested(const QString &imageData);
    void hideCloudDisk();
    void signalFileInfo(const QString &jsonstr);
    void signalFileProfile(const QString &fileId, const QString &fileName, double size, const QString &ext);
    void signalNotifyWebviewHidePopup();

public slots:
    void reloadCloudDisk();
    void refreshWebpage();
    // The page asks to close the view: it stays.
    bool close();

    // What the other page variants ask, read and checked; nothing in the
    // studio connects them.
    void slotFileInfo(const QString &data);
    void downloadFile(const QString &fileId, const QString &sourceUrl, const QString &fileName,
                      const QString &iconBase64Data);
    void shareFile(const QString &data);
    void openHomeworkSubWidget(const QString &url, const QString &size);
    void setHomeworkReloadMainWidgetCbKey(const QString &cbkey);
    void openExamSubWidget(const QString &url, const QString &size);
    void setExamReloadMainWidgetCbKey(const QString &cbkey);
    void webShare(const QString &jsonStr);
    void openResourceCenterFolder(const QString &jsonStr);
    void dataDownload(const QString &urlPath);
    void exportFiles(const QString &jsonStr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createToolBar();
    void adjustToolBarPos();
    void onReloadClicked();
    void readSubWidget(const char *variant, const QString &url, const QString &size);

    CloudDiskBridge::FromType m_eFromType;
    CloudDiskBridge *m_pBridge = nullptr;
    QString m_strPagePath;
    QWidget *m_pToolBar = nullptr;
    VyoReloadButton *m_pReloadButton = nullptr;
    QString m_strReloadMainWidgetCbKey;
};
