#pragma once

#include "InstallSteps.h"

#include <QObject>
#include <QString>

class DownloadControl;
class VyoNetworkAccessManager;

// The engine of the updater's second stage: downloads the signed update
// description, chooses the kind of update (a new updater, the Debian
// package, an incremental patch package, an incremental package, in that
// order), downloads and checks its package (MD5, and SHA-256 where the
// description gives one), installs it (InstallSteps) or hands over, and ends
// the run; every step is reported to the window by signals. Fall-backs:
// patches that cannot be made lead to the whole-file package, an install
// that fails three times to its files put back and the Debian package. Lives
// on the window's worker thread: every member but startUpdate and
// answerVirtualCamQuestion runs there.
class UpdateControl : public QObject
{
    Q_OBJECT

public:
    // The odd states download, an even one above 0 has its file and waits
    // to be analysed.
    enum State {
        NotStart = 0,
        DownloadingConfig = 1,
        DownloadConfigSuccess = 2,
        DownloadingFixUpdatePacket = 3,
        DownloadFixUpdatePacketSuccess = 4,
        DownloadingPartialPacket = 5,
        DownloadPartialPacketSuccess = 6,
        DownloadingReplacePacket = 7,
        DownloadReplacePacketSuccess = 8,
        DownloadingInstaller = 9,
        DownloadInstallerSuccess = 10,
    };
    Q_ENUM(State)

    // The first argument of updateStateChangeSignal.
    enum Progress {
        ConfigDownload = 0,
        ConfigAnalysis = 2,
        FixUpdaterDownload = 3,
        FixUpdaterAnalysis = 4,
        PartialPacketDownload = 5,
        PartialPacketAnalysis = 6,
        ReplacePacketDownload = 7,
        ReplacePacketAnalysis = 8,
        InstallerDownload = 9,
        InstallerAnalysis = 10,
        FixUpdaterUncompressing = 11,
        FixUpdaterFailed = 12,
        FixUpdaterUncompressed = 13,
        PartialPacketUncompressing = 14,
        PartialPacketUncompressFailed = 15,
        PartialPacketUncompressed = 16,
        ReplacePacketUncompressing = 17,
        ReplacePacketUncompressFailed = 18,
        ReplacePacketUncompressed = 19,
        PatchGenerating = 20,
        PatchInstalling = 23,
        PatchInstallFailed = 25,
        ReplaceInstalling = 26,
        InstallSucceeded = 27,
        ReplaceInstallFailed = 28,
    };
    Q_ENUM(Progress)

    static constexpr int MaxRestarts = 6;
    static constexpr int InstallAttempts = 3;

    explicit UpdateControl(QObject *parent = nullptr);

    // From the GUI thread, once, before the worker has work.
    void startUpdate();
    State state() const { return m_state; }

public slots:
    // The user's answer to virtualCamQuestionSignal (any thread).
    void answerVirtualCamQuestion(bool agreed);

signals:
    void downloadSuccessSignal();
    void downloadProcessChangeSignal(qlonglong totalSize, qlonglong readySize);
    void updateStateChangeSignal(int state, const QString &stateString);
    void updateErrorNoticeSignal(const QString &errorString = QString(), bool isShowErrorContent = false);
    void hideUpdateUiSignal();
    void updateExitSignal();
    // Programs use the virtual camera and the user has not agreed yet that
    // they are ended: the window asks, answerVirtualCamQuestion answers.
    void virtualCamQuestionSignal();
    void virtualCamAnsweredSignal();

private slots:
    void mainControl();
    void downloadStart();
    void downloadFinish();
    void downloadError(const QString &errorString, bool isUploadLog);
    void getDownloadFileSizeErrorSlot(const QString &error);
    void startDownloadConfig();
    void startDownloadFixUpdatePacket();
    void startDownloadParticalPacket();
    void startDownloadReplacePacket();
    void startDownloadInstaller();
    void analyzeConfig();
    void analyzeFixUpdatePacket();
    void analyzeParticalPacket();
    void analyzeReplacePacket();
    void analyzeInstaller();
    void killWillBeUpdatedProcess();
    void handleVirtualcam();
    bool downloadFile(const QString &downloadUrl, const QString &downloadFilePath);

private:
    void progress(Progress code, const QString &text);
    // The end of the run by a failure: its cause logged and signalled.
    void failWith(const QString &cause, bool showCause = true);
    // Starts the run again from the description already fetched up to
    // MaxRestarts times, then fails with the cause, which is logged either way.
    void restartOrFail(const QString &cause);
    // The package matches the description's MD5 (and SHA-256 when given).
    static bool packageMatches(const QString &file, const QByteArray &md5, const QByteArray &sha256);
    // A file of the work folder with that MD5 (and SHA-256 when given), or empty.
    QString foundPackage(const QByteArray &md5, const QByteArray &sha256) const;
    // Three attempts to install the package folder; on success the end of
    // the run, else the files put back and the Debian package.
    void installIncremental(const QString &packageFolder, Progress installing, Progress succeeded, Progress failed,
                            const QString &succeededText, const QString &failedText);
    void finishIncremental();
    bool askVirtualCam();
    // Everything of the work folder but the log files.
    void clearWorkFolder() const;
    // A package kept under the name of its address's last segment.
    QString packagePath(const QString &address) const;

    State m_state = NotStart;
    DownloadControl *m_downloadControl = nullptr;
    // The description's requests, for the machine's life (see DownloadControl).
    VyoNetworkAccessManager *m_network = nullptr;
    QString m_downloadUrl;
    QString m_downloadFile;
    QString m_installFolder;
    QString m_workFolder;
    QString m_installerFile;
    QString m_partialPacketFile;
    QString m_replacePacketFile;
    QString m_fixUpdatePacketFile;
    int m_restartCount = 0;
    int m_redirectCount = 0;
    bool m_failureSignalled = false;
    bool m_virtualCamAnswer = false;
    InstallSteps m_steps;
};
