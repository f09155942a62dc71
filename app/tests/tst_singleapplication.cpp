/*
 * Starts real helper processes that join a single-instance group, then judges them by the text
 * they print, the raw bytes of the group's shared block and a hand-driven socket. Each scenario
 * takes a fresh group name, and groupNames() turns it into the same socket and block names that
 * the helpers derive, so the test can look at or prepare those objects from outside. Members must
 * have printed their report before their role or pid is read. Scenarios that count the primary's
 * output first send a sentinel message, which shows that earlier traffic has been handled. One
 * temporary home and one group counter serve the whole run.
 */
#include "platform/HostIdentity.h"
#include "HostileObject.h"
#include "OtherUser.h"
#include "ProgramRunner.h"
#include "platform/SharedMemorySegment.h"
#include "singleapplication/SingleApplicationPrivate.h"
#include "TempHome.h"
#include "platform/UserFolders.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QtTest>

#include <csignal>
#include <functional>
#include <cstring>
#include <list>
#include <memory>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

namespace {

// An upper bound, not a delay: waits end as soon as the text or event arrives. It has to stay well
// above the 5 s after which a member gives up on an inconsistent block, or
// inconsistentBlockIsReset() would time out.
const int StartTimeoutMs = 15000;

// One member process of a group, as the helper program reports it.
class Member
{
public:
    // Only prepares the command line; the process runs once start() is called. The extra arguments
    // follow the group name.
    explicit Member(const QString &group, const QStringList &extra = {})
        : m_runner(ProgramRunner::testProgram(QStringLiteral("singleapp_member")))
    {
        m_runner.setArguments(QStringList{QStringLiteral("--name"), group} + extra);
        // Lets the helper run on a machine without a display.
        m_runner.setEnvironmentValue(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // True only after the report line has been printed, so value() and pid() can be used straight
    // away. A member that is expected to exit without reporting must be started through
    // runner().start() instead.
    bool start() { return m_runner.start() && m_runner.waitForOutput(QStringLiteral("member role="), StartTimeoutMs); }
    bool waitFor(const QString &text) { return m_runner.waitForOutput(text, StartTimeoutMs); }
    QString output() const { return m_runner.output(); }
    ProgramRunner &runner() { return m_runner; }

    // A value of the first report line, "member role=... key=value ...".
    QString value(const QString &key) const
    {
        // The word boundary stops a key from matching the tail of a longer one, and the dot does
        // not cross a line end, so key and "member " must share a line. Without a match the result
        // is empty.
        const QRegularExpression pattern(QStringLiteral("member .*\\b%1=(\\S*)").arg(key));
        return pattern.match(output()).captured(1);
    }
    // Gives 0 when no pid has been reported. Check start() before passing this to kill(), where 0
    // means the caller's whole process group.
    qint64 pid() const { return value(QStringLiteral("pid")).toLongLong(); }

private:
    ProgramRunner m_runner;
};

struct GroupNames
{
    QString serverName;
    QString serverPath;
    QString blockName;
};

// The names the studio's flags give a group: the helper's application name is the group.
GroupNames groupNames(const QString &group)
{
    // The application name is global to the process and feeds the derived name, so it is swapped
    // for the group only during the derivation and then put back.
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(group);
    SingleApplicationPrivate names(nullptr);
    // These flags decide what goes into the name and must agree with those the helper uses by
    // default, otherwise the test would look at a different socket and block. They have to be set
    // before deriveServerName().
    names.m_flags = SingleApplication::ScopeUser | SingleApplication::OmitVersion | SingleApplication::OmitFilePath;
    names.deriveServerName();
    QCoreApplication::setApplicationName(saved);
    return {names.m_serverName, names.serverPath(), names.blockName()};
}

// Covers the bytes in front of the checksum field and not the field itself, so it can be computed
// on a block whose stored checksum is stale or wrong.
quint16 blockChecksum(const SharedInstanceBlock &block)
{
    return qChecksum(reinterpret_cast<const char *>(&block), offsetof(SharedInstanceBlock, checksum));
}

// The group's block: a file in the runtime folder, beside the server's socket.
QString blockPath(const QString &group)
{
    return UserFolders::runtimeDir() + QLatin1Char('/') + groupNames(group).blockName;
}

// Returns a snapshot taken without the group's lock. Call it once a member has reported the change
// of interest, and call it again after a later change.
SharedInstanceBlock readBlock(const QString &group)
{
    SharedInstanceBlock copy;
    // If the file is missing or short, the unread fields keep this pattern. hasPrimary would then
    // be 238, which matches neither 0 nor 1, so a failed read cannot pass for an empty block.
    std::memset(&copy, 0xEE, sizeof copy);
    QFile block(blockPath(group));
    if (block.open(QIODevice::ReadOnly))
        block.read(reinterpret_cast<char *>(&copy), sizeof copy);
    return copy;
}

// The System V objects Qt's shared memory of the group would use: keyed on
// files in the temporary folder, which any user can make first.
class ForeignSystemVGroup
{
public:
    // Only works out the two key file paths; nothing is created until make(). Both paths differ
    // just in their prefix, so the second is derived from the first.
    explicit ForeignSystemVGroup(const QString &serverName)
    {
        m_memoryFile = QSharedMemory(serverName).nativeKey();
        m_semaphoreFile = m_memoryFile;
        m_semaphoreFile.replace(QStringLiteral("qipc_sharedmemory_"), QStringLiteral("qipc_systemsem_"));
    }

    // Order matters: ftok() needs an existing file to compute a key, so the memory and the
    // semaphore are removed before their key files. It also copes with a make() that failed
    // halfway, since objects that are not found are skipped.
    ~ForeignSystemVGroup()
    {
        // Size 0 without IPC_CREAT only looks up an existing segment and gives -1 if there is
        // none.
        const int memory = shmget(key(m_memoryFile), 0, 0);
        if (memory >= 0)
            shmctl(memory, IPC_RMID, nullptr);
        const int semaphore = semget(key(m_semaphoreFile), 0, 0);
        if (semaphore >= 0)
            semctl(semaphore, 0, IPC_RMID);
        QFile::remove(m_memoryFile);
        QFile::remove(m_semaphoreFile);
    }

    // Another user's block and a lock semaphore held at 0.
    OtherUser::Outcome make()
    {
        // The key files must exist before key() is called, because ftok() builds the key from the
        // file's identity on disk.
        for (const QString &file : {m_memoryFile, m_semaphoreFile}) {
            QFile keyFile(file);
            if (!keyFile.open(QIODevice::WriteOnly))
                return OtherUser::Outcome::Failed;
        }
        // Computed up front and captured by value, so the code run as the other user needs neither
        // this object nor access to the files.
        const key_t memoryKey = key(m_memoryFile);
        const key_t semaphoreKey = key(m_semaphoreFile);
        return OtherUser::run([memoryKey, semaphoreKey] {
            // IPC_EXCL makes an existing object count as a failure instead of being reused, and
            // mode 0600 shuts out other ordinary users. With the value at 0, a process that tries
            // to take the semaphore would block until someone raised it.
            const int semaphore = semget(semaphoreKey, 1, IPC_CREAT | IPC_EXCL | 0600);
            return shmget(memoryKey, sizeof(SharedInstanceBlock), IPC_CREAT | IPC_EXCL | 0600) >= 0
                   && semaphore >= 0 && semctl(semaphore, 0, SETVAL, 0) == 0;
        });
    }

private:
    // The project id has to be the one Qt passes to ftok(), or the objects would not collide with
    // Qt's. The result is -1 if the file does not exist.
    static key_t key(const QString &file) { return ftok(QFile::encodeName(file).constData(), 'Q'); }

    QString m_memoryFile;
    QString m_semaphoreFile;
};

// Builds the 8-byte big-endian length that precedes a frame's body. For example, 100 becomes seven
// zero bytes followed by 0x64. The length is not tied to real data, so tests can announce sizes
// they never send.
QByteArray lengthHeader(quint64 length)
{
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << length;
    return header;
}

// Builds a hello body: the name with a 32-bit length in front, the kind, a 32-bit number and a
// 16-bit checksum. With a 44-character name that is 4 + 44 + 1 + 4 + 2 = 55 bytes.
QByteArray hello(const QByteArray &name, quint8 kind, quint16 checksumOffset = 0)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << name << kind << quint32(7);
    // The checksum is evaluated before it is written, so it covers everything streamed so far but
    // not itself. A nonzero offset yields a value that is certain to be wrong.
    stream << quint16(qChecksum(bytes.constData(), uint(bytes.size())) + checksumOffset);
    return bytes;
}

// Hex carries zero bytes and non-ASCII text unchanged through command-line arguments and
// line-based output.
QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// Qt Test runs the private slots in declaration order, initTestCase() first, and calls a slot once
// per row of its _data() partner.
class TestSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void serverName_data();
    void serverName();
    void membership();
    void messageDelivery_data();
    void messageDelivery();
    void instanceStarted_data();
    void instanceStarted();
    void badPeer_data();
    void badPeer();
    void deadPrimaryIsReplaced_data();
    void deadPrimaryIsReplaced();
    void inconsistentBlockIsReset();
    void hostileGroupObjects_data();
    void hostileGroupObjects();

private:
    QString freshGroup();
    // A later member sends a message; once the primary reports it, everything
    // sent before has been handled too.
    void expectSentinel(Member &primary, const QString &group);

    std::unique_ptr<TempHome> m_home;
    // Incremented before use, so the first group gets number 1.
    int m_groups = 0;
};

void TestSingleApplication::initTestCase()
{
    m_home = std::make_unique<TempHome>();
    QVERIFY(m_home->isValid());
    // Checked once here, so a helper that was not built shows up as such and not as a failed start
    // in every test.
    QVERIFY(QFileInfo::exists(ProgramRunner::testProgram(QStringLiteral("singleapp_member"))));
}

QString TestSingleApplication::freshGroup()
{
    // The process id keeps parallel runs apart and the counter keeps groups within one run apart,
    // so no test meets a block or socket left by another.
    return QStringLiteral("tst_singleapp_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_groups);
}

// The sender joins the group as one more secondary and adds one receivedMessage line to the
// primary's output, which callers must include in their counts. A failed check leaves only this
// function, not the calling test.
void TestSingleApplication::expectSentinel(Member &primary, const QString &group)
{
    const QByteArray sentinel("sentinel");
    Member sender(group, {QStringLiteral("--send-hex"), hexOf(sentinel)});
    QVERIFY(sender.start());
    QVERIFY(sender.waitFor(QStringLiteral("sent=true")));
    // Reported last of all the primary prints for a message.
    QVERIFY(primary.waitFor(QStringLiteral("hex=%1 instanceId=").arg(hexOf(sentinel))));
}

void TestSingleApplication::serverName_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("userData");
    QTest::addColumn<QByteArray>("digestInput");

    const QByteArray app = "tst_names";
    const QByteArray user = SingleApplicationPrivate::currentUserName().toUtf8();
    // The names are derived inside the test process, so the path in the digest is that of the test
    // program, in lower case.
    const QByteArray path = QCoreApplication::applicationFilePath().toLower().toUtf8();
    // The flag values are sums: 1 scopes by user, 8 omits the version and 16 omits the file path.
    // So 25 = 1 + 8 + 16 leaves just the application and user names, while 17 lets the version in
    // and 9 the path.
    QTest::newRow("studio flags: the user scopes the group") << 25 << QString() << "SingleApplication" + app + user;
    QTest::newRow("no user scope") << 24 << QString() << "SingleApplication" + app;
    // Parts are joined without separators, so their order is part of the contract: application
    // name, then user data, and the user name last.
    QTest::newRow("user data") << 25 << QStringLiteral("daten") << "SingleApplication" + app + "daten" + user;
    QTest::newRow("version kept") << 17 << QString() << "SingleApplication" + app + "9.8.7" + user;
    QTest::newRow("file path kept") << 9 << QString() << "SingleApplication" + app + path + user;
}

void TestSingleApplication::serverName()
{
    QFETCH(int, flags);
    QFETCH(QString, userData);
    QFETCH(QByteArray, digestInput);

    QVERIFY(!HostIdentity::userName().isEmpty());
    QCOMPARE(SingleApplicationPrivate::currentUserName(), HostIdentity::userName());

    const QString savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("tst_names"));
    // Set for every row, so the rows that omit the version also prove that an existing version
    // stays out of the digest.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    SingleApplicationPrivate names(nullptr);
    names.m_flags = SingleApplication::SingleInstanceFlags(flags);
    if (!userData.isEmpty())
        names.addUserData(userData);
    names.deriveServerName();
    QCoreApplication::setApplicationName(savedName);
    QCoreApplication::setApplicationVersion(QString());

    // With the user in the digest, two users get two groups.
    QString expected = QString::fromLatin1(QCryptographicHash::hash(digestInput, QCryptographicHash::Sha256).toBase64());
    // Base64 may contain a slash, which would act as a folder separator in the socket path.
    expected.replace(QLatin1Char('/'), QLatin1Char('_'));
    QCOMPARE(names.m_serverName, expected);
    // A SHA-256 digest has 32 bytes, and Base64 turns each started group of 3 into 4 characters:
    // 11 groups make 44.
    QCOMPARE(names.m_serverName.size(), 44);
    // Only a user-scoped group has its socket in the user's runtime folder; with flags 24 the bare
    // name is used.
    const bool userScope = flags & SingleApplication::ScopeUser;
    QCOMPARE(names.serverPath(), userScope ? UserFolders::runtimeDir() + QLatin1Char('/') + expected : expected);
}

void TestSingleApplication::membership()
{
    const QString group = freshGroup();
    Member primary(group);
    QVERIFY(primary.start());
    QCOMPARE(primary.value("role"), QStringLiteral("primary"));
    QCOMPARE(primary.value("instanceId"), QStringLiteral("0"));
    QCOMPARE(primary.value("primaryProcessId").toLongLong(), primary.pid());
    QCOMPARE(primary.value("anotherInstanceRunning"), QStringLiteral("false"));
    QCOMPARE(primary.value("primaryUserName"), SingleApplicationPrivate::currentUserName());

    // A list constructs each member in place and never moves it, and it keeps both secondaries'
    // runners alive while the primary quits and its successor starts.
    std::list<Member> secondaries;
    for (const char *expectedId : {"1", "2"}) {
        Member &secondary = secondaries.emplace_back(group);
        QVERIFY(secondary.start());
        QCOMPARE(secondary.value("role"), QStringLiteral("secondary"));
        QCOMPARE(secondary.value("instanceId"), QString::fromLatin1(expectedId));
        QCOMPARE(secondary.value("primaryProcessId").toLongLong(), primary.pid());
        QCOMPARE(secondary.value("anotherInstanceRunning"), QStringLiteral("true"));
    }
    SharedInstanceBlock block = readBlock(group);
    QCOMPARE(block.hasPrimary, quint8(1));
    QCOMPARE(block.secondaryCount, 2u);
    QCOMPARE(block.primaryProcessId, primary.pid());
    QCOMPARE(block.checksum, blockChecksum(block));

    // Quitting releases the group before the event loop returns.
    primary.runner().stop();
    QVERIFY(primary.output().contains(QStringLiteral("afterQuit anotherInstanceRunning=true")));
    // The earlier copy does not follow the file, so it is read again. A released block has
    // hasPrimary 0 and process id -1, keeps its count of secondaries and carries a renewed
    // checksum.
    block = readBlock(group);
    QCOMPARE(block.hasPrimary, quint8(0));
    QCOMPARE(block.primaryProcessId, qint64(-1));
    QCOMPARE(block.secondaryCount, 2u);
    QCOMPARE(block.checksum, blockChecksum(block));

    // The free role goes to the newcomer with id 0, although two secondaries joined earlier and
    // are still counted.
    Member next(group);
    QVERIFY(next.start());
    QCOMPARE(next.value("role"), QStringLiteral("primary"));
    QCOMPARE(next.value("instanceId"), QStringLiteral("0"));
}

void TestSingleApplication::messageDelivery_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("text");      // as messageReceived carries it; empty: not delivered
    QTest::addColumn<QString>("logged");       // what "check baggage: " names; empty: no such line

    // The message must arrive unchanged, but the log may show no more than scheme and host, since
    // the rest can carry a login token.
    QTest::newRow("scheme address with token")
        << QByteArray("ocuvi://login?t=log&token=SECRET42") << QByteArray("ocuvi://login?t=log&token=SECRET42")
        << QStringLiteral("\"ocuvi://login\"");
    QTest::newRow("token in the path") << QByteArray("ocuvi://login/token=SECRET42")
                                       << QByteArray("ocuvi://login/token=SECRET42") << QStringLiteral("\"ocuvi://login\"");
    QTest::newRow("token in the fragment") << QByteArray("ocuvi://login#token=SECRET42")
                                           << QByteArray("ocuvi://login#token=SECRET42")
                                           << QStringLiteral("\"ocuvi://login\"");
    QTest::newRow("token as the user") << QByteArray("ocuvi://SECRET42@login/x")
                                       << QByteArray("ocuvi://SECRET42@login/x") << QStringLiteral("\"ocuvi://login\"");
    // Here the host itself holds the token, so even that part is replaced in the log.
    QTest::newRow("token as the host") << QByteArray("ocuvi://token=SECRET42")
                                       << QByteArray("ocuvi://token=SECRET42") << QStringLiteral("\"ocuvi://[hidden]\"");
    QTest::newRow("no slashes after the scheme") << QByteArray("ocuvi:login?token=SECRET42")
                                                 << QByteArray("ocuvi:login?token=SECRET42") << QString();
    QTest::newRow("no scheme") << QByteArray("login/token=SECRET42") << QByteArray("login/token=SECRET42")
                               << QString();
    QTest::newRow("text in UTF-8") << QStringLiteral("Grüße ✓").toUtf8() << QStringLiteral("Grüße ✓").toUtf8()
                                   << QString();
    // Delivery does not depend on the scheme's case, but the log line appears only for the
    // lower-case spelling.
    QTest::newRow("scheme in upper case") << QByteArray("OCUVI://login?token=SECRET42")
                                          << QByteArray("OCUVI://login?token=SECRET42") << QString();
    // The explicit size is needed because a plain literal would end at the zero byte: 9
    // characters, the zero and 16 more make 26. receivedMessage carries all 26 bytes,
    // messageReceived only the first 9.
    QTest::newRow("zero byte ends the text") << QByteArray("ocuvi://a\0b?token=SECRET42", 26)
                                             << QByteArray("ocuvi://a") << QStringLiteral("\"ocuvi://a\"");
    QTest::newRow("empty message") << QByteArray() << QByteArray() << QString();
}

void TestSingleApplication::messageDelivery()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, text);
    QFETCH(QString, logged);

    const QString group = freshGroup();
    Member primary(group);
    QVERIFY(primary.start());
    // An empty message is never acknowledged: its send ends with its time-out.
    Member sender(group, {QStringLiteral("--send-hex"), hexOf(message), QStringLiteral("--timeout"),
                          message.isEmpty() ? QStringLiteral("300") : QStringLiteral("5000")});
    QVERIFY(sender.start());
    // Waits for either result, so that an unsuccessful send is also seen before the comparison.
    QVERIFY(sender.waitFor(QStringLiteral("sent=")));
    QCOMPARE(sender.output().contains(QStringLiteral("sent=true")), !message.isEmpty());
    // Has to come before the output is copied: only then does a missing line mean that nothing was
    // reported, and not that it was still on its way.
    expectSentinel(primary, group);

    const QString output = primary.output();
    // The sender is the first to join after the primary, hence id 1. The closing line break makes
    // the hex match in full, so a message with extra bytes at its end would fail.
    QCOMPARE(output.contains(QStringLiteral("receivedMessage hex=%1 instanceId=1\n").arg(hexOf(message))),
             !message.isEmpty());
    QCOMPARE(output.contains(QStringLiteral("messageReceived hex=%1\n").arg(hexOf(text))), !message.isEmpty());
    // The sentinel accounts for one line and a non-empty message for the other.
    QCOMPARE(output.count(QStringLiteral("receivedMessage")), message.isEmpty() ? 1 : 2);
    // Messages are printed in hex, so the readable token could only come from a log line.
    QVERIFY(!output.contains(QStringLiteral("SECRET42")));
    const QRegularExpression logLine(QStringLiteral("check baggage: +(\\S+)"));
    QCOMPARE(logLine.match(output).captured(1), logged);
}

void TestSingleApplication::instanceStarted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("started");

    QTest::newRow("studio flags") << QStringList{"--flags", "25"} << false;
    // 29 is the usual 25 plus 4, the flag that announces a secondary to the primary.
    QTest::newRow("notify on secondary") << QStringList{"--flags", "29"} << true;
    QTest::newRow("secondaries not allowed") << QStringList{"--flags", "25", "--exclusive"} << true;
}

void TestSingleApplication::instanceStarted()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, started);

    const QString group = freshGroup();
    Member primary(group, arguments);
    QVERIFY(primary.start());
    Member later(group, arguments);
    // Bypasses Member::start(), which waits for a report that an exclusive later start never
    // prints.
    QVERIFY(later.runner().start());
    if (arguments.contains(QStringLiteral("--exclusive"))) {
        QVERIFY(later.runner().waitForFinished(StartTimeoutMs));
        // Being turned away is a normal end with code 0, not an error.
        QCOMPARE(later.runner().exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.runner().exitCode(), 0);
        QVERIFY(!later.output().contains(QStringLiteral("member role=")));
    } else {
        QVERIFY(later.waitFor(QStringLiteral("member role=secondary")));
    }
    expectSentinel(primary, group);
    // The sentinel's sender joins without the row's arguments and must not be announced, so the
    // count stays at 1 at most.
    QCOMPARE(primary.output().count(QStringLiteral("instanceStarted")), started ? 1 : 0);
}

void TestSingleApplication::badPeer_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("acks");
    QTest::addColumn<bool>("closedByPrimary");
    QTest::addColumn<bool>("started");

    // The group is chosen while the rows are built, because a hello contains the server name. The
    // test later starts its primary under that same group.
    const auto addRow = [this](const char *name, const std::function<QList<QByteArray>(const QByteArray &)> &chunks,
                               int acks, bool closedByPrimary, bool started) {
        const QString group = freshGroup();
        QTest::newRow(name) << group << chunks(groupNames(group).serverName.toLatin1()) << acks << closedByPrimary
                            << started;
    };
    // Header and body are separate chunks because the primary acknowledges each of them with a
    // line break; a valid greeting therefore earns 2.
    const auto greeting = [](const QByteArray &serverName) {
        const QByteArray body = hello(serverName, SingleApplicationPrivate::NewInstanceHello);
        return QList<QByteArray>{lengthHeader(quint64(body.size())), body};
    };

    addRow("valid hello", greeting, 2, false, true);
    addRow("hello name one byte off", [&](QByteArray serverName) {
        // Flips one bit and keeps the length. The greeting then computes a matching checksum, so
        // the name is the only thing wrong: the header is acknowledged and the body refused.
        serverName[10] = char(serverName.at(10) ^ 1);
        return greeting(serverName);
    }, 1, true, false);
    addRow("hello checksum wrong", [](const QByteArray &serverName) {
        // The reverse case: the name is right and only the checksum is off by one.
        const QByteArray body = hello(serverName, SingleApplicationPrivate::NewInstanceHello, 1);
        return QList<QByteArray>{lengthHeader(quint64(body.size())), body};
    }, 1, true, false);
    addRow("absurd hello length", [](const QByteArray &) {
        // Refused on the header alone, before any body is sent, hence no acknowledgement.
        return QList<QByteArray>{lengthHeader(quint64(1) << 62)};
    }, 0, true, false);
    addRow("hello longer than its limit", [](const QByteArray &) {
        // One more than 4096, to test the edge of the limit.
        return QList<QByteArray>{lengthHeader(4097)};
    }, 0, true, false);
    addRow("absurd message length", [&](const QByteArray &serverName) {
        // All 64 bits set, which would read as -1 if the length were treated as signed. The
        // greeting before it was valid, so the start is still announced.
        return greeting(serverName) << lengthHeader(~quint64(0));
    }, 2, true, true);
    addRow("message over 1 MiB", [&](const QByteArray &serverName) {
        // 1048577 bytes, one above the limit.
        return greeting(serverName) << lengthHeader(1024 * 1024 + 1);
    }, 2, true, true);
    addRow("peer leaves mid-frame", [&](const QByteArray &serverName) {
        // Announces 100 bytes and sends 10. The first three chunks are acknowledged, and the
        // primary keeps the connection open for the other 90.
        return greeting(serverName) << lengthHeader(100) << QByteArray(10, 'x');
    }, 3, false, true);
}

void TestSingleApplication::badPeer()
{
    QFETCH(QString, group);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, acks);
    QFETCH(bool, closedByPrimary);
    QFETCH(bool, started);

    Member primary(group);
    QVERIFY(primary.start());
    QLocalSocket peer;
    peer.connectToServer(groupNames(group).serverPath);
    QVERIFY2(peer.waitForConnected(StartTimeoutMs), qPrintable(peer.errorString()));

    // Each part waits for its acknowledgement or the close, but an incomplete
    // last body that the primary must leave unanswered.
    const bool lastUnanswered = !closedByPrimary && acks < chunks.size();
    int acknowledged = 0;
    for (int i = 0; i < chunks.size() && peer.state() == QLocalSocket::ConnectedState; ++i) {
        peer.write(chunks.at(i));
        peer.flush();
        // Waiting here would use up the whole time-out, as no reply is due.
        if (lastUnanswered && i + 1 == chunks.size())
            break;
        // Data already buffered is checked first, because waitForReadyRead() waits for new data.
        // If the primary closes instead, the wait fails and the changed state ends the loop.
        if (peer.bytesAvailable() > 0 || peer.waitForReadyRead(StartTimeoutMs))
            acknowledged += int(peer.readAll().count('\n'));
    }
    QCOMPARE(acknowledged, acks);
    if (closedByPrimary)
        QVERIFY(peer.state() == QLocalSocket::UnconnectedState || peer.waitForDisconnected(StartTimeoutMs));
    else
        QCOMPARE(peer.state(), QLocalSocket::ConnectedState);
    peer.disconnectFromServer();

    // The primary goes on serving others.
    expectSentinel(primary, group);
    QCOMPARE(primary.output().count(QStringLiteral("instanceStarted")), started ? 1 : 0);
    // The one message is the sentinel; nothing the raw peer sent may be reported as a message.
    QCOMPARE(primary.output().count(QStringLiteral("receivedMessage")), 1);
}

void TestSingleApplication::deadPrimaryIsReplaced_data()
{
    QTest::addColumn<bool>("secondaryStays");

    QTest::newRow("nobody holds the block") << false;
    QTest::newRow("a secondary holds the block") << true;
}

void TestSingleApplication::deadPrimaryIsReplaced()
{
    QFETCH(bool, secondaryStays);

    const QString group = freshGroup();
    Member dead(group);
    QVERIFY(dead.start());
    std::unique_ptr<Member> secondary;
    if (secondaryStays) {
        secondary = std::make_unique<Member>(group);
        QVERIFY(secondary->start());
    }
    // SIGKILL cannot be caught, so the primary has no chance to release the group, and the block
    // still names it as primary.
    QCOMPARE(::kill(pid_t(dead.pid()), SIGKILL), 0);
    // Also collects the dead process; until then its pid would still exist in the process table.
    QVERIFY(dead.runner().waitForFinished(StartTimeoutMs));

    Member next(group);
    QVERIFY(next.start());
    // The role must go to the new start even if a secondary is still running.
    QCOMPARE(next.value("role"), QStringLiteral("primary"));
    QCOMPARE(next.value("primaryProcessId").toLongLong(), next.pid());

    // Addresses sent by later starts reach the new primary.
    const QByteArray address("ocuvi://after-crash");
    Member sender(group, {QStringLiteral("--send-hex"), hexOf(address)});
    QVERIFY(sender.start());
    QVERIFY(sender.waitFor(QStringLiteral("sent=true")));
    QVERIFY(next.waitFor(QStringLiteral("messageReceived hex=") + hexOf(address)));
}

void TestSingleApplication::inconsistentBlockIsReset()
{
    const QString group = freshGroup();
    // Made before any member starts, so the member finds an existing block and does not set up its
    // own.
    SharedMemorySegment memory(groupNames(group).blockName, UserFolders::runtimeDir());
    QVERIFY(memory.create(sizeof(SharedInstanceBlock)));
    QVERIFY(memory.lock());
    auto *block = reinterpret_cast<SharedInstanceBlock *>(memory.data());
    block->hasPrimary = 1;
    // Names a process that is alive, the test itself, so the block cannot be dismissed because its
    // primary has died; only the checksum gives it away.
    block->primaryProcessId = QCoreApplication::applicationPid();
    // XOR with a nonzero value always changes the checksum, whatever the fields hold.
    block->checksum = quint16(blockChecksum(*block) ^ 0x5a5a);
    QVERIFY(memory.unlock());

    Member member(group);
    // This start takes more than 5 s, because the member first gives the block time to become
    // consistent.
    QVERIFY(member.start());
    QCOMPARE(member.value("role"), QStringLiteral("primary"));
    QCOMPARE(member.output().count(QStringLiteral(
                 "SingleApplication: Shared memory block has been in an inconsistent state from more than 5s. "
                 "Assuming primary instance failure.")),
             1);
    // The takeover must leave a block with a matching checksum and the member's own pid in place
    // of the test's.
    const SharedInstanceBlock after = readBlock(group);
    QCOMPARE(after.checksum, blockChecksum(after));
    QCOMPARE(after.primaryProcessId, member.pid());
}

void TestSingleApplication::hostileGroupObjects_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("joins");   // else refused with a log line, at once

    QTest::newRow("another user's System V block, semaphore at 0") << "systemv" << true;
    QTest::newRow("FIFO at the block's name") << "fifo" << false;
    QTest::newRow("another user's file at the block's name") << "foreign" << false;
}

// Nothing another user or a stray file puts in the way hangs a start.
void TestSingleApplication::hostileGroupObjects()
{
    QFETCH(QString, input);
    QFETCH(bool, joins);

    const QString group = freshGroup();
    const QString path = blockPath(group);
    std::unique_ptr<ForeignSystemVGroup> systemV;
    if (input == "systemv") {
        // Owned by a pointer outside this branch, so the objects stay in place while the member
        // starts and are removed however the test ends, including a skip.
        systemV = std::make_unique<ForeignSystemVGroup>(groupNames(group).serverName);
        const OtherUser::Outcome made = systemV->make();
        if (made == OtherUser::Outcome::Unavailable)
            QSKIP("needs root to make the objects as another user");
        QCOMPARE(made, OtherUser::Outcome::Done);
    } else {
        const HostileObject::Planted planted = HostileObject::plant(input, path);
        if (planted == HostileObject::Planted::NeedsRoot)
            QSKIP("needs root to give a file to another user");
        QCOMPARE(planted, HostileObject::Planted::Done);
    }

    Member member(group);
    // Uses the runner directly, since a refused member exits without a report line.
    QVERIFY(member.runner().start());
    if (joins) {
        QVERIFY2(member.waitFor(QStringLiteral("member role=primary")), qPrintable(member.output()));
    } else {
        // The member has to end by itself with an error code; a start that hangs on the planted
        // object fails here.
        QVERIFY2(member.runner().waitForFinished(StartTimeoutMs), qPrintable(member.output()));
        QCOMPARE(member.runner().exitCode(), EXIT_FAILURE);
        QVERIFY2(member.output().contains(QStringLiteral("SingleApplication: Unable to create block.")),
                 qPrintable(member.output()));
        QVERIFY(member.output().contains(QStringLiteral("not a private object of this user")));
        HostileObject::remove(path);
    }
}

// A core application without a GUI is enough here: the test needs application names and local
// sockets, and the helpers run as separate processes.
QTEST_GUILESS_MAIN(TestSingleApplication)

#include "tst_singleapplication.moc"
