/*
 * Reads and writes the list of custom streaming services as a JSON file, together with the index
 * of the current one. Stream keys pass through m_secrets on the way in and out, under an id made
 * from the service's position. load leaves out a stored add entry and appends a new one while
 * there is room, so what it returns need not match the file entry for entry. save writes the list
 * in the order given, and that order determines the ids.
 */
#include "LiveOptionFile.h"

#include "platform/UserJsonFile.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kCurrentIndex = QStringLiteral("currentindex");
const QString kOptions = QStringLiteral("liveoptionarray");

// Keys are kept by the service's place in the list.
QString secretId(int position)
{
    return QString::number(position);
}

} // namespace

LiveOptionFile::LiveOptionFile(QString path, SecretStore *store, const QString &userKey)
    : m_strPath(std::move(path))
    , m_secrets(store, userKey, QStringLiteral("liveoptions"), QStringLiteral("service"))
{
}

// A missing or unreadable file, or one with no usable service, gives the default Contents without
// an add entry, so an empty options list tells the caller that there is nothing stored.
LiveOptionFile::Contents LiveOptionFile::load()
{
    Contents contents;
    UserJsonFile::removeSaveLeftovers(m_strPath);
    const std::optional<QJsonObject> root = UserJsonFile::readObject(m_strPath);
    if (!root)
        return contents;
    const QJsonArray entries = root->value(kOptions).toArray();
    // The limit counts accepted services, so skipped entries do not use up a place.
    for (int position = 0; position < entries.size() && contents.options.size() < MaxServices; ++position) {
        const QJsonObject entry = entries.at(position).toObject();
        LiveOptionInfo info;
        info.name = entry.value(QStringLiteral("name")).toString();
        // The add entry is made anew at the end.
        if (info.name.isEmpty() || entry.value(QStringLiteral("bAddBtn")).toBool())
            continue;
        info.serverAddr = entry.value(QStringLiteral("serverAddr")).toString();
        // The id is the position in the file, not in the result. If the second of three entries
        // has no name, the third becomes index 1 but its key is still looked up under "2", where
        // save had put it.
        info.key = m_secrets.unprotect(secretId(position), WebCamSecrets::Field::Password,
                                       entry.value(QStringLiteral("key")).toString());
        contents.options.append(info);
    }
    if (contents.options.isEmpty())
        return contents;
    // A full list of MaxServices gets no add entry, which is how the limit shows in the list.
    if (contents.options.size() < MaxServices) {
        LiveOptionInfo add;
        add.name = QStringLiteral("New service");
        add.bAddBtn = true;
        contents.options.append(add);
    }
    bool isNumber = false;
    // The index is stored as a string. A JSON number or other text fails the conversion and
    // selects 0; a value that parses is passed on without a comparison to the list's size.
    const int index = root->value(kCurrentIndex).toString().toInt(&isNumber);
    contents.currentIndex = isNumber ? index : 0;
    return contents;
}

bool LiveOptionFile::save(const QList<LiveOptionInfo> &options, int currentIndex)
{
    // An empty list is refused before anything is touched, so the file and the stored keys stay as
    // they were.
    if (options.isEmpty())
        return false;
    QJsonArray entries;
    for (int i = 0; i < options.size(); ++i) {
        const LiveOptionInfo &info = options.at(i);
        QJsonObject entry;
        entry.insert(QStringLiteral("bAddBtn"), info.bAddBtn);
        entry.insert(QStringLiteral("key"),
                     info.bAddBtn ? QString() : m_secrets.protect(secretId(i), WebCamSecrets::Field::Password, info.key));
        entry.insert(QStringLiteral("name"), info.name);
        entry.insert(QStringLiteral("serverAddr"), info.serverAddr);
        entries.append(entry);
    }
    // A deleted service's key leaves the store.
    for (int i = options.size(); i <= MaxServices; ++i)
        m_secrets.forget(secretId(i));
    QJsonObject root;
    // Written as text because load reads it with toString(), which gives an empty string for a
    // JSON number.
    root.insert(kCurrentIndex, QString::number(currentIndex));
    root.insert(kOptions, entries);
    // The byte array is a named local because the write takes a bare pointer into it, which must
    // stay valid during the call.
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return UserJsonFile::writeLogged(m_strPath, bytes.constData(), bytes.size(), "liveoptionsinfo.ini");
}
