/*
 * Answers the calls a cloud-drive page makes on its registered object: opening a listed file,
 * saving files to disk and opening sub-windows. A list entry to be saved is first resolved to a
 * source path by the engine; that path, or one the page gives directly, becomes a checked address,
 * the user picks a place, and a signal starts the download object. Lists and requests arrive as
 * JSON text and are parsed anew on each call, so no file is remembered between calls. A sub-window
 * gets a bridge of its own, and its result travels back under the callback key.
 */
#include "CloudDiskBridge.h"

#include "CloudDiskPageRequests.h"

#include "CCloudFileDownload.h"
#include "CloudDiskDownloadAddress.h"
#include "CoreEngine.h"
#include "SimpleMessagePopup.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "VyoWebView.h"
#include "WebProxyEngine.h"
#include "WebProxyError.h"
#include "WebSubWindow.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {

const QSize kNoticeSize(260, 36);

// Wrapped because QFileDialog::getSaveFileName has further parameters with default values, and
// defaults are lost once a function is stored in a std::function.
QString fileDialog(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

// Built on first use and handed out by reference, so that setSaveDialog can swap the one dialog
// that every bridge in the process shares.
CloudDiskBridge::SaveDialog &saveDialog()
{
    static CloudDiskBridge::SaveDialog dialog = fileDialog;
    return dialog;
}

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The text after the last dot: "report.pdf" gives "pdf" and "archive.tar.gz" gives "gz". A numeric
// ending such as the "2" in "draft v1.2" is taken as part of the name and gives an empty suffix.
QString suffixOf(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    return VyoUtils::isNumber(suffix) ? QString() : suffix;
}

// The page's file list; false, logged, when the text is not JSON.
bool readFileList(const QString &fileInfos, QJsonArray *files)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(fileInfos.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "parse json error!";
        return false;
    }
    *files = document.array();
    // Valid JSON that is not an array also gets here, with an empty list, so callers still have to
    // check the size before they take an entry.
    return true;
}

// Addresses go to the log by host and path only: a query may carry a key.
QString loggable(const QUrl &address)
{
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

void CloudDiskBridge::setSaveDialog(SaveDialog dialog)
{
    saveDialog() = dialog ? std::move(dialog) : SaveDialog(fileDialog);
}

CloudDiskBridge::CloudDiskBridge(VyoWebView *view, FromType fromType, QWidget *parent)
    : WebSubWindowBridge(view, parent)
    , m_eFromType(fromType)
{
}

void CloudDiskBridge::slotNotifyPageHidePopup()
{
    runJavaScript(QStringLiteral("window.vyoClientAPI.visibilitychange()"));
}

void CloudDiskBridge::openFiles(const QString &fileInfos, int currentIndex)
{
    qInfo() << "CloudDiskBridge::openFiles";
    QJsonArray files;
    if (!readFileList(fileInfos, &files))
        return;
    // The index comes from the page. An empty list ends here too, since no index is below a size
    // of 0.
    if (currentIndex < 0 || currentIndex >= files.size())
        return;
    const QJsonObject file = files.at(currentIndex).toObject();
    // toObject() turns an entry that is no object into an empty one, so this covers both cases.
    if (file.isEmpty()) {
        qInfo() << "the current index json error";
        return;
    }
    const QString fileId = QString::number(CloudDiskPageRequests::id64(file.value(QStringLiteral("userFileId"))));
    const double size = file.value(QStringLiteral("size")).toDouble(0.0);
    const QString ext = file.value(QStringLiteral("fileExt")).toString();
    // An entry without extension or size is only logged differently. The signal goes out either
    // way, so its receivers must cope with an empty ext, a size of 0 and the id "0".
    if (ext.isEmpty() || !(size > 0.000001))
        qInfo().noquote() << "fore-end info error, info is : " + compactJson(file);
    else
        qInfo().noquote() << "selected file info is : " + compactJson(file);
    emit signalFileProfile(fileId, file.value(QStringLiteral("userFileName")).toString(), size, ext);
}

void CloudDiskBridge::previewImages(const QString &urls)
{
    Q_UNUSED(urls)
}

// Only the first entry of the list is saved. The call returns once the path is requested; the rest
// happens in continueDownload when the engine answers.
void CloudDiskBridge::downloadFiles(const QString &fileInfos)
{
    qInfo() << "CloudDiskBridge::downloadFiles";
    QJsonArray files;
    if (!readFileList(fileInfos, &files) || files.isEmpty())
        return;
    const QJsonObject file = files.first().toObject();
    const quint64 fileId = CloudDiskPageRequests::id64(file.value(QStringLiteral("userFileId")));
    // A missing owner means the user's own file. An owner that is present but unreadable becomes 0
    // and does not fall back to the user.
    const quint64 ownerUid = file.contains(QStringLiteral("ownerUid"))
                                 ? CloudDiskPageRequests::id64(file.value(QStringLiteral("ownerUid")))
                                 : VyoEngine::CoreEngine::instance()->getUserId();
    const QString fileName = file.value(QStringLiteral("userFileName")).toString();
    const int fileType = file.value(QStringLiteral("fileType")).toInt();
    auto *engine = VyoEngine::WebProxyEngine::createInstance(this);
    // Connected before the request is made, so no answer can be missed. With this bridge as
    // context object, the lambda is not run once the bridge is gone.
    connect(engine, &VyoEngine::WebProxyEngine::sourceFilePathFinished, this,
            [this, engine, fileType, fileName](qulonglong, const QString &urlPath, int code, int status,
                                               const QString &) {
                // The engine is still emitting the signal that led here, so it must not be deleted
                // on the spot. One engine serves one request.
                engine->deleteLater();
                continueDownload(fileType, fileName, urlPath, code, status);
            });
    engine->requestSourceFilePath(fileId, ownerUid);
}

void CloudDiskBridge::continueDownload(int fileType, const QString &fileName, const QString &urlPath, int code,
                                       int status)
{
    if (code != 0 || status != 1) {
        qInfo().noquote() << "error:" + WebProxyError::convertGeneralError(code, status);
        return;
    }
    // Types 1 to 3 are fetched from a download host, any other from the content host. A missing or
    // non-numeric fileType was read as 0 and so takes the content route.
    if (fileType >= 1 && fileType <= 3) {
        downloadFileByUrls(urlPath);
        return;
    }
    QString why;
    const QUrl address = CloudDiskDownloadAddress::forContentPath(urlPath, &why);
    bool replace = false;
    const QString savePath = askSavePath(CloudDiskDownloadAddress::plainFileName(fileName), &replace);
    if (address.isEmpty()) {
        qWarning().noquote() << "the cloud file's path is refused:" << why;
        return;
    }
    if (!savePath.isEmpty())
        startDownload(address, savePath, replace);
}

void CloudDiskBridge::shareFiles(const QString &fileInfos)
{
    qInfo() << "CloudDiskBridge::shareFiles";
    QJsonArray files;
    readFileList(fileInfos, &files);
}

// Reached from the page directly and from continueDownload, so the path is checked here whatever
// its source.
void CloudDiskBridge::downloadFileByUrls(const QString &urlPath)
{
    QString why;
    const QUrl address = CloudDiskDownloadAddress::forDownloadPath(urlPath, &why);
    if (address.isEmpty()) {
        qWarning().noquote() << "the page's download address is refused:" << why;
        return;
    }
    bool replace = false;
    // The name comes from the last path segment, decoded: ".../a/my%20file.pdf" proposes "my
    // file.pdf".
    const QString proposed = CloudDiskDownloadAddress::plainFileName(address.fileName(QUrl::FullyDecoded));
    const QString savePath = askSavePath(proposed, &replace);
    if (!savePath.isEmpty())
        startDownload(address, savePath, replace);
}

QString CloudDiskBridge::saveFilter(const QString &proposedName)
{
    const QString suffix = suffixOf(proposedName);
    // The translated "All Files" may or may not hold a %1. replace() does nothing when it is
    // absent, where arg() would print a warning.
    return tr("%1 Files").arg(suffix) + (suffix.isEmpty() ? QStringLiteral(" (*)") : QStringLiteral(" (*.%1)").arg(suffix))
           + QStringLiteral(";;") + tr("All Files").replace(QLatin1String("%1"), suffix) + QStringLiteral(" (*)");
}

// With "a.pdf" proposed, "/d/b" becomes "/d/b.pdf", "/d/b.txt" becomes "/d/b.txt.pdf" and
// "/d/b.PDF" becomes "/d/b.PDF.pdf", as the comparison heeds case.
QString CloudDiskBridge::savePathWithSuffix(const QString &chosenPath, const QString &proposedName)
{
    const QString suffix = suffixOf(proposedName);
    if (suffix.isEmpty() || QFileInfo(chosenPath).suffix() == suffix)
        return chosenPath;
    return chosenPath + QLatin1Char('.') + suffix;
}

QString CloudDiskBridge::askSavePath(const QString &proposedName, bool *replace)
{
    VyoSettings *settings = VyoSettings::instance(QString());
    const QString folder = settings->getSaveAsFilesPath();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    const QString proposedPath = VyoUtils::handleSameFileName(folder + QLatin1Char('/') + proposedName);
    const QString chosen = saveDialog()(view(), tr("Save File"), proposedPath, saveFilter(proposedName));
    // On cancel *replace is not written and the save-as setting stays as it was, so callers must
    // initialise the flag themselves.
    if (chosen.isEmpty())
        return QString();
    settings->setSaveAsFilesPath(chosen);
    const QString savePath = savePathWithSuffix(chosen, proposedName);
    // The dialog asks before it hands back a file that exists; a suffix
    // added afterwards names a file nobody agreed to replace.
    *replace = savePath == chosen && QFileInfo::exists(chosen);
    return savePath;
}

// Expects an address that has passed CloudDiskDownloadAddress and a path from askSavePath; neither
// is checked again here.
void CloudDiskBridge::startDownload(const QUrl &address, const QString &savePath, bool replace)
{
    qInfo().noquote() << "cloud file download from" << loggable(address);
    // Created without a parent, so destroying the bridge does not delete a download that is under
    // way.
    auto *download = new CCloudFileDownload(address.toString(QUrl::FullyEncoded), savePath, nullptr);
    download->setReplaceExisting(replace);
    // Connected before the start, so that a failure during the start itself is reported as well.
    connect(download, &CCloudFileDownload::sigDownloadFailed, this, [this](const QString &path, const QString &) {
        showNotice(tr("%1 could not be saved.").arg(QFileInfo(path).fileName()));
    });
    // The signal is public and carries no receiver, so the new download listens to it just for the
    // one emit below. Without the disconnect, a download still alive would be started again by the
    // next file's signal.
    const QMetaObject::Connection start =
        connect(this, &CloudDiskBridge::signalAddDownloadFile, download, &CCloudFileDownload::slotStartDownload);
    emit signalAddDownloadFile(address.toString(QUrl::FullyEncoded), savePath);
    disconnect(start);
}

void CloudDiskBridge::showNotice(const QString &text)
{
    // A download can fail long after it was started, when the view may no longer be there to show
    // the notice.
    if (view())
        SimpleMessagePopup::popupSimpleMessage(view(), text, kNoticeSize);
}

void CloudDiskBridge::createEdb()
{
    qInfo() << "CloudDiskBridge::createEdb";
}

void CloudDiskBridge::createMicrolecture()
{
}

bool CloudDiskBridge::isTeacherInAllCluster()
{
    return false;
}

void CloudDiskBridge::openSubWindow(const QString &requestData, const QString &cbKey)
{
    const QJsonObject request = QJsonDocument::fromJson(requestData.toUtf8()).object();
    const QString url = request.value(QStringLiteral("url")).toString();
    const QUrl address(url, QUrl::StrictMode);
    // The key is text from the page, so no more than 80 characters of it go to the log.
    qInfo().noquote() << "CloudDiskBridge::openSubWindow" << loggable(address) << "key" << cbKey.left(80);
    if (request.isEmpty())
        return;
    const QJsonValue autoHideValue = request.value(QStringLiteral("isAutoHide"));
    // Only a real JSON boolean counts. A missing value, or the text "false", falls back to the
    // default: hide for the classroom, stay for the other callers.
    const bool autoHide = autoHideValue.isBool() ? autoHideValue.toBool() : m_eFromType == FromClassroom;
    WebSubWindow *window = WebSubWindow::openForPage(request, cbKey, view());
    if (!window)
        return;
    // The sub-window's page gets its own bridge under the same object name and with the same
    // caller kind, so it can make the same calls as the page that opened it. The window is passed
    // as its parent.
    auto *bridge = new CloudDiskBridge(window->webView(), m_eFromType, window);
    window->registerBridge(bridge, QStringLiteral("cloudDisk"));
    connect(window, &WebSubWindow::signalCbKeyData, this, &CloudDiskBridge::replyToPage);
    connect(this, &VyoWebBridge::signalCloseSubWindow, window, &WebSubWindow::closeByCbKey);
    if (autoHide)
        emit hideCloudDisk();
}

// The signal reaches every sub-window opened from this bridge, with the key telling them which one
// is meant.
void CloudDiskBridge::closeSubWindow(const QString &cbKey)
{
    emit signalCloseSubWindow(cbKey);
}

// Both texts come from the sub-window's page. One that is not a JSON object is passed on as an
// empty object, so the callback finds both members in any case.
void CloudDiskBridge::replyToPage(const QString &cbKey, const QString &cbKeyData, const QString &expand)
{
    const QJsonObject answer{{QStringLiteral("result"), QJsonDocument::fromJson(cbKeyData.toUtf8()).object()},
                             {QStringLiteral("expand"), QJsonDocument::fromJson(expand.toUtf8()).object()}};
    // Both values go into one arg() call, which fills the places in a single pass. With chained
    // calls, a "%2" inside the key would be replaced by the answer.
    runJavaScript(QStringLiteral("window.vyoClientAPI.callback(%1, %2)")
                      .arg(scriptString(cbKey), scriptString(compactJson(answer))));
}
