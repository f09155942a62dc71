#pragma once

#include "studiodesk/studiopage/StudioLeave.h"

#include <QString>

// Whether the studio starts again once it has left, and how the new start
// signs in; the page's sign-out, quit and restart requests fill it in.
class StudioRestartPlan
{
public:
    // true: the studio starts again after leaving (a sign-out); false: it ends.
    void setRestart(bool restart) { m_restart = restart; }
    bool restarts() const { return m_restart; }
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
    void setWebLaunchAddress(const QString &address) { m_webLaunchAddress = address; }
    void signInWithWebLaunchAddress() { m_options.signInAddress = m_webLaunchAddress; }
    void setSignOutOnRestart(bool signOut) { m_options.logoutOnRestart = signOut; }
    void setKeyringKeptAccount() { m_options.keyringKeptAccount = true; }
    const StudioLeave::Restart &options() const { return m_options; }

private:
    bool m_restart = false;
    StudioLeave::Restart m_options;
    QString m_webLaunchAddress;
};
