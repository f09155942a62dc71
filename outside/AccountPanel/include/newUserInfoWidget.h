#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class newUserInfoWidgetTestAccess;

namespace VyoEngine {
class WebProxyEngine;
}

// The profile page of the settings: avatar and nickname, which it changes
// itself at the web service, phone number and e-mail address with their
// change entries (the owner opens the editors), and the third-party (WeChat)
// binding row. A change the service accepts is the session's at once and is
// told with signal_updateNickName or signal_updateAvatarPix; every outcome
// is told in plain words with signal_changedSuccess or signal_changedFail.
// GUI thread only.
class newUserInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit newUserInfoWidget(QWidget *parent = nullptr);

    // Empty phone or e-mail texts show as not set.
    void setUserInfo(const QString &nickName, const QString &phone, const QString &email);
    void setAvatar(const QPixmap &avatar);
    // bound: the account is bound to WeChat; the unbind button shows only then.
    void setThirdBindWidget(bool bound);

signals:
    void signal_changedSuccess(QString message);
    void signal_changedFail(QString message);
    void signal_updateNickName(QString nickName);
    void signal_updateAvatarPix(QPixmap avatar);
    void signal_unboundWechat();
    void signal_toOpenSetPhoneNumberWidget();
    void signal_toOpenSetEmailWidget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::newUserInfoWidgetTestAccess;

    QWidget *createHead();
    QPushButton *addEntryRow(QGridLayout *grid, const QString &caption, QLabel *&value,
                             const QString &buttonText);
    void setNickNameEditing(bool editing);
    void saveNickName();
    void chooseAvatar();
    void sendAvatar(const QString &path);
    void onAccountDetailChanged(int networkError, int returnCode, const QString &detail, const QString &value,
                                const QString &errorText);

    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    QPushButton *m_pAvatarButton = nullptr;
    QPushButton *m_pAvatarChangeButton = nullptr;
    QLabel *m_pNickName = nullptr;
    QPushButton *m_pNickNameEditButton = nullptr;
    QLineEdit *m_pNickNameEdit = nullptr;
    QPushButton *m_pNickNameSave = nullptr;
    QPushButton *m_pNickNameCancel = nullptr;
    QLabel *m_pPhone = nullptr;
    QLabel *m_pEmail = nullptr;
    QLabel *m_pBindState = nullptr;
    QPushButton *m_pUnbindButton = nullptr;
    // The picture sent, kept until the service has answered.
    QImage m_pendingAvatar;
    bool m_bNickNameBusy = false;
    bool m_bBound = false;
};
