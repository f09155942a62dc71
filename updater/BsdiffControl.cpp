#include "BsdiffControl.h"

#include "BsdiffReader.h"
#include "RelativePath.h"
#include "Utils.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace {

// The whole file, when it is no larger than the limit.
bool readBounded(const QString &path, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > BsdiffControl::MaxFileBytes)
        return false;
    *data = file.readAll();
    return file.error() == QFileDevice::NoError && data->size() == file.size();
}

} // namespace

int BsdiffControl::bspatch(const QString &oldPath, const QString &newPath, const QString &patchPath)
{
    QByteArray patch;
    QByteArray oldData;
    QByteArray newData;
    QString why;
    if (!readBounded(patchPath, &patch))
        why = QStringLiteral("the patch cannot be read or is too large");
    else if (!readBounded(oldPath, &oldData))
        why = QStringLiteral("the old file cannot be read or is too large");
    else
        BsdiffReader::apply(oldData, patch, MaxFileBytes, &newData, &why);
    if (!why.isEmpty()) {
        qDebug() << "bspatch:" << why;
        return 1;
    }
    QSaveFile out(newPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(newData) != newData.size() || !out.commit()) {
        qDebug() << "bspatch: cannot write" << newPath;
        return 1;
    }
    return 0;
}

bool BsdiffControl::generatePatchedFiles(const QString &oldDir, const QString &newDir, const QString &patchDir,
                                         const QMap<QString, PatchFileInfo> &patchFiles)
{
    for (auto it = patchFiles.cbegin(); it != patchFiles.cend(); ++it) {
        const PatchFileInfo &info = it.value();
        const QString newPath = RelativePath::resolve(newDir, it.key());
        const QString oldPath = RelativePath::resolve(oldDir, it.key());
        const QString patchPath = RelativePath::resolve(patchDir, info.filePatch);
        if (newPath.isEmpty() || oldPath.isEmpty() || patchPath.isEmpty()) {
            qDebug() << "refused patch entry" << it.key() << info.filePatch;
            return false;
        }
        if (QFile::exists(newPath) && Utils::digestMatches(info.newFileMd5, Utils::fileMd5(newPath)))
            continue;
        if (!QFile::exists(oldPath)) {
            qDebug().noquote() << QStringLiteral("Missing %1").arg(oldPath);
            return false;
        }
        const QByteArray oldMd5 = Utils::fileMd5(oldPath);
        if (Utils::digestMatches(info.newFileMd5, oldMd5))
            continue;
        if (!Utils::digestMatches(info.oldFileMd5, oldMd5)) {
            qDebug().noquote() << QStringLiteral("%1  md5 is not match,file md5 %2,json md5 %3")
                                      .arg(oldPath, QLatin1String(oldMd5), QLatin1String(info.oldFileMd5));
            return false;
        }
        if (bspatch(oldPath, newPath, patchPath) != 0) {
            qDebug().noquote() << QStringLiteral("Faile to patch %1").arg(oldPath);
            return false;
        }
        const QByteArray newMd5 = Utils::fileMd5(newPath);
        if (!Utils::digestMatches(info.newFileMd5, newMd5)) {
            qDebug().noquote() << QStringLiteral("Patch ok,but out file %1 md5 is not match,error md5 is %2")
                                      .arg(newPath, QLatin1String(newMd5));
            return false;
        }
        QFile::remove(patchPath);
        // Execute permission for its owner, group and others, as chmod +x gives.
        const QFileDevice::Permissions executable = QFileDevice::ExeOwner | QFileDevice::ExeUser
                                                    | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        if (info.exec && !QFile::setPermissions(newPath, QFile::permissions(newPath) | executable)) {
            qDebug().noquote() << QStringLiteral("set exec permissions error of %1").arg(newPath);
            return false;
        }
    }
    return true;
}
