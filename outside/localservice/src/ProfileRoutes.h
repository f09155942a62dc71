#pragma once

#include "AccountStore.h"
#include "HttpResponse.h"

#include <functional>

class RouteTable;

// The signed-in user's own details: nickname, e-mail address, telephone
// number and avatar. Each route needs the access token of a signed-in user
// and changes only that user's account; a user id in the body is not read.
// Texts of the wrong form are refused with a code of their own, so the
// studio can say what is wrong. Avatars are PNG pictures kept below
// <data>/content/avatar/ under random names and served as content.
class ProfileRoutes
{
public:
    static constexpr int MaxNickNameChars = 32;
    static constexpr int MinPhoneDigits = 5;
    static constexpr int MaxPhoneDigits = 15;
    static constexpr int MaxAvatarSide = 1024;

    // origin: the service's own address ("http://127.0.0.1:<port>"), asked
    // per request because the port is known only once listening.
    ProfileRoutes(const QString &dataDir, AccountStore *accounts, std::function<QString()> origin);

    void addRoutes(RouteTable *routes);
    // Where the account's avatar is served; empty without one.
    QString avatarUrl(const AccountStore::Account &account) const;

    // The text as it is stored, or empty when the service refuses its form.
    static QString checkedNickName(const QString &text);
    static QString checkedEmail(const QString &text);
    static QString checkedTelephone(const QString &text);
    // Width and height of a PNG picture from its header; false for anything else.
    static bool pngSize(const QByteArray &bytes, int *width, int *height);

private:
    struct TextRow;
    HttpResponse changeText(const HttpRequest &request, const TextRow &row);
    HttpResponse changeAvatar(const HttpRequest &request);

    QString m_avatarDir;
    AccountStore *m_accounts;
    std::function<QString()> m_origin;
};
