#include "UpdaterLaunch.h"

#include "ExtractArguments.h"
#include "ProgramRun.h"
#include "StageTwoFile.h"

#include "platform/SignInHandOver.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <link.h>

namespace {

// A library every updater loads from the application folder.
const char kMarkerLibrary[] = "libvyoutils.so";

int findMarker(dl_phdr_info *info, size_t, void *data)
{
    const QString path = QFile::decodeName(info->dlpi_name);
    if (!QFileInfo(path).fileName().startsWith(QLatin1String(kMarkerLibrary)))
        return 0;
    *static_cast<QString *>(data) = QFileInfo(path).absolutePath();
    return 1;
}

} // namespace

QString UpdaterLaunch::libraryFolder()
{
    QString folder;
    dl_iterate_phdr(findMarker, &folder);
    return folder;
}

bool UpdaterLaunch::start(const QString &program)
{
    ExtractArguments *record = ExtractArguments::instance();
    const QString fullAddress = record->autoLoginUrl;
    record->autoLoginUrl = SignInHandOver::withoutQuery(fullAddress);
    const QString file = StageTwoFile::write(record->toJson());
    record->autoLoginUrl = fullAddress;
    if (file.isEmpty()) {
        qDebug() << "the argument file of the updater cannot be written";
        return false;
    }
    QProcessEnvironment environment = ProgramRun::childEnvironment();
    SignInHandOver::putInto(&environment, fullAddress);
    const QString libraries = libraryFolder();
    if (!libraries.isEmpty())
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries);
    qDebug() << "start updater:" << program << QStringList{file};
    if (ProgramRun::startDetached(program, {file}, environment))
        return true;
    QFile::remove(file);
    return false;
}
