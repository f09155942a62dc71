#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class LiveAuthorizeWidgetTestAccess;
class QCheckBox;
class QLineEdit;
class QMovie;
class QPushButton;

// Connects the team to an account of a platform that is authorised on its
// own page: "Connect" asks the web service for the platform's address under
// a fresh operation id and has the system browser open it, or shows the
// address when none did. The result comes back through the application's
// address scheme; the studio page matches its operation id and closes the
// dialog, or shows the failure view.
class LiveAuthorizeWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    LiveAuthorizeWidget(qlonglong platId, bool bReAuthorize, bool bPreStepCanBackward, QWidget *parent = nullptr);

    // The id of the last "Connect"; empty before the first. A secret of the
    // operation: never logged.
    QString openId() const { return m_strOpenId; }
    bool isReAuthorize() const { return m_bReAuthorize; }
    bool isWaiting() const;
    // The authorisation failed: "Connect" is offered again.
    void resetAuthorizeState();

signals:
    void signalBackFoward(bool bCanBackWard);

protected slots:
    void slotBeginAuthorize();

private:
    friend class ::LiveAuthorizeWidgetTestAccess;

    void initUI();
    QWidget *initTitleWidget();
    QWidget *initCenterWidget();
    QWidget *initWaitingWidget(QWidget *parent);
    QWidget *initAddressWidget(QWidget *parent);
    // No browser opened the platform's page: its address is shown instead.
    void showAddress(const QString &address);
    void openAuthUrl(const QByteArray &reply);

    const bool m_bReAuthorize;
    const bool m_bPreStepCanBackward;
    LivePlatInfo m_platInfo;
    QString m_strOpenId;
    QPushButton *m_pConnectBtn = nullptr;
    QWidget *m_pWaitingWidget = nullptr;
    QMovie *m_pWaitingMovie = nullptr;
    QWidget *m_pAddressWidget = nullptr;
    QLineEdit *m_pAddressEdit = nullptr;
    // Only with a follow account of the platform; read by nothing.
    QCheckBox *m_pFollowCheckBox = nullptr;
};
