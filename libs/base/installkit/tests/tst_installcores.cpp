#include "installkit/InstallSystem.h"
#include "installkit/InstallText.h"
#include "installkit/ThreadTimer.h"

#include "OtherUser.h"
#include "TestSuite.h"

#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using MaybeText = std::optional<QString>;
using MaybeInt = std::optional<int>;
Q_DECLARE_METATYPE(MaybeText)
Q_DECLARE_METATYPE(MaybeInt)

namespace {

// A copy of cat under a name of the test's own, waiting on its input: as
// this user, or as the other user (the copy opened here, so that user needs
// no way into the test's folder).
class WaitingProgram
{
public:
    WaitingProgram(const QString &path, bool otherUser)
    {
        int input[2];
        const int program = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (program < 0 || ::pipe2(input, O_CLOEXEC) != 0)
            return;
        const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(input[0], STDIN_FILENO);
            const bool switched = !otherUser
                                  || (::setgroups(0, nullptr) == 0 && ::setresgid(OtherUser::Uid, OtherUser::Uid, OtherUser::Uid) == 0
                                      && ::setresuid(OtherUser::Uid, OtherUser::Uid, OtherUser::Uid) == 0);
            char *const arguments[] = {const_cast<char *>(name.constData()), nullptr};
            if (switched)
                ::fexecve(program, arguments, environ);
            ::_exit(127);
        }
        ::close(program);
        ::close(input[0]);
        m_input = input[1];
    }
    ~WaitingProgram()
    {
        if (m_input >= 0)
            ::close(m_input);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    // The program file the process runs now: the test's until the exec.
    QString programName() const
    {
        return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(m_pid))).fileName();
    }
    void end()
    {
        ::close(m_input);
        m_input = -1;
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
};

} // namespace

class TestInstallCores : public QObject
{
    Q_OBJECT

private slots:
    void joinInstallFolder_data();
    void joinInstallFolder();
    void extractParameter_data();
    void extractParameter();
    void myatoi_data();
    void myatoi();
    void sizesAreSixtyFourBits();
    void processCheckFindsOnlyTheUsersPrograms();
    void timerRunsItsCountAndRefusesASecondStart();
};

void TestInstallCores::joinInstallFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<MaybeText>("expected");

    const MaybeText refused;
    QTest::newRow("separators collapsed, trailing one ends") << "/opt/apps//tools/" << "Ocuvi" << MaybeText("/opt/apps/tools/Ocuvi");
    QTest::newRow("folder already last") << "/opt/apps/Ocuvi" << "Ocuvi" << MaybeText("/opt/apps/Ocuvi");
    QTest::newRow("folder last before a separator") << "/opt/Ocuvi/" << "Ocuvi" << MaybeText("/opt/Ocuvi");
    QTest::newRow("case counts") << "/opt/apps/ocuvi" << "Ocuvi" << MaybeText("/opt/apps/ocuvi/Ocuvi");
    QTest::newRow("leading blanks skipped") << "  /opt/x" << "Ocuvi" << MaybeText("/opt/x/Ocuvi");
    QTest::newRow("later blanks stay") << "/opt/my apps " << "Ocuvi" << MaybeText("/opt/my apps /Ocuvi");
    QTest::newRow("relative") << "apps//x" << "Ocuvi" << MaybeText("apps/x/Ocuvi");
    QTest::newRow("dot dot kept") << "/opt/../x" << "Ocuvi" << MaybeText("/opt/../x/Ocuvi");
    QTest::newRow("root") << "/" << "Ocuvi" << MaybeText("/Ocuvi");
    QTest::newRow("only separators") << "///" << "Ocuvi" << MaybeText("/Ocuvi");
    QTest::newRow("empty") << "" << "Ocuvi" << refused;
    QTest::newRow("only blanks") << "   " << "Ocuvi" << refused;
    QTest::newRow("path over the limit") << "/" + QString(1024, 'a') << "Ocuvi" << refused;
    QTest::newRow("result over the limit") << "/" + QString(1020, 'a') << "Ocuvi" << refused;
}

void TestInstallCores::joinInstallFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(MaybeText, expected);
    QCOMPARE(InstallText::joinInstallFolder(path, folder), expected);
}

void TestInstallCores::extractParameter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("end");
    QTest::addColumn<MaybeText>("expected");

    const QString command = "/S /D='/opt/My Apps' /LANG=1";
    QTest::newRow("quoted folder") << command << "/D=" << " /" << MaybeText("/opt/My Apps");
    QTest::newRow("key absent") << command << "/X=" << " /" << MaybeText("");
    QTest::newRow("no end marker: the rest") << command << "/LANG=" << " /" << MaybeText("1");
    QTest::newRow("key at the end") << "/S /D=" << "/D=" << " /" << MaybeText("");
    QTest::newRow("first of a repeated key") << "/D=a /D=b" << "/D=" << " " << MaybeText("a");
    QTest::newRow("blanks and both quotes trimmed") << "k= \"'v' \"" << "k=" << "" << MaybeText("v");
    QTest::newRow("every character trimmed: untrimmed") << "k=' \" '" << "k=" << "" << MaybeText("' \" '");
    QTest::newRow("empty key") << command << "" << " /" << MaybeText("");
    QTest::newRow("text over the limit") << "k=" + QString(1023, 'v') << "k=" << "" << MaybeText();
}

void TestInstallCores::extractParameter()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, end);
    QFETCH(MaybeText, expected);
    QCOMPARE(InstallText::extractParameter(text, key, end), expected);
}

void TestInstallCores::myatoi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MaybeInt>("expected");

    QTest::newRow("hex") << "0x1F" << MaybeInt(31);
    QTest::newRow("hex upper") << "0XfF" << MaybeInt(255);
    QTest::newRow("octal") << "017" << MaybeInt(15);
    QTest::newRow("octal stops at 9") << "019" << MaybeInt(1);
    QTest::newRow("zero then 8 is decimal") << "08" << MaybeInt(8);
    QTest::newRow("negative") << "-12" << MaybeInt(-12);
    QTest::newRow("negative hex is not") << "-0x10" << MaybeInt(0);
    QTest::newRow("stops at a letter") << "12ab" << MaybeInt(12);
    QTest::newRow("empty") << "" << MaybeInt(0);
    QTest::newRow("no digits") << "abc" << MaybeInt(0);
    QTest::newRow("32-bit pattern") << "0xFFFFFFFF" << MaybeInt(-1);
    QTest::newRow("wraps past 32 bits") << "4294967297" << MaybeInt(1);
    QTest::newRow("over the limit") << QString(129, '1') << MaybeInt();
}

void TestInstallCores::myatoi()
{
    QFETCH(QString, text);
    QFETCH(MaybeInt, expected);
    QCOMPARE(InstallText::myatoi(text), expected);
}

void TestInstallCores::sizesAreSixtyFourBits()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QFile sparse(work.filePath("five-gib"));
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(5LL << 30));
    sparse.close();
    QCOMPARE(InstallSystem::fileSize(sparse.fileName()), std::optional<qint64>(5LL << 30));
    QCOMPARE(InstallSystem::fileSize(work.path()), std::optional<qint64>());
    QCOMPARE(InstallSystem::fileSize(work.filePath("missing")), std::optional<qint64>());
    QVERIFY(sparse.remove());

    // A folder still to be made is asked through the one that holds it; Qt's
    // own answer for that folder may move with other writers meanwhile.
    const std::optional<quint64> free = InstallSystem::freeSpaceMiB(work.filePath("not/yet/made"));
    QVERIFY(free.has_value());
    const quint64 qtFree = quint64(QStorageInfo(work.path()).bytesAvailable()) >> 20;
    QVERIFY2(qMax(*free, qtFree) - qMin(*free, qtFree) <= qMax<quint64>(qtFree / 10, 64),
             qPrintable(QStringLiteral("%1 against %2").arg(*free).arg(qtFree)));
    QCOMPARE(InstallSystem::freeSpaceMiB(QString()), std::optional<quint64>());
}

void TestInstallCores::processCheckFindsOnlyTheUsersPrograms()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString name = QStringLiteral("ocuvi-kit-probe-%1").arg(QCoreApplication::applicationPid());
    const QString program = work.filePath(name);
    QVERIFY(QFile::copy(QStringLiteral("/bin/cat"), program));
    QVERIFY(!InstallSystem::processExists(name));
    QVERIFY(!InstallSystem::processExists("/bin/" + name));
    QVERIFY(!InstallSystem::processExists(QString()));
    {
        WaitingProgram own(program, false);
        QTRY_COMPARE(own.programName(), name);
        QVERIFY(InstallSystem::processExists(name));
        QVERIFY(!InstallSystem::processExists(work.path() + "/" + name));
        own.end();
        QVERIFY(!InstallSystem::processExists(name));
    }
    if (!OtherUser::available())
        QSKIP("another user's process needs root");
    WaitingProgram theirs(program, true);
    QTRY_COMPARE(theirs.programName(), name);
    QVERIFY(!InstallSystem::processExists(name));
}

void TestInstallCores::timerRunsItsCountAndRefusesASecondStart()
{
    ThreadTimer timer;
    std::atomic<int> calls{0};
    const auto count = [&calls] { ++calls; };
    QCOMPARE(timer.start(0, 1, count), ThreadTimer::StartResult::BadInterval);
    QCOMPARE(timer.start(1, 1, {}), ThreadTimer::StartResult::Refused);
    QVERIFY(!timer.isRunning());

    QCOMPARE(timer.start(1, 3, count), ThreadTimer::StartResult::Started);
    QTRY_VERIFY(!timer.isRunning());
    QCOMPARE(calls.load(), 3);

    // Unlimited: the first call shows it runs; a second start is refused
    // until a stop has ended the run.
    calls = 0;
    QCOMPARE(timer.start(1, 0, count), ThreadTimer::StartResult::Started);
    QTRY_VERIFY(calls.load() > 0);
    QCOMPARE(timer.start(1, 0, count), ThreadTimer::StartResult::Refused);
    timer.stop();
    QTRY_VERIFY(!timer.isRunning());
    const int stoppedAt = calls.load();
    QCOMPARE(timer.start(1, 1, count), ThreadTimer::StartResult::Started);
    QTRY_VERIFY(!timer.isRunning());
    QCOMPARE(calls.load(), stoppedAt + 1);
}

OCUVI_TEST_CLASS(TestInstallCores)
#include "tst_installcores.moc"
