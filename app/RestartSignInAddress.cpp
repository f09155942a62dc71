/*
 * Recovers the query that the command line's sign-in address lacks, reading the variable once and
 * then removing it.
 */
#include "RestartSignInAddress.h"

#include "studiodesk/studiopage/RestartCommandLine.h"

#include <QByteArray>
#include <QtGlobal>

QString RestartSignInAddress::take(const QString &positional)
{
    const char *const name = RestartCommandLine::kSignInAddressVariable;
    if (!qEnvironmentVariableIsSet(name))
        return positional;
    const QString full = QString::fromUtf8(qgetenv(name));
    qunsetenv(name);
    if (positional.isEmpty())
        return positional;
    // The '?' must follow directly, so a longer path sharing the same beginning is refused.
    if (full == positional || full.startsWith(positional + QLatin1Char('?')))
        return full;
    return positional;
}
