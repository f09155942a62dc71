// The updater's shared operations: languages and translation files, the
// star rule, address pieces, digests, copies that skip and move aside,
// leftover removal, the log line and ending the installation's processes.
#include "ProcessKiller.h"
#include "UpdaterLog.h"
#include "Utils.h"

#include "OtherUser.h"
#include "ProgramRunner.h"
#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

class TestUpdaterUtils : public QObject
{
    Q_OBJECT

private slots:
    void languages_data();
    void languages();
    void translationFiles_data();
    void translationFiles();
    void starRule_data();
    void starRule();
    void joinUrlPath_data();
    void joinUrlPath();
    void downloadFileName_data();
    void downloadFileName();
    void digestsAndErrorTexts();
    void findFileByMd5TakesTheLaterOfTwo();
    void copyDirSkips();
    void copyFileOntoIdenticalAndBusyTargets();
    void removeStaleFilesSuffixRules();
    void uncompressThroughTheSharedCore();
    void logLines();
    void killProcessesInsideTheInstallationOnly();
};

namespace {

QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fake helper program under another name in a folder of the test.
QString helperCopy(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile::copy(ProgramRunner::testProgram(QStringLiteral("VyoUpdater")), path);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeOther);
    return path;
}

// A running copy of the fake helper that waits until it is ended.
std::unique_ptr<QProcess> startWaiting(const QString &program)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OCUVI_FAKE_DELAY_MS"), QStringLiteral("600000"));
    environment.remove(QStringLiteral("OCUVI_FAKE_RECORD_DIR"));
    process->setProcessEnvironment(environment);
    process->start(program, QStringList());
    process->waitForStarted(TestSuite::guardMs(10000));
    return process;
}

// The program run by the other local user, left running; its id, or 0.
pid_t startAsOtherUser(const QString &program)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    const QByteArray path = QFile::encodeName(program);
    qputenv("OCUVI_FAKE_DELAY_MS", "600000");
    const OtherUser::Outcome outcome = OtherUser::run([&] {
        const pid_t child = fork();
        if (child == 0) {
            setsid();
            execl(path.constData(), path.constData(), static_cast<char *>(nullptr));
            _exit(127);
        }
        return child > 0 && write(pipeEnds[1], &child, sizeof child) == sizeof child;
    });
    qunsetenv("OCUVI_FAKE_DELAY_MS");
    pid_t started = 0;
    if (outcome == OtherUser::Outcome::Done && read(pipeEnds[0], &started, sizeof started) != sizeof started)
        started = 0;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return started;
}

bool runs(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return status.open(QIODevice::ReadOnly) && !status.readAll().contains("State:\tZ");
}

} // namespace

void TestUpdaterUtils::languages_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "en";
    QTest::newRow("Chinese, China") << QLocale(QLocale::Chinese, QLocale::China) << "zh";
    QTest::newRow("Chinese, Taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "zh-tw";
    QTest::newRow("Chinese, Hong Kong") << QLocale(QLocale::Chinese, QLocale::HongKong) << "en";
    QTest::newRow("Indonesian") << QLocale(QLocale::Indonesian, QLocale::Indonesia) << "id";
    QTest::newRow("Portuguese, Brazil") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "pt";
    QTest::newRow("Hungarian") << QLocale(QLocale::Hungarian, QLocale::Hungary) << "hu";
}

void TestUpdaterUtils::languages()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, code);
    QCOMPARE(Utils::languageOf(locale), code);
}

void TestUpdaterUtils::translationFiles_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::newRow("en") << "en" << "";
    QTest::newRow("upper case") << "ZH" << "";
    // The program's own resources hold the files (the name of "pt" holds none).
    QTest::newRow("zh") << "zh" << "zh.qm";
    QTest::newRow("zh-tw") << "zh-tw" << "zh-tw.qm";
    QTest::newRow("pt") << "pt" << "pt.qm";
}

void TestUpdaterUtils::translationFiles()
{
    QFETCH(QString, code);
    QFETCH(QString, file);
    QCOMPARE(Utils::translationFile(code), file.isEmpty() ? file : QStringLiteral(":/trans/lumetracam/trans/%1").arg(file));
}

void TestUpdaterUtils::starRule_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("value");
    QTest::newRow("no star") << "/opt/ocuvi" << "/opt/ocuvi";
    QTest::newRow("leading star") << "*/opt/ocuvi" << "/opt/ocuvi";
    QTest::newRow("two stars") << "x*/opt/o*y" << "/opt/o";
    QTest::newRow("only stars") << "**" << "";
}

void TestUpdaterUtils::starRule()
{
    QFETCH(QString, argument);
    QFETCH(QString, value);
    QCOMPARE(Utils::argumentValue(argument), value);
    // This build reads the description's "linux" member whatever the address.
    QCOMPARE(Utils::platformName(QStringLiteral("https://u.example/winxp/") + argument), QStringLiteral("linux"));
}

void TestUpdaterUtils::joinUrlPath_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("joined");
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("host and path") << QStringList{"https://u.example/", "/ocuvi/a.json"} << "https://u.example/ocuvi/a.json";
    QTest::newRow("empty middle") << QStringList{"https://u.example", "", "a.zip"} << "https://u.example/a.zip";
    QTest::newRow("backslashes") << QStringList{"https://u.example\\\\", "\\\\dir\\\\", "//f//"} << "https://u.example/dir/f";
    QTest::newRow("separators only") << QStringList{"https://u.example", "//"} << "https://u.example///";
}

void TestUpdaterUtils::joinUrlPath()
{
    QFETCH(QStringList, pieces);
    QFETCH(QString, joined);
    QCOMPARE(Utils::joinUrlPath(pieces), joined);
}

void TestUpdaterUtils::downloadFileName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "https://u.example/p/ocuvi_1.1.deb?x=1" << "ocuvi_1.1.deb";
    QTest::newRow("encoded separator stays text") << "https://u.example/p/..%2F..%2Fbashrc" << "..%2F..%2Fbashrc";
    QTest::newRow("encoded blank") << "https://u.example/p/a%20b.zip" << "a%20b.zip";
    QTest::newRow("dot-dot") << "https://u.example/p/.." << "";
    QTest::newRow("trailing slash") << "https://u.example/p/" << "";
    QTest::newRow("backslash, encoded") << "https://u.example/p/a\\b" << "a%5Cb";
    QTest::newRow("no path") << "https://u.example" << "";
}

void TestUpdaterUtils::downloadFileName()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(Utils::downloadFileName(QUrl(url)), name);
}

void TestUpdaterUtils::digestsAndErrorTexts()
{
    QTemporaryDir dir;
    const QString file = writeFile(dir.filePath(QStringLiteral("f")), "abc");
    QCOMPARE(Utils::fileMd5(file), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(Utils::fileSha256(file), QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QVERIFY(Utils::fileMd5(dir.filePath(QStringLiteral("missing"))).isEmpty());
    QVERIFY(Utils::fileMd5(dir.path()).isEmpty());
    QVERIFY(Utils::digestMatches("900150983CD24FB0D6963F7D28E17F72", Utils::fileMd5(file)));
    QVERIFY(!Utils::digestMatches(QByteArray(), QByteArray()));
    QCOMPARE(Utils::networkErrorText(QNetworkReply::OperationCanceledError, QStringLiteral("x")),
             QStringLiteral("Reply timeout"));
    QCOMPARE(Utils::networkErrorText(QNetworkReply::UnknownNetworkError, QStringLiteral("fallback")),
             QStringLiteral("fallback"));
    // A certificate failure names the host's trust, not Qt's signals.
    QVERIFY(Utils::networkErrorText(QNetworkReply::SslHandshakeFailedError, QString())
                .startsWith(QLatin1String("The update host is not trusted")));
}

void TestUpdaterUtils::findFileByMd5TakesTheLaterOfTwo()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("a.pkg")), "package");
    writeFile(dir.filePath(QStringLiteral("B.pkg")), "package");
    writeFile(dir.filePath(QStringLiteral("c.pkg")), "other");
    writeFile(dir.filePath(QStringLiteral(".hidden.pkg")), "package");
    const QByteArray md5 = Utils::fileMd5(dir.filePath(QStringLiteral("a.pkg")));
    QCOMPARE(Utils::findFileByMd5(dir.path(), md5), dir.path() + QStringLiteral("/B.pkg"));
    QCOMPARE(Utils::findFileByMd5(dir.path(), md5.toUpper()), dir.path() + QStringLiteral("/B.pkg"));
    QCOMPARE(Utils::findFileByMd5(dir.path(), "0123456789abcdef0123456789abcdef"), QString());
}

void TestUpdaterUtils::copyDirSkips()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src"));
    const QString target = dir.filePath(QStringLiteral("dst"));
    writeFile(source + QStringLiteral("/bin/ocuvi"), "program");
    writeFile(source + QStringLiteral("/bin/HNLog.txt"), "log");
    writeFile(source + QStringLiteral("/HNLog.txt"), "log");
    writeFile(source + QStringLiteral("/.hidden"), "hidden");
    writeFile(source + QStringLiteral("/backup.2024/old"), "old");
    writeFile(source + QStringLiteral("/fixupdate/new"), "new");
    writeFile(source + QStringLiteral("/backupx/kept"), "kept");
    QVERIFY(QFile::link(QStringLiteral("bin/ocuvi"), source + QStringLiteral("/ocuvi-link")));
    QVERIFY(Utils::copyDir(source, target));
    QCOMPARE(readFile(target + QStringLiteral("/bin/ocuvi")), QByteArray("program"));
    QCOMPARE(readFile(target + QStringLiteral("/backupx/kept")), QByteArray("kept"));
    QCOMPARE(QFileInfo(target + QStringLiteral("/ocuvi-link")).symLinkTarget(), target + QStringLiteral("/bin/ocuvi"));
    for (const char *skipped : {"/bin/HNLog.txt", "/HNLog.txt", "/.hidden", "/backup.2024", "/fixupdate"})
        QVERIFY2(!QFileInfo::exists(target + QLatin1String(skipped)), skipped);
}

void TestUpdaterUtils::copyFileOntoIdenticalAndBusyTargets()
{
    QTemporaryDir dir;
    const QString source = writeFile(dir.filePath(QStringLiteral("new/lib.so")), "new content");
    const QString identical = writeFile(dir.filePath(QStringLiteral("same/lib.so")), "new content");
    QVERIFY(QFile::setPermissions(identical, QFileDevice::ReadOwner));
    const QDateTime written = QFileInfo(identical).lastModified();
    QVERIFY(Utils::copyFile(source, identical));
    QCOMPARE(QFileInfo(identical).permissions() & 0xf000, QFileDevice::ReadOwner);
    QCOMPARE(QFileInfo(identical).lastModified(), written);

    const QString differing = writeFile(dir.filePath(QStringLiteral("old/lib.so")), "old content");
    QVERIFY(Utils::copyFile(source, differing));
    QCOMPARE(readFile(differing), QByteArray("new content"));

    // A target that cannot be deleted (here a folder in its place) is moved
    // aside under "<name>.updater<4 hex>" and stays until leftovers go.
    const QString busy = dir.filePath(QStringLiteral("busy/lib.so"));
    writeFile(busy + QStringLiteral("/in-use"), "x");
    QVERIFY(Utils::copyFile(source, busy));
    QCOMPARE(readFile(busy), QByteArray("new content"));
    const QStringList aside = QDir(dir.filePath(QStringLiteral("busy"))).entryList({QStringLiteral("lib.so.updater*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^lib\\.so\\.updater[0-9a-f]{4}$")).match(aside.first()).hasMatch(),
             qPrintable(aside.first()));
    QVERIFY(!Utils::copyFile(QString(), busy));
}

void TestUpdaterUtils::removeStaleFilesSuffixRules()
{
    QTemporaryDir dir;
    const QStringList removed{QStringLiteral("a.patch"), QStringLiteral("b.updater1a2b"), QStringLiteral("c.updater"),
                              QStringLiteral("sub/deeper/d.patch")};
    const QStringList kept{QStringLiteral("a.patchx"), QStringLiteral("updater.txt"), QStringLiteral("e.updater12.txt"),
                           QStringLiteral("f.PATCH"), QStringLiteral("plain")};
    for (const QString &name : removed + kept)
        writeFile(dir.filePath(name), "x");
    QVERIFY(QFile::link(QStringLiteral("plain"), dir.filePath(QStringLiteral("link.patch"))));
    Utils::removeStaleFiles(dir.path());
    for (const QString &name : removed)
        QVERIFY2(!QFileInfo::exists(dir.filePath(name)), qPrintable(name));
    for (const QString &name : kept + QStringList{QStringLiteral("link.patch")})
        QVERIFY2(QFileInfo(dir.filePath(name)).exists(), qPrintable(name));
}

// Packages unpack through the shared extraction core: a plain archive, and
// nothing at all of one with an entry that climbs out.
void TestUpdaterUtils::uncompressThroughTheSharedCore()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("src/bin/ocuvi")), "program");
    writeFile(dir.filePath(QStringLiteral("outside.txt")), "x");
    auto tar = [&](const QString &archive, const QStringList &entries) {
        QProcess tool;
        tool.setWorkingDirectory(dir.filePath(QStringLiteral("src")));
        tool.start(QStringLiteral("tar"), QStringList{QStringLiteral("-cPf"), archive} + entries);
        return tool.waitForFinished(TestSuite::guardMs(30000)) && tool.exitCode() == 0;
    };
    const QString good = dir.filePath(QStringLiteral("good.tar"));
    const QString climbing = dir.filePath(QStringLiteral("climbing.tar"));
    QVERIFY(tar(good, {QStringLiteral("bin/ocuvi")}));
    QVERIFY(tar(climbing, {QStringLiteral("bin/ocuvi"), QStringLiteral("../outside.txt")}));
    const QString target = dir.filePath(QStringLiteral("out/in"));
    QVERIFY(Utils::uncompress(good, target));
    QCOMPARE(readFile(target + QStringLiteral("/bin/ocuvi")), QByteArray("program"));
    QVERIFY(!Utils::uncompress(climbing, dir.filePath(QStringLiteral("other/in"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("other/outside.txt"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("other/in/bin/ocuvi"))));
    QVERIFY(!Utils::uncompress(dir.filePath(QStringLiteral("missing.tar")), target));
    QVERIFY(!Utils::uncompress(dir.filePath(QStringLiteral("outside.txt")), target));
}

void TestUpdaterUtils::logLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("updater.log"));
    const QtMessageHandler previous = UpdaterLog::install(path);
    qDebug() << "first" << QStringLiteral("text");
    qWarning("dropped warning");
    qInfo("dropped info");
    QThread *other = QThread::create([] { qDebug("from another thread"); });
    other->start();
    other->wait();
    delete other;
    qInstallMessageHandler(previous);
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), 3);
    const QRegularExpression form(QStringLiteral("^##VyoUpdater## \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\) (.*)\\r$"));
    const QRegularExpressionMatch first = form.match(QString::fromLocal8Bit(lines.at(0)));
    QVERIFY2(first.hasMatch(), lines.at(0).constData());
    QCOMPARE(first.captured(1), QStringLiteral("first \"text\""));
    QCOMPARE(form.match(QString::fromLocal8Bit(lines.at(1))).captured(1), QStringLiteral("from another thread"));
    QVERIFY(lines.at(2).isEmpty());
}

// A helper inside the fake installation is ended; the same program outside
// it, and a copy inside run by another user, are left alone.
void TestUpdaterUtils::killProcessesInsideTheInstallationOnly()
{
    // In /tmp itself, not the test's private temporary folder, so that the
    // other user can start the program too.
    QTemporaryDir dir(QStringLiteral("/tmp/ocuvi-updater-XXXXXX"));
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther
                                                  | QFileDevice::ReadOther));
    const QString install = dir.filePath(QStringLiteral("install"));
    const QString inside = helperCopy(install + QStringLiteral("/bin"), QStringLiteral("ocuvi"));
    const QString outside = helperCopy(dir.filePath(QStringLiteral("elsewhere")), QStringLiteral("ocuvi"));
    const auto insideProcess = startWaiting(inside);
    const auto outsideProcess = startWaiting(outside);
    const auto otherProgram = startWaiting(helperCopy(install + QStringLiteral("/bin"), QStringLiteral("assistant")));
    QVERIFY(insideProcess->state() == QProcess::Running && outsideProcess->state() == QProcess::Running);
    const pid_t foreign = startAsOtherUser(inside);
    if (foreign > 0)
        QTRY_COMPARE_WITH_TIMEOUT(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(foreign)), inside,
                                  TestSuite::guardMs(10000));

    const QVector<ProcessScan::Process> found = ProcessKiller::find({QStringLiteral("ocuvi")}, install);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().pid, insideProcess->processId());
    QVERIFY(ProcessKiller::find({QStringLiteral("../elsewhere/ocuvi"), QString()}, install).isEmpty());

    Utils::killProcesses({QStringLiteral("ocuvi")}, install);
    QVERIFY(insideProcess->waitForFinished(TestSuite::guardMs(10000)));
    QCOMPARE(insideProcess->exitStatus(), QProcess::CrashExit);
    QCOMPARE(outsideProcess->state(), QProcess::Running);
    QCOMPARE(otherProgram->state(), QProcess::Running);
    if (foreign > 0) {
        QVERIFY(runs(foreign));
        kill(foreign, SIGKILL);
    }
    for (QProcess *process : {outsideProcess.get(), otherProgram.get()}) {
        process->kill();
        process->waitForFinished(TestSuite::guardMs(10000));
    }
    if (foreign <= 0)
        QSKIP("no other local user to run a process as (needs root); the rest passed");
}

OCUVI_TEST_CLASS(TestUpdaterUtils)
#include "tst_updaterutils.moc"
