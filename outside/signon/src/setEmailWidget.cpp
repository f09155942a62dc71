#include "setEmailWidget.h"

#include "CoreEngine.h"
#include "WebProxyEngine.h"

setEmailWidget::setEmailWidget(QWidget *parent)
    : AccountFieldEditor({tr("Change e-mail address"), tr("Current e-mail address:"), tr("New e-mail address"),
                          tr("Your e-mail address was changed. Sign in with it from now on."),
                          &VyoEngine::WebProxyEngine::requestModifyEmail, &VyoEngine::CoreEngine::getEmail},
                         parent)
{
    setObjectName(QStringLiteral("setEmailWidget"));
}
