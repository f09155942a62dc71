// The run arguments: the second stage's JSON form read back, refused texts,
// and log file names built from hostile names.
#include "ExtractArguments.h"

#include "TestSuite.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

class TestUpdaterRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void jsonRoundTrip();
    void fromJsonReadsWhatItCan_data();
    void fromJsonReadsWhatItCan();
    void logFileStaysInItsFolder_data();
    void logFileStaysInItsFolder();

private:
    ExtractArguments *m_record = ExtractArguments::instance();
};

namespace {

QStringList fields(const ExtractArguments *record)
{
    return {record->option,      record->mainAppVersion, record->updateJsonUrl, record->installPath,
            record->mainAppName, record->userName,       record->autoLoginUrl};
}

} // namespace

void TestUpdaterRecord::init()
{
    for (QString *field : {&m_record->option, &m_record->mainAppVersion, &m_record->updateJsonUrl,
                           &m_record->installPath, &m_record->mainAppName, &m_record->userName,
                           &m_record->autoLoginUrl, &m_record->platform})
        field->clear();
}

// A six-argument stage-1 command line, then "-call": the JSON text reads back
// to the same seven values; without an option there is no JSON at all.
void TestUpdaterRecord::jsonRoundTrip()
{
    QCOMPARE(m_record->toJson(), QString());
    const QStringList given{QStringLiteral("-call"),        QStringLiteral("4.2.0"),
                            QStringLiteral("https://update.example/ocuvi/update.json"),
                            QStringLiteral("/opt/ocuvi"),   QStringLiteral("ocuvi"),
                            QStringLiteral("Presenter \"Zhang\""), QStringLiteral("https://sign.example/in?t=1&u=2")};
    m_record->option = given.at(0);
    m_record->mainAppVersion = given.at(1);
    m_record->updateJsonUrl = given.at(2);
    m_record->installPath = given.at(3);
    m_record->mainAppName = given.at(4);
    m_record->userName = given.at(5);
    m_record->autoLoginUrl = given.at(6);
    m_record->virtualCamAgreed = true;
    const QString json = m_record->toJson();
    QVERIFY(!json.contains(QLatin1Char('\n')));
    init();
    m_record->virtualCamAgreed = false;
    QVERIFY(m_record->fromJson(json));
    QCOMPARE(fields(m_record), given);
    QVERIFY(m_record->virtualCamAgreed);
}

void TestUpdaterRecord::fromJsonReadsWhatItCan_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("expected");
    const QStringList untouched{QStringLiteral("-fix"), QStringLiteral("1.0"), QString(), QString(), QString(),
                                QString(), QStringLiteral("kept")};
    QTest::newRow("array") << "[1,2]" << false << untouched;
    QTest::newRow("not JSON") << "option=-call" << false << untouched;
    QTest::newRow("empty object") << "{}" << true
                                  << QStringList{QString(), QString(), QString(), QString(), QString(), QString(),
                                                 QStringLiteral("kept")};
    QTest::newRow("numbers and a missing sign-in address")
        << R"({"option":"-call","mainAppVersion":4.2,"userName":7,"installPath":"/opt/o"})" << true
        << QStringList{QStringLiteral("-call"), QString(), QString(), QStringLiteral("/opt/o"), QString(), QString(),
                       QStringLiteral("kept")};
    QTest::newRow("sign-in address of a number") << R"({"option":"-fix","autoLoginUrl":5})" << true
                                                 << QStringList{QStringLiteral("-fix"), QString(), QString(), QString(),
                                                                QString(), QString(), QString()};
}

void TestUpdaterRecord::fromJsonReadsWhatItCan()
{
    QFETCH(QString, json);
    QFETCH(bool, read);
    QFETCH(QStringList, expected);
    m_record->option = QStringLiteral("-fix");
    m_record->mainAppVersion = QStringLiteral("1.0");
    m_record->autoLoginUrl = QStringLiteral("kept");
    QCOMPARE(m_record->fromJson(json), read);
    QCOMPARE(fields(m_record), expected);
}

void TestUpdaterRecord::logFileStaysInItsFolder_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("userName");
    QTest::newRow("plain") << "ocuvi" << "presenter";
    QTest::newRow("climbing") << "../../etc" << "../../../tmp/x";
    QTest::newRow("absolute") << "/etc/passwd" << "/root";
    QTest::newRow("control characters") << QString::fromUtf8("a\nb\r\x01") << QString::fromUtf8("名前 \\ \t");
    QTest::newRow("dots only") << ".." << ".";
}

void TestUpdaterRecord::logFileStaysInItsFolder()
{
    QFETCH(QString, appName);
    QFETCH(QString, userName);
    m_record->mainAppName = appName;
    m_record->userName = userName;
    m_record->mainAppVersion = QStringLiteral("4.2.0");
    m_record->option = QStringLiteral("-call");
    m_record->platform = QStringLiteral("linux");
    const QString folder = QStringLiteral("/var/tmp/updater-logs");
    const QString path = m_record->logFilePathIn(folder, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10)));
    const QFileInfo file(path);
    QCOMPARE(file.absolutePath(), folder);
    QCOMPARE(QDir::cleanPath(path), path);
    QVERIFY2(file.fileName().startsWith(QLatin1String("updater_")), qPrintable(path));
    QVERIFY2(file.fileName().contains(QLatin1String("_4.2.0_")), qPrintable(path));
    QVERIFY2(file.fileName().endsWith(QLatin1String("_-call_linux_2024.05.06-07.08.09.010.log")), qPrintable(path));
    for (const QChar c : file.fileName())
        QVERIFY2(c.isLetterOrNumber() || QStringLiteral("._-").contains(c), qPrintable(path));
}

OCUVI_TEST_CLASS(TestUpdaterRecord)
#include "tst_updaterrecord.moc"
