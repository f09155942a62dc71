#include "EntryArguments.h"

#include "ExtractArguments.h"
#include "Utils.h"

#include "VyoServicesConfig.h"
#include "platform/SignInHandOver.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const char *const kPackageSuffixes[] = {"exe", "dmg", "deb"};

bool isNameCharacter(QChar c, bool blankAllowed)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')
           || c == QLatin1Char('@') || c == QLatin1Char('+') || (blankAllowed && c == QLatin1Char(' '));
}

bool isName(const QString &name, bool blankAllowed)
{
    if (name.size() > EntryArguments::MaxNameLength || name.startsWith(QLatin1Char('-'))
        || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (!isNameCharacter(c, blankAllowed))
            return false;
    }
    return true;
}

bool isUpdateAddress(const QString &address, QString *why)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        *why = QStringLiteral("the update address is not https");
        return false;
    }
    const QUrl service = VyoServicesConfig::load().baseUrl();
    if (service.host().isEmpty() || url.host().compare(service.host(), Qt::CaseInsensitive) != 0) {
        *why = QStringLiteral("the update address is not on the update host");
        return false;
    }
    return true;
}

bool isInstallation(const QString &folder, const QString &programName, QString *why)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !info.isDir() || info.canonicalFilePath() == QLatin1String("/")) {
        *why = QStringLiteral("the installation folder is not an absolute folder");
        return false;
    }
    const QFileInfo studio(folder + QLatin1Char('/') + programName);
    if (!studio.isFile() || !studio.isExecutable()) {
        *why = QStringLiteral("the installation folder holds no studio program");
        return false;
    }
    return true;
}

} // namespace

QString EntryArguments::descriptionAddress(const QString &address)
{
    const QString suffix = QFileInfo(QUrl(address).path(QUrl::FullyDecoded)).suffix();
    for (const char *package : kPackageSuffixes) {
        if (suffix == QLatin1String(package))
            return address + QStringLiteral(".json");
    }
    return address;
}

bool EntryArguments::isProgramName(const QString &name)
{
    return !name.isEmpty() && isName(name, false);
}

bool EntryArguments::isUserName(const QString &name)
{
    return isName(name, true);
}

void EntryArguments::readStageOne(const QStringList &arguments, ExtractArguments *record)
{
    record->mainAppVersion = arguments.value(0);
    record->updateJsonUrl = descriptionAddress(arguments.value(1));
    record->installPath = Utils::argumentValue(arguments.value(2));
    record->mainAppName = Utils::argumentValue(arguments.value(3));
    record->userName = arguments.value(4);
    record->autoLoginUrl = SignInHandOver::take(arguments.value(5));
}

bool EntryArguments::check(const ExtractArguments &record, QString *why)
{
    if (!isProgramName(record.mainAppName) || !isUserName(record.userName) || !isProgramName(record.mainAppVersion)) {
        *why = QStringLiteral("a version, program or user name holds characters it may not");
        return false;
    }
    return isUpdateAddress(record.updateJsonUrl, why) && isInstallation(record.installPath, record.mainAppName, why);
}
