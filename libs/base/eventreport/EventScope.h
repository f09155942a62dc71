#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// What every event of this process carries besides its own content: release,
// environment, tags, user, recent breadcrumbs and the system context. Not
// thread-safe: EventReport guards it.
class EventScope
{
public:
    void reset(const QString &release, const QString &environment);

    void setTag(const QString &key, const QString &value);
    void setUser(const QJsonObject &user);
    void addBreadcrumb(const QJsonObject &breadcrumb);

    // Fills the keys the event does not set itself; the event's own tags win.
    void applyTo(QJsonObject &event) const;
    // One line of JSON with release, environment, tags, user and contexts: what
    // a crash report carries of the scope.
    QByteArray crashScope() const;

private:
    static QJsonObject systemContexts();

    QString m_release;
    QString m_environment;
    QJsonObject m_tags;
    QJsonObject m_user;
    QJsonArray m_breadcrumbs;
};
