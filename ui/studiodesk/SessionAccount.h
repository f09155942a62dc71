#pragma once

#include "UserAccountInfo.h"

#include <QString>
#include <QVector>

// Finding the signed-in session among the accounts stored on this computer.
class SessionAccount
{
public:
    // The first stored account with the session's user id or its access
    // token; -1 when there is none.
    static int indexIn(const QVector<UserAccountInfo> &accounts, quint64 userId, const QString &accessToken);
};
