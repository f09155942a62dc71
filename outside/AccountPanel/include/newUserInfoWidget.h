#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

// The profile page of the settings: avatar, nickname, phone number and
// e-mail address with their change entries, and the third-party (WeChat)
// binding row. The owner fills it and answers its requests.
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
    bool isThirdBound() const { return m_bBound; }
    // The phone and e-mail change entries; hidden until the owner has editors for them.
    void setChangeEntriesShown(bool shown);

signals:
    void signal_changedSuccess(QString message);
    void signal_changedFail(QString message);
    void signal_updateNickName(QString nickName);
    void signal_updateAvatarPix(QPixmap avatar);
    void signal_unboundWechat();
    void signal_toOpenSetPhoneNumberWidget();
    void signal_toOpenSetEmailWidget();

private:
    QPushButton *addEntryRow(QGridLayout *grid, const QString &caption, QLabel *&value,
                             const QString &buttonText);

    QLabel *m_pAvatar = nullptr;
    QLabel *m_pNickName = nullptr;
    QLabel *m_pPhone = nullptr;
    QLabel *m_pEmail = nullptr;
    QLabel *m_pBindState = nullptr;
    QPushButton *m_pUnbindButton = nullptr;
    QPushButton *m_pPhoneButton = nullptr;
    QPushButton *m_pEmailButton = nullptr;
    bool m_bBound = false;
};
