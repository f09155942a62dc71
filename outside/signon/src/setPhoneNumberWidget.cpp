/*
 * Configures the shared account editor for the phone number: its texts, the request that sends a
 * new number and the getter that reads the current one.
 */
#include "setPhoneNumberWidget.h"

#include "CoreEngine.h"
#include "WebProxyEngine.h"

setPhoneNumberWidget::setPhoneNumberWidget(QWidget *parent)
    : AccountFieldEditor({tr("Change phone number"), tr("Current phone number:"), tr("New phone number, e.g. +4915112345678"),
                          tr("Your phone number was changed."), &VyoEngine::WebProxyEngine::requestModifyMobile,
                          &VyoEngine::CoreEngine::getTelephone},
                         parent)
{
    setObjectName(QStringLiteral("setPhoneNumberWidget"));
}
