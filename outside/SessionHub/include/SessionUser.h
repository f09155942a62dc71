#pragma once

#include <QString>

namespace VyoEngine {

// The signed-in user as the web service describes it.
struct SessionUser
{
    quint64 userId = 0;
    QString userName;
    QString telephone;
    QString email;
    QString studioAccountId;
    QString vendorAccountId;
    QString nickName;
    QString avatarUrl;
    int shipCard = 0;   // membership level of the account; 0 for a free one
};

} // namespace VyoEngine
