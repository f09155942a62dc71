#pragma once

#include <QString>

// Which way a start signs in. The first rule that applies wins: a scheme
// sign-in text carried over a restart, the start address of a web page, the
// forgotten-password page, the stored refresh token, else the sign-in window.
class SignInRoad
{
public:
    enum Road
    {
        SchemeText,
        StartAddress,
        ForgetPage,
        Silent,
        Window,
    };

    static Road decide(const QString &schemeLogin, const QString &startAddress, bool openForgetPage,
                       bool silentAllowed);

    // Every road but the silent one asks for the upgrade list at once; the
    // silent one asks once the main window is up.
    static bool requestsUpgradeAtStart(Road road);
};
