/*
 * Keeps the script list in memory and mirrors it as JSON in a folder named by the user id. Loading
 * settles the folder and the index path; until it has done so, index writes are skipped and the
 * path checks refuse. Saving rebuilds the whole index from the list, while script files are only
 * read here.
 */
#include "PrompterManager.h"

#include "CoreEngine.h"
#include "platform/RegularFile.h"
#include "platform/UserFolders.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Starts with a slash because it is appended straight to the folder path.
const char kIndexName[] = "/prompterdatainfo.ini";
const QString kListKey = QStringLiteral("prompterlist");

// The keys have to match those in prompterFromJson(); a field added on one side only is lost at
// the next load.
QJsonObject prompterToJson(const PrompterInfo &info)
{
    return QJsonObject{{QStringLiteral("prompterID"), info.prompterID},
                       {QStringLiteral("prompterTitle"), info.prompterTitle},
                       {QStringLiteral("contextbref"), info.contextbref},
                       {QStringLiteral("saveFile"), info.saveFile}};
}

// The values are given by position, so their order has to follow PrompterInfo.
PrompterInfo prompterFromJson(const QJsonObject &object)
{
    // toString() gives the empty text for a missing or non-string member.
    return PrompterInfo{object.value(QStringLiteral("prompterID")).toString(),
                        object.value(QStringLiteral("prompterTitle")).toString(),
                        object.value(QStringLiteral("contextbref")).toString(),
                        object.value(QStringLiteral("saveFile")).toString()};
}

} // namespace

PrompterManager *PrompterManager::instance()
{
    // Created on the first call and never deleted, so it can still be used while other static
    // objects are destroyed.
    static PrompterManager *const store = new PrompterManager;
    return store;
}

PrompterManager::PrompterManager(QObject *parent)
    : QObject(parent)
{
}

void PrompterManager::loadPrompterDataByConfig()
{
    const quint64 userId = VyoEngine::CoreEngine::instance()->getUserId();
    const QString folder = QStringLiteral("%1/teleprompter/%2").arg(UserFolders::dataDir()).arg(userId);
    if (QDir(folder).exists() || QDir().mkpath(folder))
        m_folder = folder;
    else
        qInfo() << "create v3d  cache error";
    if (m_folder.isEmpty())
        return;
    // Set only once the folder exists: an empty index path is what makes writePrompterConfig()
    // hold back. It is set before the early returns below, so a first run without an index can
    // still save one.
    m_indexPath = m_folder + QLatin1String(kIndexName);
    UserJsonFile::removeSaveLeftovers(m_indexPath);
    if (!QFileInfo::exists(m_indexPath))
        return;
    const std::optional<QJsonObject> root = UserJsonFile::readObject(m_indexPath);
    if (!root)
        return;
    // A missing or non-array member gives an empty array, and the loop then adds nothing.
    const QJsonArray entries = root->value(kListKey).toArray();
    for (const QJsonValue &entry : entries) {
        if (entry.isObject())
            m_list.append(prompterFromJson(entry.toObject()));
    }
}

void PrompterManager::setPrompterList(const PrompterList &list)
{
    // Memory changes first, so the list stays current when the write fails and goes out whole with
    // the next one.
    m_list = list;
    writePrompterConfig();
}

void PrompterManager::writePrompterConfig()
{
    if (m_indexPath.isEmpty()) {
        if (!m_loggedNoFolder)
            qWarning() << "HHHHH ----- no script folder: the prompter scripts are kept unsaved";
        m_loggedNoFolder = true;
        return;
    }
    // Stays at zero bytes for an empty list, so no JSON is written then.
    QByteArray bytes;
    if (!m_list.isEmpty()) {
        QJsonArray entries;
        for (const PrompterInfo &info : qAsConst(m_list))
            entries.append(prompterToJson(info));
        bytes = QJsonDocument(QJsonObject{{kListKey, entries}}).toJson(QJsonDocument::Indented);
    }
    QString error;
    const auto status = UserJsonFile::write(m_indexPath, bytes.constData(), bytes.size(), m_commitCheck, &error);
    if (status == UserJsonFile::WriteStatus::OpenFailed)
        qDebug() << "The json file open failed." << error;
    else if (status != UserJsonFile::WriteStatus::Written)
        qWarning() << "HHHHH ----- saving the prompter index failed:" << m_indexPath << error;
}

// Compares the resolved parent folder rather than the text of the path. With the folder /d/7,
// /d/7/a.txt passes, while /d/7/sub/a.txt fails because its parent is /d/7/sub.
bool PrompterManager::isScriptPathInFolder(const QString &path) const
{
    if (m_folder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.isAbsolute() || file.isSymLink() || file.isDir())
        return false;
    // canonicalFilePath() is empty for a path that does not exist; the test below keeps two
    // missing folders from counting as equal.
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(file.absolutePath()).canonicalFilePath() == folder;
}

bool PrompterManager::isUsableScriptFile(const QString &path) const
{
    // isFile() follows links, so the first test has to refuse them.
    return isScriptPathInFolder(path) && QFileInfo(path).isFile();
}

std::optional<QByteArray> PrompterManager::readScriptFile(const QString &path, bool *whole)
{
    QByteArray bytes;
    const RegularFile::Result read =
        RegularFile::read(path, kScriptReadBytes, &bytes, RegularFile::Links::Refuse, RegularFile::Oversize::Cut);
    if (read.status != RegularFile::Status::Read) {
        qInfo().noquote() << "HHHHH ----- the script is not read:" << path << read.reason;
        return std::nullopt;
    }
    // Set only after a successful read; callers must look at the result before they use it.
    if (whole)
        *whole = !read.cut;
    return bytes;
}
