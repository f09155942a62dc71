#include "StudioRestartPlan.h"

void StudioRestartPlan::signOut(bool changeLanguage, bool passwordChanged)
{
    m_bIsLogout = true;
    m_bIsChangeLanguage = changeLanguage;
    m_bIsModifyPwd = passwordChanged;
}

void StudioRestartPlan::forcedSignOut(bool workGivenUp)
{
    signOut(false, false);
    if (workGivenUp)
        m_strRestartLoginUrl.clear();
}

void StudioRestartPlan::quitDeclined()
{
    m_bIsLogout = false;
    m_strRestartLoginUrl.clear();
}

void StudioRestartPlan::quitConfirmed(bool keepSignInAddress)
{
    if (!keepSignInAddress)
        m_strRestartLoginUrl.clear();
}
