#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The steps of an update on the installation's files and programs, for the
// update state machine (UpdateControl, whose worker thread runs them all):
// backups and the old-file check before a patch package, the studio's stop,
// the virtual-camera assistant, the copy of new files with a backup of each
// file it replaces (restored when every attempt failed), obsolete files, the
// studio's settings, its restart, and the installation of a Debian package
// (the mirroring receiver is the studio's to start, with its token). Every
// program started is given an argument list; those waited for have a time
// limit.
class InstallSteps
{
public:
    static constexpr int AssistantLimitMs = 60000;
    // The system asks for a password first.
    static constexpr int PackageInstallLimitMs = 30 * 60 * 1000;
    static constexpr int StartAttempts = 3;
    // The exit code of the assistant's "-s" that means: the camera is used.
    static constexpr int VirtualCamInUse = 1;

    InstallSteps(const QString &installFolder, const QString &workFolder);

    QString backupFolder() const { return m_backupFolder; }
    // The studio program: <installation>/<program name>.
    QString studioProgram() const;
    QString assistantProgram() const;
    // The folder and the studio program can be written by this user: only
    // then are files replaced one by one.
    bool installationWritable() const;

    bool isFixUpdaterSelf() const;
    bool backupModifiedFiles() const;
    bool isOldFilesMatch() const;
    // Ends the studio's programs inside the installation.
    void stopStudio() const;
    // The assistant's exit codes for "-s" and "-k" (ProgramRun::Failed when it did not run).
    int checkVirtualCam() const;
    int releaseVirtualCam() const;
    // Copies the new files in: each file it replaces is backed up first.
    bool installFiles(const QString &sourcePath);
    // Puts back every file installFiles replaced and removes those it added.
    bool restoreBackupFiles();
    bool deleteNoNeedFils() const;
    bool modifySettings() const;
    // The studio, by its restart convention; false after three failed starts.
    // updateFailed: the studio is told, so it offers no update again this run.
    bool callLumetraRun(bool updateFailed = false) const;
    // The studio of the run arguments again, for a run that ends without an
    // install (refused, declined or failed): it quit for the update.
    static void restartStudio();
    // Installs the package with the installer command; true when it ended with 0.
    bool callInstallerRun(const QString &packageFile) const;

    // Settings keys an update description may not change: the automatic
    // update choice and anything of an update group.
    static bool isProtectedSetting(const QString &key);

private:
    QString installed(const QString &relative) const;

    QString m_installFolder;
    QString m_workFolder;
    QString m_backupFolder;
    // What installFiles changed in this run, relative to the installation.
    QSet<QString> m_replaced;
    QSet<QString> m_added;
};
