#include "StudioRestartPlan.h"

void StudioRestartPlan::signOut(bool changeLanguage, bool passwordChanged)
{
    m_restart = true;
    m_options.changeLanguage = changeLanguage;
    m_options.modifyPassword = passwordChanged;
}

void StudioRestartPlan::forcedSignOut(bool workGivenUp)
{
    signOut(false, false);
    if (workGivenUp)
        m_options.signInAddress.clear();
}

void StudioRestartPlan::quitDeclined()
{
    m_restart = false;
    m_options.signInAddress.clear();
}

void StudioRestartPlan::quitConfirmed(bool keepSignInAddress)
{
    if (!keepSignInAddress)
        m_options.signInAddress.clear();
}
