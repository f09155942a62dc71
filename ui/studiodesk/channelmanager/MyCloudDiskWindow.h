#pragma once

#include "studiodesk/channelmanager/documents/CloudFileInfoParser.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

class CloudDiskWebView;
class CommonWebProxy;
class MyCloudDiskWindowTestAccess;
class QPushButton;
class QVBoxLayout;

// The cloud-drive picker: the cloud-drive page in a frameless window with
// its own minimise, maximise and close buttons. A file the user opens in the
// page becomes a source description for the scene and area the picker was
// aimed at (signalCloudFileSelected): pictures above 20 MiB are refused, the
// web service tells the file's converted form and address, an animated
// "webp" picture its download path. Owned by CloudDiskSington.
class MyCloudDiskWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr qint64 MaxPictureBytes = 20LL * 1024 * 1024;

    explicit MyCloudDiskWindow(QWidget *parent = nullptr);
    ~MyCloudDiskWindow() override;

    void setTargetChannel(QString sceneId, QString channelId);
    void setSelectFileType(bool onlyImage);
    void setModal(bool modal);
    // Shows the window in the state its own maximise button left it in.
    void updateMaximizedLayout();
    bool containsPointFor(QString sceneId, QString channelId, QPoint pos) const;

    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }

signals:
    void signalCloudFileSelected(QString sceneId, QString channelId, int type, QString fileName, QString description,
                                 QString suffix, QString uniqueUrl);
    void signalCloseButtonClicked();
    void signalMinButtonClicked();
    void signalWindowStateChanged(bool bTop);
    void signalNotifyHidePopup();

public slots:
    void slotCloudFileInfo(QString strJson);
    void slotCloudFileProfile(QString fileId, QString fileName, double size, QString ext);
    void slotGetFileInfoFinished(QByteArray resData);
    void slotGetDownloadUrlFinished(QByteArray resData);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class ::MyCloudDiskWindowTestAccess;

    void buildTitleButtons();
    void onMaxClicked();
    void onCloseClicked();
    void applyNormalLayout();
    void applyMaximizedLayout();
    void showNotice(const QString &message);

    CloudDiskWebView *m_pWebView = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
    QWidget *m_pTitleBtnWidget = nullptr;
    QPushButton *m_pMinBtn = nullptr;
    QPushButton *m_pMaxBtn = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    bool m_bMaximized = false;
    QString m_strSceneId;
    QString m_strChannelId;
    bool m_bCenterOnShow = true;
    CommonWebProxy *m_pFileInfoProxy = nullptr;
    CommonWebProxy *m_pDownloadUrlProxy = nullptr;
    QString m_strPendingFileName;
    CloudFileInfoParser m_parser;
};
