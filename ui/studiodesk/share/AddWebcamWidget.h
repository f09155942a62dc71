#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>

class QPushButton;
class QWidget;
class WebCamInputWidget;

// The "Add IP Camera" window: a title and a stream address, checked on Save
// and test-connected through the camera store; only a camera that starts is
// stored and placed in its area (or a new one), and the window closes. A
// failed test shows a tip and keeps the inputs; Cancel during the test stops
// it. The help link opens the configured help page. Deleted when closed.
// Main thread.
class AddWebcamWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    AddWebcamWidget(QString sceneId, QString channelId, QWidget *parent, bool bNewChannel);
    ~AddWebcamWidget() override;

    bool isConnecting() const;
    // The page the help link opens: the configured one for the interface's
    // region, or empty (nothing opens) when the setting is no allowed address.
    QString helpPageAddress() const;

protected slots:
    void slotConfirmClicked();
    void slotQuitWindow();

private:
    QWidget *buildTitleRow();
    QWidget *buildBody();
    QWidget *buildFooter();
    QPushButton *buildHelpButton(QWidget *parent);
    QWidget *buildWaitingBadge(QWidget *parent);
    void onTestConnected();
    void onTestFailed();
    void onFramePressed();

    const QString m_strSceneId;
    const QString m_strChannelId;
    const bool m_bNewChannel;
    const QString m_strResPath = QStringLiteral(":/res/resources/newui/mainui");
    bool m_bChineseHelp = true;
    QWidget *m_pContentWidget = nullptr;
    QWidget *m_pBottomWidget = nullptr;
    QWidget *m_pWaitingWidget = nullptr;
    QPushButton *m_pHelpBtn = nullptr;
    QPushButton *m_pSaveBtn = nullptr;
    WebCamInputWidget *m_pTitleInput = nullptr;
    WebCamInputWidget *m_pUrlInput = nullptr;
};
