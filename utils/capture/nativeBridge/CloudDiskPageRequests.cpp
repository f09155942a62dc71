/*
 * Reads the JSON and size texts of cloud-drive pages into plain values. Text that does not parse
 * acts as an empty object or list, and each reader then gives defaults or nothing instead of
 * failing. Ids in the records go through id64, where 0 stands for an unreadable one. The functions
 * share no state and can be called in any order.
 */
#include "CloudDiskPageRequests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtDebug>

namespace {

QJsonObject objectOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// "abc" and "-5" give 0, " 300 " gives 300 and "10000" gives 8192. The bound is applied to the
// 64-bit value, before the cast to int could cut it off.
int side(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? int(qBound<qlonglong>(0, value, CloudDiskPageRequests::MostSubWidgetSide)) : 0;
}

} // namespace

quint64 CloudDiskPageRequests::id64(const QJsonValue &value)
{
    bool ok = false;
    if (value.isString()) {
        // Text keeps all 64 bits, so a page can send ids above 2^53 exactly in this form.
        const quint64 id = value.toString().toULongLong(&ok);
        return ok ? id : 0;
    }
    // A double holds integers exactly only up to 2^53.
    const double number = value.toDouble(-1);
    // The default of -1 makes every value that is no number fail the first test. The range is
    // tested before the cast to qint64, which is undefined for a double that does not fit; 1.5
    // fails the last test and gives 0.
    return number >= 0 && number <= 9007199254740992.0 && number == qint64(number) ? quint64(number) : 0;
}

QSize CloudDiskPageRequests::subWidgetSize(const QString &size)
{
    const QString text = size.isEmpty() ? QStringLiteral("740*600") : size;
    const QStringList parts = text.split(QLatin1Char('*'));
    // "300*200" gives 300 x 200, "300" gives 300 x 0, and parts after the second are ignored.
    return QSize(side(parts.value(0)), parts.size() > 1 ? side(parts.at(1)) : 0);
}

std::optional<QJsonObject> CloudDiskPageRequests::shareRecord(const QString &data, quint64 userId)
{
    const QJsonObject input = objectOf(data);
    // Only the number 1 is turned away: toInt() reads the text "1" as 0, so such input still
    // yields a record.
    if (input.contains(QStringLiteral("type")) && input.value(QStringLiteral("type")).toInt() == 1)
        return std::nullopt;
    QJsonObject record;
    record.insert(QStringLiteral("shareUid"), QString::number(userId));
    // Through QVariant the id may be a number or a text; toString() on the JSON value itself would
    // give an empty string for a number.
    record.insert(QStringLiteral("shareId"), input.value(QStringLiteral("shareId")).toVariant().toString());
    record.insert(QStringLiteral("fileName"), input.value(QStringLiteral("fileName")).toString() + QLatin1Char('.')
                                                   + input.value(QStringLiteral("fileExtension")).toString());
    const quint64 size = id64(input.value(QStringLiteral("fileSize")));
    // Kilobytes on the page, bytes in the record; a size that would not fit stays 0.
    record.insert(QStringLiteral("fileSize"), QString::number(size <= (~quint64(0)) / 1024 ? size * 1024 : 0));
    // The "file" member is JSON text inside the JSON, so it needs a second parse. authorUid is
    // left out of the record when the page does not name it, but is "0" when it is named and
    // unreadable.
    if (input.contains(QStringLiteral("file"))) {
        const QJsonObject file = objectOf(input.value(QStringLiteral("file")).toString());
        if (file.contains(QStringLiteral("authorUid")))
            record.insert(QStringLiteral("authorUid"),
                          QString::number(id64(file.value(QStringLiteral("authorUid")))));
    }
    return record;
}

std::optional<CloudDiskPageRequests::SharedItem> CloudDiskPageRequests::sharedItem(const QString &jsonStr)
{
    const QJsonObject input = objectOf(jsonStr);
    const QString type = input.value(QStringLiteral("fileType")).toString();
    const QJsonObject content = input.value(QStringLiteral("content")).toObject();
    // A link keeps kind 0 and id 0, so those defaults alone do not mean that reading failed; an
    // unknown type does, and returns nothing.
    SharedItem item;
    if (type == QLatin1String("question")) {
        item.kind = 1;
        item.id = id64(content.value(QStringLiteral("questionId")));
    } else if (type == QLatin1String("paper")) {
        item.kind = 2;
        item.id = id64(content.value(QStringLiteral("prId")));
    } else if (type == QLatin1String("link")) {
        item.link = content.value(QStringLiteral("link")).toString();
    } else {
        return std::nullopt;
    }
    return item;
}

std::optional<CloudDiskPageRequests::ExportedFile> CloudDiskPageRequests::exportedFile(const QString &jsonStr,
                                                                                        quint64 userId)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(jsonStr.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo("parse json error!");
        return std::nullopt;
    }
    const QJsonArray files = document.array();
    // A document that is an object rather than a list gives an empty array and ends here as well.
    if (files.isEmpty())
        return std::nullopt;
    const QJsonObject first = files.first().toObject();
    ExportedFile file;
    file.fileSource = first.value(QStringLiteral("fileSource")).toInt();
    file.lumetra = first.value(QStringLiteral("lumetra")).toInt();
    file.userFileId = id64(first.value(QStringLiteral("userFileid")));
    // The user stands in only when the member is missing; an unreadable owner becomes 0.
    file.ownerUid = first.contains(QStringLiteral("ownerUid")) ? id64(first.value(QStringLiteral("ownerUid"))) : userId;
    file.userFileName = first.value(QStringLiteral("userFileName")).toString();
    return file;
}
