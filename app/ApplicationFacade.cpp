#include "ApplicationFacade.h"

#include "OpenglImageManager.h"
#include "UserFolders.h"

#include <QDebug>
#include <QFileInfo>

ApplicationFacade *ApplicationFacade::instance()
{
    static ApplicationFacade *const facade = new ApplicationFacade;
    return facade;
}

ApplicationFacade::ApplicationFacade()
{
    // The image-effects engine exists from the start of the process on.
    OpenglImageManager::instance();
}

bool ApplicationFacade::checkOcuviIsFirstRunning()
{
    const QString marker = QStringLiteral("%1/vyo.data.new").arg(UserFolders::dataDir());
    m_bIsFirstRunning = !QFileInfo::exists(marker);
    qInfo() << "HHHHH ----- checkOcuviIsFirstRunning(),m_bIsFirstRunning=" << m_bIsFirstRunning;
    return m_bIsFirstRunning;
}

// The scheme sign-in text may carry a token: it is kept, never logged.
void ApplicationFacade::startLogin(bool bIsRestart, bool bIsChangeLanguage, bool bIsModifyPassword,
                                   const QString &strSchemeLogin, bool bLogOutOpenForget)
{
    m_bIsRestart = bIsRestart;
    m_bIsChangeLanguage = bIsChangeLanguage;
    m_bIsModifyPassword = bIsModifyPassword;
    m_strSchemeLogin = strSchemeLogin;
    m_bLogOutOpenForget = bLogOutOpenForget;
    qInfo() << "Start the Ocuvi program with these parameters -- Restart value:" << m_bIsRestart
            << ",isChangeLanguage value:" << m_bIsChangeLanguage
            << ",isModifyPassword value:" << m_bIsModifyPassword
            << ",log out and open forget widget state:" << m_bLogOutOpenForget;
}

void ApplicationFacade::slot_messageReceived(QString strMsg)
{
    m_strPendingMessage = strMsg;
}
