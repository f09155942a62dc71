#pragma once

#include <QDateTime>
#include <QString>

// One stored account. The tokens and the login secret live in the secret
// store, never in the account file; SettingLocalAccount moves them there.
struct UserAccountInfo
{
    QString strAccount;
    QString strUserId;
    QString strUserName;
    QString strAccessToken;
    QString strRefreshToken;
    QString strLoginSecret;
    bool bRememberLoginState = false;
    int nLoginType = 0;
    QDateTime lastLoginTime;

    // The same account: account name, user id and login type. Tokens and the
    // other details may differ between two copies of one account.
    bool operator==(const UserAccountInfo &other) const;
    bool operator!=(const UserAccountInfo &other) const;
};
