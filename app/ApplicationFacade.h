#pragma once

#include <QObject>
#include <QString>

// The main program's start-up object, one per process and never deleted: it
// takes the start parameters from main() and drives the road to a signed-in
// studio on the event loop.
class ApplicationFacade : public QObject
{
    Q_OBJECT

public:
    static ApplicationFacade *instance();

    // True when the first-run marker is missing; the answer is kept.
    bool checkOcuviIsFirstRunning();
    void startLogin(bool bIsRestart, bool bIsChangeLanguage, bool bIsModifyPassword,
                    const QString &strSchemeLogin, bool bLogOutOpenForget);

public slots:
    void slot_messageReceived(QString strMsg);

private:
    ApplicationFacade();

    bool m_bIsRestart = false;
    bool m_bIsChangeLanguage = false;
    bool m_bIsModifyPassword = false;
    QString m_strSchemeLogin;
    bool m_bLogOutOpenForget = false;
    bool m_bIsFirstRunning = false;
    // The last message of a later start, kept for the window that will show it.
    QString m_strPendingMessage;
};
