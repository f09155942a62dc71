/*
 * Reads the JSON a cloud service sends about a converted file and turns it into one decision: what
 * to fetch next and from where. The text is nested: an outer object carries a root path and a
 * string that is itself JSON, which is why the readers parse twice. decide() works on the inner
 * text and returns a value whose next field starts as Unusable, so a check that fails simply
 * returns early. The caller then joins paths with contentAddress() and may keep compactText() as
 * its description of the file.
 */
#include "CloudFileInfo.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>

namespace {

const int kMaxCloudPageCount = 10000;
const int kMaxCloudPageSide = 8192;
const int kMaxLoggedReply = 1024;

QJsonObject cloudObjectOf(const QString &text)
{
    // Malformed text, or JSON whose top level is an array, comes out as an empty object, so
    // callers only have to test for missing keys.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// A JSON number that is a whole count within 0..maximum; -1 otherwise.
int boundedCount(const QJsonValue &value, int minimum, int maximum)
{
    // A count sent as a string, such as "12", is refused, and so is a missing key.
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    // The range is tested before the cast, so int() only sees values that fit. A fraction fails
    // the last test: 12.5 becomes 12, which differs from 12.5, and the result is -1.
    if (number < minimum || number > maximum || number != double(int(number)))
        return -1;
    return int(number);
}

QString relativePathOf(const QJsonValue &result)
{
    return result.toObject().value(QStringLiteral("path")).toString();
}

} // namespace

bool CloudFileInfo::readCloudText(const QString &text, QString &rootPath, QString &fileData)
{
    const QJsonObject data = cloudObjectOf(text).value(QStringLiteral("data")).toObject();
    // A missing "data", one that is no object and an empty one are all refused here. A true result
    // still allows either string to be empty.
    if (data.isEmpty())
        return false;
    rootPath = data.value(QStringLiteral("path")).toString();
    fileData = data.value(QStringLiteral("file")).toString();
    return true;
}

bool CloudFileInfo::readImageText(const QString &text, QString &relativeAddress, QString &suffix)
{
    QString rootPath;
    QString fileData;
    if (!readCloudText(text, rootPath, fileData))
        return false;
    const QJsonObject image =
        cloudObjectOf(fileData).value(QStringLiteral("output")).toObject().value(QStringLiteral("IMAGE")).toObject();
    const QString large = image.value(QStringLiteral("large")).toString();
    if (large.isEmpty())
        return false;
    // The two parts are joined with nothing between them, so a separator has to come with one of
    // them.
    relativeAddress = rootPath + large;
    // Only the last path part is searched for a dot, so "a.b/pic" has no suffix, while
    // "a/pic.tar.png" gives "png".
    const QString lastPart = relativeAddress.section(QLatin1Char('/'), -1);
    suffix = lastPart.contains(QLatin1Char('.')) ? lastPart.section(QLatin1Char('.'), -1) : QString();
    return true;
}

CloudFileInfo CloudFileInfo::decide(const QString &fileData)
{
    CloudFileInfo info;
    const QJsonObject root = cloudObjectOf(fileData);
    const QJsonValue outputValue = root.value(QStringLiteral("output"));
    if (!outputValue.isObject())
        return info;
    info.output = outputValue.toObject();
    info.convertedKind = root.value(QStringLiteral("vyoFileType")).toString();
    // Once either key is present the HTML5 result is not looked at, even if neither entry has a
    // path; the file is then Unusable.
    if (info.output.contains(QStringLiteral("PDF")) || info.output.contains(QStringLiteral("NOOP"))) {
        // The order matters: a PDF path wins, and NOOP is used only when PDF has none.
        for (const char *key : {"PDF", "NOOP"}) {
            const QString path = relativePathOf(info.output.value(QLatin1String(key)));
            if (!path.isEmpty()) {
                info.next = Next::DownloadPdf;
                info.relativePath = path;
                return info;
            }
        }
        return info;
    }
    const QJsonObject html = info.output.value(QStringLiteral("HTML5")).toObject();
    if (html.isEmpty())
        return info;
    info.htmlRootPath = html.value(QStringLiteral("rootPath")).toString();
    // Zero pages are accepted. A refused count leaves -1 in pageCount, but next is then still
    // Unusable.
    info.pageCount = boundedCount(html.value(QStringLiteral("pageNumber")), 0, kMaxCloudPageCount);
    if (info.pageCount < 0)
        return info;
    if (info.convertedKind == QLatin1String("vyo-ppt-i10")) {
        info.next = Next::Thumbnails;
        return info;
    }
    // Kinds other than the snapshot one leave before the size is read, so a missing width or
    // height does not fail them.
    if (info.convertedKind != QLatin1String("vyo-ppt-ippt")) {
        info.next = Next::NothingToFetch;
        return info;
    }
    const int width = boundedCount(html.value(QStringLiteral("width")), 1, kMaxCloudPageSide);
    const int height = boundedCount(html.value(QStringLiteral("height")), 1, kMaxCloudPageSide);
    if (width < 0 || height < 0)
        return info;
    info.pageSize = QSize(width, height);
    info.next = Next::Snapshots;
    return info;
}

QString CloudFileInfo::compactText(const QString &rootPath) const
{
    QJsonObject compact;
    compact.insert(QStringLiteral("output"), output);
    compact.insert(QStringLiteral("path"), rootPath);
    compact.insert(QStringLiteral("vyoFileType"), convertedKind);
    return QString::fromUtf8(QJsonDocument(compact).toJson(QJsonDocument::Compact));
}

QString CloudFileInfo::forLog(const QString &text)
{
    return text.left(kMaxLoggedReply);
}

QString CloudFileInfo::contentAddress(const QString &base, const QString &relative)
{
    if (base.isEmpty())
        return QString();
    const QUrl baseUrl(base);
    const QString text = base + QLatin1Char('/') + relative;
    const QUrl composed(text, QUrl::StrictMode);
    // The text is compared with the base after parsing, not by prefix. port() is -1 when an
    // address names no port, so two addresses without one agree.
    if (!composed.isValid() || composed.scheme() != baseUrl.scheme() || composed.host() != baseUrl.host()
        || composed.port() != baseUrl.port()) {
        qInfo() << "refused a content address outside the content service";
        return QString();
    }
    return text;
}
