/*
 * Turns a JSON answer about a cloud file into a Pick with its kind, name, suffix and address. The
 * outer answer carries a second JSON text in "file", whose vyoFileType selects a row of a table
 * and with it the rule that reads the matching "output" form. Slides, documents and images get
 * their address inside their rule, while audio and video hand back a path that is joined at the
 * end. Each address goes through addressOf, which refuses paths that are not plain. An empty
 * uniqueUrl is how a failed rule or a refused path reaches the caller.
 */
#include "CloudFileInfoParser.h"

#include "studiodesk/SupportedFileType.h"

#include <QDebug>
#include <QJsonDocument>

namespace {

enum class Rule { Ppt, Doc, Pdf, Epub, Image, Audio, Video };

// Ties a service file type to the studio's type code and to the rule that reads its output.
// Several names may share a code and a rule, as the three slide show names do.
struct KindRow
{
    const char *vyoFileType;
    SupportedFileType::Code type;
    Rule rule;
};

const KindRow kKinds[] = {
    {"vyo-ppt-i10", SupportedFileType::CloudSlideShow, Rule::Ppt},
    {"vyo-ppt-ippt", SupportedFileType::CloudSlideShow, Rule::Ppt},
    {"vyo-ppt", SupportedFileType::CloudSlideShow, Rule::Ppt},
    {"vyo-doc", SupportedFileType::CloudWordDocument, Rule::Doc},
    {"vyo-epub", SupportedFileType::CloudEBook, Rule::Epub},
    {"vyo-pdf", SupportedFileType::CloudPdf, Rule::Pdf},
    {"vyo-image", SupportedFileType::CloudPicture, Rule::Image},
    {"vyo-audio", SupportedFileType::CloudAudio, Rule::Audio},
    {"vyo-video", SupportedFileType::CloudVideo, Rule::Video},
};

const KindRow *kindOf(const QString &vyoFileType)
{
    // The whole name must match, so "vyo-ppt-i10" is never taken for "vyo-ppt" and the order of
    // the table does not matter.
    for (const KindRow &row : kKinds) {
        if (vyoFileType == QLatin1String(row.vyoFileType))
            return &row;
    }
    return nullptr;
}

QJsonObject objectOf(const QString &text)
{
    // Malformed text, or JSON that is not an object, gives an empty object, so callers test for
    // missing fields instead of parse errors.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Plain relative segments only: no scheme, host, user, "..", "//" or "\".
bool isPlainPath(const QString &path)
{
    // A colon would allow a scheme or port, "@" a user part, and "?" or "#" would end the path
    // early.
    if (path.contains(QLatin1String("//")) || path.contains(QLatin1Char('@')) || path.contains(QLatin1Char('\\'))
        || path.contains(QLatin1Char(':')) || path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('#')))
        return false;
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        // Segments are compared after percent-decoding, so "%2e%2e" is refused like ".." and
        // "a%2Fb" is refused for its hidden slash.
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == QLatin1String("..") || decoded == QLatin1String(".") || decoded.contains(QLatin1Char('/'))
            || decoded.contains(QLatin1Char('\\')))
            return false;
    }
    return true;
}

} // namespace

CloudFileInfoParser::CloudFileInfoParser(const QUrl &contentBase)
    : m_contentBase(contentBase)
{
}

QString CloudFileInfoParser::addressOf(const QString &path, const QString &formPath) const
{
    // The two parts are joined without a separator, so one of them has to bring the slash: "/a/b"
    // and "/c.pdf" give "/a/b/c.pdf". If both bring one, the "//" makes isPlainPath refuse the
    // result.
    const QString joined = path + formPath;
    const QString relative = joined.startsWith(QLatin1Char('/')) ? joined.mid(1) : joined;
    if (!m_contentBase.isValid() || m_contentBase.host().isEmpty() || !isPlainPath(joined)) {
        qInfo().noquote() << "the answer's path leaves the content host; refused";
        return QString();
    }
    QUrl address = m_contentBase;
    // The base path is taken in encoded form so that its percent escapes survive being set again
    // below. With the base path "/files" and the relative path "a/c.pdf" the result is
    // "/files/a/c.pdf".
    QString basePath = address.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(QLatin1Char('/')))
        basePath += QLatin1Char('/');
    address.setPath(basePath + relative, QUrl::TolerantMode);
    // A query or fragment on the configured base does not belong to the file's address and is
    // dropped.
    address.setQuery(QString());
    address.setFragment(QString());
    return address.toString(QUrl::FullyEncoded);
}

QUrl CloudFileInfoParser::contentAddress(const QString &path) const
{
    // A refused path comes back from addressOf as an empty string, which makes an empty QUrl here.
    return QUrl(addressOf(path, QString()), QUrl::StrictMode);
}

// The pick is filled step by step and never cleared, so it should arrive fresh. When the result is
// false, some fields, such as fileName, may already be set.
bool CloudFileInfoParser::parseCloudFileInfo(const QString &json, Pick *pick) const
{
    const QJsonObject answer = objectOf(json);
    // An answer without "error_info" is accepted. When the field is there, errno must be 1, and a
    // missing errno reads as 0 and so fails.
    if (answer.contains(QStringLiteral("error_info"))
        && answer.value(QStringLiteral("error_info")).toObject().value(QStringLiteral("errno")).toInt() != 1)
        return false;
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    if (data.isEmpty())
        return false;
    // "file" is a string that itself holds JSON, so it is parsed a second time in
    // parseFileInfoByType.
    const QString fileText = data.value(QStringLiteral("file")).toString();
    pick->fileName = data.value(QStringLiteral("fileName")).toString();
    const QString path = data.value(QStringLiteral("path")).toString();
    QString mediaPath;
    if (!parseFileInfoByType(path, fileText, pick, &mediaPath))
        return false;
    // mediaPath is filled by the audio and video rule alone. For the other kinds the description
    // keeps the whole answer, and uniqueUrl was already set by their rule.
    if (mediaPath.isEmpty()) {
        pick->description = json;
    } else {
        pick->description = addressOf(path, mediaPath);
        pick->uniqueUrl = pick->description;
    }
    // The rules' own results are not passed up, so the address decides whether the answer is
    // usable.
    return !pick->uniqueUrl.isEmpty();
}

// Every known kind dispatches; a rule that fails leaves the address empty.
bool CloudFileInfoParser::parseFileInfoByType(const QString &path, const QString &fileText, Pick *pick,
                                              QString *mediaPath) const
{
    const QJsonObject file = objectOf(fileText);
    const QString vyoFileType = file.value(QStringLiteral("vyoFileType")).toString();
    // The image filter comes before the table lookup, so a rejected kind leaves type and suffix
    // untouched.
    if (m_bOnlyImage && vyoFileType != QLatin1String("vyo-image"))
        return false;
    const KindRow *kind = kindOf(vyoFileType);
    if (!kind)
        return false;
    pick->type = kind->type;
    switch (kind->rule) {
    case Rule::Ppt:
        parsePptInfo(path, file, &pick->suffix, &pick->uniqueUrl);
        break;
    case Rule::Doc:
        parseFormInfo("doc", path, file, false, &pick->suffix, &pick->uniqueUrl);
        break;
    case Rule::Pdf:
        parseFormInfo("pdf", path, file, false, &pick->suffix, &pick->uniqueUrl);
        break;
    case Rule::Epub:
        parseFormInfo("epub", path, file, true, &pick->suffix, &pick->uniqueUrl);
        break;
    case Rule::Image:
        parseImageInfo(path, file, &pick->suffix, &pick->uniqueUrl);
        break;
    case Rule::Audio:
        // Media rules get mediaPath instead of uniqueUrl, because parseCloudFileInfo builds the
        // address and uses it for the description too.
        parseMediaInfo("audio", "MP396K", file, mediaPath, &pick->suffix);
        break;
    case Rule::Video:
        parseMediaInfo("video", "V360P", file, mediaPath, &pick->suffix);
        break;
    }
    return true;
}

// Slides are shown from their HTML5 form, whose rootPath is appended to the folder path. A missing
// sourceType is logged but does not stop the address from being built.
bool CloudFileInfoParser::parsePptInfo(const QString &path, const QJsonObject &file, QString *sourceType,
                                       QString *uniqueUrl) const
{
    if (!file.contains(QStringLiteral("output"))) {
        qInfo() << "ppt has no output field";
        return false;
    }
    const QJsonObject output = file.value(QStringLiteral("output")).toObject();
    if (!output.contains(QStringLiteral("HTML5"))) {
        qInfo() << "ppt has no HTML5 field";
        return false;
    }
    const QJsonObject html = output.value(QStringLiteral("HTML5")).toObject();
    if (html.contains(QStringLiteral("sourceType")))
        *sourceType = html.value(QStringLiteral("sourceType")).toString();
    else
        qInfo() << "ppt has no sourceType field";
    *uniqueUrl = addressOf(path, html.value(QStringLiteral("rootPath")).toString());
    return true;
}

// Documents, PDF and e-books: the "PDF" form, else the "NOOP" one.
bool CloudFileInfoParser::parseFormInfo(const char *kind, const QString &path, const QJsonObject &file,
                                        bool fixedEpub, QString *sourceType, QString *uniqueUrl) const
{
    if (!file.contains(QStringLiteral("output"))) {
        qInfo().noquote() << QLatin1String(kind) << "has no output field";
        return false;
    }
    const QJsonObject output = file.value(QStringLiteral("output")).toObject();
    if (!output.contains(QStringLiteral("PDF")) && !output.contains(QStringLiteral("NOOP")))
        return false;
    QJsonObject form = output.value(QStringLiteral("PDF")).toObject();
    // An empty "PDF" object counts as absent, so "NOOP" gets its turn even when both keys are
    // present.
    if (form.isEmpty())
        form = output.value(QStringLiteral("NOOP")).toObject();
    if (form.isEmpty())
        return false;
    *sourceType = fixedEpub ? QStringLiteral("epub") : form.value(QStringLiteral("sourceType")).toString();
    *uniqueUrl = addressOf(path, form.value(QStringLiteral("path")).toString());
    return true;
}

// The "large" picture is the one used. The image form's own sourceType is not read, as the suffix
// comes from the address.
bool CloudFileInfoParser::parseImageInfo(const QString &path, const QJsonObject &file, QString *sourceType,
                                         QString *uniqueUrl) const
{
    if (!file.contains(QStringLiteral("output")))
        return false;
    const QJsonObject output = file.value(QStringLiteral("output")).toObject();
    if (!output.contains(QStringLiteral("IMAGE"))) {
        qInfo() << "json do not has IMAGE field";
        return false;
    }
    const QJsonObject image = output.value(QStringLiteral("IMAGE")).toObject();
    if (image.isEmpty()) {
        qInfo() << "image field is empty";
        return false;
    }
    *uniqueUrl = addressOf(path, image.value(QStringLiteral("large")).toString());
    const QString name = QUrl(*uniqueUrl).fileName();
    // The text after the last dot counts: "pic.large.jpg" gives "jpg". A refused address has no
    // file name, so its suffix stays empty.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    *sourceType = dot < 0 ? QString() : name.mid(dot + 1);
    return true;
}

// Reads one named form of an audio or video file and returns its path unjoined, which is why this
// can be static: it needs no content base.
bool CloudFileInfoParser::parseMediaInfo(const char *kind, const char *formKey, const QJsonObject &file,
                                         QString *mediaPath, QString *sourceType)
{
    if (!file.contains(QStringLiteral("output"))) {
        qInfo().noquote() << QLatin1String(kind) << "has no output field";
        return false;
    }
    const QJsonObject output = file.value(QStringLiteral("output")).toObject();
    const QString formName = QString::fromLatin1(formKey);
    if (!output.contains(formName)) {
        qInfo().noquote() << QLatin1String(kind) << "has no" << formName << "field";
        return false;
    }
    const QJsonObject form = output.value(formName).toObject();
    if (form.contains(QStringLiteral("sourceType")))
        *sourceType = form.value(QStringLiteral("sourceType")).toString();
    else
        qInfo().noquote() << QLatin1String(kind) << "has no sourceType field";
    *mediaPath = form.value(QStringLiteral("path")).toString();
    return true;
}
