/*
 * Ranks the sign-in inputs by early returns: a scheme text hides a start address, and
 * silentAllowed counts only when the three inputs before it are absent.
 */
#include "SignInRoad.h"

SignInRoad::Road SignInRoad::decide(const QString &schemeLogin, const QString &startAddress, bool openForgetPage,
                                    bool silentAllowed)
{
    if (!schemeLogin.isEmpty())
        return SchemeText;
    if (!startAddress.isEmpty())
        return StartAddress;
    if (openForgetPage)
        return ForgetPage;
    return silentAllowed ? Silent : Window;
}

bool SignInRoad::requestsUpgradeAtStart(Road road)
{
    return road != Silent;
}
