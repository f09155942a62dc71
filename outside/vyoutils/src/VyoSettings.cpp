/*
 * Keeps user settings in INI files, one shared store object per file, handed out by instance().
 * Getters and setters go through getSettings() and setSettings(), which lock the store around its
 * QSettings. A change is held in memory and queues one sync() on the event loop, and a routine run
 * at application shutdown writes what is still pending. A file that does not parse is kept aside
 * before a store opens, so broken content is not overwritten by the next write.
 */
#include "VyoSettings.h"

#include "platform/FileQuarantine.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCodec>

namespace {

// The mutex guards both the map and the flag. It is taken before a store's own mutex, as in
// syncAllStores(), so code that holds a store's mutex must not call instance().
struct Registry
{
    QMutex mutex;
    QHash<QString, VyoSettings *> stores;
    bool postRoutineAdded = false;
};

// Never destroyed: the stores outlive every static of the process.
Registry &registry()
{
    static Registry *const reg = new Registry;
    return *reg;
}

// Runs while the application object is destroyed: pending changes reach the
// disk even when the program never called sync().
void syncAllStores()
{
    Registry &reg = registry();
    QMutexLocker locker(&reg.mutex);
    for (VyoSettings *settings : qAsConst(reg.stores))
        settings->sync();
}

// Turns a store name into a file name that cannot leave the configuration folder: "a/b" becomes
// "a_b.ini". Names that end up the same, such as "a/b" and "a_b", share one store.
QString storeFileName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Ocuvi.ini");
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QLatin1String("_"));
    if (safe.startsWith(QLatin1Char('.')))
        safe.prepend(QLatin1Char('_'));
    if (safe != name)
        qWarning("settings name \"%s\" is not a plain file name; using \"%s\"", qPrintable(name), qPrintable(safe));
    return safe + QStringLiteral(".ini");
}

// QSettings reads almost anything as INI and, on its next write, silently
// drops what it did not understand. A file that is not clean text made of
// sections, comments and key=value lines is therefore treated as broken (so is
// a leading byte-order mark, which QSettings reports as an error on writing).
bool looksLikeIni(const QByteArray &content)
{
    if (content.contains('\0') || content.startsWith("\xEF\xBB\xBF"))
        return false;
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
    if (state.invalidChars > 0)
        return false;
    bool continued = false;
    for (const QByteArray &rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const bool wasContinued = continued;
        // Worked out before the skip below, so that a value running over several lines is followed
        // to its end; a continued line needs no equals sign of its own.
        continued = line.endsWith('\\');
        if (wasContinued || line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return false;
            continue;
        }
        if (!line.contains('='))
            return false;
    }
    return true;
}

} // namespace

// A file that is missing or cannot be opened does not count as broken, so it is not moved aside;
// only content that was actually read can be judged.
bool VyoSettings::isBrokenFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("settings file %s cannot be read", qPrintable(filePath));
        return false;
    }
    return !looksLikeIni(file.readAll());
}

QString VyoSettings::storePath(const QString &name)
{
    return UserFolders::configDir() + QLatin1Char('/') + storeFileName(name);
}

VyoSettings *VyoSettings::instance(const QString &name)
{
    Registry &reg = registry();
    QMutexLocker locker(&reg.mutex);
    // Without an application object the routine is not added yet; the flag stays false and a later
    // call tries again.
    if (!reg.postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(syncAllStores);
        reg.postRoutineAdded = true;
    }
    // Keyed by the file, so a store follows the configuration folder of the
    // environment (tests give each case a home of its own).
    const QString filePath = storePath(name);
    // A reference into the map: a missing entry starts as null, and assigning the new store below
    // fills it in place. The registry stays locked meanwhile, so two threads cannot create two
    // stores for one file.
    VyoSettings *&settings = reg.stores[filePath];
    if (!settings)
        settings = new VyoSettings(filePath);
    return settings;
}

VyoSettings::VyoSettings(const QString &filePath)
{
    UserFolders::ensure(QFileInfo(filePath).absolutePath());
    m_settings = openStore(filePath);
    // Only this object's mutex-guarded sync() writes; QSettings' own deferred
    // write would run on its thread without that lock.
    m_settings->moveToThread(nullptr);
    // Queued sync() calls run in the thread this object belongs to. A store first requested from a
    // worker thread would otherwise depend on that thread's event loop.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

VyoSettings::~VyoSettings()
{
    delete m_settings;
}

// Checks twice: first with the stricter isBrokenFile(), then by the status QSettings reports after
// parsing. Either way the file is put aside before a fresh QSettings is opened on the same path.
QSettings *VyoSettings::openStore(const QString &filePath)
{
    if (isBrokenFile(filePath)) {
        qWarning("settings file %s does not parse; starting from defaults", qPrintable(filePath));
        FileQuarantine::keepAside(filePath);
    }
    auto *settings = new QSettings(filePath, QSettings::IniFormat);
    if (settings->status() != QSettings::FormatError)
        return settings;
    delete settings;
    qWarning("settings file %s does not parse; starting from defaults", qPrintable(filePath));
    FileQuarantine::keepAside(filePath);
    return new QSettings(filePath, QSettings::IniFormat);
}

QVariant VyoSettings::getSettings(const QString &key, const QVariant &defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    return m_settings->value(key, defaultValue);
}

void VyoSettings::setSettings(const QString &key, const QVariant &value)
{
    QMutexLocker locker(&m_mutex);
    m_settings->setValue(key, value);
    // Called with the mutex still held, because scheduleSync() reads and sets m_syncQueued without
    // locking.
    scheduleSync();
}

void VyoSettings::removeSettings(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    m_settings->remove(key);
    scheduleSync();
}

bool VyoSettings::contains(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_settings->contains(key);
}

bool VyoSettings::sync()
{
    QMutexLocker locker(&m_mutex);
    // Cleared under the lock, so a change made after this sync queues another one.
    m_syncQueued = false;
    // Writes pending changes and also takes in what other processes have written to the file.
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return true;
    qWarning("settings file %s could not be synchronised (status %d)", qPrintable(m_settings->fileName()),
             int(m_settings->status()));
    return false;
}

// Several changes before the event loop runs share one write. The call is queued, so setters
// return without waiting for the disk, and sync() takes the mutex for itself later.
void VyoSettings::scheduleSync()
{
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
}

QLocale VyoSettings::getLocaleLanguage() const
{
    const QString language = getSettings(QStringLiteral("language")).toString();
    if (language.isEmpty())
        return localeOf(defaultLanguage());
    const QLocale locale = localeOf(language);
    // QLocale turns a name it does not know into the C locale, so a code of the right form can
    // still be unknown.
    if (!isLanguageCode(language) || locale.language() == QLocale::C) {
        qWarning("stored interface language \"%s\" is unknown; using the default", qPrintable(language));
        return localeOf(defaultLanguage());
    }
    return locale;
}

// The session choice wins over the stored language, and the system default comes last.
QString VyoSettings::getTempLang() const
{
    const QString picked = getSettings(QStringLiteral("tempLanguage")).toString();
    if (!picked.isEmpty())
        return picked;
    const QString stored = getSettings(QStringLiteral("language")).toString();
    return stored.isEmpty() ? defaultLanguage() : stored;
}

void VyoSettings::setTempLang(const QString &language)
{
    if (!isLanguageCode(language)) {
        qWarning("VyoSettings: refused the session language \"%s\"", qPrintable(language));
        return;
    }
    // Has a key of its own, so the language chosen with setUiLang() is left as it is.
    setSettings(QStringLiteral("tempLanguage"), language);
}

void VyoSettings::setUiLang(const QString &language)
{
    if (!isLanguageCode(language)) {
        qWarning("VyoSettings: refused the interface language \"%s\"", qPrintable(language));
        return;
    }
    setSettings(QStringLiteral("language"), language);
}

QLocale VyoSettings::localeOf(const QString &language)
{
    // "zh-tw" is the studio's code for traditional Chinese.
    QString name = language;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Only the part after the separator is put in upper case: "zh-tw" becomes "zh_tw" and then
    // "zh_TW", while "en" stays as it is.
    const int separator = name.indexOf(QLatin1Char('_'));
    if (separator > 0)
        name = name.left(separator) + name.mid(separator).toUpper();
    return QLocale(name);
}

QString VyoSettings::defaultLanguage()
{
    // The studio names its interface languages "zh", "zh-tw" and "en".
    const QLocale system = QLocale::system();
    if (system.language() != QLocale::Chinese)
        return QStringLiteral("en");
    // Either the script or the region is enough to choose traditional Chinese; any other Chinese
    // system gets "zh".
    const bool traditional = system.script() == QLocale::TraditionalChineseScript
                             || system.country() == QLocale::Taiwan || system.country() == QLocale::HongKong;
    return traditional ? QStringLiteral("zh-tw") : QStringLiteral("zh");
}

bool VyoSettings::isLanguageCode(const QString &language)
{
    // Two or three lower-case letters, then optionally a separator and two to four letters: "en"
    // and "zh-tw" pass, "EN" and "english" do not.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}([_-][A-Za-z]{2,4})?$"));
    return code.match(language).hasMatch();
}

bool VyoSettings::isRemindDeleteChannel() const
{
    return getSettings(QStringLiteral("remindDeleteChannel"), true).toBool();
}

void VyoSettings::setRemindDeleteChannel(bool remind)
{
    setSettings(QStringLiteral("remindDeleteChannel"), remind);
}

QString VyoSettings::getUploadFilesPath() const
{
    const QString folder = getSettings(QStringLiteral("uploadFilesPath")).toString();
    if (!folder.isEmpty())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void VyoSettings::setUploadFilesPath(const QString &folder)
{
    // An empty folder removes the setting, so the getter returns to the documents folder.
    if (folder.isEmpty()) {
        removeSettings(QStringLiteral("uploadFilesPath"));
        return;
    }
    setSettings(QStringLiteral("uploadFilesPath"), folder);
}

QString VyoSettings::getSaveAsFilesPath() const
{
    const QString folder = getSettings(QStringLiteral("saveAsFilesPath")).toString();
    if (!folder.isEmpty())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void VyoSettings::setSaveAsFilesPath(const QString &filePath)
{
    // An empty path, unlike in setUploadFilesPath(), keeps the folder remembered so far.
    if (filePath.isEmpty())
        return;
    // Expects the path of a file and stores its folder: "/tmp/out/a.png" is remembered as
    // "/tmp/out".
    setSettings(QStringLiteral("saveAsFilesPath"), QFileInfo(filePath).absolutePath());
}

QString VyoSettings::filePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_settings->fileName();
}

QVariant VyoSettings::getBackgroundConfig(const QString &key, const QVariant &defaultValue) const
{
    // The prefix puts these keys in an INI section of their own, apart from settings with the same
    // name.
    return getSettings(QStringLiteral("backgroundConfig/") + key, defaultValue);
}
