#pragma once

#include "studiodesk/studiopage/StudioLeave.h"

#include <QString>

// Whether the studio starts again once it has left, and how the new start
// signs in; the page's sign-out, quit and restart requests fill it in.
class StudioRestartPlan
{
public:
    // true: the studio starts again after leaving (a sign-out); false: it ends.
    void setRestart(bool restart) { m_bIsLogout = restart; }
    bool restarts() const { return m_bIsLogout; }
    // A sign-out asked for; the new start hears of a language change or a
    // changed password.
    void signOut(bool changeLanguage, bool passwordChanged);
    // A forced sign-out asks nothing more; the web page's sign-in address
    // goes when a push or an upload was given up for it.
    void forcedSignOut(bool workGivenUp);
    // The quit prompt's answers: declined keeps the studio running and
    // forgets the address; confirmed keeps the address only when asked to.
    void quitDeclined();
    void quitConfirmed(bool keepSignInAddress);
    // The address the web page started this studio with; a switch of
    // account signs the new start in with it.
    void setWebLaunchAddress(const QString &address) { m_strWebLaunchUrl = address; }
    void signInWithWebLaunchAddress() { m_strRestartLoginUrl = m_strWebLaunchUrl; }
    void setSignOutOnRestart(bool signOut) { m_bLogoutOnRestart = signOut; }
    void setKeyringKeptAccount() { m_bKeyringKeptAccount = true; }
    StudioLeave::Restart options() const
    {
        return {m_bIsChangeLanguage, m_bIsModifyPwd, m_strRestartLoginUrl, m_bLogoutOnRestart, m_bKeyringKeptAccount};
    }

private:
    bool m_bIsLogout = false;
    bool m_bIsChangeLanguage = false;
    bool m_bIsModifyPwd = false;
    QString m_strRestartLoginUrl;
    bool m_bLogoutOnRestart = false;
    bool m_bKeyringKeptAccount = false;   // the keyring refused to forget the signed-out account
    QString m_strWebLaunchUrl;
};
