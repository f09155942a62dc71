#pragma once

#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/StoreListeners.h"
#include "TempHome.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/filetransfermanager/FileSourceTransferManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// A user cache folder in a throw-away home, holding whatever scenario file a
// test writes before it opens the two stores on that folder.
class ScenarioFixture
{
public:
    ScenarioFixture() : m_cacheDir(m_home.dataDir() + QStringLiteral("/4242")) { QDir().mkpath(m_cacheDir); }

    QString cacheDir() const { return m_cacheDir; }
    QString scenarioPath() const { return m_cacheDir + QStringLiteral("/scenarioinfo.ini"); }
    QString usingFilesPath() const { return m_cacheDir + QStringLiteral("/usingfileinfo.ini"); }

    void writeScenario(const QByteArray &bytes) const { writeFile(scenarioPath(), bytes); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    EpisodeInfoManager &open()
    {
        const QString folder = m_cacheDir;
        m_store.reset();
        m_files.reset(new UsingFileInfoManager([folder] { return folder; }));
        m_store.reset(new EpisodeInfoManager([folder] { return folder; }, m_files.get()));
        StoreListeners::attach(m_store.get());
        // File transfers started by the test's cards report to this model.
        FileSourceTransferManager::getInstance()->setScenarioStore(m_store.get());
        return *m_store;
    }

    EpisodeInfoManager &store() { return *m_store; }
    UsingFileInfoManager &files() { return *m_files; }

    // The "scenario" object of the file as it is on disk once the saves made
    // so far are written.
    QJsonObject savedScenario() const
    {
        if (m_store)
            m_store->flushSaves();
        return QJsonDocument::fromJson(readFile(scenarioPath())).object().value(QStringLiteral("scenario")).toObject();
    }

private:
    TempHome m_home;
    QString m_cacheDir;
    std::unique_ptr<UsingFileInfoManager> m_files;
    std::unique_ptr<EpisodeInfoManager> m_store;
};
