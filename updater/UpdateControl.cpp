/*
 * Runs an update as a state machine: m_state says what has just been obtained,
 * downloadSuccessSignal asks for the next step, and mainControl picks it. The description is
 * fetched first; analyzeConfig then chooses a package already on disk or a download, and that
 * package's analyze method checks, unpacks and installs it. Incremental routes fall back in one
 * direction, from patches to replacement files to the installer. A damaged package starts the run
 * again from the loaded description, a limited number of times. The end is told by
 * updateExitSignal or updateErrorNoticeSignal, unless the event loop is ended early.
 */
#include "UpdateControl.h"

#include "BsdiffControl.h"
#include "DownloadControl.h"
#include "ExtractArguments.h"
#include "ReplyDeadline.h"
#include "UpdateAddress.h"
#include "UpdateConfig.h"
#include "UpdaterLaunch.h"
#include "UpdaterSettings.h"
#include "Utils.h"
#include "VyoNetworkAccessManager.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <memory>

namespace {

// The package folder: the package's path without ".zip".
QString packageFolderOf(const QString &packageFile)
{
    // Cuts four characters without looking at them, so the path must end in ".zip": "/w/new-1.zip"
    // gives "/w/new-1". The analyze methods rely on the archive holding a top folder of that same
    // name, because it is unpacked into the work folder itself.
    return packageFile.left(packageFile.size() - 4);
}

// scheme://host:port of an address followed by the path of another (only
// the path of a package's address is used).
QUrl onHostOf(const QUrl &host, const QUrl &address)
{
    QUrl joined(Utils::joinUrlPath(
        {host.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo),
         address.path(QUrl::FullyDecoded)}));
    // The query moves over in encoded form, so an escaped "%26" stays part of its value and does
    // not become a separator.
    joined.setQuery(address.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return joined;
}

} // namespace

// m_steps is built from the two folder members, and members are initialised in their order of
// declaration, so both must be declared before it.
UpdateControl::UpdateControl(QObject *parent)
    : QObject(parent),
      m_downloadControl(new DownloadControl(this)),
      m_network(new VyoNetworkAccessManager(this)),
      m_installFolder(ExtractArguments::instance()->installPath),
      m_workFolder(QDir::cleanPath(ExtractArguments::instance()->updaterDataDir)),
      m_steps(m_installFolder, m_workFolder)
{
    connect(m_downloadControl, &DownloadControl::downloadFinishSignal, this, &UpdateControl::downloadFinish);
    connect(m_downloadControl, &DownloadControl::downloadProcessChangeSignal, this,
            &UpdateControl::downloadProcessChangeSignal);
    connect(m_downloadControl, &DownloadControl::getDownloadFileSizeErrorSignal, this,
            &UpdateControl::getDownloadFileSizeErrorSlot);
    connect(m_downloadControl, &DownloadControl::downloadErrorSignal, this, &UpdateControl::downloadError);
    // Queued, so mainControl runs from the event loop after the emitting step has returned. A
    // direct connection would nest each step, and each restart, inside the one before.
    connect(this, &UpdateControl::downloadSuccessSignal, this, &UpdateControl::mainControl, Qt::QueuedConnection);
}

void UpdateControl::startUpdate()
{
    m_state = NotStart;
    emit downloadSuccessSignal();
}

void UpdateControl::failWith(const QString &cause, bool showCause)
{
    qDebug().noquote() << "the update failed:" << cause;
    emit updateErrorNoticeSignal(cause, showCause);
}

void UpdateControl::progress(Progress code, const QString &text)
{
    emit updateStateChangeSignal(int(code), text);
}

void UpdateControl::mainControl()
{
    // Every state handled below must have an even value, otherwise its step would never run; odd
    // states are ignored when the signal comes.
    if (m_state % 2 == 1)
        return;
    qDebug().noquote() << ">>>>" << QMetaEnum::fromType<State>().valueToKey(m_state);
    switch (m_state) {
    case NotStart:
        startDownloadConfig();
        return;
    case DownloadConfigSuccess:
        progress(ConfigAnalysis, tr("Analyzing update config"));
        analyzeConfig();
        return;
    case DownloadFixUpdatePacketSuccess:
        progress(FixUpdaterAnalysis, tr("Analyzing new updater"));
        analyzeFixUpdatePacket();
        return;
    case DownloadPartialPacketSuccess:
        progress(PartialPacketAnalysis, tr("Analyzing incremental patch package"));
        analyzeParticalPacket();
        return;
    case DownloadReplacePacketSuccess:
        progress(ReplacePacketAnalysis, tr("Analyzing incremental package"));
        analyzeReplacePacket();
        return;
    case DownloadInstallerSuccess:
        progress(InstallerAnalysis, tr("Analyzing installer"));
        analyzeInstaller();
        return;
    default:
        return;
    }
}

void UpdateControl::startDownloadConfig()
{
    m_state = DownloadingConfig;
    m_downloadUrl = ExtractArguments::instance()->updateJsonUrl;
    progress(ConfigDownload, tr("Downloading update config"));
    const QUrl address(m_downloadUrl, QUrl::TolerantMode);
    const QString name = Utils::downloadFileName(address);
    if (!address.isValid() || name.isEmpty()) {
        failWith(tr("The download address is invalid"), true);
        return;
    }
    const QUrl request = onHostOf(address, address);
    m_downloadFile = m_workFolder + QLatin1Char('/') + name;
    QDir().mkpath(m_workFolder);
    // The description, then its detached signature beside it.
    QUrl signature = request;
    // The suffix goes after the path and before the query: "/u/d.json?c=1" asks for
    // "/u/d.json.sig?c=1".
    signature.setPath(request.path(QUrl::FullyDecoded) + QStringLiteral(".sig"));
    // The signature is asked for only after the description has arrived. On false downloadFile has
    // already reported the failure, or the loop was ended, so nothing is emitted here.
    if (!downloadFile(request.toString(), m_downloadFile)
        || !downloadFile(signature.toString(), m_downloadFile + QStringLiteral(".sig")))
        return;
    m_state = DownloadConfigSuccess;
    // A refused description still goes on to the next step: analyzeConfig finds the parses failing
    // and reports refusal.
    UpdateConfig::instance()->loadFile(m_downloadFile);
    emit downloadSuccessSignal();
}

// Fetches one small file and blocks in a local event loop until it is done, without
// m_downloadControl. Each turn of the outer loop is one request; a redirect starts another turn
// with the next address. Gives true only when the file was written.
bool UpdateControl::downloadFile(const QString &downloadUrl, const QString &downloadFilePath)
{
    const UpdaterSettings settings = UpdaterSettings::load();
    const qint64 maxBytes = settings.maxDescriptionBytes;
    // The origin comes from the configured address, not from the current hop, so a chain of
    // redirects cannot move it step by step.
    const QUrl origin = UpdateAddress::originOf(QUrl(ExtractArguments::instance()->updateJsonUrl));
    QUrl current(downloadUrl);
    m_redirectCount = 0;
    for (;;) {
        QNetworkRequest request(current);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        QPointer<QNetworkReply> reply = m_network->get(request);
        // Frees the reply on every way out of this turn, including the continue of a redirect.
        const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> held(reply, [](QNetworkReply *done) {
            done->deleteLater();
        });
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A body beyond the limit is not read to its end.
        bool tooLarge = false;
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes, &tooLarge](qint64 received, qint64) {
            if (received <= maxBytes)
                return;
            tooLarge = true;
            reply->abort();
        });
        const ReplyDeadline deadline(reply, settings.deadlineMs(maxBytes));
        loop.exec();
        // The worker's loop was ended (the window closes): nothing more.
        if (!reply->isFinished()) {
            reply->abort();
            return false;
        }
        if (deadline.passed()) {
            failWith(tr("The update description did not arrive in time: the network is too slow"));
            return false;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && UpdateAddress::isRedirect(status)) {
            ++m_redirectCount;
            qDebug() << "###download sizes" << "---times" << m_redirectCount;
            QString why;
            // The tenth redirect is followed and the eleventh is not: the count is raised before
            // this test against 10. why then stays empty, which the log line below turns into "too
            // many redirects".
            const QUrl next = m_redirectCount > UpdateAddress::MaxRedirects
                                  ? QUrl()
                                  : UpdateAddress::redirectTarget(current, reply->rawHeader("Location"), origin, &why);
            qDebug() << ">>>>>>>redirect url" << UpdateAddress::forLog(next);
            if (next.isEmpty()) {
                qDebug() << "redirect refused:" << (why.isEmpty() ? QStringLiteral("too many redirects") : why);
                failWith(tr("The download address is invalid"), true);
                return false;
            }
            current = next;
            continue;
        }
        // Tested before the reply's error, because abort() sets one itself and the user would read
        // about a cancelled operation instead of the size.
        if (tooLarge) {
            qDebug() << "the update config is larger than" << maxBytes << "bytes";
            failWith(tr("The update config is too large"), true);
            return false;
        }
        if (reply->error() != QNetworkReply::NoError) {
            failWith(Utils::networkErrorText(reply->error(), reply->errorString()), true);
            return false;
        }
        // QSaveFile writes aside and puts the file in place at commit, so a failed write leaves no
        // half-written file at downloadFilePath.
        QSaveFile file(downloadFilePath);
        const QByteArray body = reply->read(maxBytes);
        m_redirectCount = 0;
        if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
            failWith(tr("The update description cannot be written to %1").arg(downloadFilePath));
            return false;
        }
        return true;
    }
}

bool UpdateControl::packageMatches(const QString &file, const QByteArray &md5, const QByteArray &sha256)
{
    // The MD5 decides alone when the description gave no SHA-256; otherwise both must match. The
    // second hash is computed only after the first matched.
    if (!Utils::digestMatches(md5, Utils::fileMd5(file)))
        return false;
    return sha256.isEmpty() || Utils::digestMatches(sha256, Utils::fileSha256(file));
}

QString UpdateControl::foundPackage(const QByteArray &md5, const QByteArray &sha256) const
{
    // The search goes by MD5 alone, so the hit is checked again, this time with the SHA-256 as
    // well.
    const QString found = Utils::findFileByMd5(m_workFolder, md5);
    return !found.isEmpty() && packageMatches(found, md5, sha256) ? found : QString();
}

// Chooses the route in a fixed order: a new updater, an installer already in the work folder, the
// installer download when the installation cannot be written, then the incremental packages. It
// also runs after each restart, when a package from the earlier round may be found on disk.
void UpdateControl::analyzeConfig()
{
    UpdateConfig *config = UpdateConfig::instance();
    const ExtractArguments *record = ExtractArguments::instance();
    const QString platform = record->platform;
    const bool installer = config->parseInstaller(platform);
    const bool fixUpdater = config->parseFixUpdatePacket(platform);
    const bool settings = config->parseSettings(platform);
    if (!installer || !fixUpdater || !settings) {
        // Asking again gives the same description: refused once is refused.
        Utils::uploadFailedLog(ExtractArguments::instance()->logFilePath);
        failWith(config->refusal.isEmpty() ? tr("The update description cannot be used") : config->refusal, true);
        return;
    }
    // The new updater is started with "-fix", so it skips this branch; without that it could fetch
    // and start a new updater again.
    if (m_steps.isFixUpdaterSelf() && record->option != QLatin1String("-fix")) {
        m_fixUpdatePacketFile = foundPackage(config->fixUpdatePacketMd5, config->fixUpdatePacketSha256);
        if (m_fixUpdatePacketFile.isEmpty()) {
            startDownloadFixUpdatePacket();
            return;
        }
        // With the package on disk the download is skipped by taking the state that downloadFinish
        // would have set.
        m_state = DownloadFixUpdatePacketSuccess;
        emit downloadSuccessSignal();
        return;
    }
    m_installerFile = foundPackage(config->installerMd5, config->installerSha256);
    if (!m_installerFile.isEmpty()) {
        m_state = DownloadInstallerSuccess;
        emit downloadSuccessSignal();
        return;
    }
    if (!m_steps.installationWritable()) {
        qDebug() << "the installation folder is not writable: the package is installed";
        startDownloadInstaller();
        return;
    }
    if (!config->parsePartialPacket(platform, record->mainAppVersion) || !config->hasPartialPacket) {
        startDownloadInstaller();
        return;
    }
    m_replacePacketFile = foundPackage(config->replacePacketMd5, config->replacePacketSha256);
    if (!m_replacePacketFile.isEmpty()) {
        m_state = DownloadReplacePacketSuccess;
        emit downloadSuccessSignal();
        return;
    }
    m_partialPacketFile = foundPackage(config->partialPacketMd5, config->partialPacketSha256);
    if (!m_partialPacketFile.isEmpty()) {
        m_state = DownloadPartialPacketSuccess;
        emit downloadSuccessSignal();
        return;
    }
    progress(PartialPacketDownload, tr("Backup local files"));
    // Done before the download chosen below; a failure is shown but does not stop the update.
    if (!m_steps.backupModifiedFiles()) {
        qDebug() << "Backup local files faild, but go on";
        progress(PartialPacketDownload, tr("Backing up the local files failed"));
    }
    // A binary patch fits only the exact old file, so changed local files lead to the replacement
    // package, which needs no patching.
    if (m_steps.isOldFilesMatch())
        startDownloadParticalPacket();
    else
        startDownloadReplacePacket();
}

// Sets the state and address before downloadStart, which reads m_downloadUrl, while downloadFinish
// uses m_state to tell which package arrived. The three starters below work alike.
void UpdateControl::startDownloadFixUpdatePacket()
{
    m_state = DownloadingFixUpdatePacket;
    m_downloadUrl = UpdateConfig::instance()->fixUpdatePacketUrl;
    progress(FixUpdaterDownload, tr("Downloading new updater"));
    downloadStart();
}

void UpdateControl::startDownloadParticalPacket()
{
    m_state = DownloadingPartialPacket;
    m_downloadUrl = UpdateConfig::instance()->partialPacketUrl;
    progress(PartialPacketDownload, tr("Downloading incremental patch package"));
    downloadStart();
}

void UpdateControl::startDownloadReplacePacket()
{
    m_state = DownloadingReplacePacket;
    m_downloadUrl = UpdateConfig::instance()->replacePacketUrl;
    progress(ReplacePacketDownload, tr("Downloading incremental package"));
    downloadStart();
}

// Also the fallback when the new updater cannot be started, no incremental package fits or its
// installation failed.
void UpdateControl::startDownloadInstaller()
{
    m_state = DownloadingInstaller;
    m_downloadUrl = UpdateConfig::instance()->installerUrl;
    progress(InstallerDownload, tr("Downloading installer"));
    downloadStart();
}

QString UpdateControl::packagePath(const QString &address) const
{
    const QString name = Utils::downloadFileName(QUrl(address, QUrl::TolerantMode));
    return name.isEmpty() ? QString() : m_workFolder + QLatin1Char('/') + name;
}

void UpdateControl::downloadStart()
{
    const QUrl address(m_downloadUrl, QUrl::TolerantMode);
    m_downloadFile = packagePath(m_downloadUrl);
    if (!address.isValid() || m_downloadFile.isEmpty()) {
        failWith(tr("The download address is invalid"), true);
        return;
    }
    // Only the path and query come from the package's address; the host is that of the configured
    // description address, whatever host the description names.
    const QUrl request = onHostOf(QUrl(ExtractArguments::instance()->updateJsonUrl), address);
    qDebug() << "---downloading ---" << m_downloadFile << UpdateAddress::forLog(request);
    // Reset before start, because start can report an error through the slots before it returns.
    // If the flag is then set, the failure has been shown already and must not be shown twice.
    m_failureSignalled = false;
    QDir().mkpath(m_workFolder);
    if (!m_downloadControl->start(request.toString(), m_downloadFile, 2) && !m_failureSignalled) {
        // Refused without a signal: a download runs already.
        failWith(tr("Download file error"), true);
    }
}

void UpdateControl::downloadFinish()
{
    // The finish signal may follow a reported error; going on would treat a failed download as a
    // package.
    if (m_downloadControl->errorReported())
        return;
    switch (m_state) {
    case DownloadingConfig:
        m_state = DownloadConfigSuccess;
        UpdateConfig::instance()->loadFile(m_downloadFile);
        break;
    case DownloadingFixUpdatePacket:
        m_state = DownloadFixUpdatePacketSuccess;
        m_fixUpdatePacketFile = m_downloadFile;
        break;
    case DownloadingPartialPacket:
        m_state = DownloadPartialPacketSuccess;
        m_partialPacketFile = m_downloadFile;
        break;
    case DownloadingReplacePacket:
        m_state = DownloadReplacePacketSuccess;
        m_replacePacketFile = m_downloadFile;
        break;
    case DownloadingInstaller:
        m_state = DownloadInstallerSuccess;
        m_installerFile = m_downloadFile;
        break;
    default:
        break;
    }
    emit downloadSuccessSignal();
}

void UpdateControl::downloadError(const QString &errorString, bool isUploadLog)
{
    m_failureSignalled = true;
    if (isUploadLog)
        Utils::uploadFailedLog(ExtractArguments::instance()->logFilePath);
    failWith(errorString, true);
}

void UpdateControl::getDownloadFileSizeErrorSlot(const QString &error)
{
    m_failureSignalled = true;
    failWith(error, true);
}

void UpdateControl::analyzeFixUpdatePacket()
{
    const UpdateConfig *config = UpdateConfig::instance();
    // Applies to found and downloaded packages alike, and comes before unpacking so that nothing
    // is extracted from a file that does not match.
    if (!packageMatches(m_fixUpdatePacketFile, config->fixUpdatePacketMd5, config->fixUpdatePacketSha256)) {
        progress(FixUpdaterAnalysis, tr("The downloaded new updater is damaged"));
        restartOrFail(tr("The downloaded new updater is damaged"));
        return;
    }
    const QString folder = packageFolderOf(m_fixUpdatePacketFile);
    progress(FixUpdaterUncompressing, tr("Uncompressing new updater package"));
    if (!Utils::uncompress(m_fixUpdatePacketFile, m_workFolder)) {
        progress(FixUpdaterFailed, tr("The downloaded new updater package uncompress error"));
        restartOrFail(tr("The downloaded new updater package uncompress error"));
        return;
    }
    progress(FixUpdaterUncompressed, tr("Uncompress new updater package success"));
    // Started only from inside the extraction just checked.
    const QString program = folder + QStringLiteral("/VyoUpdater");
    // canonicalFilePath resolves links and is empty for a missing file. The slash added to the
    // work folder's path matters: for "/w", "/w/a/VyoUpdater" passes while "/w2/a/VyoUpdater" does
    // not.
    const QString canonical = QFileInfo(program).canonicalFilePath();
    const bool inside = !canonical.isEmpty()
                        && canonical.startsWith(QFileInfo(m_workFolder).canonicalFilePath() + QLatin1Char('/'));
    // Not inside means no attempt at all, and control falls to the installer download below.
    for (int attempt = 0; inside && attempt < InstallSteps::StartAttempts; ++attempt) {
        // The option stays "-fix" even when every start fails, so a later restart of the run does
        // not try the new updater again.
        ExtractArguments::instance()->option = QStringLiteral("-fix");
        if (UpdaterLaunch::start(canonical)) {
            qDebug() << "start fixupdater success";
            emit updateExitSignal();
            return;
        }
    }
    progress(FixUpdaterFailed, tr("Call new updater error"));
    startDownloadInstaller();
}

void UpdateControl::analyzeInstaller()
{
    const UpdateConfig *config = UpdateConfig::instance();
    if (!packageMatches(m_installerFile, config->installerMd5, config->installerSha256)) {
        qDebug() << " The downloaded installer is damaged";
        progress(InstallerAnalysis, tr("The downloaded installer is damaged"));
        restartOrFail(tr("The downloaded installer is damaged"));
        return;
    }
    // Programs are stopped only after the package was checked, so a damaged one does not interrupt
    // them.
    killWillBeUpdatedProcess();
    progress(InstallerAnalysis, tr("Installing the new version"));
    if (!m_steps.callInstallerRun(m_installerFile)) {
        qDebug() << "call installer error";
        Utils::uploadFailedLog(ExtractArguments::instance()->logFilePath);
        failWith(tr("The new version's package was not installed"), true);
        return;
    }
    if (m_steps.callLumetraRun())
        emit hideUpdateUiSignal();
    clearWorkFolder();
    emit updateExitSignal();
}

void UpdateControl::analyzeParticalPacket()
{
    const UpdateConfig *config = UpdateConfig::instance();
    if (!packageMatches(m_partialPacketFile, config->partialPacketMd5, config->partialPacketSha256)) {
        qDebug() << "The downloaded incremental patch package is damaged";
        progress(PartialPacketAnalysis, tr("The downloaded incremental patch package is damaged"));
        restartOrFail(tr("The downloaded incremental patch package is damaged"));
        return;
    }
    const QString folder = packageFolderOf(m_partialPacketFile);
    progress(PartialPacketUncompressing, tr("Uncompressing incremental patch package"));
    if (!Utils::uncompress(m_partialPacketFile, m_workFolder)) {
        qDebug() << "The downloaded incremental patch package uncompress error";
        progress(PartialPacketUncompressFailed, tr("The downloaded incremental patch package uncompress error"));
        restartOrFail(tr("The downloaded incremental patch package uncompress error"));
        return;
    }
    progress(PartialPacketUncompressed, tr("Uncompress incremental patch package success"));
    progress(PatchGenerating, tr("Generating patch"));
    // The package matched its digests and was unpacked, so a failed patch spends no restart; the
    // replacement package is fetched instead.
    if (!BsdiffControl::generatePatchedFiles(m_installFolder, folder, folder, config->patchFiles)) {
        qDebug() << "patch error";
        startDownloadReplacePacket();
        return;
    }
    installIncremental(folder, PatchInstalling, InstallSucceeded, PatchInstallFailed,
                       tr("Install incremental patch files success"), tr("Install incremental patch files error"));
}

void UpdateControl::analyzeReplacePacket()
{
    const UpdateConfig *config = UpdateConfig::instance();
    if (!packageMatches(m_replacePacketFile, config->replacePacketMd5, config->replacePacketSha256)) {
        qDebug() << "The downloaded incremental package is damaged";
        progress(ReplacePacketAnalysis, tr("The downloaded incremental package is damaged"));
        restartOrFail(tr("The downloaded incremental package is damaged"));
        return;
    }
    const QString folder = packageFolderOf(m_replacePacketFile);
    progress(ReplacePacketUncompressing, tr("Uncompressing incremental package"));
    if (!Utils::uncompress(m_replacePacketFile, m_workFolder)) {
        qDebug() << "The downloaded incremental package uncompress error";
        progress(ReplacePacketUncompressFailed, tr("The downloaded incremental package uncompress error"));
        restartOrFail(tr("The downloaded incremental package uncompress error"));
        return;
    }
    progress(ReplacePacketUncompressed, tr("Uncompress incremental package success"));
    installIncremental(folder, ReplaceInstalling, InstallSucceeded, ReplaceInstallFailed,
                       tr("Install incremental files success"), tr("Install incremental files error"));
}

void UpdateControl::installIncremental(const QString &packageFolder, Progress installing, Progress succeeded,
                                       Progress failed, const QString &succeededText, const QString &failedText)
{
    const QString installingText =
        installing == PatchInstalling ? tr("Installing incremental patch files") : tr("Installing incremental files");
    // The processes are stopped again in each attempt, since one may have been started in between.
    for (int attempt = 0; attempt < InstallAttempts; ++attempt) {
        progress(installing, installingText);
        killWillBeUpdatedProcess();
        if (m_steps.installFiles(packageFolder)) {
            progress(succeeded, succeededText);
            finishIncremental();
            return;
        }
    }
    qDebug().noquote() << failedText;
    progress(failed, failedText);
    m_steps.restoreBackupFiles();
    startDownloadInstaller();
}

void UpdateControl::finishIncremental()
{
    // Reached only after installFiles succeeded, so files are deleted and settings changed only
    // for a new version that is in place; the program is started after both.
    Utils::removeStaleFiles(m_installFolder);
    m_steps.deleteNoNeedFils();
    m_steps.modifySettings();
    if (m_steps.callLumetraRun())
        emit hideUpdateUiSignal();
    clearWorkFolder();
    emit updateExitSignal();
}

void UpdateControl::clearWorkFolder() const
{
    QDir folder(m_workFolder);
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder counts as isDir, so without the second test the files behind the link
        // would be removed; as it is, the link itself goes. Of the other entries "*.log" files
        // stay, but a folder goes with any logs inside it.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else if (entry.suffix() != QLatin1String("log"))
            QFile::remove(entry.filePath());
    }
}

void UpdateControl::killWillBeUpdatedProcess()
{
    m_steps.stopStudio();
    handleVirtualcam();
}

void UpdateControl::handleVirtualcam()
{
    if (m_steps.checkVirtualCam() != InstallSteps::VirtualCamInUse)
        return;
    ExtractArguments *record = ExtractArguments::instance();
    // An agreement is kept in the record and not asked for again; a refusal is not, so the next
    // install attempt asks once more.
    if (!record->virtualCamAgreed)
        record->virtualCamAgreed = askVirtualCam();
    if (record->virtualCamAgreed)
        m_steps.releaseVirtualCam();
    else
        qDebug() << "the programs using the virtual camera are left running";
}

bool UpdateControl::askVirtualCam()
{
    m_virtualCamAnswer = false;
    QEventLoop loop;
    // Connected before the question goes out. An answer from another thread is queued, so it is
    // delivered inside exec() and cannot come too early.
    connect(this, &UpdateControl::virtualCamAnsweredSignal, &loop, &QEventLoop::quit);
    emit virtualCamQuestionSignal();
    // Ends with the answer, or when the worker's loop is ended (no answer).
    loop.exec();
    return m_virtualCamAnswer;
}

void UpdateControl::answerVirtualCamQuestion(bool agreed)
{
    // From another thread the call is posted to this object's thread and runs there a second time,
    // past this test; m_virtualCamAnswer is thus written on one thread only.
    if (thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(this, [this, agreed] { answerVirtualCamQuestion(agreed); }, Qt::QueuedConnection);
        return;
    }
    m_virtualCamAnswer = agreed;
    emit virtualCamAnsweredSignal();
}

// A damaged file does not match by MD5, so analyzeConfig downloads it again, while one that
// matched but could not be unpacked is found and tried again. m_restartCount is shared by all
// packages, not counted for each.
void UpdateControl::restartOrFail(const QString &cause)
{
    qDebug().noquote() << "update step failed:" << cause << "- restarts so far:" << m_restartCount;
    if (m_restartCount < MaxRestarts) {
        ++m_restartCount;
        // The description of this check is kept: one request a check.
        m_state = DownloadConfigSuccess;
        emit downloadSuccessSignal();
        return;
    }
    Utils::uploadFailedLog(ExtractArguments::instance()->logFilePath);
    failWith(cause, true);
}
