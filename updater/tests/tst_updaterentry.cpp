// The updater's two stages as the studio starts them: command lines of the
// wrong length or that fail their checks, the second stage's argument file,
// the studio's settings file, the question about programs that use the
// virtual camera, the sign-in address kept off every command line and out of
// the log, and a whole update of a fake installation from 1.0 to 1.1.
#include "EntryArguments.h"
#include "UpdateFixture.h"

#include "FakeHelperRecord.h"
#include "ProgramRunner.h"
#include "TestSuite.h"
#include "XInputFaker.h"

#include "platform/SignInHandOver.h"
#include "VyoSettings.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

constexpr int kEntryGuardMs = 120000;
const QString kSignIn = QStringLiteral("ocuvi://signin?token=SECRET-TOKEN");
const QByteArray kSecret = "SECRET-TOKEN";

QString updater()
{
    return ProgramRunner::appProgram(QStringLiteral("VyoUpdater"));
}

// A file of the runtime folder with that text and mode, as a second stage's argument.
QString argumentFile(const QByteArray &text, QFile::Permissions permissions)
{
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/argument.json");
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    file.close();
    QFile::setPermissions(path, permissions);
    return path;
}

QByteArray commandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The processes running this program.
QList<qint64> processesOf(const QString &program)
{
    QList<qint64> found;
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && !wanted.isEmpty() && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == wanted)
            found.append(pid);
    }
    return found;
}

// Every file below the folder with its digest, but those below the skipped ones.
QMap<QString, QByteArray> snapshot(const QString &folder, const QStringList &skipped)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (std::any_of(skipped.cbegin(), skipped.cend(), [&](const QString &skip) { return path.startsWith(skip); }))
            continue;
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                                          : QByteArray("unreadable"));
    }
    return files;
}

} // namespace

class TestUpdaterEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void wrongCounts_data();
    void wrongCounts();
    void refusedStageOne_data();
    void refusedStageOne();
    void descriptionAddress_data();
    void descriptionAddress();
    void stageTwoArgument_data();
    void stageTwoArgument();
    void settingsChooseLanguageAndLogFolder_data();
    void settingsChooseLanguageAndLogFolder();
    void declinedCameraQuestionEndsTheRun();
    void signInAddressStaysOffCommandLines();
    void updatesTheInstallation();

private:
    QStringList stageOne(bool signIn) const;
    int run(const QStringList &arguments, QString *output = nullptr);
    // The top-level window of that title, when it is shown.
    QRect windowNamed(const QString &title, qint64 *pid = nullptr);
    // Clicks the box's default (blue) button, or its close button.
    bool answerBox(bool yes);
    QString stageTwoJson(const QString &option) const;

    std::unique_ptr<UpdateFixture> m_fixture;
    std::unique_ptr<XInputFaker> m_input;
};

void TestUpdaterEntry::initTestCase()
{
    m_fixture = std::make_unique<UpdateFixture>();
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->failure()));
    m_input = std::make_unique<XInputFaker>();
    QVERIFY(m_input->isValid());
}

void TestUpdaterEntry::init()
{
    QVERIFY(m_fixture->server().service().reset());
    QDir(m_fixture->installFolder()).removeRecursively();
    QDir().mkpath(m_fixture->installFolder());
    QDir(m_fixture->recordDir()).removeRecursively();
    QDir().mkpath(m_fixture->recordDir());
    QDir(m_fixture->workFolder()).removeRecursively();
    QFile::remove(VyoSettings::storePath());
    QVERIFY(m_fixture->makeInstallation({{"share/notes.txt", "notes of 1.0"}}, true));
    qunsetenv("OCUVI_FAKE_EXIT");
}

QStringList TestUpdaterEntry::stageOne(bool signIn) const
{
    QStringList arguments{QStringLiteral("1.0"), m_fixture->descriptionUrl(), m_fixture->installFolder(),
                          QLatin1String(UpdateFixture::StudioName), QStringLiteral("presenter")};
    if (signIn)
        arguments << SignInHandOver::withoutQuery(kSignIn);
    return arguments;
}

int TestUpdaterEntry::run(const QStringList &arguments, QString *output)
{
    ProgramRunner program(updater());
    program.setArguments(arguments);
    if (!program.start() || !program.waitForFinished(TestSuite::guardMs(kEntryGuardMs)))
        return -1;
    if (output)
        *output = program.output();
    return program.exitCode();
}

QRect TestUpdaterEntry::windowNamed(const QString &title, qint64 *pid)
{
    for (const XInputFaker::TopLevel &window : m_input->topLevelWindows()) {
        if (window.title == title) {
            if (pid)
                *pid = window.pid;
            return window.rect;
        }
    }
    return QRect();
}

bool TestUpdaterEntry::answerBox(bool yes)
{
    QRect box;
    if (!QTest::qWaitFor([&] { return !(box = windowNamed(QStringLiteral("Warning"))).isEmpty(); },
                         TestSuite::guardMs(kEntryGuardMs)))
        return false;
    if (!yes) {
        // The close button: 16 pixels, 20 from the card's right, which lies 20 inside the shadow.
        m_input->click(box.topLeft() + QPoint(box.width() - 20 - 20 - 8, 20 + 16));
        return true;
    }
    QRect blue;
    const bool painted = QTest::qWaitFor([&] {
        const QImage shot = m_input->grabScreen(box);
        blue = QRect();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if ((shot.pixel(x, y) & 0xFFFFFF) == 0x4257FF)
                    blue |= QRect(x, y, 1, 1);
            }
        }
        return blue.width() > 20;
    }, TestSuite::guardMs(kEntryGuardMs));
    if (painted)
        m_input->click(box.topLeft() + blue.center());
    return painted;
}

void TestUpdaterEntry::wrongCounts_data()
{
    QTest::addColumn<int>("count");
    for (const int count : {0, 2, 3, 4, 7})
        QTest::addRow("%d arguments", count) << count;
}

void TestUpdaterEntry::wrongCounts()
{
    QFETCH(int, count);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QStringLiteral("x");
    QCOMPARE(run(arguments), 255);
}

void TestUpdaterEntry::refusedStageOne_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain http") << 1 << "http://127.0.0.1/content/update.json";
    QTest::newRow("another host") << 1 << "https://elsewhere.example/content/update.json";
    QTest::newRow("empty folder") << 2 << "";
    QTest::newRow("relative folder") << 2 << "relative/install";
    QTest::newRow("the root") << 2 << "/";
    QTest::newRow("a file") << 2 << "FILE";
    QTest::newRow("no studio in it") << 2 << "TEMP";
    QTest::newRow("program with a separator") << 3 << "../Ocuvi";
    QTest::newRow("program with shell characters") << 3 << "Ocuvi;true";
    QTest::newRow("user with a separator") << 4 << "a/b";
    QTest::newRow("user with shell characters") << 4 << "$(true)";
    QTest::newRow("version with a blank") << 0 << "1.0 x";
}

// Nothing is prepared for a refused command line: no run folder, no updater started.
void TestUpdaterEntry::refusedStageOne()
{
    QFETCH(int, position);
    QFETCH(QString, value);
    QTemporaryDir empty;
    if (value == QLatin1String("FILE"))
        value = m_fixture->installFolder() + "/share/notes.txt";
    if (value == QLatin1String("TEMP"))
        value = empty.path();
    QStringList arguments = stageOne(false);
    arguments[position] = value;
    QCOMPARE(run(arguments), 255);
    QVERIFY(!QFileInfo::exists(m_fixture->installFolder() + "/VyoUpdaterRun"));
    QVERIFY(!FakeHelperRecord::load(m_fixture->recordDir(), "LumetraCamAssistant").valid);
}

void TestUpdaterEntry::descriptionAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("description");
    QTest::newRow("exe") << "https://u.example/p/Ocuvi_1.1.exe" << "https://u.example/p/Ocuvi_1.1.exe.json";
    QTest::newRow("deb") << "https://u.example/p/ocuvi_1.1_amd64.deb" << "https://u.example/p/ocuvi_1.1_amd64.deb.json";
    QTest::newRow("encoded dot") << "https://u.example/p/a%2Eexe" << "https://u.example/p/a%2Eexe.json";
    QTest::newRow("upper case") << "https://u.example/p/Ocuvi.EXE" << "https://u.example/p/Ocuvi.EXE";
    QTest::newRow("json") << "https://u.example/p/update.json" << "https://u.example/p/update.json";
}

void TestUpdaterEntry::descriptionAddress()
{
    QFETCH(QString, address);
    QTEST(EntryArguments::descriptionAddress(address), "description");
}

QString TestUpdaterEntry::stageTwoJson(const QString &option) const
{
    const QJsonObject form{{"option", option},
                           {"mainAppVersion", "1.0"},
                           {"updateJsonUrl", m_fixture->server().url(QStringLiteral("held.json"))},
                           {"installPath", m_fixture->installFolder()},
                           {"mainAppName", QLatin1String(UpdateFixture::StudioName)},
                           {"userName", "presenter"},
                           {"autoLoginUrl", SignInHandOver::withoutQuery(kSignIn)}};
    return QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact));
}

void TestUpdaterEntry::stageTwoArgument_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("empty object") << "{}" << "file" << 253;
    QTest::newRow("array") << "[1,2]" << "file" << 254;
    QTest::newRow("not JSON") << "option=-call" << "file" << 254;
    QTest::newRow("another option") << "-x" << "file" << 253;
    QTest::newRow("readable by others") << "-call" << "0644" << 254;
    QTest::newRow("a link") << "-call" << "link" << 254;
    QTest::newRow("no such file") << "-call" << "missing" << 254;
    QTest::newRow("another user's") << "-call" << "foreign" << 254;
}

void TestUpdaterEntry::stageTwoArgument()
{
    QFETCH(QString, content);
    QFETCH(QString, form);
    const QByteArray text = content.startsWith('-') ? stageTwoJson(content).toUtf8() : content.toUtf8();
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    QString path = argumentFile(text, form == QLatin1String("0644") ? owner | QFile::ReadGroup | QFile::ReadOther : owner);
    QVERIFY(!path.isEmpty());
    if (form == QLatin1String("link")) {
        const QString link = path + QStringLiteral(".link");
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        path = link;
    }
    if (form == QLatin1String("missing"))
        path += QStringLiteral(".gone");
    if (form == QLatin1String("foreign")) {
        if (geteuid() != 0)
            QSKIP("needs root to give the file to another user");
        QCOMPARE(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    QTEST(run({path}), "exitCode");
}

void TestUpdaterEntry::settingsChooseLanguageAndLogFolder_data()
{
    QTest::addColumn<bool>("onDesktop");
    QTest::addColumn<QString>("lang");
    QTest::newRow("desktop, Japanese") << true << "ja";
    QTest::newRow("work folder, Chinese") << false << "zh";
}

// "lang" and "CatUpdateLog" of the studio's settings; the log names the
// sign-in address only as present.
void TestUpdaterEntry::settingsChooseLanguageAndLogFolder()
{
    QFETCH(bool, onDesktop);
    QFETCH(QString, lang);
    {
        QSettings studio(VyoSettings::storePath(), QSettings::IniFormat);
        studio.setValue(QStringLiteral("lang"), lang);
        studio.setValue(QStringLiteral("CatUpdateLog"), onDesktop);
    }
    // The description is held back: the run waits in its first step.
    QVERIFY(m_fixture->server().service().script(QStringLiteral("/content/held.json"), 200, "{}", 600000, 0));
    const QString desktop = qEnvironmentVariable("HOME") + QStringLiteral("/Desktop");
    const QString folder = onDesktop ? desktop : m_fixture->workFolder();
    QDir(desktop).removeRecursively();
    QDir().mkpath(desktop);
    ProgramRunner program(updater());
    program.setArguments({argumentFile(stageTwoJson(QStringLiteral("-call")).toUtf8(), QFile::ReadOwner | QFile::WriteOwner)});
    program.setEnvironmentValue(QLatin1String(SignInHandOver::Variable), kSignIn);
    QVERIFY(program.start());
    QString log;
    const bool written = QTest::qWaitFor([&] {
        const QStringList logs = QDir(folder).entryList({QStringLiteral("updater_*.log")}, QDir::Files);
        QFile file(folder + '/' + logs.value(0));
        log = !logs.isEmpty() && file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
        return log.contains(QStringLiteral("request url:"));
    }, TestSuite::guardMs(kEntryGuardMs));
    program.stop();
    QVERIFY2(written, qPrintable(program.output()));
    QVERIFY2(log.contains(QStringLiteral("lang:  ") + lang), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("autoLoginUrl:  present")));
    QVERIFY(!log.contains(QString::fromLatin1(kSecret)));
    QVERIFY(m_fixture->server().service().reset());
}

// The assistant says the camera is in use and the user closes the question:
// nothing is prepared, the studio that quit for the update starts again and
// the updater ends with 0.
void TestUpdaterEntry::declinedCameraQuestionEndsTheRun()
{
    qputenv("OCUVI_FAKE_EXIT", "1");
    ProgramRunner program(updater());
    program.setArguments(stageOne(false));
    QVERIFY(program.start());
    QVERIFY(answerBox(false));
    QVERIFY(program.waitForFinished(TestSuite::guardMs(kEntryGuardMs)));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(FakeHelperRecord::load(m_fixture->recordDir(), "LumetraCamAssistant").arguments, QStringList{"-s"});
    QVERIFY(!QFileInfo::exists(m_fixture->installFolder() + "/VyoUpdaterRun"));
    const FakeHelperRecord studio =
        FakeHelperRecord::waitFor(m_fixture->recordDir(), UpdateFixture::StudioName, TestSuite::guardMs(kEntryGuardMs));
    QVERIFY(studio.valid);
    // The studio started again offers no update this run.
    QVERIFY(studio.environment.contains(QStringLiteral("OCUVI_UPDATE_FAILED")));
}

// The sign-in address's query is on no command line: not on the first stage's
// (held at the camera question), not on the second stage's (held at its
// failure notice), and not in the log; the camera's users are ended only
// after the user's yes.
void TestUpdaterEntry::signInAddressStaysOffCommandLines()
{
    qputenv("OCUVI_FAKE_EXIT", "1");
    QVERIFY(m_fixture->server().service().script(QStringLiteral("/content/update.json"), 503, "{}", 0, 0));
    ProgramRunner program(updater());
    program.setArguments(stageOne(true));
    program.setEnvironmentValue(QLatin1String(SignInHandOver::Variable), kSignIn);
    QVERIFY(program.start());
    QTRY_VERIFY_WITH_TIMEOUT(!windowNamed(QStringLiteral("Warning")).isEmpty(), TestSuite::guardMs(kEntryGuardMs));
    const QByteArray first = commandLineOf(program.processId());
    QVERIFY(first.contains("ocuvi://signin") && !first.contains(kSecret));
    QVERIFY(answerBox(true));
    QVERIFY(program.waitForFinished(TestSuite::guardMs(kEntryGuardMs)));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(FakeHelperRecord::load(m_fixture->recordDir(), "LumetraCamAssistant").arguments, QStringList{"-k"});

    // The second stage shows its failure notice.
    const QString copy = m_fixture->installFolder() + QStringLiteral("/VyoUpdaterRun/VyoUpdater");
    qint64 boxOwner = 0;
    QTRY_VERIFY_WITH_TIMEOUT(!windowNamed(QStringLiteral("Warning"), &boxOwner).isEmpty(), TestSuite::guardMs(kEntryGuardMs));
    const QList<qint64> second = processesOf(copy);
    QCOMPARE(second.size(), 1);
    const QByteArray line = commandLineOf(second.first());
    QVERIFY(!line.isEmpty() && !line.contains(kSecret) && !line.contains("signin"));
    QVERIFY(answerBox(false));
    QTRY_VERIFY_WITH_TIMEOUT(processesOf(copy).isEmpty(), TestSuite::guardMs(kEntryGuardMs));
    const QStringList logs = QDir(m_fixture->workFolder()).entryList({QStringLiteral("updater_*.log")}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile log(m_fixture->workFolder() + '/' + logs.first());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(!log.readAll().contains(kSecret));
}

// Version 1.0 to 1.1 through the incremental package: the new files are in,
// the studio starts again signed in by the restart convention, and nothing
// outside the installation, the updater's folders and the studio's settings
// changed.
void TestUpdaterEntry::updatesTheInstallation()
{
    QJsonObject platformMember{{QStringLiteral("newestVersion"), QStringLiteral("1.1")}};
    QVERIFY(m_fixture->putBytes(QStringLiteral("ocuvi_1.1_amd64.deb"), "package", QStringLiteral("installer"),
                                &platformMember));
    QJsonObject fix{{QStringLiteral("fixUpdateUesedVersion"), QJsonArray()}};
    QVERIFY(m_fixture->putBytes(QStringLiteral("updater_1.1.zip"), "unused", QStringLiteral("fixUpdatePacket"), &fix));
    platformMember.insert(QStringLiteral("fixUpdatePacket"), fix);
    // The installed notes are not those a patch would start from: whole files.
    const QJsonObject patch{{QStringLiteral("share/notes.txt"),
                             QJsonObject{{QStringLiteral("filePatch"), QStringLiteral("share/notes.txt.patch")},
                                         {QStringLiteral("oldFileMd5"), QString::fromLatin1(UpdateFixture::md5("other"))},
                                         {QStringLiteral("newFileMd5"),
                                          QString::fromLatin1(UpdateFixture::md5("notes of 1.1"))}}}};
    QJsonObject version{{QStringLiteral("modify"), QJsonObject{{QStringLiteral("patch"), patch}}}};
    QVERIFY(m_fixture->putBytes(QStringLiteral("patch_1.0_1.1.zip"), "unused", QStringLiteral("partialPacket"), &version));
    QVERIFY(m_fixture->putPackage(QStringLiteral("files_1.0_1.1"),
                                  {ArchiveFixture::file("share/notes.txt", "notes of 1.1"),
                                   ArchiveFixture::file("share/version.txt", "1.1")},
                                  QStringLiteral("replacePacket"), &version));
    platformMember.insert(QStringLiteral("partialPacket"), QJsonObject{{QStringLiteral("1.0"), version}});
    platformMember.insert(QStringLiteral("settings"),
                          QJsonObject{{QStringLiteral("add"), QJsonObject{{QStringLiteral("LumetraCamVersion"),
                                                                           QStringLiteral("1.1.0.0")}}}});
    QVERIFY(m_fixture->putDescription(platformMember));
    { QSettings(VyoSettings::storePath(), QSettings::IniFormat).setValue(QStringLiteral("language"), QStringLiteral("en")); }
    const QString home = m_fixture->server().home().path();
    const QStringList skipped{m_fixture->workFolder(), m_fixture->server().service().dataDir(), VyoSettings::storePath()};
    const QMap<QString, QByteArray> before = snapshot(home, skipped);

    ProgramRunner program(updater());
    program.setArguments(stageOne(true));
    program.setEnvironmentValue(QLatin1String(SignInHandOver::Variable), kSignIn);
    QVERIFY(program.start());
    QVERIFY(program.waitForFinished(TestSuite::guardMs(kEntryGuardMs)));
    QCOMPARE(program.exitCode(), 0);
    const FakeHelperRecord studio =
        FakeHelperRecord::waitFor(m_fixture->recordDir(), UpdateFixture::StudioName, TestSuite::guardMs(kEntryGuardMs));
    QVERIFY2(studio.valid, qPrintable(program.output()));
    QCOMPARE(studio.arguments, QStringList({"restart", "0", "0", "ocuvi://signin", "0"}));
    QCOMPARE(studio.environment.value(QLatin1String(SignInHandOver::Variable)), kSignIn);
    QVERIFY(!studio.environment.contains(QStringLiteral("LD_LIBRARY_PATH")));
    QVERIFY(!studio.environment.contains(QStringLiteral("OCUVI_UPDATE_FAILED")));
    QCOMPARE(m_fixture->installed("share/notes.txt"), QByteArray("notes of 1.1"));
    QCOMPARE(m_fixture->installed("share/version.txt"), QByteArray("1.1"));
    QCOMPARE(QSettings(VyoSettings::storePath(), QSettings::IniFormat).value("LumetraCamVersion").toString(),
             QStringLiteral("1.1.0.0"));
    QTRY_VERIFY_WITH_TIMEOUT(processesOf(m_fixture->installFolder() + QStringLiteral("/VyoUpdaterRun/VyoUpdater")).isEmpty(),
                             TestSuite::guardMs(kEntryGuardMs));
    QCOMPARE(snapshot(home, skipped), before);
}

OCUVI_TEST_CLASS(TestUpdaterEntry)
#include "tst_updaterentry.moc"
