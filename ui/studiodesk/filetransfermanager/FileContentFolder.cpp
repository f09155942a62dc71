#include "FileContentFolder.h"

#include "ScenarioIds.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

const int kMaxPlainNameLength = 200;

} // namespace

FileContentFolder::FileContentFolder(const QString &root, const QString &md5)
{
    if (root.isEmpty() || !ScenarioIds::isContentKey(md5))
        return;
    m_strFolder = QDir::cleanPath(QFileInfo(root).absoluteFilePath()) + QStringLiteral("/%1").arg(md5);
}

bool FileContentFolder::make() const
{
    return isUsable() && QDir().mkpath(m_strFolder);
}

QString FileContentFolder::plainName(const QString &text)
{
    QString name = text;
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    name.remove(QChar(0));
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.size() > kMaxPlainNameLength)
        return QString();
    return name;
}

QString FileContentFolder::filePath(const QString &name, const QString &ext) const
{
    QString base = plainName(name);
    if (base.isEmpty())
        base = QUuid::createUuid().toString();
    const QString suffix = plainName(ext);
    const QString fileName = suffix.isEmpty() ? base : QStringLiteral("%1.%2").arg(base, suffix);
    if (plainName(fileName).isEmpty())
        return m_strFolder + QLatin1Char('/') + QUuid::createUuid().toString();
    return m_strFolder + QLatin1Char('/') + fileName;
}

bool FileContentFolder::contains(const QString &path) const
{
    if (!isUsable() || path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(m_strFolder + QLatin1Char('/'));
}

void FileContentFolder::removeAll() const
{
    if (isUsable())
        QDir(m_strFolder).removeRecursively();
}

void FileContentFolder::removeFile(const QString &path) const
{
    if (!contains(path)) {
        qInfo() << "kept a file outside the content folder";
        return;
    }
    QFile::remove(path);
}
