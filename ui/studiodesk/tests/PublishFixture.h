#pragma once

#include "LiveServiceFixture.h"
#include "studiodesk/publish/RecordUploader.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"

#include "SettingsDataManager.h"
#include "VyoSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// An uploader that only records what it is asked; tests emit its signals.
class UploaderDouble : public RecordUploader
{
public:
    using RecordUploader::RecordUploader;

    bool uploadVideoFileToCos(const QString &file, const QString &, const QString &title, const QString &,
                              const QString &, int level, int, const QString &, const QString &,
                              const QString &) override
    {
        ++starts;
        lastFile = file;
        lastTitle = title;
        lastLevel = level;
        return true;
    }
    bool cancel() override
    {
        ++cancels;
        return transferring;
    }

    int starts = 0;
    int cancels = 0;
    bool transferring = false;
    QString lastFile;
    QString lastTitle;
    int lastLevel = 0;
};

// The local service with a signed-in account and a seeded team "team-live"
// (space "s1" with folders "f1" > "f2" > "f3"), its object storage, the new
// web service on, and
// the user's recordings folder in a temporary folder, where recording
// folders for the tasks' videos are made.
class PublishFixture : public LiveServiceFixture
{
public:
    static constexpr qint64 QuotaBytes = 1000000;

    explicit PublishFixture(const QString &folder) : LiveServiceFixture(folder)
    {
        VyoEngine::SessionUser user;
        user.userId = userId();
        VyoEngine::CoreEngine::instance()->setSignedInUser(user);
        VyoSettings::instance()->setSettings(QStringLiteral("Preferences/recordSavePath"), m_recordings.path());
        qputenv("OCUVI_STORAGE_URL_TEMPLATE", (service().baseUrl().toString() + QStringLiteral("/storage/{bucket}")).toUtf8());
        SettingsDataManager::Instance()->setUseNewWebService(true);
        writeTeams({QJsonObject{{QStringLiteral("teamId"), QLatin1String(Team)},
                                {QStringLiteral("name"), QStringLiteral("Studio team")},
                                {QStringLiteral("members"), QJsonArray{double(userId())}},
                                {QStringLiteral("spaces"), QJsonArray{space(QStringLiteral("s1"), {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")})}}}});
    }

    ~PublishFixture()
    {
        qunsetenv("OCUVI_STORAGE_URL_TEMPLATE");
        SettingsDataManager::Instance()->setUseNewWebService(false);
        SettingsDataManager::Instance()->setUploadingVideoFlag(false);
        VyoSettings::instance()->removeSettings(QStringLiteral("Preferences/recordSavePath"));
        VyoEngine::CoreEngine::instance()->clearSignedInUser();
    }

    // A space whose folders nest one in the other, in the given order.
    static QJsonObject space(const QString &id, const QStringList &nestedFolders)
    {
        QJsonArray folders;
        for (int i = nestedFolders.size() - 1; i >= 0; --i) {
            QJsonObject folder{{QStringLiteral("resourceId"), nestedFolders.at(i)},
                               {QStringLiteral("title"), QStringLiteral("Folder ") + nestedFolders.at(i)}};
            if (!folders.isEmpty())
                folder.insert(QStringLiteral("folders"), folders);
            folders = QJsonArray{folder};
        }
        return {{QStringLiteral("spaceId"), id}, {QStringLiteral("name"), QStringLiteral("Space ") + id},
                {QStringLiteral("logo"), QString()}, {QStringLiteral("quotaBytes"), double(QuotaBytes)},
                {QStringLiteral("usedBytes"), 0}, {QStringLiteral("folders"), folders}};
    }

    bool writeTeams(const QJsonArray &teams)
    {
        QSaveFile file(service().dataDir() + QStringLiteral("/teams.json"));
        return file.open(QIODevice::WriteOnly)
               && file.write(QJsonDocument(QJsonObject{{QStringLiteral("teams"), teams}}).toJson()) > 0
               && file.commit();
    }

    QString recordingsRoot() const { return RecordingFolderGuard::recordingsRoot(); }

    // A video of `bytes` bytes in a recording folder named by a start stamp.
    QString recordedVideo(int index, int bytes = 1000) const
    {
        const QString folder = QStringLiteral("%1/20240301-1100%2.000").arg(recordingsRoot()).arg(index, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/video.mp4"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(bytes, 'v'));
        return file.fileName();
    }

private:
    QTemporaryDir m_recordings;
};

// Answers the next modal "Save File" dialog: `before` runs while it is open,
// then it saves to `target` (an empty target closes it), confirming the
// replacement of an existing file. `proposed` gets the path it proposed.
inline void answerSaveDialog(const QString &target, QString *proposed, std::function<void()> before = {})
{
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            answerSaveDialog(target, proposed, before);
            return;
        }
        if (proposed) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            *proposed = dialog->directory().absoluteFilePath(name ? name->text() : QString());
        }
        if (before)
            before();
        if (target.isEmpty()) {
            dialog->reject();
            return;
        }
        // An existing target is confirmed in a box of its own.
        QTimer::singleShot(0, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}
