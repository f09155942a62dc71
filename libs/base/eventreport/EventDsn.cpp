/*
 * Takes a DSN apart and builds the store address from it, stopping at the first check that fails.
 * A refused object carries only the reason. Checks run from the whole URL down to its parts, and
 * ServiceAddress judges the finished address last.
 */
#include "EventDsn.h"

#include "platform/ServiceAddress.h"

#include <QRegularExpression>

EventDsn EventDsn::refused(const QString &why)
{
    EventDsn dsn;
    dsn.m_error = why;
    return dsn;
}

EventDsn EventDsn::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return refused(QStringLiteral("no DSN is set"));
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return refused(QStringLiteral("the DSN is malformed"));
    static const QRegularExpression keyForm(QStringLiteral("^[0-9A-Za-z]+$"));
    const QString key = url.userName();
    if (!keyForm.match(key).hasMatch())
        return refused(QStringLiteral("the DSN carries no usable public key"));
    if (!url.password().isEmpty())
        return refused(QStringLiteral("the DSN carries a secret key"));
    if (url.hasQuery() || url.hasFragment())
        return refused(QStringLiteral("the DSN carries a query or fragment"));

    QString path = url.path();
    // The last path segment is the project and whatever precedes it stays as a prefix: "/base/42"
    // gives project 42 and the store path "/base/api/42/store/". For "/42" the prefix is empty.
    const int lastSlash = path.lastIndexOf(QLatin1Char('/'));
    const QString project = lastSlash < 0 ? QString() : path.mid(lastSlash + 1);
    static const QRegularExpression projectForm(QStringLiteral("^[0-9]+$"));
    if (!projectForm.match(project).hasMatch())
        return refused(QStringLiteral("the DSN carries no numeric project id"));
    path.truncate(lastSlash);

    QUrl store;
    store.setScheme(url.scheme().toLower());
    store.setHost(url.host());
    // port() is -1 when the DSN names none, and setPort(-1) leaves it unset.
    store.setPort(url.port());
    store.setPath(path + QStringLiteral("/api/") + project + QStringLiteral("/store/"));
    QString why;
    if (!ServiceAddress::isAllowed(store, &why))
        return refused(why);

    EventDsn dsn;
    dsn.m_publicKey = key;
    dsn.m_projectId = project;
    dsn.m_storeUrl = store;
    return dsn;
}

// A default-constructed object has no error but no address either, so it is not valid; EventReport
// uses one to mean that no DSN was given.
bool EventDsn::isValid() const { return m_error.isEmpty() && m_storeUrl.isValid(); }
QString EventDsn::error() const { return m_error; }
QString EventDsn::publicKey() const { return m_publicKey; }
QString EventDsn::projectId() const { return m_projectId; }
QUrl EventDsn::storeUrl() const { return m_storeUrl; }

QByteArray EventDsn::authHeader(const QString &clientName) const
{
    return QStringLiteral("Sentry sentry_version=7, sentry_client=%1, sentry_key=%2")
        .arg(clientName, m_publicKey)
        .toLatin1();
}
