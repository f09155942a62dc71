#pragma once

#include "WebSubWindowBridge.h"

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The cloud-drive page's "cloudDisk" object: the page hands over the file
// the user opened (signalFileProfile), has files saved to the user's disk
// through a save dialog and a CCloudFileDownload, and opens pages of the
// web service in sub-windows whose results come back to it under the
// page's callback key. Every call runs on the interface thread.
class CloudDiskBridge : public WebSubWindowBridge
{
    Q_OBJECT

public:
    // Which caller opened the window. A caller may name a kind this program
    // does not know (it then loads no page), so the type holds every int.
    enum FromType : int
    {
        FromStudio = 1,
        FromClassroom = 2,
    };
    Q_ENUM(FromType)

    // The save dialog: (parent, caption, proposed path, filter) -> the
    // chosen path, empty when cancelled. QFileDialog unless a test sets one
    // (null: QFileDialog again).
    using SaveDialog = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    static void setSaveDialog(SaveDialog dialog);

    CloudDiskBridge(VyoWebView *view, FromType fromType, QWidget *parent);

    FromType fromType() const { return m_eFromType; }
    // The save dialog's filter for a proposed name ("pdf Files (*.pdf);;All Files (*)").
    static QString saveFilter(const QString &proposedName);
    // The suffix a chosen path gets: the proposed name's, unless it is empty,
    // a number, or the chosen path ends in it already (case-sensitive).
    static QString savePathWithSuffix(const QString &chosenPath, const QString &proposedName);
    // The save dialog for a plain proposed name in the save-as folder: the
    // chosen path, empty when cancelled; *replace: the user chose a file
    // that exists (the dialog asked to replace it).
    QString askSavePath(const QString &proposedName, bool *replace);

signals:
    void hideCloudDisk();
    void signalFileInfo(const QString &jsonstr);
    void signalAddDownloadFile(const QString &url, const QString &savePath);
    void signalFileProfile(const QString &fileId, const QString &fileName, double size, const QString &ext);

public slots:
    void slotNotifyPageHidePopup();
    void openFiles(const QString &fileInfos, int currentIndex);
    void previewImages(const QString &urls);
    void downloadFiles(const QString &fileInfos);
    void shareFiles(const QString &fileInfos);
    void downloadFileByUrls(const QString &urlPath);
    void createEdb();
    void createMicrolecture();
    bool isTeacherInAllCluster();
    void openSubWindow(const QString &requestData, const QString &cbKey);
    void closeSubWindow(const QString &cbKey);

private:
    void continueDownload(int fileType, const QString &fileName, const QString &urlPath, int code, int status);
    void startDownload(const QUrl &address, const QString &savePath, bool replace);
    void replyToPage(const QString &cbKey, const QString &cbKeyData, const QString &expand);
    void showNotice(const QString &text);

    FromType m_eFromType;
};
