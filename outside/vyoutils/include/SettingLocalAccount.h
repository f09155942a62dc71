#pragma once

#include "UserAccountInfo.h"

#include <QString>
#include <QVector>

// The accounts remembered on this computer. The list (order kept) goes to
// <data folder>/accounts.json; the access token, refresh token and login
// secret of each account that stays signed in go to the secret store as one
// item. Those of any other account are not kept: they live in the session.
class SettingLocalAccount
{
public:
    // Fills `accounts` with what is stored. A missing file is an empty list
    // (true). A file that does not parse is kept aside as accounts.json.broken;
    // whatever could be read is returned, with false.
    static bool readLocalAccount(QVector<UserAccountInfo> &accounts);
    // Replaces the stored list. Secrets of accounts no longer in it are
    // removed; *secretsLeft (when given) tells whether the secret store kept
    // one of them all the same (a keyring that refused the removal).
    static bool saveLocalAccount(const QVector<UserAccountInfo> &accounts, bool *secretsLeft = nullptr);

    static QString accountFilePath();
};
