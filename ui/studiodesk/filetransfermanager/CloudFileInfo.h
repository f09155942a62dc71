#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>

// The web service's description of a converted cloud file, and what a file
// processor fetches for it. Everything here is network input: each reader
// checks types and ranges and reports unusable text as such.
class CloudFileInfo
{
public:
    enum class Next
    {
        Unusable,        // fail the file
        DownloadPdf,     // "PDF" or "NOOP": fetch relativePath as the PDF
        Thumbnails,      // "vyo-ppt-i10": fetch pageCount slide thumbnails
        Snapshots,       // "vyo-ppt-ippt": page snapshots of the online show
        NothingToFetch,  // another converted kind of "HTML5"
    };

    // The cloud-disk picker's text: "data" -> "path" and "data" -> "file".
    static bool readCloudText(const QString &text, QString &rootPath, QString &fileData);
    // Kind 12: the picture's address below the content base and its suffix.
    static bool readImageText(const QString &text, QString &relativeAddress, QString &suffix);
    // Decides from the file information text.
    static CloudFileInfo decide(const QString &fileData);

    // At most 1024 characters of a text for a log line.
    static QString forLog(const QString &text);
    // "<base>/<relative>", or empty when the base is empty or the result
    // leaves the base's scheme, host or port.
    static QString contentAddress(const QString &base, const QString &relative);

    Next next = Next::Unusable;
    QString relativePath;   // DownloadPdf: below the root path
    QString htmlRootPath;   // HTML5: "rootPath", appended to the root path
    int pageCount = 0;
    QSize pageSize;
    QString convertedKind;  // "vyoFileType"
    QJsonObject output;
    // {"output", "path", "vyoFileType"} in compact form, the root path filled
    // in by compactText.
    QString compactText(const QString &rootPath) const;
};
