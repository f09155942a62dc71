/*
 * Holds the data that the events of a process share and merges it into event objects. The setters
 * change the stored values, applyTo adds them to one event, and crashScope runs applyTo on an
 * empty object to get the same data as bytes. reset puts release and environment in place and
 * empties the rest, so tags, a user or breadcrumbs set before it are lost.
 */
#include "EventScope.h"

#include <QJsonDocument>
#include <QSysInfo>

namespace {

// The newest breadcrumbs are what explain an event; older ones are dropped.
constexpr int kMaxBreadcrumbs = 100;

void insertIfMissing(QJsonObject &event, const QString &key, const QJsonValue &value)
{
    // An empty string counts as not set: without a release the event gets no "release" key at all.
    if (!event.contains(key) && !(value.isString() && value.toString().isEmpty()))
        event.insert(key, value);
}

} // namespace

void EventScope::reset(const QString &release, const QString &environment)
{
    m_release = release;
    m_environment = environment;
    m_tags = QJsonObject();
    m_user = QJsonObject();
    m_breadcrumbs = QJsonArray();
}

void EventScope::setTag(const QString &key, const QString &value)
{
    m_tags.insert(key, value);
}

void EventScope::setUser(const QJsonObject &user)
{
    m_user = user;
}

void EventScope::addBreadcrumb(const QJsonObject &breadcrumb)
{
    m_breadcrumbs.append(breadcrumb);
    // Trimming from the front keeps the order of arrival: the 101st breadcrumb pushes out the
    // first.
    while (m_breadcrumbs.size() > kMaxBreadcrumbs)
        m_breadcrumbs.removeFirst();
}

QJsonObject EventScope::systemContexts()
{
    return QJsonObject{
        {QStringLiteral("os"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Linux")},
                                           {QStringLiteral("version"), QSysInfo::kernelVersion()},
                                           {QStringLiteral("distribution"), QSysInfo::prettyProductName()}}},
        {QStringLiteral("device"), QJsonObject{{QStringLiteral("arch"), QSysInfo::currentCpuArchitecture()}}}};
}

void EventScope::applyTo(QJsonObject &event) const
{
    insertIfMissing(event, QStringLiteral("release"), m_release);
    insertIfMissing(event, QStringLiteral("environment"), m_environment);
    if (!m_user.isEmpty())
        insertIfMissing(event, QStringLiteral("user"), m_user);
    // The scope's tags come first and the event's own are laid over them: scope {a: 1, b: 2} and
    // event {b: 3} give {a: 1, b: 3}. insertIfMissing would lose the scope's tags as soon as the
    // event had one of its own.
    QJsonObject tags = m_tags;
    const QJsonObject own = event.value(QStringLiteral("tags")).toObject();
    for (auto it = own.begin(); it != own.end(); ++it)
        tags.insert(it.key(), it.value());
    if (!tags.isEmpty())
        event.insert(QStringLiteral("tags"), tags);
    if (!m_breadcrumbs.isEmpty())
        insertIfMissing(event, QStringLiteral("breadcrumbs"), QJsonObject{{QStringLiteral("values"), m_breadcrumbs}});
    insertIfMissing(event, QStringLiteral("contexts"), systemContexts());
}

QByteArray EventScope::crashScope() const
{
    // Breadcrumbs change too often to be rebuilt into the crash buffers.
    EventScope withoutBreadcrumbs = *this;
    withoutBreadcrumbs.m_breadcrumbs = QJsonArray();
    QJsonObject scope;
    withoutBreadcrumbs.applyTo(scope);
    return QJsonDocument(scope).toJson(QJsonDocument::Compact);
}
