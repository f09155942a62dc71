/*
 * Sets up the shared account editor for the e-mail address and, once a change is accepted, updates
 * the matching account stored on this computer. The base class sends the request and emits
 * signal_changed, which runs rememberEmail() with the address from the service.
 */
#include "setEmailWidget.h"

#include "CoreEngine.h"
#include "SettingLocalAccount.h"
#include "WebProxyEngine.h"

#include <QDebug>

namespace {

// The account remembered on this computer signs in with the new address:
// the sign-in window offers it and a stay-signed-in start uses it.
void rememberEmail(const QString &email)
{
    const QString userId = QString::number(VyoEngine::CoreEngine::instance()->getUserId());
    QVector<UserAccountInfo> accounts;
    SettingLocalAccount::readLocalAccount(accounts);
    bool changed = false;
    for (UserAccountInfo &account : accounts) {
        // Matched by user id, because the address is the part that changes. An entry that already
        // has the new address does not cause a write.
        if (account.strUserId == userId && account.strAccount != email) {
            account.strAccount = email;
            changed = true;
        }
    }
    if (changed && !SettingLocalAccount::saveLocalAccount(accounts))
        qWarning() << "setEmailWidget: the remembered account keeps its earlier address";
}

} // namespace

setEmailWidget::setEmailWidget(QWidget *parent)
    : AccountFieldEditor({tr("Change e-mail address"), tr("Current e-mail address:"), tr("New e-mail address"),
                          tr("Your e-mail address was changed. Sign in with it from now on."),
                          &VyoEngine::WebProxyEngine::requestModifyEmail, &VyoEngine::CoreEngine::getEmail},
                         parent)
{
    setObjectName(QStringLiteral("setEmailWidget"));
    connect(this, &AccountFieldEditor::signal_changed, this, &rememberEmail);
}
