/*
 * Builds time-stamped recording paths and decides what happens to the folder that the settings
 * still remember from an earlier run. initRecordPath has to run first, because the other members
 * join paths onto m_strRecordPath or check against it. noteRecordingEnded copies the current
 * sub-path to a second settings key, and handleLastRecordTempFile later compares the two values to
 * choose between keeping the folder and deleting its pieces. Recordings are deleted through
 * RecordingFolderGuard, while old empty folders go through a plain rmdir.
 */
#include "RecordingFiles.h"

#include "SettingsDataManager.h"
#include "studiodesk/publish/UploadManager.h"
#include "platform/ContainedPath.h"
#include "studiodesk/recordmanager/RecordingFolderGuard.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Fixed width with the largest unit first, so comparing two stamps as strings also compares them
// in time. sweepEmptyOldFolders depends on this; a format without zero padding or with the day
// first would break it.
const char kStampFormat[] = "yyyyMMdd-hhmmss.zzz";
const char kPieceSuffix[] = "_video.mp4";
const int kSweepAgeDays = 30;
// The recording folder the user last finished or abandoned; equal to the
// remembered sub-path when the program did not end during that recording.
const char kEndedRecordingKey[] = "endedRecordSubPath";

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
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void RecordingFiles::initRecordPath()
{
    m_strRecordPath = RecordingFolderGuard::recordingsRoot();
    if (!QDir().mkpath(m_strRecordPath))
        qWarning() << "Create user record file save path error";
}

RecordingFiles::FirstPiece RecordingFiles::firstPiece() const
{
    // The clock is read once for both names. Two reads could fall in different milliseconds and
    // give the file another stamp than its folder. At 14:07:09.042 on 5 March 2024 the file is
    // 20240305-140709.042/20240305-140709.042_video.mp4 under the root.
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
    // Reads the clock anew, so a later piece in the same folder gets its own name; nothing is
    // created on disk here.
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
    // An empty path is turned down without a warning, unlike a path that the guard refuses.
    if (folder.isEmpty())
        return false;
    QString why;
    if (!RecordingFolderGuard::isRecordingFolder(m_strRecordPath, folder, &why)) {
        qWarning() << "refused to remove the recording folder" << folder << why;
        return false;
    }
    return RecordingFolderGuard::removeInside(m_strRecordPath, folder);
}

QString RecordingFiles::handleLastRecordTempFile()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const QString sub = settings->getCurRecordSubPath();
    // Ended means both values are set and equal. With sub-path A, a key holding A counts as ended,
    // while an empty key or B counts as interrupted.
    const bool ended = !sub.isEmpty() && settings->getConfigValue(QLatin1String(kEndedRecordingKey), QString()) == sub;
    QString kept;
    if (!sub.isEmpty() && QFileInfo(sub).isDir()) {
        if (!ended)
            kept = keptRecording(sub);
        else if (!settings->getUploadingVideoFlag())
            removeEndedPieces(sub);
    }
    // The settings are cleared after the branch above has used them. Resetting the upload flag
    // earlier would let removeEndedPieces run during a pending upload.
    if (!sub.isEmpty())
        settings->setCurRecordSubPath(QString());
    if (!settings->getConfigValue(QLatin1String(kEndedRecordingKey), QString()).isEmpty())
        settings->setConfigValue(QLatin1String(kEndedRecordingKey), QString());
    if (settings->getUploadingVideoFlag())
        settings->setUploadingVideoFlag(false);
    if (!settings->getRecordSavePath().isEmpty())
        sweepEmptyOldFolders();
    return kept;
}

void RecordingFiles::noteRecordingEnded()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setConfigValue(QLatin1String(kEndedRecordingKey), settings->getCurRecordSubPath());
    settings->saveUserSettingsConfigs();
}

// A recording the program ended in the middle of plays up to its last second:
// it stays where it is.
QString RecordingFiles::keptRecording(const QString &folder) const
{
    QString why;
    if (!RecordingFolderGuard::isRecordingFolder(m_strRecordPath, folder, &why)) {
        qWarning() << "left the remembered recording folder alone:" << folder << why;
        return QString();
    }
    // A folder without an mp4 file is reported as nothing kept, although it stays on disk.
    if (QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files).isEmpty())
        return QString();
    qInfo() << "a recording interrupted by the end of the program was kept in" << folder;
    return folder;
}

// The folder comes from a settings file: it is emptied only when it is a
// recording folder of this user, and a video the upload queue names stays.
void RecordingFiles::removeEndedPieces(const QString &folder) const
{
    QString why;
    if (!ContainedPath::isStrictlyInside(m_strRecordPath, folder, &why)) {
        qWarning() << "left the remembered recording folder alone:" << folder << why;
        return;
    }
    const QSet<QString> queued = UploadManager::filesNamedByQueue();
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList({QStringLiteral("*.mp4")}, QDir::Files | QDir::System)) {
        const QString path = entry.absoluteFilePath();
        // The set matches exact strings, so the path is normalised before the lookup.
        if (queued.contains(QDir::cleanPath(path))) {
            qInfo() << "kept" << path << "for the upload queue";
            continue;
        }
        qInfo() << path;
        RecordingFolderGuard::removeInside(m_strRecordPath, path);
    }
}

// Only empty folders named like an older stamp go; links are never followed.
void RecordingFiles::sweepEmptyOldFolders() const
{
    const QDir root(m_strRecordPath);
    if (!root.exists())
        return;
    // With now at noon on 31 March 2024 the cutoff is 20240301-120000.000. A folder stamped
    // 20240229-235959.999 sorts below it and qualifies; one stamped exactly at the cutoff stays.
    const QString cutoff = stamp(now().addDays(-kSweepAgeDays));
    const QFileInfoList entries =
        root.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // isDir is also true for a link that points to a folder, hence the separate link test.
        if (!entry.isDir() || entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        qInfo() << " strDirName: " << name << "---strLast30Time:" << cutoff;
        // The length test keeps short names out of the string comparison: "100" would sort below
        // the cutoff, but has 3 characters instead of 19.
        if (name.size() != cutoff.size() || name >= cutoff)
            continue;
        // rmdir fails on a folder that still has content, so no separate check for emptiness is
        // needed.
        root.rmdir(name);
        qInfo() << "remove----" << entry.absoluteFilePath();
    }
}
