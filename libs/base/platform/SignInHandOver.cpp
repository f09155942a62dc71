/*
 * Splits an address between a new process's command line and its environment and joins the two
 * again at the other end: withoutQuery() and putInto() serve the sender, and take() accepts the
 * variable only where it agrees with the positional argument.
 */
#include "SignInHandOver.h"

#include <QProcessEnvironment>

QString SignInHandOver::withoutQuery(const QString &address)
{
    const int query = address.indexOf(QLatin1Char('?'));
    return query < 0 ? address : address.left(query);
}

void SignInHandOver::putInto(QProcessEnvironment *environment, const QString &address)
{
    environment->remove(QLatin1String(Variable));
    if (!address.isEmpty())
        environment->insert(QLatin1String(Variable), address);
}

QString SignInHandOver::take(const QString &positional)
{
    if (!qEnvironmentVariableIsSet(Variable))
        return positional;
    const QString full = QString::fromUtf8(qgetenv(Variable));
    qunsetenv(Variable);
    if (positional.isEmpty())
        return positional;
    if (full == positional || full.startsWith(positional + QLatin1Char('?')))
        return full;
    return positional;
}

void SignInHandOver::putKeyringKept(QProcessEnvironment *environment, bool kept)
{
    environment->remove(QLatin1String(KeyringKeptVariable));
    if (kept)
        environment->insert(QLatin1String(KeyringKeptVariable), QStringLiteral("1"));
}

bool SignInHandOver::takeKeyringKept()
{
    const bool kept = qgetenv(KeyringKeptVariable) == "1";
    qunsetenv(KeyringKeptVariable);
    return kept;
}
