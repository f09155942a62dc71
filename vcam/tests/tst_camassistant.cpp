// The virtual-camera assistant as the updater runs it: its usage text, and
// programs of this user that map one of the camera's shared-memory objects
// found (-s) and ended (-k), grouped options in their order, and another
// user's program never seen.
#include "OtherUser.h"
#include "ProgramRunner.h"
#include "TestSuite.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kGuardMs = 60000;

const char kUsage[] = "usage:\n"
                      "LumetraCamAssistant <-s|-k>\n"
                      "-s\xEF\xBC\x9A" "check if any process is using virtualcam\n"
                      "-k\xEF\xBC\x9A" "kill all processes that using virtualcam \n"
                      "\n";

// Maps the object (made if missing) and waits; the descriptor is closed, so
// only the mapping holds it. The pid, or -1.
pid_t startHolder(const QByteArray &object)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        // The test's own handlers would report the end as a failed test.
        signal(SIGTERM, SIG_DFL);
        close(ready[0]);
        const int fd = shm_open(object.constData(), O_CREAT | O_RDWR, 0600);
        void *mapped = fd >= 0 && ftruncate(fd, 4096) == 0 ? mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0)
                                                           : MAP_FAILED;
        if (fd >= 0)
            close(fd);
        const char ok = mapped != MAP_FAILED ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char ok = '0';
    const bool told = child > 0 && read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    return told && ok == '1' ? child : -1;
}

bool hasEnded(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

void endHolder(pid_t child)
{
    if (child <= 0 || hasEnded(child))
        return;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

class TestCamAssistant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void commandLines_data();
    void commandLines();
    void anotherUsersProgramIsNeverSeen();

private:
    // The assistant with the test's own object names.
    int runAssistant(const QStringList &arguments, QString *output);

    QByteArray m_prefix;
    pid_t m_holder = -1;
};

void TestCamAssistant::initTestCase()
{
    QVERIFY(QFileInfo(ProgramRunner::appProgram("virtualcam/LumetraCamAssistant")).isExecutable());
}

void TestCamAssistant::cleanup()
{
    endHolder(m_holder);
    m_holder = -1;
    if (!m_prefix.isEmpty())
        shm_unlink(('/' + m_prefix + "OcuviVirtualCamVideo").constData());
    m_prefix.clear();
}

int TestCamAssistant::runAssistant(const QStringList &arguments, QString *output)
{
    ProgramRunner assistant(ProgramRunner::appProgram("virtualcam/LumetraCamAssistant"));
    assistant.setArguments(arguments);
    assistant.setEnvironmentValue(QStringLiteral("OCUVI_VCAM_SHM_PREFIX"), QString::fromLatin1(m_prefix));
    if (!assistant.start() || !assistant.waitForFinished(TestSuite::guardMs(kGuardMs)))
        return -1;
    *output = assistant.output();
    return assistant.exitCode();
}

void TestCamAssistant::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("holder");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("holderEnded");
    QTest::addColumn<QString>("output");

    const QString usage = QString::fromUtf8(kUsage);
    QTest::newRow("no argument") << QStringList() << true << 0 << false << usage;
    QTest::newRow("a plain word") << QStringList{"word"} << true << 0 << false << "";
    QTest::newRow("check, nobody") << QStringList{"-s"} << false << 0 << false << "";
    QTest::newRow("check") << QStringList{"-s"} << true << 1 << false << "";
    QTest::newRow("check, then end") << QStringList{"-sk"} << true << 1 << true << "Emurate process 0\n";
    QTest::newRow("end, then check") << QStringList{"-ks"} << true << 0 << true << "Emurate process 0\n";
    QTest::newRow("end") << QStringList{"-k"} << true << 0 << true << "Emurate process 0\n";
    QTest::newRow("check and an unknown option") << QStringList{"-s", "-x"} << true << 1 << false
                                                 << "invalid option -- 'x'\n" + usage;
}

void TestCamAssistant::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, holder);
    QFETCH(int, exitCode);
    QFETCH(bool, holderEnded);
    QFETCH(QString, output);
    m_prefix = TestSuite::sharedMemoryPrefix("tstcamassist");
    if (holder) {
        m_holder = startHolder('/' + m_prefix + "OcuviVirtualCamVideo");
        QVERIFY(m_holder > 0);
    }

    QString printed;
    QCOMPARE(runAssistant(arguments, &printed), exitCode);
    QVERIFY2(printed.contains(output), qPrintable(printed));
    if (holder)
        QCOMPARE(hasEnded(m_holder), holderEnded);
    if (holderEnded) {
        m_holder = -1;
        QCOMPARE(runAssistant({"-s"}, &printed), 0);
    }
}

// Another user's program mapping an object of that name is neither counted
// nor ended.
void TestCamAssistant::anotherUsersProgramIsNeverSeen()
{
    if (!OtherUser::available())
        QSKIP("no other local user to run a program as (needs root)");
    m_prefix = TestSuite::sharedMemoryPrefix("tstcamassistother");
    const QByteArray object = '/' + m_prefix + "OcuviVirtualCamVideo";
    int told[2];
    QVERIFY(pipe(told) == 0);
    // The other user's process forks the holder, which keeps the mapping.
    const OtherUser::Outcome made = OtherUser::run([&] {
        const pid_t holder = startHolder(object);
        return holder > 0 && write(told[1], &holder, sizeof holder) == sizeof holder;
    });
    close(told[1]);
    pid_t foreign = -1;
    const bool read_ = made == OtherUser::Outcome::Done && read(told[0], &foreign, sizeof foreign) == sizeof foreign;
    close(told[0]);
    QVERIFY(read_ && foreign > 0);

    QString printed;
    QCOMPARE(runAssistant({"-sk"}, &printed), 0);
    QCOMPARE(kill(foreign, 0), 0);
    kill(foreign, SIGKILL);
}

OCUVI_TEST_CLASS(TestCamAssistant)
#include "tst_camassistant.moc"
