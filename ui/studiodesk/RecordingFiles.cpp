/*
 * Builds the paths of recordings, creates their folders and deletes leftovers, with everything
 * hanging off m_strRecordPath. initRecordPath has to run first, because the path builders and the
 * clean-up use that root as it stands. Folders with content and single pieces are deleted through
 * RecordingFolderGuard, while the sweep of old folders relies on rmdir. Since stamps sort as text
 * in time order, a folder's age is read from its name.
 */
#include "RecordingFiles.h"

#include "SettingsDataManager.h"
#include "recordmanager/RecordingFolderGuard.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// Each stamp is 19 characters, such as 20240309-140507.042, with the largest unit first. The sweep
// depends on both the fixed length and the order, so a change here changes what it deletes.
const char kStampFormat[] = "yyyyMMdd-hhmmss.zzz";
const char kPieceSuffix[] = "_video.mp4";
const int kSweepAgeDays = 30;

} // namespace

RecordingFiles::RecordingFiles(Clock clock)
    : m_clock(std::move(clock))
{
}

QString RecordingFiles::stamp(const QDateTime &when)
{
    return when.toString(QLatin1String(kStampFormat));
}

QDateTime RecordingFiles::now() const
{
    // Calling an empty std::function throws, hence the test before use.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void RecordingFiles::initRecordPath()
{
    // The path is kept even if creating it fails, so later calls still build names under it.
    m_strRecordPath = RecordingFolderGuard::recordingsRoot();
    if (!QDir().mkpath(m_strRecordPath))
        qWarning() << "Create user record file save path error";
}

RecordingFiles::FirstPiece RecordingFiles::firstPiece() const
{
    // The clock is read once; two reads could differ by a millisecond and give folder and file
    // different stamps.
    const QString name = stamp(now());
    const QString folder = m_strRecordPath + QLatin1Char('/') + name;
    return {folder, folder + QLatin1Char('/') + name + QLatin1String(kPieceSuffix)};
}

QString RecordingFiles::newRecordingFolder() const
{
    return m_strRecordPath + QLatin1Char('/') + stamp(now());
}

QString RecordingFiles::pieceFileIn(const QString &folder) const
{
    return folder + QLatin1Char('/') + stamp(now()) + QLatin1String(kPieceSuffix);
}

bool RecordingFiles::ensureFolder(const QString &folder)
{
    if (QDir(folder).exists() || QDir().mkpath(folder)) {
        qInfo() << "Create user record file save path success,path:" << folder;
        return true;
    }
    qWarning() << "Create user record file save path error";
    return false;
}

bool RecordingFiles::removeRecordingFolder(const QString &folder) const
{
    if (folder.isEmpty())
        return false;
    QString why;
    if (!RecordingFolderGuard::isRecordingFolder(m_strRecordPath, folder, &why)) {
        qWarning() << "refused to remove the recording folder" << folder << why;
        return false;
    }
    return RecordingFolderGuard::removeInside(m_strRecordPath, folder);
}

void RecordingFiles::handleLastRecordTempFile()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const QString sub = settings->getCurRecordSubPath();
    // The upload flag must be read before it is cleared below, since it is what keeps the pieces
    // of an interrupted upload from being deleted.
    if (!sub.isEmpty() && QFileInfo(sub).isDir() && !settings->getUploadingVideoFlag())
        removeUnfinishedPieces(sub);
    if (!sub.isEmpty())
        settings->setCurRecordSubPath(QString());
    if (settings->getUploadingVideoFlag())
        settings->setUploadingVideoFlag(false);
    if (!settings->getRecordSavePath().isEmpty())
        sweepEmptyOldFolders();
}

// The folder comes from a settings file: it is emptied only when it is a
// recording folder of this user.
void RecordingFiles::removeUnfinishedPieces(const QString &folder) const
{
    QString why;
    if (!RecordingFolderGuard::isStrictlyInside(m_strRecordPath, folder, &why)) {
        qWarning() << "left the remembered recording folder alone:" << folder << why;
        return;
    }
    const QDir dir(folder);
    // Lists only the folder's own mp4 files, not those in subfolders. The folder itself stays, and
    // a later sweep can take it once it is empty and old enough.
    for (const QFileInfo &entry : dir.entryInfoList({QStringLiteral("*.mp4")}, QDir::Files | QDir::System)) {
        qInfo() << entry.absoluteFilePath();
        RecordingFolderGuard::removeInside(m_strRecordPath, entry.absoluteFilePath());
    }
}

// Only empty folders named like an older stamp go; links are never followed.
void RecordingFiles::sweepEmptyOldFolders() const
{
    const QDir root(m_strRecordPath);
    if (!root.exists())
        return;
    // At noon on 31 March 2024 the cutoff is 20240301-120000.000, so a folder stamped
    // 20240301-115959.999 qualifies and one stamped exactly at the cutoff stays.
    const QString cutoff = stamp(now().addDays(-kSweepAgeDays));
    const QFileInfoList entries =
        root.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() || entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        qInfo() << " strDirName: " << name << "---strLast30Time:" << cutoff;
        if (name.size() != cutoff.size() || name >= cutoff)
            continue;
        // rmdir fails on a folder that still has content, and this is what keeps old recordings; a
        // recursive removal here would delete them.
        root.rmdir(name);
        qInfo() << "remove----" << entry.absoluteFilePath();
    }
}
