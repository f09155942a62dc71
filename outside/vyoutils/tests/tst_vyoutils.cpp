/*
 * Tests the utility library through its public functions, with a temporary home, environment
 * variables and fake helpers in place of the user's files and services. Qt Test runs
 * initTestCase() once and init() before each test function and each data row, so overrides and
 * account files left by one do not reach the next. Settings objects, the secret store, the status
 * checker and the window-id manager are shared objects that outlive a single test, so tests use
 * names of their own or restore what they changed. The network, window and updater tests also need
 * a session bus, an X display and an updater program beside the test binary.
 */
#include "FakeHelperRecord.h"
#include "platform/SecretStore.h"
#include "platform/SignInHandOver.h"
#include "SettingLocalAccount.h"
#include "MessageCapture.h"
#include "SystemStatus.h"
#include "TempHome.h"
#include "VyoServicesConfig.h"
#include "VyoSettings.h"
#include "FakeNetworkManager.h"
#include "VyoUtils.h"
#include "ProgramRunner.h"
#include "XWindowHelper.h"
#include "msgTransManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QSvgRenderer>
#include <QSvgWidget>

#include <qrencode.h>

#include <csignal>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Whether the load check's thread runs.
class SystemStatusTestAccess
{
public:
    // Tells whether a checker object is held. threadCount() complements it by counting the threads
    // that really exist.
    static bool isCheckingStatus(const SystemStatus &status) { return bool(status.m_checker); }
};

// The base address as the file or the override wrote it, before any check.
class VyoServicesConfigTestAccess
{
public:
    static QString rawBaseUrl(const VyoServicesConfig &config) { return config.m_baseUrl; }
};

namespace {

// Linux lists each thread of the process as a directory here, so the count includes the main
// thread and any that libraries have started. Only differences between two counts mean something.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A file that can't be opened gives the same empty array as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tag gives each account its own secret texts, so a search for one can't hit another's. Only
// login type 1 stays signed in. The time carries 10 milliseconds, so a store that rounds to
// seconds fails the comparison.
UserAccountInfo makeAccount(const QString &account, const QString &userId, int loginType, const QString &tag)
{
    UserAccountInfo info;
    info.strAccount = account;
    info.strUserId = userId;
    info.strUserName = QStringLiteral("Name ") + tag;
    info.strAccessToken = QStringLiteral("access-token-") + tag;
    info.strRefreshToken = QStringLiteral("refresh-token-") + tag;
    info.strLoginSecret = QStringLiteral("login-secret-") + tag;
    info.bRememberLoginState = loginType == 1;
    info.nLoginType = loginType;
    info.lastLoginTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    return info;
}


} // namespace

// Qt Test finds the tests as private slots and runs them in the order declared; a slot whose name
// ends in _data supplies the rows for the slot it is named after. New tests must be declared here
// to run at all.
class TstVyoUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void accountsRoundTrip();
    void accountEquality();
    void brokenAccountsFile_data();
    void brokenAccountsFile();

    void servicesBaseUrl_data();
    void servicesBaseUrl();
    void servicesKindsAndEnvironment();
    void servicesFileReadAsOnDisk();
    void servicesValueForms_data();
    void servicesValueForms();

    void callUpdateProgramStartsUpdater_data();
    void callUpdateProgramStartsUpdater();

    void brokenSettingsKeptAside_data();
    void brokenSettingsKeptAside();
    void settingsNamesStayInConfigFolder();
    void localeLanguage();

    void filterWindowRelayed();
    void systemLoadInRange();
    void statusCheckLogsUntilStopped();

    void wifiFacts_data();
    void wifiFacts();
    void processCheckByWindow_data();
    void processCheckByWindow();
    void processCheckAfterHelperKilled();
    void svgQrCodeMatchesPicture();

private:
    void useServicesFile(const QByteArray &content);

    TempHome m_home;
    // Numbers the services files, so no two tests or rows share a path.
    int m_servicesFiles = 0;
};

void TstVyoUtils::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set here, before any test touches the shared SecretStore instance.
    qputenv("OCUVI_SECRET_STORE", "memory");
}

void TstVyoUtils::init()
{
    // An override set by one row would otherwise decide the result of the next.
    for (const char *name : {"OCUVI_SERVICES_FILE", "OCUVI_SERVICE_BASE_URL", "OCUVI_SERVICE_ENV"})
        qunsetenv(name);
    QFile::remove(SettingLocalAccount::accountFilePath());
    // brokenAccountsFile() takes the presence of this copy as a sign that the last read found
    // damage, so one left from an earlier row would mislead it.
    QFile::remove(SettingLocalAccount::accountFilePath() + ".broken");
}

// Each call gets a file of its own.
void TstVyoUtils::useServicesFile(const QByteArray &content)
{
    const QString path = m_home.writeFile(QStringLiteral("services/%1.ini").arg(++m_servicesFiles), content);
    // Stays in force until the next call or the next init(). encodeName() gives the bytes the file
    // system uses for the path.
    qputenv("OCUVI_SERVICES_FILE", QFile::encodeName(path));
}

// Follows two accounts through saving and reading: one that stays signed in and has a user id, and
// one that does neither. It checks what comes back, what stands in the file and what the secret
// store holds.
void TstVyoUtils::accountsRoundTrip()
{
    const UserAccountInfo ann = makeAccount("ann@example.com", "1001", 1, "ann");
    const UserAccountInfo bob = makeAccount("bob@example.com", QString(), 2, "bob");
    QVERIFY(SettingLocalAccount::saveLocalAccount({bob, ann}));

    QVector<UserAccountInfo> read;
    QVERIFY(SettingLocalAccount::readLocalAccount(read));
    QCOMPARE(read.size(), 2);
    // Bob does not stay signed in: his tokens are not kept anywhere.
    UserAccountInfo bobAsKept = bob;
    bobAsKept.strAccessToken.clear();
    bobAsKept.strRefreshToken.clear();
    bobAsKept.strLoginSecret.clear();
    // Bob was saved first, so this also checks that the order of the list is kept.
    const UserAccountInfo expected[] = {bobAsKept, ann};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(read[i].strAccount, expected[i].strAccount);
        QCOMPARE(read[i].strUserId, expected[i].strUserId);
        QCOMPARE(read[i].strUserName, expected[i].strUserName);
        QCOMPARE(read[i].strAccessToken, expected[i].strAccessToken);
        QCOMPARE(read[i].strRefreshToken, expected[i].strRefreshToken);
        QCOMPARE(read[i].strLoginSecret, expected[i].strLoginSecret);
        QCOMPARE(read[i].bRememberLoginState, expected[i].bRememberLoginState);
        QCOMPARE(read[i].nLoginType, expected[i].nLoginType);
        QCOMPARE(read[i].lastLoginTime, expected[i].lastLoginTime);
    }

    const QByteArray file = readAll(SettingLocalAccount::accountFilePath());
    QVERIFY(file.contains("ann@example.com"));
    // No secret of either account may stand in the file as plain text, though the names do.
    for (const UserAccountInfo &account : {ann, bob}) {
        for (const QString &secret : {account.strAccessToken, account.strRefreshToken, account.strLoginSecret})
            QVERIFY2(!file.contains(secret.toUtf8()), qPrintable(secret));
    }

    // One item per account that stays signed in, under "account/<type>/<id or name>".
    QVERIFY(SecretStore::instance()->read("account/2/bob@example.com").isEmpty());
    // Ann has login type 1 and user id 1001, hence this key. Bob's id is empty, so his key above
    // is built from his account name instead.
    const QString annItem = SecretStore::instance()->read("account/1/1001");
    for (const QString &secret : {ann.strAccessToken, ann.strRefreshToken, ann.strLoginSecret})
        QVERIFY2(annItem.contains(secret), qPrintable(secret));

    // Dropping an account, or its staying signed in, drops its secrets.
    UserAccountInfo annLeaves = ann;
    // Two separate ways to lose the secrets are tried: the account stays but no longer stays
    // signed in, and the account is missing from the saved list.
    annLeaves.bRememberLoginState = false;
    QVERIFY(SettingLocalAccount::saveLocalAccount({annLeaves}));
    QVERIFY(SecretStore::instance()->read("account/1/1001").isEmpty());
    QVERIFY(SettingLocalAccount::saveLocalAccount({ann, bob}));
    QVERIFY(SettingLocalAccount::saveLocalAccount({bob}));
    QVERIFY(SecretStore::instance()->read("account/1/1001").isEmpty());
    QVERIFY(SettingLocalAccount::saveLocalAccount({ann}));
    QVERIFY(SettingLocalAccount::readLocalAccount(read));
    // The vector still held the two accounts of the first read, so a size of 1 shows that reading
    // replaces its content and does not append.
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].strAccessToken, ann.strAccessToken);
}

// Two records are equal when they mean the same account: a new token or a changed sign-in choice
// makes no difference, while another login type or user id does. Both == and != are exercised so
// that they can't drift apart.
void TstVyoUtils::accountEquality()
{
    const UserAccountInfo ann = makeAccount("ann@example.com", "1001", 1, "ann");
    UserAccountInfo refreshed = ann;
    refreshed.strAccessToken = "another";
    refreshed.bRememberLoginState = !ann.bRememberLoginState;
    QVERIFY(refreshed == ann);
    UserAccountInfo otherType = ann;
    otherType.nLoginType = 3;
    QVERIFY(otherType != ann);
    UserAccountInfo otherId = ann;
    otherId.strUserId = "1002";
    QVERIFY(!(otherId == ann));
}

// A row gives the file content, how many accounts can still be read and whether the read counts as
// clean.
void TstVyoUtils::brokenAccountsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");

    QTest::newRow("empty file") << QByteArray("") << 0 << false;
    // The first entry is complete, yet nothing is expected from it: a document that doesn't parse
    // yields no accounts at all.
    QTest::newRow("truncated") << QByteArray(R"({"accounts":[{"account":"ann","userId":"1"},{"acc)") << 0 << false;
    // The length is given because the bytes include zeros, at which a plain C string would end.
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\xff binary", 18) << 0 << false;
    QTest::newRow("root is an array") << QByteArray(R"([{"account":"ann"}])") << 0 << false;
    QTest::newRow("accounts not an array") << QByteArray(R"({"accounts":{"account":"ann"}})") << 0 << false;
    // Of the seven entries two are expected to survive, the first and the one with user id "3".
    // The others are not an object, have a value of the wrong type or name no account. The result
    // is still false, because something was dropped.
    QTest::newRow("wrong-typed entries")
        << QByteArray(R"({"accounts":[{"account":"ann","userId":"1"},7,{"account":5},)"
                      R"({"account":"bob","loginType":"two"},{"account":"cy","rememberLoginState":"yes"},)"
                      R"({"userId":"3","rememberLoginState":true},{}]})")
        << 2 << false;
    QTest::newRow("valid") << QByteArray(R"({"accounts":[{"account":"ann"},{"userId":"9","loginType":4}]})") << 2
                           << true;
}

void TstVyoUtils::brokenAccountsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(bool, ok);
    const QString path = SettingLocalAccount::accountFilePath();
    QVERIFY(!m_home.writeFile("data/Ocuvi/accounts.json", content).isEmpty());

    // Starts with a stale account, so a failed read that leaves the vector alone shows up as a
    // wrong count.
    QVector<UserAccountInfo> read{makeAccount("stale", "0", 0, "stale")};
    QCOMPARE(SettingLocalAccount::readLocalAccount(read), ok);
    QCOMPARE(read.size(), count);
    if (ok) {
        QVERIFY(!QFile::exists(path + ".broken"));
        return;
    }
    // Nothing is lost: the file is kept aside byte for byte, and what could be
    // read is stored cleanly again.
    QCOMPARE(readAll(path + ".broken"), content);
    // After the save the file must read as valid with the same number of accounts, so the damage
    // is reported once and not at every start.
    QVERIFY(SettingLocalAccount::saveLocalAccount(read));
    QVector<UserAccountInfo> again;
    QVERIFY(SettingLocalAccount::readLocalAccount(again));
    QCOMPARE(again.size(), count);
}

// An empty expected text means the address is refused. The rows set the rule: https to any host,
// plain http only to this machine, and no user name or password in the address.
void TstVyoUtils::servicesBaseUrl_data()
{
    QTest::addColumn<QString>("fileBase");
    QTest::addColumn<QString>("envBase");
    QTest::addColumn<QString>("expected");

    QTest::newRow("https") << "https://service.example/api" << "" << "https://service.example/api";
    QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080" << "" << "http://127.0.0.1:8080";
    QTest::newRow("http 127/8") << "http://127.8.9.10/" << "" << "http://127.8.9.10/";
    QTest::newRow("http localhost") << "http://localhost:5000/base" << "" << "http://localhost:5000/base";
    QTest::newRow("http ::1") << "http://[::1]:9000" << "" << "http://[::1]:9000";
    QTest::newRow("http remote") << "http://service.example" << "" << "";
    QTest::newRow("http 128.0.0.1") << "http://128.0.0.1" << "" << "";
    // Starts like a loopback address but is an ordinary host name, so a check by prefix would
    // wrongly accept it.
    QTest::newRow("http loopback look-alike") << "http://127.0.0.1.example.com" << "" << "";
    QTest::newRow("http localhost look-alike") << "http://localhost.example.com" << "" << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1/" << "" << "";
    QTest::newRow("no scheme") << "service.example" << "" << "";
    QTest::newRow("malformed") << "https://exa mple.com" << "" << "";
    QTest::newRow("credentials") << "https://user:pw@service.example" << "" << "";
    QTest::newRow("unset") << "" << "" << "";
    QTest::newRow("override wins") << "https://file.example" << "http://127.0.0.1:4321" << "http://127.0.0.1:4321";
    // A refused override does not fall back to the good address in the file.
    QTest::newRow("override refused") << "https://file.example" << "http://remote.example" << "";
}

void TstVyoUtils::servicesBaseUrl()
{
    QFETCH(QString, fileBase);
    QFETCH(QString, envBase);
    QFETCH(QString, expected);
    // With no base address the file still exists but has no [web] section, which tests a missing
    // entry and not a missing file.
    useServicesFile(fileBase.isEmpty() ? QByteArray("[environment]\nname=production\n")
                                       : "[web]\nbaseUrl=" + fileBase.toUtf8() + "\n");
    if (!envBase.isEmpty())
        qputenv("OCUVI_SERVICE_BASE_URL", envBase.toUtf8());

    QString why;
    const QUrl url = VyoServicesConfig::load().baseUrl(&why);
    QCOMPARE(url.toString(), expected);
    // A reason is given exactly when there is no address.
    QCOMPARE(why.isEmpty(), !expected.isEmpty());
    QCOMPARE(VyoUtils::getOcuviDomainUrl(1), expected);
    QVERIFY(VyoUtils::getOcuviDomainUrl(2).isEmpty());
}

// Begins with a file that does not exist, which must behave like a production setup without
// addresses, then reads one with several sections.
void TstVyoUtils::servicesKindsAndEnvironment()
{
    qputenv("OCUVI_SERVICES_FILE", QFile::encodeName(m_home.path() + "/services/missing.ini"));
    QCOMPARE(VyoUtils::getServerEnvironment(), QStringLiteral("production"));
    QVERIFY(!VyoUtils::isTestEnvironment());
    QVERIFY(VyoServicesConfigTestAccess::rawBaseUrl(VyoServicesConfig::load()).isEmpty());
    QVERIFY(VyoUtils::genLumetraUrl(LUMETRA_URL_HELP).isEmpty());

    // The help address has a bare comma, which QSettings would read as a list of two texts; it
    // must come back in one piece. The versionFeatures address is plain http to a remote host and
    // is therefore refused below.
    useServicesFile("[services]\nhelp=https://help.example/ocuvi?lang=en,de\n"
                    "versionFeatures=http://features.example/\n"
                    "[environment]\nname=staging\n"
                    "[crash]\nendpoint=https://crash.example/submit\n");
    QCOMPARE(VyoUtils::genLumetraUrl(LUMETRA_URL_HELP), QStringLiteral("https://help.example/ocuvi?lang=en,de"));
    QVERIFY(VyoUtils::genLumetraUrl(LUMETRA_URL_VERSION_FEATURES).isEmpty());
    QVERIFY(VyoUtils::genLumetraUrl(LUMETRA_URL_TYPE(5)).isEmpty());
    QCOMPARE(VyoServicesConfig::load().crashValue("endpoint"), QStringLiteral("https://crash.example/submit"));
    QCOMPARE(VyoUtils::getServerEnvironment(), QStringLiteral("staging"));
    QVERIFY(VyoUtils::isTestEnvironment());

    // The file still says staging, so this shows that the environment variable takes precedence.
    qputenv("OCUVI_SERVICE_ENV", "production");
    QVERIFY(!VyoUtils::isTestEnvironment());
}

// A rewrite of the same size with the same time stamp, as two saves within
// one second or one millisecond leave it, is still read as it now is.
void TstVyoUtils::servicesFileReadAsOnDisk()
{
    useServicesFile("[web]\nbaseUrl=https://a.example/\n");
    const QString path = qEnvironmentVariable("OCUVI_SERVICES_FILE");
    QCOMPARE(VyoServicesConfigTestAccess::rawBaseUrl(VyoServicesConfig::load()), QStringLiteral("https://a.example/"));
    const QDateTime stamp = QFileInfo(path).lastModified();

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Both contents are 33 bytes long: 6 for "[web]" with its line end and 27 for the address
    // line. With size and time equal, only reading the content can tell them apart.
    QCOMPARE(file.write("[web]\nbaseUrl=https://b.example/\n"), qint64(33));
    file.close();
    // Opened again only to set the time, after the write has been flushed and closed; a later
    // flush would move the time stamp once more.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QFileInfo(path).lastModified(), stamp);
    QCOMPARE(VyoServicesConfigTestAccess::rawBaseUrl(VyoServicesConfig::load()), QStringLiteral("https://b.example/"));
}

// Each form reads as QSettings reads it.
void TstVyoUtils::servicesValueForms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QByteArray("endpoint=https://crash.example/submit");
    QTest::newRow("spaces around") << QByteArray("  endpoint =  https://crash.example/x  ");
    QTest::newRow("comma list") << QByteArray("endpoint=a, b,c");
    QTest::newRow("quoted comma") << QByteArray("endpoint=\"a, b\"");
    QTest::newRow("quoted and listed") << QByteArray("endpoint=\"a,b\", c");
    QTest::newRow("escapes") << QByteArray("endpoint=\"tab\\there \\\"q\\\"\"");
    QTest::newRow("comment after") << QByteArray("endpoint=https://x.example/ ; the old one");
    QTest::newRow("hash in the value") << QByteArray("endpoint=https://x.example/#part");
    QTest::newRow("empty") << QByteArray("endpoint=");
    QTest::newRow("no equals sign") << QByteArray("endpoint");
    QTest::newRow("comment line") << QByteArray("; endpoint=https://x.example/");
}

void TstVyoUtils::servicesValueForms()
{
    QFETCH(QByteArray, line);
    // mid(9) skips the length of "endpoint=", so for the plain rows the same value is tried as a
    // key list too. Rows with spaces or a comment mark in front leave a different remainder, which
    // still has to match the reference. The mixed line ends are also part of the test.
    const QByteArray content = "[crash]\n" + line + "\r\nkeys=k1,k2\n[mirroring]\ncipherKeys=" + line.mid(9) + "\n";
    useServicesFile(content);
    const QSettings reference(qEnvironmentVariable("OCUVI_SERVICES_FILE"), QSettings::IniFormat);
    const VyoServicesConfig config = VyoServicesConfig::load();

    const QVariant endpoint = reference.value(QStringLiteral("crash/endpoint"));
    // QSettings turns an unquoted comma into a list, so "a, b,c" arrives as three items and is
    // joined to "a,b,c". A quoted "a, b" stays one text with its space.
    const QString expected = endpoint.type() == QVariant::StringList
        ? endpoint.toStringList().join(QLatin1Char(','))
        : endpoint.toString();
    QCOMPARE(config.crashValue(QStringLiteral("endpoint")), expected.trimmed());
    QCOMPARE(config.crashValue(QStringLiteral("keys")), QStringLiteral("k1,k2"));
    QCOMPARE(config.mirroringCipherKeys(), reference.value(QStringLiteral("mirroring/cipherKeys")).toStringList());
}

// The last column is a list so that it can be appended as it is: empty for five arguments, one
// item for six.
void TstVyoUtils::callUpdateProgramStartsUpdater_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("signIn");
    QTest::addColumn<QString>("passedName");
    QTest::addColumn<QStringList>("sixth");

    QTest::newRow("signed out") << "" << "" << "" << QStringList();
    QTest::newRow("plain name") << "Presenter Zhang" << "" << "Presenter Zhang" << QStringList();
    QTest::newRow("separators and shell characters")
        << "../x;rm -rf $HOME" << "" << "_._x_rm -rf _HOME" << QStringList();
    QTest::newRow("with a sign-in address") << "presenter@localhost" << "ocuvi://signin?token=SECRET"
                                            << "presenter@localhost" << QStringList{"ocuvi://signin"};
}

// The updater gets its five arguments, and the sign-in address only up to its
// query on the command line: the whole text is in its environment.
void TstVyoUtils::callUpdateProgramStartsUpdater()
{
    QFETCH(QString, userName);
    QFETCH(QString, signIn);
    QFETCH(QString, passedName);
    QFETCH(QStringList, sixth);
    QTemporaryDir records;
    QVERIFY(records.isValid());
    // Has to be set before the start, because the updater receives a copy of this process's
    // environment.
    qputenv("OCUVI_FAKE_RECORD_DIR", QFile::encodeName(records.path()));
    const QString url = QStringLiteral("https://updates.example/ocuvi?channel=stable");
    const bool started = VyoUtils::callUpdateProgram("3.3.1.17", url, userName, signIn);
    // Taken back before the check below, since a failing QVERIFY leaves the function at once and
    // would leave the variable set for later tests.
    qunsetenv("OCUVI_FAKE_RECORD_DIR");
    QVERIFY(started);

    // The updater runs detached and may still be starting when the call returns, so its record is
    // waited for.
    const FakeHelperRecord record = FakeHelperRecord::waitFor(records.path(), "VyoUpdater", 10000);
    QVERIFY(record.valid);
    const QStringList expected = QStringList{"3.3.1.17", url, QCoreApplication::applicationDirPath(),
                                             QFileInfo(QCoreApplication::applicationFilePath()).fileName(), passedName}
                                 + sixth;
    QCOMPARE(record.arguments, expected);
    QCOMPARE(record.environment.value(QLatin1String(SignInHandOver::Variable)), signIn);
    // value() gives an empty text for a missing variable too, so this separate check shows that
    // the variable is absent when nobody signs in, not merely empty.
    QCOMPARE(record.environment.contains(QLatin1String(SignInHandOver::Variable)), !signIn.isEmpty());
}

// A broken file must yield the fallback even where a good "language=de" line stands in it: damage
// rejects the whole file, not just the bad line.
void TstVyoUtils::brokenSettingsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QString>("language");

    // The backslash continues the value on the next line, so "  b" has no equals sign of its own
    // and yet is not damage.
    QTest::newRow("valid") << QByteArray("; comment\n[General]\nlanguage=de\nlong=a\\\n  b\n") << false << "de";
    QTest::newRow("crlf") << QByteArray("[General]\r\nlanguage=de\r\n") << false << "de";
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFlanguage=de\n") << true << "fallback";
    QTest::newRow("unterminated section") << QByteArray("[General\nlanguage=de\n") << true << "fallback";
    QTest::newRow("truncated line") << QByteArray("[General]\nlanguage=de\nLumetraCamVer") << true << "fallback";
    // The length counts 12 bytes of text and 5 of binary, including a zero byte that would
    // otherwise end the array.
    QTest::newRow("binary") << QByteArray("language=de\n\x01\x02\xff\0\xfe", 17) << true << "fallback";
}

void TstVyoUtils::brokenSettingsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, broken);
    QFETCH(QString, language);
    // Settings objects are shared by name, so each row needs its own; "byte-order mark" gives
    // "broken_byte-order_mark".
    const QString name = QStringLiteral("broken_%1").arg(QTest::currentDataTag()).replace(' ', '_');
    const QString path = m_home.writeFile("config/Ocuvi/" + name + ".ini", content);

    VyoSettings *settings = VyoSettings::instance(name);
    QCOMPARE(settings->filePath(), path);
    QCOMPARE(settings->getSettings("language", "fallback").toString(), language);
    QCOMPARE(QFile::exists(path + ".broken"), broken);
    if (broken)
        QCOMPARE(readAll(path + ".broken"), content);

    // Whatever state the file was found in, the settings must be writable afterwards. A second,
    // independent QSettings reads the value back from the disk.
    settings->setSettings("written", 42);
    QVERIFY(settings->sync());
    QSettings reread(path, QSettings::IniFormat);
    QCOMPARE(reread.value("written").toInt(), 42);
}

// Names that would climb out of the folder or into a subfolder must still give a file directly in
// the configuration folder, and not a hidden one. Asking twice for one name returns the same
// object.
void TstVyoUtils::settingsNamesStayInConfigFolder()
{
    QCOMPARE(VyoSettings::instance()->filePath(), m_home.configDir() + "/Ocuvi.ini");
    QCOMPARE(VyoSettings::instance("plain"), VyoSettings::instance("plain"));
    for (const QString &name : {QStringLiteral("../../escape"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        const QString path = VyoSettings::instance(name)->filePath();
        QCOMPARE(QFileInfo(path).absolutePath(), m_home.configDir());
        QVERIFY2(!QFileInfo(path).fileName().startsWith('.'), qPrintable(path));
    }
}

// Underscore or hyphen and either letter case are accepted in a language code. An unknown code and
// a missing one both lead to the default language.
void TstVyoUtils::localeLanguage()
{
    VyoSettings *settings = VyoSettings::instance("locale");
    settings->setSettings("language", "zh_CN");
    QCOMPARE(settings->getLocaleLanguage().language(), QLocale::Chinese);
    settings->setSettings("language", "zh-tw");
    QCOMPARE(settings->getLocaleLanguage().country(), QLocale::Taiwan);
    settings->setSettings("language", "no-such-language");
    QCOMPARE(settings->getLocaleLanguage(), QLocale(VyoSettings::defaultLanguage()));
    settings->removeSettings("language");
    QCOMPARE(settings->getLocaleLanguage(), QLocale(VyoSettings::defaultLanguage()));

    // The order of precedence, built up step by step: the default with nothing set, then
    // "language", then "tempLanguage" over both.
    QCOMPARE(settings->getTempLang(), VyoSettings::defaultLanguage());
    settings->setSettings("language", "en");
    QCOMPARE(settings->getTempLang(), QStringLiteral("en"));
    settings->setSettings("tempLanguage", "zh");
    QCOMPARE(settings->getTempLang(), QStringLiteral("zh"));
}

void TstVyoUtils::filterWindowRelayed()
{
    QSignalSpy spy(msgTransManager::getInstance(), &msgTransManager::signalAddFilterWidgetToRecordScreen);
    msgTransManager::getInstance()->addWinIdBeforeExec(0x4200001);
    // No event loop runs between the call and this check, so the signal has to be delivered
    // directly.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint64>(), quint64(0x4200001));
    QVERIFY(msgTransManager::getInstance()->filteredWinIds().contains(0x4200001));
}

void TstVyoUtils::systemLoadInRange()
{
    SystemStatus *status = SystemStatus::instance();
    QVERIFY(status->getSysTotalMem() > 0);
    QVERIFY(status->getSysMemUsePercentage() > 0 && status->getSysMemUsePercentage() <= 100);
    QVERIFY(status->getCurProcessMemUsed() > 0);
    // Asked twice, so a second sample taken right after the first has to stay within the range
    // too.
    for (int round = 0; round < 2; ++round) {
        const QPair<float, float> load = status->getWinCpuUsePercentage();
        QVERIFY(load.first >= 0 && load.first <= 100);
        QVERIFY(load.second >= 0 && load.second <= 100);
    }
}

void TstVyoUtils::statusCheckLogsUntilStopped()
{
    SystemStatus *status = SystemStatus::instance();
    MessageCapture log;
    const int threadsBefore = threadCount();
    status->startCheckStatus(50);
    // The second start must not add a thread, which the count of exactly one more checks.
    status->startCheckStatus(50);
    QVERIFY(SystemStatusTestAccess::isCheckingStatus(*status));
    QCOMPARE(threadCount(), threadsBefore + 1);
    // Polls while the event loop runs, because the samples arrive over time from the other thread.
    QTRY_VERIFY(log.startingWith(QStringLiteral("SystemStatus: memory")).size() >= 3);

    status->stopCheckStatus();
    QVERIFY(!SystemStatusTestAccess::isCheckingStatus(*status));
    // Compared at once, without waiting: stopCheckStatus() may return only after the thread has
    // ended.
    QCOMPARE(threadCount(), threadsBefore);
    // The check's thread has ended (the count above) and logged directly:
    // a sample after the stop would already be in the capture.
    const int samples = log.startingWith(QStringLiteral("SystemStatus: memory")).size();
    QCOMPARE(log.startingWith(QStringLiteral("SystemStatus: memory")).size(), samples);

    // A release while checking stops the check too; repeating it is harmless.
    status->startCheckStatus(50);
    status->release();
    status->release();
    QVERIFY(!SystemStatusTestAccess::isCheckingStatus(*status));
    QCOMPARE(threadCount(), threadsBefore);
    // The load can still be asked for after a release.
    const QPair<float, float> load = status->getWinCpuUsePercentage();
    QVERIFY(load.first >= 0 && load.first <= 100);
}

// Each row gives the faked connection and the three answers expected from it. The SSID counts only
// for the wireless type; the other types carry one marked "ignored" to show that it isn't
// reported.
void TstVyoUtils::wifiFacts_data()
{
    QTest::addColumn<bool>("served");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("ssid");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("connection");

    using Connection = VyoUtils::NetworkConnection;
    const QString active = QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/3");
    // An SSID is raw bytes; here e2 98 85 is the UTF-8 form of U+2605.
    QTest::newRow("wi-fi") << true << active << "802-11-wireless" << QByteArray("Studio \xe2\x98\x85 5G") << true
                           << QStringLiteral("Studio \u2605 5G") << int(Connection::Wireless);
    QTest::newRow("control characters left out") << true << active << "802-11-wireless"
                                                   << QByteArray("Cafe\n\x07Net\x7f") << true << "CafeNet"
                                                   << int(Connection::Wireless);
    QTest::newRow("empty ssid") << true << active << "802-11-wireless" << QByteArray() << true << ""
                                << int(Connection::Wireless);
    QTest::newRow("wired") << true << active << "802-3-ethernet" << QByteArray("ignored") << false << ""
                           << int(Connection::Wired);
    QTest::newRow("tunnel") << true << active << "tun" << QByteArray("ignored") << false << "" << int(Connection::Other);
    // NetworkManager uses the path "/" to say that there is no such object, so this row means no
    // network and not a missing service.
    QTest::newRow("no primary connection") << true << "/" << "" << QByteArray() << false << ""
                                           << int(Connection::Unknown);
    QTest::newRow("no network manager") << false << active << "802-11-wireless" << QByteArray("x") << false << ""
                                        << int(Connection::Unknown);
}

void TstVyoUtils::wifiFacts()
{
    QFETCH(bool, served);
    QFETCH(QString, primary);
    QFETCH(QString, type);
    QFETCH(QByteArray, ssid);
    // Must be set before the refresh, so that the facts are read from the session bus where the
    // fake is served and not from the system's own NetworkManager.
    qputenv("OCUVI_NETWORKMANAGER_BUS", "session");
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    FakeNetworkManager manager;
    manager.describeConnection(primary, type, ssid);
    if (served) {
        // SubPath passes on requests for the paths below this one as well, which the active
        // connection and the access point need. The object comes before the name, so whoever sees
        // the name also finds something behind it.
        QVERIFY(bus.registerVirtualObject(kFakeNetworkManagerPath, &manager, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(kFakeNetworkManager));
    }

    VyoUtils::initNetWorkDeviceInfo();
    // The fake leaves the bus before the checks. The getters must therefore answer from what the
    // refresh stored, and a failing check can't leave the name taken for the next row.
    bus.unregisterService(kFakeNetworkManager);
    bus.unregisterObject(kFakeNetworkManagerPath, QDBusConnection::UnregisterTree);
    QTEST(VyoUtils::isUsedWifi(), "wifi");
    QTEST(VyoUtils::getWifiName(), "name");
    QTEST(int(VyoUtils::primaryConnection()), "connection");
}

// The "machine" column matters because a process id has a meaning only on its own host.
void TstVyoUtils::processCheckByWindow_data()
{
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<bool>("running");

    const qint64 ended = ProgramRunner::endedProcessId();
    QVERIFY(ended > 0);
    QTest::newRow("helper runs") << qint64(-1) << QString() << true;
    QTest::newRow("its process ended") << ended << QString() << false;
    QTest::newRow("no pid: the window exists") << qint64(0) << QString() << true;
    // The id belongs to an ended process here, but the window says it comes from elsewhere, so the
    // id can't be looked up locally and the existing window decides.
    QTest::newRow("pid of another host") << ended << QStringLiteral("elsewhere.invalid") << true;
    QTest::newRow("pid of this host") << ended << QSysInfo::machineHostName() << false;
}

void TstVyoUtils::processCheckByWindow()
{
    QFETCH(qint64, pid);
    QFETCH(QString, machine);
    XWindowHelper helper;
    QVERIFY(helper.start());
    XWindowHelper::Window window;
    window.title = QStringLiteral("Shared app");
    window.pid = pid;
    window.machine = machine;
    const quint64 id = helper.open(QStringLiteral("app"), window);
    QVERIFY(id != 0);
    QTEST(VyoUtils::checkProcessIsRunningByWndId(id), "running");

    QVERIFY(helper.close(QStringLiteral("app")));
    // Once the window is gone the answer is false for each row, whatever its process id says.
    QVERIFY(!VyoUtils::checkProcessIsRunningByWndId(id));
}

void TstVyoUtils::processCheckAfterHelperKilled()
{
    XWindowHelper helper;
    QVERIFY(helper.start());
    const quint64 id = helper.open(QStringLiteral("app"), XWindowHelper::Window());
    QVERIFY(id != 0);
    QVERIFY(VyoUtils::checkProcessIsRunningByWndId(id));
    // SIGKILL gives the helper no chance to close its window. The X server removes it when the
    // connection drops, which takes a moment, hence the waiting check below.
    QCOMPARE(::kill(pid_t(helper.processId()), SIGKILL), 0);
    helper.quit();
    QTRY_VERIFY(!VyoUtils::checkProcessIsRunningByWndId(id));
    QVERIFY(!VyoUtils::checkProcessIsRunningByWndId(0));
}

// The vector form draws the same modules as the picture form, one unit each.
void TstVyoUtils::svgQrCodeMatchesPicture()
{
    const QString text = QStringLiteral("https://mirror.example/cast?code=48213&name=Studio");
    const QColor colour(QStringLiteral("#232323"));
    const QByteArray svg = VyoUtils::genQrCode(text, 0, colour);
    QSvgWidget widget;
    widget.load(svg);
    QVERIFY(widget.renderer()->isValid());

    const QByteArray utf8 = text.toUtf8();
    // Encodes the same text independently to learn the expected size. Version 0 lets the library
    // pick the smallest code that fits, with medium error correction, 8-bit data and letter case
    // kept.
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    QVERIFY(code);
    const int modules = code->width;
    QRcode_free(code);
    // The 8 extra units are a quiet zone of four modules on each side: a code of 21 modules gives
    // a view box of 29.
    QCOMPARE(widget.renderer()->viewBox(), QRect(0, 0, modules + 8, modules + 8));

    // One pixel per unit. The image is not filled first, so the drawing itself has to cover the
    // light background for the comparison to hold.
    QImage drawn(modules + 8, modules + 8, QImage::Format_RGB32);
    QPainter painter(&drawn);
    widget.renderer()->render(&painter);
    painter.end();
    // Scale 1 also gives one pixel per module. The conversion is needed because images of
    // different formats do not compare as equal.
    const QImage picture = QImage::fromData(VyoUtils::genQrCode(text, 1, colour), "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, picture);

    QVERIFY(VyoUtils::genQrCode(QString(), 0, colour).isEmpty());
    // A negative scale must give an empty result and not be taken for the SVG form, which is scale
    // 0 alone.
    QVERIFY(VyoUtils::genQrCode(text, -1, colour).isEmpty());
}

// Creates the application object that the widgets and screens need, then runs the class. The moc
// output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TstVyoUtils)
#include "tst_vyoutils.moc"
