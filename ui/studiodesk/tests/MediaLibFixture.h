#pragma once

#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "studiodesk/medialibrary/MediaLibManager.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

// Long enough for a loaded machine; the waits end as soon as the condition holds.
constexpr int kMediaLibWaitMs = 20000;

// A catalogue of its own over a cache folder the test chooses; the studio's
// one instance stays untouched.
class TestMediaLibManager : public MediaLibManager
{
public:
    explicit TestMediaLibManager(const QString &root, const QString &language = QStringLiteral("en"))
        : MediaLibManager(language), m_root(root)
    {
    }

protected:
    QString cacheRoot() const override { return m_root; }

private:
    QString m_root;
};

// The local service with a signed-in session: the catalogue's requests carry
// its access token. Ended by the destructor.
struct MediaLibService
{
    explicit MediaLibService(const QString &dataDir) : service(std::make_unique<LocalServiceProcess>(dataDir)) {}
    ~MediaLibService()
    {
        VyoEngine::CoreEngine::instance()->getLoginObject()->clearLoginInfo();
        qunsetenv("OCUVI_SERVICE_BASE_URL");
    }
    bool start()
    {
        const QString email = QStringLiteral("medialib@localhost");
        const QString password = QStringLiteral("media-library-pass");
        if (!service->addAccount(email, password) || !service->start())
            return false;
        qputenv("OCUVI_SERVICE_BASE_URL", service->baseUrl().toString().toUtf8());
        const QByteArray login = QJsonDocument(QJsonObject{{"account", email}, {"password", password}}).toJson();
        const QJsonObject data = service->post("/api/v1/account/login", login).json().value("data").toObject();
        VyoEngine::CoreEngine::instance()->getLoginObject()->setLoginTokens(
            data.value("accessToken").toString(), data.value("refreshToken").toString(), QString(),
            QDateTime::currentDateTimeUtc().addSecs(3600));
        return !data.value("accessToken").toString().isEmpty();
    }
    // A file below the service's content folder and its address.
    QString content(const QString &name, const QByteArray &bytes) const
    {
        const QString path = service->dataDir() + QStringLiteral("/content/") + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return service->baseUrl().toString() + QStringLiteral("/content/") + name;
    }
    // How often the service was asked for a path.
    int requestsFor(const QString &path) const
    {
        int count = 0;
        for (const QJsonValue &request : service->requests())
            count += request.toObject().value("path").toString() == path ? 1 : 0;
        return count;
    }
    std::unique_ptr<LocalServiceProcess> service;
};

// Every worker of the global pool held busy until release, so started tasks
// wait in its queue.
class BusyPool
{
public:
    BusyPool()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        m_workers = pool->maxThreadCount();
        auto started = std::make_shared<QSemaphore>();
        for (int i = 0; i < m_workers; ++i) {
            std::shared_ptr<QSemaphore> release = m_release;
            pool->start([started, release] {
                started->release();
                release->acquire();
            });
        }
        started->acquire(m_workers);
    }
    ~BusyPool() { release(); }
    void release()
    {
        m_release->release(m_workers);
        m_workers = 0;
    }

private:
    int m_workers = 0;
    // Shared with the workers, which may still hold it after this is gone.
    std::shared_ptr<QSemaphore> m_release = std::make_shared<QSemaphore>();
};

inline QByteArray pngOf(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// A catalogue answer as the service sends it.
inline QByteArray mediaLibAnswer(const QString &key, const QJsonArray &list)
{
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", QJsonObject{{key, list}}}}).toJson();
}

inline QJsonArray mediaLibCategories(int count, int firstId = 1)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", firstId + i}, {"name", QStringLiteral("Cat %1").arg(firstId + i)}});
    return list;
}
