/*
 * Answers small questions for the rest of the program: facts about the host and its screens, the
 * configured service addresses, network and window state, file names, and the start of the
 * updater. Most functions hand the work to a platform helper and only settle what an unusable
 * answer becomes, usually an empty string with a warning in the log. Service addresses and the
 * environment are read through VyoServicesConfig::load() at each call, and nothing of them is kept
 * here. The only state in this code is the edition flag; the network answers come from the shared
 * NetworkFacts object, which initNetWorkDeviceInfo() refreshes.
 */
#include "VyoUtils.h"

#include "NetworkFacts.h"
#include "platform/HostIdentity.h"
#include "platform/ProcessPresence.h"
#include "platform/X11Windows.h"
#include "platform/LocalAddress.h"
#include "platform/ProcStat.h"
#include "QrCodePicture.h"
#include "platform/ScreenMetrics.h"
#include "platform/ServiceAddress.h"
#include "platform/SignInHandOver.h"
#include "platform/UserFolders.h"
#include "VyoServicesConfig.h"

#include <QSysInfo>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Atomic, so one thread may set the edition while others read it without a lock. It reads false
// until setTarselVersion() is called.
std::atomic<bool> tarselVersion{false};

constexpr double kMillimetresPerInch = 25.4;

// DMI texts are one short line written by the firmware; anything beyond a few
// hundred bytes is not one.
QString readDmiText(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // simplified() removes the line end and folds inner runs of white space into one space. A file
    // that can't be opened has already given an empty string, so callers can't tell it from a
    // blank text.
    return QString::fromUtf8(file.read(256)).simplified();
}

// The result is the key looked up with serviceUrl(). A value outside the two cases, such as
// LUMETRA_URL_TYPE(5), falls through to the empty string, which genLumetraUrl() reports as an
// unknown kind.
QString serviceKindKey(LUMETRA_URL_TYPE type)
{
    switch (type) {
    case LUMETRA_URL_VERSION_FEATURES:
        return QStringLiteral("versionFeatures");
    case LUMETRA_URL_HELP:
        return QStringLiteral("help");
    }
    return QString();
}

} // namespace

bool VyoUtils::createAppDataDirectory()
{
    return UserFolders::ensure(appDataDirectory());
}

QString VyoUtils::appDataDirectory()
{
    return UserFolders::dataDir();
}

QString VyoUtils::defaultSaveFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Ocuvi");
}

// The outcome of ensure() is not passed on: the path comes back even if the folder could not be
// made, so a caller about to write there still has to handle a failed open.
QString VyoUtils::createDefaultSaveFilePath()
{
    const QString path = defaultSaveFilePath();
    UserFolders::ensure(path);
    return path;
}

QString VyoUtils::getProcessorName()
{
    return ProcStat::processorName();
}

QString VyoUtils::getManufacturerName()
{
    return readDmiText("/sys/class/dmi/id/sys_vendor");
}

QString VyoUtils::getSystemProductName()
{
    return readDmiText("/sys/class/dmi/id/product_name");
}

float VyoUtils::getMaxScreenSize()
{
    // Screens exist only with a QGuiApplication. With a plain QCoreApplication, or none at all,
    // the cast gives null and the answer is 0.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0.0f;
    double largest = 0.0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QSizeF size = screen->physicalSize();
        // physicalSize() is in millimetres, so this is the diagonal in millimetres and the return
        // converts it to inches: 344 x 194 gives about 394.9, and 394.9 / 25.4 is about 15.5. With
        // no screens the result stays 0.
        largest = std::max(largest, std::hypot(size.width(), size.height()));
    }
    return float(largest / kMillimetresPerInch);
}

// The handle is a widget's address as a number. It is only compared with the addresses of the
// present top-level widgets and never dereferenced, so a handle whose widget is gone gives null
// instead of a crash. Call it on the GUI thread, as for other widget access.
QWidget *VyoUtils::liveTopLevelWidget(quint64 handle)
{
    if (handle == 0 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (quint64(reinterpret_cast<quintptr>(window)) == handle)
            return window;
    return nullptr;
}

QScreen *VyoUtils::screen(const QWidget *widget)
{
    return ScreenMetrics::screenOf(widget);
}

qreal VyoUtils::screenDeviceRatio(const QWidget *widget)
{
    return ScreenMetrics::devicePixelRatio(ScreenMetrics::screenOf(widget));
}

QScreen *VyoUtils::screen(const QPoint &globalPos)
{
    return ScreenMetrics::screenAt(globalPos);
}

QString VyoUtils::genLumetraUrl(LUMETRA_URL_TYPE type)
{
    const QString key = serviceKindKey(type);
    if (key.isEmpty()) {
        qWarning("genLumetraUrl: unknown address kind %d", int(type));
        return QString();
    }
    const QString address = VyoServicesConfig::load().serviceUrl(key);
    if (address.isEmpty()) {
        qWarning("genLumetraUrl: no \"%s\" address in the services file", qPrintable(key));
        return QString();
    }
    QString why;
    // StrictMode makes a malformed address an invalid QUrl instead of a silently repaired one, so
    // the check judges what was really written. On success the configured text itself is returned,
    // not a form rebuilt from the QUrl.
    if (!ServiceAddress::isAllowed(QUrl(address, QUrl::StrictMode), &why)) {
        qWarning("genLumetraUrl: the \"%s\" address is refused: %s", qPrintable(key), qPrintable(why));
        return QString();
    }
    return address;
}

// Makes a user name fit to be one argument of the updater: at most 64 UTF-16 units, with
// everything but letters, digits, spaces and . - _ @ + turned into an underscore. "../x;rm -rf
// $HOME" first becomes ".._x_rm -rf _HOME", then "_._x_rm -rf _HOME".
QString VyoUtils::updaterUserName(const QString &userName)
{
    QString name = userName.left(64);
    for (QChar &c : name) {
        const bool kept = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-')
                          || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('+');
        if (!kept)
            c = QLatin1Char('_');
    }
    // A leading dash could be taken for an option and a leading dot for a hidden or relative name.
    // An empty name starts with neither, so name[0] is not reached for it.
    if (name.startsWith(QLatin1Char('-')) || name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

// True means only that the updater process was started; how the update ends is not known here.
bool VyoUtils::callUpdateProgram(const QString &currentVersion, const QString &updateUrl, const QString &userName,
                                 const QString &signInAddress)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/VyoUpdater");
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        qWarning("callUpdateProgram: no executable updater at %s", qPrintable(program));
        return false;
    }
    // The order is positional: version, update address, program folder, name of this executable,
    // cleaned user name. The sign-in address comes sixth and only when there is one, so the first
    // five keep their places.
    QStringList arguments{currentVersion, updateUrl, folder,
                          QFileInfo(QCoreApplication::applicationFilePath()).fileName(), updaterUserName(userName)};
    if (!signInAddress.isEmpty())
        arguments.append(SignInHandOver::withoutQuery(signInAddress));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    SignInHandOver::putInto(&environment, signInAddress);
    QProcess updater;
    updater.setProgram(program);
    updater.setArguments(arguments);
    updater.setWorkingDirectory(folder);
    updater.setProcessEnvironment(environment);
    // A detached process is not tied to the local QProcess object, so the updater keeps running
    // after this function returns and after this program quits.
    if (!updater.startDetached()) {
        qWarning("callUpdateProgram: the updater did not start");
        return false;
    }
    qInfo("callUpdateProgram: updater started for version %s", qPrintable(currentVersion));
    return true;
}

void VyoUtils::setTarselVersion(bool partnerEdition)
{
    tarselVersion = partnerEdition;
}

bool VyoUtils::isTarselVersion()
{
    return tarselVersion;
}

// Any region other than "china", compared without regard to case, counts as overseas, and so does
// an empty one.
bool VyoUtils::isUserOverseas()
{
    return VyoServicesConfig::load().region().compare(QLatin1String("china"), Qt::CaseInsensitive) != 0;
}

// The comparison is exact: any name but "production", even "Production", counts as a test
// environment.
bool VyoUtils::isTestEnvironment()
{
    return getServerEnvironment() != QLatin1String("production");
}

QString VyoUtils::getServerEnvironment()
{
    return VyoServicesConfig::load().environmentName();
}

QString VyoUtils::getMachineUniqueFlag()
{
    const QString hash = HostIdentity::machineIdHash();
    if (hash.isEmpty())
        qWarning("getMachineUniqueFlag: no machine id is readable");
    return hash;
}

quint64 VyoUtils::getDefaultUid()
{
    return 0;
}

QString VyoUtils::getCDNUrl(bool dynamic)
{
    const QString key = dynamic ? QStringLiteral("cdnDynamic") : QStringLiteral("cdn");
    const VyoServicesConfig config = VyoServicesConfig::load();
    const QString configured = config.serviceUrl(key);
    QString why;
    // Only a missing entry falls back to the web-service address. An entry that is present but
    // refused ends in an empty string below, so a bad setting is reported and not covered up by
    // the fallback.
    const QUrl address = configured.isEmpty() ? config.baseUrl(&why) : QUrl(configured, QUrl::StrictMode);
    if (!configured.isEmpty() && !ServiceAddress::isAllowed(address, &why)) {
        qWarning("getCDNUrl: the \"%s\" address is refused: %s", qPrintable(key), qPrintable(why));
        return QString();
    }
    if (address.isEmpty()) {
        qWarning("getCDNUrl: no \"%s\" address and no usable web-service address: %s", qPrintable(key), qPrintable(why));
        return QString();
    }
    QString text = address.toString();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// Kind 1 is the only one known. The address keeps a trailing slash if it was configured with one;
// getDomainUrl() is the variant that removes it.
QString VyoUtils::getOcuviDomainUrl(int kind)
{
    if (kind != 1) {
        qWarning("getOcuviDomainUrl: unknown address kind %d", kind);
        return QString();
    }
    QString why;
    const QUrl base = VyoServicesConfig::load().baseUrl(&why);
    if (base.isEmpty()) {
        qWarning("getOcuviDomainUrl: no usable web-service address: %s", qPrintable(why));
        return QString();
    }
    return base.toString();
}

QString VyoUtils::getDomainUrl(bool web)
{
    Q_UNUSED(web)
    QString base = getOcuviDomainUrl(1);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString VyoUtils::getOcuviOfficialDomain()
{
    QString why;
    QString site = VyoServicesConfig::load().siteUrl(&why).toString();
    if (site.isEmpty())
        qWarning("getOcuviOfficialDomain: no usable web-site address: %s", qPrintable(why));
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QString VyoUtils::getAccessLocalAddress()
{
    return LocalAddress::firstIPv4();
}

// Scale 0 asks for an SVG document, any other value for PNG bytes at that scale. An empty array
// means no code could be drawn.
QByteArray VyoUtils::genQrCode(const QString &text, int scale, const QColor &color)
{
    if (scale == 0)
        return QrCodePicture::svg(text, color);
    const QImage picture = QrCodePicture::render(text, scale, color);
    if (picture.isNull())
        return QByteArray();
    QByteArray png;
    // The buffer writes straight into png, which therefore has to be declared first so that it
    // outlives the buffer.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// Call this before the three getters below to have them describe the present network; they read
// the same shared object and start no refresh here.
void VyoUtils::initNetWorkDeviceInfo()
{
    NetworkFacts::instance().refresh();
}

bool VyoUtils::isUsedWifi()
{
    return NetworkFacts::instance().isWifi();
}

VyoUtils::NetworkConnection VyoUtils::primaryConnection()
{
    return NetworkFacts::instance().connection();
}

QString VyoUtils::getWifiName()
{
    return NetworkFacts::instance().wifiName();
}

bool VyoUtils::checkProcessIsRunningByWndId(quint64 window)
{
    const X11Windows &windows = X11Windows::shared();
    if (!windows.isWindow(window))
        return false;
    const qint64 pid = windows.processId(window);
    // A window without a known process id can't be judged by its process, so its existence is
    // enough to count as running.
    return pid <= 0 || ProcessPresence::isAlive(pid);
}

QString VyoUtils::getOsVersion()
{
    return QSysInfo::prettyProductName();
}

// Finds a free name but creates nothing, so the name is free only at the moment of the check. If
// "/v/a.tar.gz" exists, the suffix is ".gz" and the stem "a.tar", and the first candidate is
// "/v/a.tar (1).gz", then "(2)" and so on.
QString VyoUtils::handleSameFileName(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.fileName().left(info.fileName().size() - suffix.size());
    for (int number = 1;; ++number) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(number).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Accepts plain ASCII digits with an optional fraction, such as "12" or "3.50". A sign, an
// exponent, ".5", "5." and the empty text do not match.
bool VyoUtils::isNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}
