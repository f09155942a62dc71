/*
 * Checks the platform helpers one by one against real system objects: files, locks, sockets, X
 * windows, child processes and shared memory. Qt Test runs the slots of one test object, and many
 * of them take their rows from the function of the same name ending in _data. Environment
 * variables and the X display are shared by the whole process, so a test puts its own home or
 * display in place through objects that live as long as its scope. The same binary, started with a
 * special argument, is the second process that the lock tests need. Where a check needs root, a
 * free path or a loopback of some kind that the machine lacks, the row is skipped.
 */
#include "BuildPaths.h"
#include "AutoStartEntry.h"
#include "BackgroundThread.h"
#include "DialogStacking.h"
#include "FileQuarantine.h"
#include "FolderReveal.h"
#include "PageOpener.h"
#include "FontSubstitutes.h"
#include "FreedMemoryReturn.h"
#include "HostIdentity.h"
#include "LargeAllocationPolicy.h"
#include "LoopbackPeer.h"
#include "NamedLock.h"
#include "ProcessEnd.h"
#include "ProcessPresence.h"
#include "ProcessScan.h"
#include "ProcStat.h"
#include "ProcStatParser.h"
#include "RegularFile.h"
#include "SaveLeftovers.h"
#include "ScreenMetrics.h"
#include "SecretStore.h"
#include "SharedMemorySegment.h"
#include "SignInHandOver.h"
#include "TranslucentWindowShape.h"
#include "UserFolders.h"
#include "UserJsonFile.h"
#include "V4l2Device.h"
#include "WakeMessage.h"
#include "X11Windows.h"

#include "DisplaySwitch.h"
#include "FakeProcTree.h"
#include "FakeXdgOpen.h"
#include "HostileObject.h"
#include "OtherUser.h"
#include "PrivateXServer.h"
#include "ProgramRunner.h"
#include "TempHome.h"
#include "TestSuite.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGraphicsDropShadowEffect>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <QX11Info>

#include <xcb/xcb.h>

#include <csignal>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include <cstdlib>
#include <malloc.h>

// The enums have to be known to QVariant, since a data table stores its cells as variants: without
// these lines addColumn and QFETCH do not compile for such a column.
Q_DECLARE_METATYPE(UserJsonFile::Status)
Q_DECLARE_METATYPE(UserJsonFile::WriteStatus)
Q_DECLARE_METATYPE(SharedMemorySegment::Leftover)
Q_DECLARE_METATYPE(RegularFile::Status)

namespace {

// main compares its first argument with this text before it starts Qt Test, so both sides of the
// lock test share the one constant.
const char kTryLockMode[] = "--try-lock";
// The helper's exit code for a lock held elsewhere. It has to differ from 0, which means the lock
// was taken, and from the -1 that tryLockInChild gives when the helper did not end properly.
constexpr int kLockBusyExit = 3;

// Another process trying the named lock: this binary in its helper mode.
int tryLockInChild(const QString &name)
{
    // The child inherits this process's environment, and with it the runtime folder in force, so
    // both processes mean the same lock file when they use the same name.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kTryLockMode), name});
    // False covers a helper that could not be started as well as one still running after 30
    // seconds. The QProcess destructor kills a child that is left over.
    if (!child.waitForFinished(30000))
        return -1;
    // A crashed helper still has an exit code, but one without meaning, so it is reported as -1
    // and cannot pass for a free or a busy lock.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// A translucent window that paints a white card with round corners.
class RoundCard : public QWidget
{
public:
    // The card is a top-level window whatever flags are given. The caller's window type, such as
    // Qt::Popup or Qt::Tool, is what the shape tests vary, and the frameless hint is added to
    // each.
    explicit RoundCard(Qt::WindowFlags flags) : QWidget(nullptr, flags | Qt::FramelessWindowHint)
    {
        // Set before the window is shown, because the native window gets its alpha channel when it
        // is created.
        setAttribute(Qt::WA_TranslucentBackground);
        // The size matters to the tests: with 200 by 120 pixels and a corner radius of 20, the
        // pixels (1, 1) and (198, 118) lie outside the round corners, while (100, 60) and (100, 1)
        // lie inside the card.
        setGeometry(200, 200, 200, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Antialiasing gives the corners partly clear pixels on purpose. The shape test counts how
        // many of these ended up in the window's mask and expects none.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
};

// Holds the compositing manager's selection of the display's screen, as a
// running compositor does, while it lives.
class CompositorSelection
{
public:
    // Follows the convention for compositing managers on X11: whoever owns the selection
    // _NET_WM_CM_S followed by the screen number is taken for the compositor of that screen. Needs
    // a display that the DISPLAY variable leads to.
    CompositorSelection()
    {
        int screenNumber = 0;
        // A connection of its own, apart from Qt's, so that the selection looks as if another
        // program held it and goes away when this connection closes.
        m_connection = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // The server lists its screens in order, so the default screen is reached by stepping as
        // many times as its number says: no step for screen 0, two for screen 2.
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screen);
        // A selection needs a window as its owner. This one is input-only, one pixel in size and
        // not mapped, so it does not show up among the windows whose stacking and shape are
        // tested.
        const xcb_window_t owner = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, owner, screen.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // For screen 0 the name is _NET_WM_CM_S0.
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(name.size()), name.constData()), nullptr);
        if (atom)
            xcb_set_selection_owner(m_connection, owner, atom->atom, XCB_CURRENT_TIME);
        // xcb hands out replies allocated with malloc, which the caller frees. Freeing a null
        // reply does nothing, so the failed case needs no branch.
        free(atom);
        // xcb collects requests in a buffer. Without the flush the server might not hear of the
        // new owner while the test waits for it.
        xcb_flush(m_connection);
    }
    // Closing the connection makes the server destroy the owner window and clear the selection,
    // which ends the pretended compositor without a further request.
    ~CompositorSelection() { xcb_disconnect(m_connection); }
    // A copy would close the same connection a second time.
    CompositorSelection(const CompositorSelection &) = delete;
    CompositorSelection &operator=(const CompositorSelection &) = delete;

private:
    xcb_connection_t *m_connection = nullptr;
};

} // namespace

// Qt Test finds the tests as private slots and runs them in the order declared here, initTestCase
// before the others. A slot whose name ends in _data is not a test: it runs ahead of the slot it
// is named after and fills its rows, so the two names have to change together.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void autoStartEntryNamesThisProgram_data();
    void autoStartEntryNamesThisProgram();
    void autoStartEntryLeavesForeignFilesAlone();

    void userFoldersFollowXdg();
    void userFoldersEnsure();
    void runtimeDirFallsBack_data();
    void runtimeDirFallsBack();

    void namedLockExcludesWithinProcess();
    void namedLockExcludesOtherProcess();
    void namedLockWaitsForRelease();
    void namedLockStaysInRuntimeDir_data();
    void namedLockStaysInRuntimeDir();

    void wakeMessageReachesExactTitleOnly();

    void hostIdentity();
    void machineIdHash_data();
    void machineIdHash();

    void screenMetrics();
    void captureSessionFollowsTheServer();
    void folderRevealRefusesMissingFile();
    void folderRevealAnswersWithTheOpener_data();
    void folderRevealAnswersWithTheOpener();
    void pageOpenerAnswersWithTheExitStatus_data();
    void pageOpenerAnswersWithTheExitStatus();
    void dialogsStayAboveWhatTheyBelongOver_data();
    void dialogsStayAboveWhatTheyBelongOver();
    void translucentPopupsTakeThePaintedShape();
    void translucentWindowsStayWholeUnderACompositor();
    void shadowedWindowsTakeTheirCardsShape();

    void memorySecretStore();
    void keyringKeptFlagReachesTheNextStartOnce_data();
    void keyringKeptFlagReachesTheNextStartOnce();
    void unansweringKeyringIsWaitedForOnce();

    void cpuModelName_data();
    void cpuModelName();
    void kilobyteField_data();
    void kilobyteField();
    void systemTimes_data();
    void systemTimes();
    void processTimes_data();
    void processTimes();
    void loads_data();
    void loads();
    void liveProcValues();
    void largeBlocksGoBackWhenFreed_data();
    void largeBlocksGoBackWhenFreed();
    void freedBlocksBelowOneInUseGoBack();

    void fontSubstitutes();

    void userJsonFileRead_data();
    void userJsonFileRead();
    void regularFileBoundsAndLinks_data();
    void regularFileBoundsAndLinks();
    void stampedKeepAsideKeepsEveryCopy();
    void userJsonFileWrite_data();
    void userJsonFileWrite();
    void userJsonFileReadObject_data();
    void userJsonFileReadObject();
    void userJsonFileWriteStops_data();
    void userJsonFileWriteStops();
    void saveLeftoversSwept_data();
    void saveLeftoversSwept();

    void sharedMemoryHostileObjects_data();
    void sharedMemoryHostileObjects();

    void processPresence();
    void processScanFindsHolders_data();
    void processScanFindsHolders();
    void processScanOnTheLiveSystem();
    void processScanFindsDescendants();
    void loopbackPeerOwner_data();
    void loopbackPeerOwner();
    void backgroundThreadLowersOnlyItself();
    void v4l2ListingLeavesOutNonDevices();
};

void TestPlatform::initTestCase()
{
    // Has to come before the first SecretStore::instance(), since that object is shared by the
    // whole process. memorySecretStore checks that the choice took effect, so its secrets do not
    // end up in the keyring of whoever runs the tests.
    qputenv("OCUVI_SECRET_STORE", "memory");
}

void TestPlatform::userFoldersFollowXdg()
{
    // Many tests in this process make a TempHome of their own, so the UserFolders functions have
    // to look at the environment on each call. A remembered first answer would point to a home
    // that is gone.
    TempHome home;
    QVERIFY(home.isValid());
    QCOMPARE(UserFolders::configDir(), home.configDir());
    QCOMPARE(UserFolders::dataDir(), home.dataDir());
    QCOMPARE(UserFolders::cacheDir(), home.cacheDir());
    QCOMPARE(UserFolders::logDir(), home.dataDir() + "/logs");
    QCOMPARE(UserFolders::runtimeDir(), home.runtimeDir());
}

void TestPlatform::userFoldersEnsure()
{
    TempHome home;
    QVERIFY(UserFolders::ensure(UserFolders::logDir()));
    QVERIFY(QFileInfo(UserFolders::logDir()).isDir());

    // A plain file in the middle of the path makes creating the folder fail for root too.
    // Taken-away permissions would not, as root ignores them.
    const QString blocker = home.writeFile("blocker", "a file, not a folder");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create .*blocker/below"));
    QVERIFY(!UserFolders::ensure(blocker + "/below"));
}

// Without a usable XDG_RUNTIME_DIR the fallback is the user's own cache
// folder, whatever another user put at the old shared place /tmp/ocuvi-<uid>
// first: a 0777 folder of theirs, a link, a FIFO.
void TestPlatform::runtimeDirFallsBack_data()
{
    // How XDG_RUNTIME_DIR is made unusable: not set at all, pointing to a plain file, or pointing
    // to a path that does not exist.
    QTest::addColumn<QString>("runtimeKind");
    QTest::addColumn<QString>("planted");   // at /tmp/ocuvi-<uid>
    QTest::newRow("unset") << "unset" << "";
    QTest::newRow("a file") << "file" << "";
    QTest::newRow("missing") << "missing" << "";
    QTest::newRow("another user's open folder first") << "unset" << "foreign folder";
    QTest::newRow("a link first") << "unset" << "link";
    QTest::newRow("a FIFO first") << "unset" << "fifo";
}

void TestPlatform::runtimeDirFallsBack()
{
    QFETCH(QString, runtimeKind);
    QFETCH(QString, planted);
    TempHome home;
    const QString shared = QStringLiteral("/tmp/ocuvi-%1").arg(geteuid());
    const QByteArray sharedName = QFile::encodeName(shared);
    struct stat st;
    bool plantedHere = false;
    if (!planted.isEmpty()) {
        // lstat looks at the name itself, so a link that leads nowhere also counts as taken. The
        // path lies outside the temporary home and may belong to a running program, so the row is
        // skipped rather than the path cleared.
        if (lstat(sharedName.constData(), &st) == 0)
            QSKIP("/tmp/ocuvi-<uid> exists already; it is not ours to replace");
        if (planted == "foreign folder") {
            if (!OtherUser::available())
                QSKIP("making another user's folder needs root");
            // mkdir applies the umask, which with the usual 022 would leave 0755, so chmod sets
            // the open mode afterwards. Giving the folder to the other user comes last and is the
            // step that needs root.
            QVERIFY(mkdir(sharedName.constData(), 0777) == 0 && chmod(sharedName.constData(), 0777) == 0
                    && chown(sharedName.constData(), OtherUser::Uid, OtherUser::Uid) == 0);
        } else {
            QCOMPARE(HostileObject::plant(planted, shared), HostileObject::Planted::Done);
        }
        // Set once something was planted here, so the clean-up further down does not remove a path
        // that this row did not make.
        plantedHere = true;
    }
    if (runtimeKind == "unset") {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        const QString path = runtimeKind == "file" ? home.writeFile("not-a-dir", "x") : home.path() + "/gone";
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
        // ignoreMessage does more than hide a line: the test fails if the message does not come.
        // Two calls ask for the warning at least twice, over the direct question for the folder
        // and the lock made after it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("XDG_RUNTIME_DIR .* is not usable"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("XDG_RUNTIME_DIR .* is not usable"));
    }

    const QString expected = home.cacheDir() + QStringLiteral("/runtime");
    const QString runtime = UserFolders::runtimeDir();
    // The lock lives only inside the lambda, so it is released before the clean-up. An empty path
    // stands for a lock that could not be taken and fails the prefix check at the end.
    const QString lockPath = [] {
        NamedLock lock("ocuvi_test_fallback");
        return lock.tryLock() ? lock.path() : QString();
    }();
    // The shared path is cleared before the first check that could fail, since a failing QCOMPARE
    // returns at once and would leave the planted object in /tmp. There it would make later runs
    // skip these rows.
    if (planted == "foreign folder")
        rmdir(sharedName.constData());
    else if (plantedHere)
        HostileObject::remove(shared);
    QCOMPARE(runtime, expected);
    // lstat rather than stat: a link put in place of the folder would show as a link here and fail
    // the next check, even if it led to a proper folder.
    QCOMPARE(lstat(QFile::encodeName(expected).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    // The fallback sits in the cache folder, where nothing else guarantees privacy, so it has to
    // be open to its owner alone, as the lock files in it are meant for one user.
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    QCOMPARE(st.st_uid, geteuid());
    QVERIFY(lockPath.startsWith(expected + '/'));
}

// The owner of the other end of a connection: the kernel's tables for TCP
// (IPv4 and IPv6 loopback), SO_PEERCRED for a Unix socket.
void TestPlatform::loopbackPeerOwner_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("uid");   // -2: this process's
    QTest::newRow("IPv4 of ours") << "tcp" << qint64(-2);
    QTest::newRow("IPv6 of ours") << "tcp6" << qint64(-2);
    QTest::newRow("IPv4 of another user") << "foreign" << qint64(OtherUser::Uid);
    QTest::newRow("a Unix socket") << "unix" << qint64(-2);
    QTest::newRow("not connected") << "none" << qint64(-1);
}

void TestPlatform::loopbackPeerOwner()
{
    QFETCH(QString, kind);
    QFETCH(qint64, uid);
    // The data function marks this process's own user with -2, a value apart from both a real id
    // and the -1 expected for a socket without a peer.
    if (uid == -2)
        uid = qint64(geteuid());
    if (kind == "unix") {
        int pair[2];
        // Both ends of the pair are made by this process, so its own user is the right answer
        // whichever end is asked.
        QVERIFY(socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
        QCOMPARE(LoopbackPeer::uidOf(pair[0]), uid);
        close(pair[0]);
        close(pair[1]);
        return;
    }
    QTcpServer server;
    // Only the tcp6 row uses the IPv6 loopback. The foreign and the unconnected rows run on IPv4.
    const bool six = kind == "tcp6";
    if (!server.listen(six ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost))
        QSKIP("no loopback of this kind");
    int client = -1;
    if (kind == "foreign") {
        // The socket is made by the other user and then connected by this process. The row still
        // expects the other user's id, so the owner reported is the one who made the socket and
        // not the one who called connect.
        client = OtherUser::madeSocket();
        if (client < 0)
            QSKIP("a socket of another user needs root");
    } else {
        client = socket(six ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    }
    if (kind != "none") {
        // sockaddr_storage is large enough and suitably aligned for both address families, which
        // is why one variable can be viewed as either. Its start value of zeros leaves the unused
        // fields clear.
        sockaddr_storage address{};
        socklen_t size = 0;
        if (six) {
            auto &in6 = reinterpret_cast<sockaddr_in6 &>(address);
            in6.sin6_family = AF_INET6;
            in6.sin6_port = htons(server.serverPort());
            // in6addr_loopback is already in network byte order. INADDR_LOOPBACK in the IPv4
            // branch is in host order and needs htonl, and the port needs htons in both.
            in6.sin6_addr = in6addr_loopback;
            size = sizeof in6;
        } else {
            auto &in = reinterpret_cast<sockaddr_in &>(address);
            in.sin_family = AF_INET;
            in.sin_port = htons(server.serverPort());
            in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            size = sizeof in;
        }
        // A blocking connect in the same thread works before the server accepts: the kernel
        // finishes the handshake for a listening socket by itself. Qt picks the connection up in
        // the next step.
        QVERIFY(::connect(client, reinterpret_cast<sockaddr *>(&address), size) == 0);
        QVERIFY(server.waitForNewConnection(5000));
        QTcpSocket *accepted = server.nextPendingConnection();
        // The question is put from the server's side, on the accepted socket, whose other end is
        // the client made above.
        QCOMPARE(LoopbackPeer::uidOf(int(accepted->socketDescriptor())), uid);
    } else {
        // A socket that was made but not connected has no other end, and -1 has to come back
        // instead of this process's own id.
        QCOMPARE(LoopbackPeer::uidOf(client), uid);
    }
    close(client);
}

void TestPlatform::namedLockExcludesWithinProcess()
{
    TempHome home;
    auto first = std::make_unique<NamedLock>("ocuvi_lockfile");
    // The file's name is the lock's name with .lock added. Processes that want to exclude each
    // other have to agree on it, so a change here would let an old and a new program run side by
    // side.
    QCOMPARE(first->path(), home.runtimeDir() + "/ocuvi_lockfile.lock");
    QVERIFY(first->tryLock());
    QVERIFY(first->isLocked());
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(first->path()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));

    NamedLock second("ocuvi_lockfile");
    // The second object is in the same process, so a lock that the kernel counts per process would
    // be granted here. Two NamedLock objects must exclude each other wherever they live.
    QVERIFY(!second.tryLock());
    QVERIFY(!second.isLocked());

    // Releasing and taking go back and forth so that both objects pass through each state: a lock
    // that was refused can be taken later, and one that was released can be refused and then taken
    // again.
    first->unlock();
    QVERIFY(!first->isLocked());
    QVERIFY(second.tryLock());
    QVERIFY(!first->tryLock());

    second.unlock();
    QVERIFY(first->tryLock());
    // Destroying a held lock has to release it, with no call of unlock. Otherwise the last tryLock
    // would fail.
    first.reset();
    QVERIFY(second.tryLock());
}

void TestPlatform::namedLockExcludesOtherProcess()
{
    TempHome home;
    NamedLock lock("ocuvi_lockfile");
    QVERIFY(lock.tryLock());
    QCOMPARE(tryLockInChild("ocuvi_lockfile"), kLockBusyExit);
    // The helper gets another name while the first is still held, which shows that the refusal
    // before it came from the name and not from the helper failing in general.
    QCOMPARE(tryLockInChild("another_name"), 0);
    lock.unlock();
    QCOMPARE(tryLockInChild("ocuvi_lockfile"), 0);
}

void TestPlatform::namedLockWaitsForRelease()
{
    TempHome home;
    NamedLock holder("ocuvi_wait");
    QVERIFY(holder.tryLock());

    NamedLock waiter("ocuvi_wait");
    // A wait of zero has to answer at once. It also shows that the lock is really held before the
    // timed wait starts.
    QVERIFY(!waiter.lock(0));

    // The release comes from a second thread after 150 ms, while this thread is blocked inside
    // lock. The limit of 30 seconds is far above that, so a slow machine does not fail the test.
    std::thread releaser([&holder] {
        QThread::msleep(150);
        holder.unlock();
    });
    const bool taken = waiter.lock(30000);
    // Joined before the result is checked. A failing QVERIFY returns from the function, and
    // destroying a thread that is still joinable ends the whole program.
    releaser.join();
    QVERIFY(taken);
    QVERIFY(waiter.isLocked());
}

// Names that would lead out of the folder or name no file if they were simply joined to its path:
// climbing, absolute and nested ones, two dots and an empty one.
void TestPlatform::namedLockStaysInRuntimeDir_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../escape";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("nested") << "a/../../b";
    QTest::newRow("dots only") << "..";
    QTest::newRow("empty") << "";
}

void TestPlatform::namedLockStaysInRuntimeDir()
{
    QFETCH(QString, name);
    TempHome home;
    NamedLock lock(name);
    const QFileInfo file(lock.path());
    // The folder part of the path has to be the runtime folder itself, so a separator in the name
    // may not make a sub-folder either.
    QCOMPARE(file.absolutePath(), home.runtimeDir());
    // Catches what is left of names made of dots, and an empty name that would turn into a bare
    // ".lock".
    QVERIFY(!file.fileName().startsWith('.'));
    QVERIFY(lock.tryLock());
    QVERIFY(QFileInfo::exists(lock.path()));
}

void TestPlatform::wakeMessageReachesExactTitleOnly()
{
    WakeEventFilter filter;
    filter.install();
    QSignalSpy spy(&filter, &WakeEventFilter::wakeReceived);

    // One title is the beginning of the other. A search by prefix would reach both windows and
    // return 2 where the test expects 1.
    QWidget studio;
    studio.setWindowTitle("Ocuvi");
    QWidget other;
    other.setWindowTitle("Ocuvi 2");
    studio.show();
    other.show();
    // The sender looks for windows on the X server, so both have to be mapped before the first
    // message is sent.
    QVERIFY(QTest::qWaitForWindowExposed(&studio));
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QCOMPARE(WakeMessage::sendToTopLevel("Ocuvi", WakeMessage::kShowAndRaise), 1);
    QTRY_COMPARE(spy.count(), 1);
    // The number is written out rather than taken from kShowAndRaise. Programs of different builds
    // may send it to each other, so a changed constant should fail here.
    QCOMPARE(spy.at(0).at(0).value<quint32>(), quint32(1124));
    QCOMPARE(spy.at(0).at(1).value<quint32>(), quint32(studio.winId()));

    QCOMPARE(WakeMessage::sendToTopLevel("Nobody", WakeMessage::kShowAndRaise), 0);
    // The message number is passed through as it stands: the 7 sent here arrives as 7, together
    // with the id of the window it was sent to.
    QCOMPARE(WakeMessage::sendToTopLevel("Ocuvi 2", 7), 1);
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<quint32>(), quint32(7));
    QCOMPARE(spy.at(1).at(1).value<quint32>(), quint32(other.winId()));
}

void TestPlatform::hostIdentity()
{
    QVERIFY(!HostIdentity::userName().isEmpty());
    QCOMPARE(HostIdentity::userId(), uint(geteuid()));
    // The hash is compared only where the machine has a usable id file, as a container may have
    // none or an empty one.
    if (QFileInfo::exists("/etc/machine-id") && !HostIdentity::machineIdHashFrom("/etc/machine-id").isEmpty())
        QCOMPARE(HostIdentity::machineIdHash(), HostIdentity::machineIdHashFrom("/etc/machine-id"));
}

void TestPlatform::machineIdHash_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("expectHash");
    QTest::newRow("plain") << QByteArray("4c4c4544003957108052b4c04f384433\n") << true;
    // The blanks are expected to be trimmed before hashing, so this row must give the same hash as
    // the plain one.
    QTest::newRow("surrounded by blanks") << QByteArray("  4c4c4544003957108052b4c04f384433 \n\n") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("blanks only") << QByteArray(" \n") << false;
}

void TestPlatform::machineIdHash()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, expectHash);
    QTemporaryDir dir;
    QFile file(dir.filePath("machine-id"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const QString hash = HostIdentity::machineIdHashFrom(file.fileName());
    if (!expectHash) {
        QVERIFY(hash.isEmpty());
        return;
    }
    // SHA-256 has 256 bits, which is 64 hex digits of 4 bits each.
    QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(hash).hasMatch());
    QVERIFY(!hash.contains(QString::fromLatin1(content.trimmed())));
    // Same id, same hash; and not the bare hash of the id.
    QCOMPARE(hash, HostIdentity::machineIdHashFrom(file.fileName()));
    // Pins the fixed text put in front of the id before hashing. A different prefix would give an
    // unchanged machine a new hash, and what was stored under the old one would no longer match.
    QCOMPARE(hash, QString::fromLatin1(QCryptographicHash::hash("ocuvi-machine:4c4c4544003957108052b4c04f384433",
                                                                QCryptographicHash::Sha256).toHex()));
    // A file that cannot be read gives an empty string and not the hash of empty content, which
    // would be the same on each such machine.
    QVERIFY(HostIdentity::machineIdHashFrom(dir.filePath("missing")).isEmpty());
}

void TestPlatform::screenMetrics()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    QVERIFY(primary);
    // The cast picks the overload for screens, as a bare nullptr would fit the one for widgets as
    // well.
    QCOMPARE(ScreenMetrics::dpiScale(static_cast<const QScreen *>(nullptr)), 1.0);
    // 96 dots per inch count as a scale of 1, so a screen that reports 144 gives 1.5.
    QCOMPARE(ScreenMetrics::dpiScale(primary), primary->logicalDotsPerInch() / 96.0);
    QCOMPARE(ScreenMetrics::devicePixelRatio(nullptr), 1.0);
    // A point far outside the screens falls back to the primary screen, so callers get a usable
    // screen for a window that was last seen on a monitor now unplugged.
    QCOMPARE(ScreenMetrics::screenAt(QPoint(-100000, -100000)), primary);
    QCOMPARE(ScreenMetrics::availableGeometry(QPoint(-100000, -100000)), primary->availableGeometry());
    QCOMPARE(ScreenMetrics::screenOf(nullptr), primary);

    QWidget widget;
    widget.setGeometry(100, 100, 200, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(ScreenMetrics::screenOf(&widget), primary);
    QCOMPARE(ScreenMetrics::dpiScale(&widget), ScreenMetrics::dpiScale(primary));
}

// Shares capture in a damage-driven session only where the server offers
// DAMAGE (with MIT-SHM and XFIXES); elsewhere they poll.
void TestPlatform::captureSessionFollowsTheServer()
{
    // shared() connects to the test display here, before the switch below, and the last check
    // relies on that older connection.
    QVERIFY(X11Windows::shared().isConnected());
    QVERIFY(X11Windows::shared().offersCaptureSession());

    // The private server runs with DAMAGE turned off, so the missing extension is real and not
    // simulated.
    PrivateXServer server({QStringLiteral("-extension"), QStringLiteral("DAMAGE")});
    const QString withoutDamage = server.waitDisplay();
    QVERIFY(!withoutDamage.isEmpty());
    // Connections opened from here on go to the private server. It is declared after the server
    // and so is undone first, before that server ends.
    DisplaySwitch onServer(withoutDamage);
    const X11Windows windows;
    QVERIFY(windows.isConnected());
    QVERIFY(!windows.offersCaptureSession());
    // The shared object keeps the connection and the answer it got from the first display, though
    // the display was switched in the meantime.
    QVERIFY(X11Windows::shared().offersCaptureSession());
}

void TestPlatform::folderRevealRefusesMissingFile()
{
    QTemporaryDir dir;
    QObject context;
    QList<bool> answers;
    const auto answer = [&answers](bool shown) { answers.append(shown); };
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not exist"));
    FolderReveal::showInFolder(dir.filePath("nothing-here.mp4"), &context, answer);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not exist"));
    FolderReveal::showInFolder(QString(), &context, answer);
    // There is no waiting before this check, so for a missing file the answer has to be given
    // before showInFolder returns. Both the missing and the empty path are answered, each exactly
    // once.
    QCOMPARE(answers, (QList<bool>{false, false}));
}

void TestPlatform::folderRevealAnswersWithTheOpener_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the folder opened") << 0;
    QTest::newRow("no file manager") << 3;
}

// No file manager on the bus: the folder goes to xdg-open, whose status is
// the answer.
void TestPlatform::folderRevealAnswersWithTheOpener()
{
    QFETCH(int, exitCode);
    FakeXdgOpen xdgOpen(exitCode);
    QVERIFY(xdgOpen.isReady());
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QObject context;
    QList<bool> answers;
    FolderReveal::showInFolder(clip, &context, [&answers](bool shown) { answers.append(shown); });
    // The opener runs as a separate program, so the answer comes later through the event loop.
    // Comparing the whole list also catches an answer given twice by that time.
    QTRY_COMPARE_WITH_TIMEOUT(answers, QList<bool>{exitCode == 0}, 20000);
    // The opener is given the folder that holds the clip and not the clip itself, which it would
    // start to play.
    QCOMPARE(xdgOpen.opened(), QStringList{QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded)});
}

void TestPlatform::pageOpenerAnswersWithTheExitStatus_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a browser opened it") << 0 << true;
    QTest::newRow("no method available") << 3 << false;
    QTest::newRow("no program") << FakeXdgOpen::Missing << false;
}

// xdg-open that starts and finds no browser opened nothing.
void TestPlatform::pageOpenerAnswersWithTheExitStatus()
{
    QFETCH(int, exitCode);
    QFETCH(bool, opened);
    FakeXdgOpen xdgOpen(exitCode);
    QVERIFY(xdgOpen.isReady());
    // The blank in the query shows how the address is passed on: the opener has to receive the
    // encoded form, with b%20c.
    const QUrl page(QStringLiteral("http://127.0.0.1:9/guide/?a=b c"));
    QObject context;
    QList<bool> answers;
    PageOpener::open(page, &context, [&answers](bool answer) { answers.append(answer); });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 20000);
    QCOMPARE(answers.first(), opened);
    const bool given = exitCode != FakeXdgOpen::Missing;
    QCOMPARE(xdgOpen.opened(), given ? QStringList{page.toString(QUrl::FullyEncoded)} : QStringList());
}

void TestPlatform::dialogsStayAboveWhatTheyBelongOver_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("parent raised and activated") << "parent raised";
    QTest::newRow("active parent raised from outside") << "raised again";
    QTest::newRow("window opened under a modal dialog") << "modal";
    // A modal dialog's own file dialog: above it, also once activated.
    QTest::newRow("modal dialog's own dialog") << "own dialog";
}

// The test display has no window manager: a window maps on top of the
// others and nothing keeps a dialog above its parent.
void TestPlatform::dialogsStayAboveWhatTheyBelongOver()
{
    QFETCH(QString, road);
    // The window list runs from the top of the stack down, so the upper window has the smaller
    // position. A window that is not in the list makes the answer false instead of being taken for
    // the lowest.
    const auto stackedAbove = [](const QWidget &upper, const QWidget &lower) {
        const std::vector<quint64> windows = X11Windows::shared().topLevelWindows();
        const auto upperAt = std::find(windows.begin(), windows.end(), quint64(upper.winId()));
        const auto lowerAt = std::find(windows.begin(), windows.end(), quint64(lower.winId()));
        return upperAt != windows.end() && lowerAt != windows.end() && upperAt < lowerAt;
    };
    QWidget other(nullptr, Qt::Window);
    other.setGeometry(100, 100, 400, 300);
    const bool modal = road == QLatin1String("modal") || road == QLatin1String("own dialog");
    // In the modal rows the dialog has no parent, so it is its modality and not a parent window
    // that has to keep it above the others. In the other rows it belongs to the first window.
    QWidget dialog(modal ? nullptr : &other, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setGeometry(150, 150, 200, 100);
    if (modal)
        dialog.setWindowModality(Qt::ApplicationModal);
    // Called before the dialog is shown, so that the very first show is already handled.
    DialogStacking::keepAbove(&dialog);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(stackedAbove(dialog, other));
    if (road == QLatin1String("parent raised")) {
        // Raising the parent puts it on top of the dialog, as no window manager steps in. The
        // dialog has to come back by the work of keepAbove alone.
        other.raise();
        other.activateWindow();
        QTRY_VERIFY(stackedAbove(dialog, other));
        return;
    }
    if (!modal) {
        // As a later start hands over: it raises the main window, active
        // already, through the server, and the studio hears no event of it.
        other.activateWindow();
        // The parent has to be active before the raise from outside. Otherwise that raise would
        // cause an activation event, which brings the dialog up by the way already tested.
        QTRY_VERIFY(QApplication::activeWindow() == &other);
        QTRY_VERIFY(stackedAbove(dialog, other));
        // A separate X11Windows object with its own connection sends the request, so it goes past
        // Qt as another program's request would.
        QVERIFY(X11Windows().activate(other.winId()));
        // Shows that the parent really covers the dialog first. Without this step the last check
        // would pass even if raiseOver did nothing.
        QTRY_VERIFY(stackedAbove(other, dialog));
        DialogStacking::raiseOver(&other);
        QTRY_VERIFY(stackedAbove(dialog, other));
        return;
    }
    if (road == QLatin1String("own dialog")) {
        // The inner dialog is larger than its owner and modal too, so two modal windows compete
        // for the top. The owner's rule to stay above must not put it over its own child.
        QWidget own(&dialog, Qt::Dialog);
        own.setGeometry(160, 160, 300, 200);
        own.setWindowModality(Qt::ApplicationModal);
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        own.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &own);
        // The dialog's stacking answers the show and the activation at once.
        QCoreApplication::processEvents();
        // The events still queued are worked off, and the next check is made once without
        // retrying. A stack that flips to and fro would slip through a check that waits for one
        // good moment.
        QCoreApplication::processEvents();
        QVERIFY(stackedAbove(own, dialog));
        return;
    }
    // A new window is mapped on top of the stack, over the modal dialog. Left there, it would
    // cover the one window that still takes input.
    QWidget later(nullptr, Qt::Window);
    later.setGeometry(120, 120, 400, 300);
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    QTRY_VERIFY(stackedAbove(dialog, later));
}

// The test display has no compositing manager: clear pixels would show black.
void TestPlatform::translucentPopupsTakeThePaintedShape()
{
    QVERIFY(!TranslucentWindowShape::compositing());
    TranslucentWindowShape::install(qApp);
    // install makes the shaper a child of the application. The unique_ptr takes over its deletion,
    // so it ends with this test and the next one finds only its own. Deleting a QObject also takes
    // it off its parent's list, so it is not deleted twice.
    std::unique_ptr<QObject> shaper(qApp->findChild<TranslucentWindowShape *>());
    QVERIFY(shaper);
    // The shaper's timer tells whether work is still pending. The tests wait until it is idle
    // before they check that a window was left without a mask.
    const auto *soon = shaper->findChild<QTimer *>();
    QVERIFY(soon);

    RoundCard overlay(Qt::Window);
    RoundCard toolCard(Qt::Tool);
    RoundCard ownMask(Qt::Popup);
    // A mask set by the window's own code has to survive, so this one is given before the window
    // is shown and compared at the end.
    ownMask.setMask(QRegion(0, 0, 50, 50));
    overlay.show();
    toolCard.show();
    ownMask.show();
    RoundCard popup(Qt::Popup);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // The shape is taken from what was painted, which happens after the show, so the mask has to
    // be waited for.
    QTRY_VERIFY(!popup.mask().isEmpty());
    QVERIFY(popup.mask().contains(QPoint(100, 60)));
    QVERIFY(popup.mask().contains(QPoint(100, 1)));
    QVERIFY(!popup.mask().contains(QPoint(1, 1)));
    QVERIFY(!popup.mask().contains(QPoint(198, 118)));
    // Its soft corners are left out: a partly clear pixel would show dark.
    QImage painted(popup.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    // Paints the card again into an image that starts out fully clear. IgnoreMask keeps the
    // corners in it: with the mask applied they would be cut away, and the count below could not
    // find a soft pixel.
    popup.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    int softInMask = 0;
    // A region is a set of rectangles, and their right and bottom edges belong to them, hence the
    // two comparisons with <=. A pixel counts as soft when its alpha is below 255.
    for (const QRect &band : popup.mask()) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x)
                softInMask += qAlpha(painted.pixel(x, y)) < 255;
        }
    }
    QCOMPARE(softInMask, 0);
    // Without this wait the next check could pass merely because the shaper had not yet come to
    // the overlay.
    QTRY_VERIFY(!soon->isActive());
    QVERIFY2(overlay.mask().isEmpty(), "a plain window keeps taking presses on its clear parts");
    // Both cards have the same size and painting, so a tool window has to get exactly the popup's
    // mask.
    QCOMPARE(toolCard.mask(), popup.mask());
    QCOMPARE(ownMask.mask(), QRegion(0, 0, 50, 50));

    popup.resize(300, 200);
    // The point x = 290 lies outside the old width of 200, so it can be in the mask only if the
    // shape was taken again after the resize. The new lower right corner has to stay cut out.
    QTRY_VERIFY(popup.mask().contains(QPoint(290, 100)));
    QVERIFY(!popup.mask().contains(QPoint(298, 198)));
}

void TestPlatform::translucentWindowsStayWholeUnderACompositor()
{
    TranslucentWindowShape::install(qApp);
    std::unique_ptr<QObject> shaper(qApp->findChild<TranslucentWindowShape *>());
    const auto *soon = shaper->findChild<QTimer *>();
    {
        // Declared before the popup, so the popup is destroyed first and its whole life falls
        // under the pretended compositor.
        const CompositorSelection compositor;
        QTRY_VERIFY(TranslucentWindowShape::compositing());
        RoundCard popup(Qt::Popup);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTRY_VERIFY(!soon->isActive());
        // With a compositor clear pixels blend properly, and a mask would cut off the smooth edge
        // of the corners. The idle timer before this shows that the shaper had its chance and left
        // the window alone.
        QVERIFY(popup.mask().isEmpty());
    }
    // The selection went away with the connection at the end of the block. The answer has to
    // follow that change, as a compositor can stop while the program runs.
    QTRY_VERIFY(!TranslucentWindowShape::compositing());
}

// A drop shadow set on the window itself paints its margin dark without a
// compositor: the window is painted without it and takes its card's shape.
void TestPlatform::shadowedWindowsTakeTheirCardsShape()
{
    TranslucentWindowShape::install(qApp);
    std::unique_ptr<QObject> shaper(qApp->findChild<TranslucentWindowShape *>());
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setGeometry(200, 200, 240, 160);
    auto *shadow = new QGraphicsDropShadowEffect(&window);
    shadow->setColor(QColor(31, 31, 34, 51));
    shadow->setBlurRadius(20);
    // The window takes ownership of the effect, so the plain pointer stays valid for the last
    // check and nothing has to be deleted here.
    window.setGraphicsEffect(shadow);
    auto *card = new QWidget(&window);
    // Makes the card opaque over its whole rectangle. Without a filled background nothing would be
    // painted there and the mask would have no shape to take.
    card->setAutoFillBackground(true);
    card->setGeometry(18, 18, 200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.mask().isEmpty());
    // The window is 240 by 160 and the card covers 200 by 120 from (18, 18). That leaves 18 pixels
    // at the left and top and 22 at the right and bottom for the shadow, and none of them may be
    // in the mask.
    QCOMPARE(window.mask(), QRegion(card->geometry()));
    QVERIFY(!shadow->isEnabled());
}

void TestPlatform::memorySecretStore()
{
    SecretStore *store = SecretStore::instance();
    QVERIFY(store);
    QCOMPARE(store->backendName(), QStringLiteral("memory"));

    bool ok = false;
    // A key that was not written reads as an empty string with ok set to true. That lets a caller
    // tell "nothing stored" from a store that failed.
    QCOMPARE(store->read("never/written", &ok), QString());
    QVERIFY(ok);

    QVERIFY(store->write("account/42/refresh", "first"));
    QVERIFY(store->write("account/43/refresh", "other"));
    // A second write under the same key replaces the first value, while the similar key of account
    // 43 has to stay as it is, also after the removal below.
    QVERIFY(store->write("account/42/refresh", "second"));
    QCOMPARE(store->read("account/42/refresh", &ok), QStringLiteral("second"));
    QVERIFY(ok);

    QVERIFY(store->remove("account/42/refresh"));
    QCOMPARE(store->read("account/42/refresh", &ok), QString());
    QVERIFY(ok);
    QCOMPARE(store->read("account/43/refresh"), QStringLiteral("other"));

    // An empty key is refused on writing.
    QVERIFY(!store->write(QString(), "no key"));
    QCOMPARE(SecretStore::instance(), store);
}

void TestPlatform::keyringKeptFlagReachesTheNextStartOnce_data()
{
    QTest::addColumn<bool>("kept");
    QTest::newRow("kept") << true;
    QTest::newRow("forgotten") << false;
}

// The next start hears the flag once; a stale one of this process is replaced.
void TestPlatform::keyringKeptFlagReachesTheNextStartOnce()
{
    QFETCH(bool, kept);
    const char *const variable = SignInHandOver::KeyringKeptVariable;
    QProcessEnvironment environment;
    // Stands for a flag this process got from its own start. In the "forgotten" row putKeyringKept
    // has to take it out again, or the next start would inherit an answer meant for an earlier
    // one.
    environment.insert(QLatin1String(variable), QStringLiteral("1"));
    SignInHandOver::putKeyringKept(&environment, kept);
    QCOMPARE(environment.contains(QLatin1String(variable)), kept);

    // Plays the next start by moving the value into this process. In the "forgotten" row there is
    // no value, so the variable is set but empty, and that too has to read as false.
    qputenv(variable, environment.value(QLatin1String(variable)).toUtf8());
    QCOMPARE(SignInHandOver::takeKeyringKept(), kept);
    // Taking the flag removes the variable, so neither a second question nor a program started
    // later sees it again.
    QVERIFY(!qEnvironmentVariableIsSet(variable));
    QVERIFY(!SignInHandOver::takeKeyringKept());
}

// A keyring that takes the call and never answers is waited for once; the
// rest of the run keeps the secrets in memory, where they can be read back.
void TestPlatform::unansweringKeyringIsWaitedForOnce()
{
    // Gives the run a session bus of its own, on which the silent keyring can stand in for the
    // real one without touching the user's. The script gets the probe's path as its argument.
    ProgramRunner session(QStringLiteral("dbus-run-session"));
    // The script runs under the system's Python, which has the D-Bus module.
    session.setArguments({QStringLiteral("--"),
                          BuildPaths::source(QStringLiteral("tests/support/silent_keyring.py")),
                          ProgramRunner::testProgram(QStringLiteral("keyring_probe"))});
    // The output expected below names the keychain backend, so the choice of memory made in
    // initTestCase must not hold inside this session.
    session.setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QString());
    session.setEnvironmentValue(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    QVERIFY(session.start());
    // The limit has to leave room for the one wait on the silent keyring. A store that waited
    // again on each of the probe's calls would take several times as long.
    QVERIFY2(session.waitForFinished(60000), qPrintable(session.output()));
    const QString output = session.output();
    QVERIFY2(session.exitCode() == 0, qPrintable(output));
    // All three writes count as done and the value reads back, since memory took over. The removal
    // is reported as failed because the keyring may still hold the item, yet the secret no longer
    // reads back afterwards.
    QVERIFY2(output.contains(QLatin1String("backend keychain\nwritten 3\nread ok value\nunanswered 1\n"
                                           "removed 0\nafter removal \n")),
             qPrintable(output));
    // The probe makes several calls to the store, so a count of one shows that the wait and its
    // warning are not repeated for each.
    QCOMPARE(output.count(QLatin1String("the keyring did not answer")), 1);
    QCOMPARE(output.count(QLatin1String("kept in memory only")), 1);
}

void TestPlatform::cpuModelName_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    // The name is taken from the first processor only, and the double blank inside it comes back
    // as a single one.
    QTest::newRow("intel") << QByteArray("processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                         "model name\t: Intel(R) Core(TM)  i7-8700 CPU @ 3.20GHz\n"
                                         "\nprocessor\t: 1\nmodel name\t: second\n")
                           << "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
    QTest::newRow("no model name") << QByteArray("processor\t: 0\nmodel\t\t: 158\n") << QString();
    QTest::newRow("no colon") << QByteArray("model name Intel\n") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestPlatform::cpuModelName()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(ProcStatParser::cpuModelName(text), expected);
}

void TestPlatform::kilobyteField_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    // In megabytes, or -1 for a field that is missing or cannot be read. A real size is not
    // negative, so the two cannot be mixed up.
    QTest::addColumn<double>("expected");
    const QByteArray meminfo("MemTotal:       16384000 kB\nMemFree:         1024 kB\nMemAvailable:    2048 kB\n");
    // 16384000 kB divided by 1024 is 16000 MB.
    QTest::newRow("total") << meminfo << QByteArray("MemTotal") << 16000.0;
    QTest::newRow("available") << meminfo << QByteArray("MemAvailable") << 2.0;
    QTest::newRow("rss") << QByteArray("Name:\tx\nVmRSS:\t   51200 kB\n") << QByteArray("VmRSS") << 50.0;
    // The key has to match up to the colon. A search for the bare text would take the 10 kB of
    // MemTotalX for MemTotal.
    QTest::newRow("prefix is not the key") << QByteArray("MemTotalX: 10 kB\n") << QByteArray("MemTotal") << -1.0;
    QTest::newRow("missing") << meminfo << QByteArray("VmRSS") << -1.0;
    QTest::newRow("no unit") << QByteArray("MemTotal: 1024\n") << QByteArray("MemTotal") << -1.0;
    QTest::newRow("not a number") << QByteArray("MemTotal: lots kB\n") << QByteArray("MemTotal") << -1.0;
    // A negative size counts as unreadable, so the result is the plain -1 and not -5 divided by
    // 1024.
    QTest::newRow("negative") << QByteArray("MemTotal: -5 kB\n") << QByteArray("MemTotal") << -1.0;
}

void TestPlatform::kilobyteField()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(double, expected);
    QCOMPARE(ProcStatParser::kilobyteFieldMb(text, key), expected);
}

void TestPlatform::systemTimes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("idle");
    // The total is the sum of the first eight fields, 10 + 20 + 30 + 400 + 5 + 6 + 7 + 8 = 486.
    // Idle is the fourth and fifth together, 400 + 5 = 405, so waiting for a disk counts as idle
    // time.
    QTest::newRow("full") << QByteArray("cpu  10 20 30 400 5 6 7 8 0 0\ncpu0 1 2 3 4 5 6 7 8 0 0\n")
                          << true << quint64(486) << quint64(405);
    // Five fields are enough: 1 + 2 + 3 + 4 + 5 = 15 in all, of which 4 + 5 = 9 are idle. The
    // "truncated" row with three fields is refused.
    QTest::newRow("old kernel") << QByteArray("cpu 1 2 3 4 5\n") << true << quint64(15) << quint64(9);
    QTest::newRow("no newline") << QByteArray("cpu 1 1 1 1 1 1") << true << quint64(6) << quint64(2);
    // The line for all processors starts with "cpu" and a blank. A line for a single one must not
    // be taken for it.
    QTest::newRow("per-cpu first") << QByteArray("cpu0 1 2 3 4 5\n") << false << quint64(0) << quint64(0);
    QTest::newRow("truncated") << QByteArray("cpu 1 2 3\n") << false << quint64(0) << quint64(0);
    QTest::newRow("garbage field") << QByteArray("cpu 1 2 x 4 5\n") << false << quint64(0) << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
}

void TestPlatform::systemTimes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    quint64 total = 0;
    quint64 idle = 0;
    QCOMPARE(ProcStatParser::systemTimes(text, &total, &idle), valid);
    // The outputs are checked only after a success, so the table's zeros for the bad rows say
    // nothing about what a failed call leaves in them.
    if (!valid)
        return;
    QTEST(total, "total");
    QTEST(idle, "idle");
}

void TestPlatform::processTimes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("ticks");
    // After the name come the state and ten numbers, then user time 111 and system time 222, which
    // add up to the 333 expected.
    const QByteArray tail(" S 1 2 3 4 5 6 7 8 9 10 111 222 13 14 15 16 17\n");
    QTest::newRow("plain") << QByteArray("4321 (Ocuvi)") + tail << true << quint64(333);
    // A program may have blanks and brackets in its name, so the fields have to be counted from
    // the last closing bracket. Counting from the first would read the wrong columns here.
    QTest::newRow("odd name") << QByteArray("4321 (a) b (c) d)") + tail << true << quint64(333);
    QTest::newRow("truncated") << QByteArray("4321 (Ocuvi) S 1 2 3 4 5 6 7 8 9 10 111") << false << quint64(0);
    QTest::newRow("no name") << QByteArray("4321 Ocuvi S 1 2 3 4 5 6 7 8 9 10 111 222 13") << false << quint64(0);
    QTest::newRow("garbage") << QByteArray("4321 (x) S 1 2 3 4 5 6 7 8 9 10 abc 222 13") << false << quint64(0);
}

void TestPlatform::processTimes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    quint64 ticks = 0;
    QCOMPARE(ProcStatParser::processTimes(text, &ticks), valid);
    if (valid)
        QTEST(ticks, "ticks");
}

void TestPlatform::loads_data()
{
    QTest::addColumn<quint64>("totalDelta");
    QTest::addColumn<quint64>("idleDelta");
    QTest::addColumn<quint64>("processDelta");
    QTest::addColumn<double>("system");
    QTest::addColumn<double>("process");
    // Of 400 ticks 200 were idle, so the system was busy for 200 / 400 = 50 percent, and the
    // process used 100 / 400 = 25 percent.
    QTest::newRow("half busy") << quint64(400) << quint64(200) << quint64(100) << 50.0 << 25.0;
    QTest::newRow("idle") << quint64(400) << quint64(400) << quint64(0) << 0.0 << 0.0;
    // Two samples within the same tick differ by nothing. The load is then 0, without a division
    // by zero.
    QTest::newRow("no time passed") << quint64(0) << quint64(0) << quint64(0) << 0.0 << 0.0;
    // The counters are not read at the same instant, so a process can seem to have used more than
    // passed: 150 of 100 ticks is held at 100 percent.
    QTest::newRow("process over total") << quint64(100) << quint64(0) << quint64(150) << 100.0 << 100.0;
}

void TestPlatform::loads()
{
    QFETCH(quint64, totalDelta);
    QFETCH(quint64, idleDelta);
    QFETCH(quint64, processDelta);
    ProcStat::CpuTimes before;
    before.total = 1000;
    before.idle = 500;
    before.process = 10;
    ProcStat::CpuTimes after;
    // The start values differ from zero, so a load computed from the totals instead of the
    // differences would give a wrong number.
    after.total = before.total + totalDelta;
    after.idle = before.idle + idleDelta;
    after.process = before.process + processDelta;
    QTEST(ProcStat::systemLoad(before, after), "system");
    QTEST(ProcStat::processLoad(before, after), "process");
    // Counters that went backwards (a bad sample) read as no load.
    QCOMPARE(ProcStat::systemLoad(after, before), 0.0);
    // The counters are unsigned, so a plain subtraction in this order would wrap round to a huge
    // number and read as full load.
    QCOMPARE(ProcStat::processLoad(after, before), 0.0);
}

// The frames' blocks, which a starved recording's encoder opened beside
// while they were still resident. The second block of a size already freed
// once is where glibc's own rule would have moved it into an arena.
void TestPlatform::largeBlocksGoBackWhenFreed_data()
{
    QTest::addColumn<qulonglong>("size");
    QTest::newRow("720p NV12 frame") << qulonglong(1280 * 720 * 3 / 2);
    QTest::newRow("1080p picture") << qulonglong(1920 * 1080 * 4);
    QTest::newRow("encoder's picture block") << qulonglong(9 * 1024 * 1024);
    // Measured by the policy's own constant, so the row stays above the threshold when that is
    // changed.
    QTest::newRow("past the arenas' freed top") << qulonglong(2 * LargeAllocationPolicy::kTrimThreshold);
}

void TestPlatform::largeBlocksGoBackWhenFreed()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("The address sanitizer replaces glibc's allocator, whose rules this checks");
#endif
    QFETCH(qulonglong, size);
    QVERIFY(LargeAllocationPolicy::install());
    // The second round is the one that matters: by default glibc raises its limit for mapped
    // blocks when one is freed, and the next block of that size would come from the heap.
    for (int round = 0; round < 2; ++round) {
        // hblkhd is the number of bytes in blocks that malloc got by separate mappings. Such a
        // block goes back to the system as soon as it is freed.
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        // The pointer itself is volatile, so the compiler cannot leave out an allocation whose
        // content is not used.
        char *volatile block = static_cast<char *>(std::malloc(size));
        QVERIFY(block);
        block[size - 1] = 1;
        // The mapping may be larger than the size asked for because of its header and the rounding
        // to whole pages, hence at least and not equal.
        QVERIFY(mallinfo2().hblkhd >= mappedBefore + size);
        std::free(block);
        QCOMPARE(mallinfo2().hblkhd, mappedBefore);
    }
}

// 128 MiB of small blocks freed below one still in use stay resident until
// the freed memory is handed back.
void TestPlatform::freedBlocksBelowOneInUseGoBack()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("The address sanitizer replaces glibc's allocator, whose rules this checks");
#endif
    QVERIFY(LargeAllocationPolicy::install());
    const std::size_t size = 64 * 1024;
    // 2048 blocks of 64 KiB make 128 MiB.
    std::vector<char *> blocks(2048);
    for (char *&block : blocks) {
        block = static_cast<char *>(std::malloc(size));
        QVERIFY(block);
        // Memory that was only allocated takes up no pages yet. Writing to each block makes it
        // resident, so that there is something to measure.
        std::memset(block, 1, size);
    }
    // Allocated last, so it lies above the others. While it is in use the heap cannot shrink from
    // its top, and the freed blocks below it stay with the process.
    char *const kept = static_cast<char *>(std::malloc(size));
    QVERIFY(kept);
    std::memset(kept, 1, size);
    const double filled = ProcStat::processResidentMb();
    for (char *block : blocks)
        std::free(block);
    // Freeing alone must have given back less than 32 MiB of the 128. Otherwise the check after it
    // would prove nothing about the returner.
    QVERIFY2(ProcStat::processResidentMb() > filled - 32,
             qPrintable(QStringLiteral("%1 MiB resident, %2 before the blocks were freed")
                            .arg(ProcStat::processResidentMb())
                            .arg(filled)));
    FreedMemoryReturn returner(nullptr, 50);
    // At least 96 of the 128 MiB have to go back. The rest is left for pages shared with blocks in
    // use and for what else the process allocates meanwhile.
    QTRY_VERIFY2_WITH_TIMEOUT(ProcStat::processResidentMb() < filled - 96,
                              qPrintable(QStringLiteral("%1 MiB resident, %2 before the blocks were freed")
                                             .arg(ProcStat::processResidentMb())
                                             .arg(filled)),
                              30000);
    std::free(kept);
}

void TestPlatform::liveProcValues()
{
    QVERIFY(ProcStat::totalMemoryMb() > 0);
    QVERIFY(ProcStat::availableMemoryMb() > 0);
    QVERIFY(ProcStat::availableMemoryMb() <= ProcStat::totalMemoryMb());
    QVERIFY(ProcStat::processResidentMb() > 0);

    const ProcStat::CpuTimes before = ProcStat::cpuTimes();
    QVERIFY(before.total > 0);
    // Idle time is part of the total, so it cannot exceed it.
    QVERIFY(before.idle <= before.total);
    // Busy until the kernel has counted some of our time.
    ProcStat::CpuTimes after = ProcStat::cpuTimes();
    // Volatile, so the compiler has to carry out the sums and the loop really uses processor time.
    volatile quint64 sink = 0;
    // The kernel counts in whole ticks, so one short burst may count as nothing. The loop works
    // until three ticks were added, and its limit on the rounds lets the test fail instead of
    // hanging.
    for (int round = 0; round < 100000 && after.process < before.process + 3; ++round) {
        for (int i = 0; i < 100000; ++i)
            sink = sink + quint64(i) * 7;
        after = ProcStat::cpuTimes();
    }
    QVERIFY(after.process >= before.process + 3);
    const double process = ProcStat::processLoad(before, after);
    QVERIFY(process > 0 && process <= 100);
    const double system = ProcStat::systemLoad(before, after);
    QVERIFY(system > 0 && system <= 100);
}

void TestPlatform::fontSubstitutes()
{
    FontSubstitutes::install();
    // Both spellings of the name are asked for, so a substitute entered under one of them has to
    // serve the other too.
    for (const char *family : {"Microsoft YaHei", "Microsoft Yahei"}) {
        // The braces matter: with round brackets this line would declare a function and not an
        // object.
        const QFontInfo info{QFont(family)};
        QVERIFY2(info.family().contains("Noto Sans CJK"), qPrintable(info.family()));
    }
    const QFont symbols("Segoe UI Symbol");
    QCOMPARE(QFontInfo(symbols).family(), QString("DejaVu Sans"));
    // The family name alone does not show that the sign can be drawn, so the font is also asked
    // for the glyph.
    QVERIFY(QFontMetrics(symbols).inFont(QChar(0x2699)));   // the gear
}

void TestPlatform::userJsonFileRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    // An int and not the enum, because several flags are joined with a bitwise or. The test casts
    // it back for the call.
    QTest::addColumn<int>("keepAside");
    QTest::addColumn<UserJsonFile::Status>("status");
    QTest::addColumn<bool>("keptAside");

    // Used where nothing may be moved aside although each kind of keeping is asked for: for a
    // missing file and for a good one.
    const int all = UserJsonFile::KeepBroken | UserJsonFile::KeepEmpty | UserJsonFile::KeepUnreadable;
    // Cut off in the middle of a list, as a save that was interrupted would leave it.
    const QByteArray broken("{\"list\": [1, 2");
    QTest::newRow("missing") << "none" << QByteArray() << all << UserJsonFile::Status::Missing << false;
    QTest::newRow("empty is a valid form") << "file" << QByteArray() << int(UserJsonFile::KeepBroken)
                                           << UserJsonFile::Status::Empty << false;
    QTest::newRow("empty kept aside") << "file" << QByteArray() << int(UserJsonFile::KeepEmpty)
                                      << UserJsonFile::Status::Empty << true;
    QTest::newRow("unreadable (a folder in its place)")
        << "folder" << QByteArray() << int(UserJsonFile::KeepUnreadable) << UserJsonFile::Status::Unreadable << true;
    QTest::newRow("broken kept aside") << "file" << broken << int(UserJsonFile::KeepBroken)
                                       << UserJsonFile::Status::Broken << true;
    QTest::newRow("broken left when not asked") << "file" << broken << int(UserJsonFile::KeepEmpty)
                                                << UserJsonFile::Status::Broken << false;
    QTest::newRow("ok") << "file" << QByteArray("{\"list\": [1, 2]}\r\n") << all << UserJsonFile::Status::Ok
                        << false;
    // Opening a FIFO for reading normally waits for a writer. A read that did so would hang this
    // row instead of failing it.
    QTest::newRow("FIFO in its place") << "fifo" << QByteArray() << int(UserJsonFile::KeepNothing)
                                       << UserJsonFile::Status::Unreadable << false;
    QTest::newRow("FIFO kept aside") << "fifo" << QByteArray() << int(UserJsonFile::KeepUnreadable)
                                     << UserJsonFile::Status::Unreadable << true;
    // /dev/zero does not end, so a reader that followed the link and read to the end would not
    // come back.
    QTest::newRow("link to /dev/zero") << "devzero" << QByteArray() << int(UserJsonFile::KeepNothing)
                                       << UserJsonFile::Status::Unreadable << false;
    QTest::newRow("over the size limit") << "huge" << QByteArray() << int(UserJsonFile::KeepNothing)
                                         << UserJsonFile::Status::Unreadable << false;
}

void TestPlatform::userJsonFileRead()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, keepAside);
    QFETCH(UserJsonFile::Status, status);
    QFETCH(bool, keptAside);
    TempHome home;
    const QString path = home.path() + "/data/list.json";
    QVERIFY(QDir().mkpath(home.path() + "/data"));
    if (kind == "file")
        home.writeFile("data/list.json", content);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "fifo")
        QCOMPARE(HostileObject::plant("fifo", path), HostileObject::Planted::Done);
    else if (kind == "devzero")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (kind == "huge")
        QVERIFY(QFile::resize(home.writeFile("data/list.json", "{}"), UserJsonFile::MaxBytes + 1));
    // The message has to match word for word and has to come, which ties the warning to the file
    // that was really moved.
    if (keptAside)
        QTest::ignoreMessage(QtWarningMsg, qPrintable("unreadable file kept as " + path + ".broken"));

    const UserJsonFile::ReadResult result = UserJsonFile::read(path, UserJsonFile::KeepAside(keepAside));
    QCOMPARE(result.status, status);
    QCOMPARE(QFileInfo::exists(path + ".broken"), keptAside);
    // Keeping aside means moving: the original name is free afterwards. In the other rows the file
    // stays where it was.
    QCOMPARE(QFileInfo::exists(path), kind != "none" && !keptAside);
    // A missing file is a normal first start and carries no error text. An empty file does, though
    // some callers accept it.
    const bool usable = status == UserJsonFile::Status::Ok || status == UserJsonFile::Status::Missing;
    QCOMPARE(result.errorString.isEmpty(), usable);
    if (kind != "file")
        return;
    // The raw bytes are handed back for a broken or empty file too, so a caller can still work
    // with the content.
    QCOMPARE(result.bytes, content);
    // Wherever the file ended up, its content has to be unchanged.
    QFile kept(keptAside ? path + ".broken" : path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    if (status == UserJsonFile::Status::Ok)
        QCOMPARE(result.document.object().value("list").toArray().size(), 2);
}

void TestPlatform::regularFileBoundsAndLinks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refuseLinks");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<RegularFile::Status>("status");
    QTest::addColumn<QByteArray>("bytes");
    // The bound in this test is 8 bytes, and a file of exactly 8 is still within it.
    QTest::newRow("within the bound") << "file" << true << false << RegularFile::Status::Read << QByteArray("12345678");
    QTest::newRow("over the bound, refused") << "long" << false << false << RegularFile::Status::Refused
                                             << QByteArray();
    // Nine bytes against a bound of 8: asked to cut, the read gives the first eight and says so in
    // the result. Asked to refuse, as in the row before, it gives nothing.
    QTest::newRow("over the bound, cut") << "long" << false << true << RegularFile::Status::Read
                                         << QByteArray("abcdefgh");
    QTest::newRow("a link, followed") << "link" << false << false << RegularFile::Status::Read
                                      << QByteArray("12345678");
    // Refusing links comes before the question of size, so the permission to cut does not help
    // here.
    QTest::newRow("a link, refused") << "link" << true << true << RegularFile::Status::Refused << QByteArray();
    QTest::newRow("a FIFO") << "fifo" << false << true << RegularFile::Status::Refused << QByteArray();
    QTest::newRow("a link to /dev/zero") << "devzero" << false << true << RegularFile::Status::Refused
                                         << QByteArray();
    QTest::newRow("missing") << "none" << false << false << RegularFile::Status::Failed << QByteArray();
}

void TestPlatform::regularFileBoundsAndLinks()
{
    QFETCH(QString, kind);
    QFETCH(bool, refuseLinks);
    QFETCH(bool, cut);
    QFETCH(RegularFile::Status, status);
    QFETCH(QByteArray, bytes);
    TempHome home;
    const QString path = home.path() + "/read.txt";
    const QString target = home.writeFile("target.txt", "12345678");
    if (kind == "file")
        home.writeFile("read.txt", "12345678");
    else if (kind == "long")
        home.writeFile("read.txt", "abcdefghi");
    else if (kind == "link")
        QVERIFY(QFile::link(target, path));
    else if (kind == "fifo")
        QCOMPARE(HostileObject::plant("fifo", path), HostileObject::Planted::Done);
    else if (kind == "devzero")
        QVERIFY(QFile::link("/dev/zero", path));
    // Starts with old content to show that a refused or failed read empties the buffer. A caller
    // that overlooked the status would otherwise go on with stale data.
    QByteArray read("old");
    const RegularFile::Result result =
        RegularFile::read(path, 8, &read, refuseLinks ? RegularFile::Links::Refuse : RegularFile::Links::Follow,
                          cut ? RegularFile::Oversize::Cut : RegularFile::Oversize::Refuse);
    QCOMPARE(result.status, status);
    QCOMPARE(read, bytes);
    // The flag is set only where bytes were really left out, and not whenever cutting was allowed.
    QCOMPARE(result.cut, kind == "long" && cut);
    QCOMPARE(result.reason.isEmpty(), status == RegularFile::Status::Read);
}

// Every damaged copy stays: a second one in the same millisecond gets a number.
void TestPlatform::stampedKeepAsideKeepsEveryCopy()
{
    TempHome home;
    const QString path = home.writeFile("draft.json", "first");
    const QString first = FileQuarantine::keepAsideStamped(path);
    // The pattern ends right after the milliseconds, so the first copy has to get the plain stamp
    // without a number behind it.
    QVERIFY(QRegularExpression("draft\\.json\\.broken-\\d{8}-\\d{6}-\\d{3}$").match(first).hasMatch());
    home.writeFile("draft.json", "second");
    const QString second = FileQuarantine::keepAsideStamped(path);
    // The two calls may fall in the same millisecond or not. Either way the names have to differ,
    // as moving to the same name would lose the first copy.
    QVERIFY(!second.isEmpty() && second != first);
    QVERIFY(!QFileInfo::exists(path));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll() + b.readAll(), QByteArray("firstsecond"));
    // Nothing is left under the name by now. An empty result tells the caller that no copy was
    // made.
    QVERIFY(FileQuarantine::keepAsideStamped(path).isEmpty());
}

void TestPlatform::userJsonFileWrite_data()
{
    QTest::addColumn<bool>("commitFails");
    QTest::newRow("committed") << false;
    QTest::newRow("cannot be committed (file size limit)") << true;
}

// A write beyond RLIMIT_FSIZE fails even for root, the way a full disk would.
void TestPlatform::userJsonFileWrite()
{
    QFETCH(bool, commitFails);
    TempHome home;
    const QByteArray old("{\"old\": true}");
    const QString path = home.writeFile("data/list.json", old);
    // 211 bytes, against the 13 of the old content that set the size limit below, so the write is
    // certain to go beyond it.
    const QByteArray fresh = "{\"new\": \"" + QByteArray(200, 'x') + "\"}";

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default the signal for exceeding the limit ends the program. Ignored, it lets the write
    // fail with an error, which is what the test needs.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (commitFails) {
        rlimit limited = saved;
        // Only the soft limit is lowered. The hard one stays, so the old value can be put back
        // without root.
        limited.rlim_cur = rlim_t(old.size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    QString error;
    const bool written = UserJsonFile::write(path, fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error);
    // Put back before the first check, because the limit holds for the whole process and a failing
    // check returns at once. The test's own log and the later tests would run into it.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(written, !commitFails);
    QCOMPARE(error.isEmpty(), !commitFails);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), commitFails ? old : fresh);
    // Lists hidden files as well, so a temporary file left by the failed or the finished write
    // would show up.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.json"});
    if (commitFails)
        return;
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    // The permissions asked for in the call have to be on the final file, whatever the umask or
    // the old file had.
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
}

void TestPlatform::userJsonFileReadObject_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("hasObject");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("missing, not logged") << "none" << QByteArray() << false << QString();
    QTest::newRow("unreadable") << "folder" << QByteArray() << false << "The local json file open failed.";
    QTest::newRow("empty") << "file" << QByteArray() << false << "parse json error";
    QTest::newRow("broken") << "file" << QByteArray("{\"a\": ") << false << "parse json error";
    // A valid document whose root is an array counts as read and gives an empty object. Only a
    // file that cannot be read or parsed gives no object at all.
    QTest::newRow("root that is no object reads empty") << "file" << QByteArray("[1]") << true << QString();
}

void TestPlatform::userJsonFileReadObject()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, hasObject);
    QFETCH(QString, logLine);
    TempHome home;
    const QString path = home.path() + "/list.json";
    if (kind == "file")
        home.writeFile("list.json", content);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    // These messages are logged as information, not as warnings, so a pattern for warnings would
    // not match them.
    if (!logLine.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, qPrintable(logLine));

    const std::optional<QJsonObject> root = UserJsonFile::readObject(path);
    QCOMPARE(root.has_value(), hasObject);
    if (hasObject)
        QVERIFY(root->isEmpty());
}

void TestPlatform::userJsonFileWriteStops_data()
{
    // How many times the caller says yes before it says no. The write asks at two points: before
    // it writes and before it commits.
    QTest::addColumn<int>("continueAnswers");
    QTest::addColumn<UserJsonFile::WriteStatus>("status");

    QTest::newRow("stopped before the write") << 0 << UserJsonFile::WriteStatus::Stopped;
    QTest::newRow("stopped before the commit") << 1 << UserJsonFile::WriteStatus::StoppedAfterWrite;
    QTest::newRow("written") << 2 << UserJsonFile::WriteStatus::Written;
}

// A stop at either point leaves the old file whole and no temporary file.
// A save's temporary older than the start goes, in a sub-folder too; what
// is not one, a newer one, and a link to one stay.
void TestPlatform::saveLeftoversSwept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("older");
    QTest::addColumn<bool>("removed");
    // What marks a temporary is the saved file's full name, a dot and six more characters. The
    // rows further down show near misses that stay: a video's name, four characters instead of
    // six, and the saved file itself.
    QTest::newRow("a draft's temporary") << "drafts/scene-1.json.AbCdEf" << true << true;
    QTest::newRow("a board's temporary") << "board.edb.qWeRtY" << true << true;
    QTest::newRow("one written since the start") << "drafts/scene-2.json.AbCdEf" << false << false;
    QTest::newRow("the saved file") << "drafts/scene-1.json" << true << false;
    QTest::newRow("a video's name") << "clip.mp4.AbCdEf" << true << false;
    QTest::newRow("a shorter suffix") << "scene-1.json.AbCd" << true << false;
    QTest::newRow("a link to a temporary elsewhere") << "linked.json.ZxCvBn" << true << false;
}

void TestPlatform::saveLeftoversSwept()
{
    QFETCH(QString, name);
    QFETCH(bool, older);
    QFETCH(bool, removed);
    QTemporaryDir own;
    QTemporaryDir elsewhere;
    const QString path = own.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QString outside = elsewhere.filePath(QStringLiteral("kept.json.AbCdEf"));
    const bool link = name.startsWith(QLatin1String("linked"));
    if (link) {
        QFile target(outside);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        QVERIFY(QFile::link(outside, path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{") == 1);
    }
    // For the link this is the time of the file it leads to, so the link too looks older than the
    // start. It stays because it is a link and not because of its age.
    const QDateTime written = QFileInfo(path).lastModified();
    // The start is set relative to the file's own time and one second away from it, so nothing has
    // to wait and a coarse file clock does not blur the order.
    const QDateTime start = older ? written.addSecs(1) : written.addSecs(-1);
    QCOMPARE(SaveLeftovers::sweep({own.path()}, start), removed ? 1 : 0);
    // exists follows a link, so on its own it would also report a link as gone if its target had
    // been removed. isSymLink looks at the name itself.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    if (link)
        QVERIFY(QFileInfo::exists(outside));
}

void TestPlatform::userJsonFileWriteStops()
{
    QFETCH(int, continueAnswers);
    QFETCH(UserJsonFile::WriteStatus, status);
    TempHome home;
    const QByteArray old("{\"old\": true}");
    const QString path = home.writeFile("data/list.json", old);
    const QByteArray fresh("{\"new\": true}");
    int asked = 0;
    // With 1 as the number, the first question compares 0 < 1 and gets a yes, the second compares
    // 1 < 1 and gets a no. So the write is done and the commit is not.
    const auto mayContinue = [&asked, continueAnswers] { return asked++ < continueAnswers; };

    QCOMPARE(UserJsonFile::write(path, fresh.constData(), fresh.size(), mayContinue), status);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // In both stopped rows the old content has to be whole, even where the new bytes were already
    // written out, since they go to the real name only at the commit.
    QCOMPARE(file.readAll(), status == UserJsonFile::WriteStatus::Written ? fresh : old);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.json"});
    // The folder is not created on the way: a missing one is reported as a failure to open.
    QCOMPARE(UserJsonFile::write(home.path() + "/missing/list.json", fresh.constData(), fresh.size()),
             UserJsonFile::WriteStatus::OpenFailed);
}

void TestPlatform::sharedMemoryHostileObjects_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("inFolder");
    // Filled in for the rows in a private folder too, but the test compares it only for objects in
    // /dev/shm.
    QTest::addColumn<SharedMemorySegment::Leftover>("found");   // by removeIfUnheld, for /dev/shm
    QTest::addColumn<bool>("usable");

    using Leftover = SharedMemorySegment::Leftover;
    QTest::newRow("nothing there") << "none" << false << Leftover::None << true;
    QTest::newRow("own leftover") << "leftover" << false << Leftover::Removed << true;
    QTest::newRow("own object in use") << "held" << false << Leftover::InUse << true;
    // The same object as in the row before, but readable by others. That alone makes it foreign,
    // although its owner and its holder are this user.
    QTest::newRow("own object in use, open to others") << "held open" << false << Leftover::Foreign << false;
    QTest::newRow("own leftover open to others") << "leftover open" << false << Leftover::Removed << true;
    QTest::newRow("FIFO") << "fifo" << false << Leftover::Foreign << false;
    QTest::newRow("link to an own file") << "link" << false << Leftover::Foreign << false;
    QTest::newRow("another user's 0644 object") << "foreign" << false << Leftover::Foreign << false;
    QTest::newRow("FIFO in a private folder") << "fifo" << true << Leftover::None << false;
    QTest::newRow("own leftover in a private folder") << "leftover" << true << Leftover::None << true;
}

// Whatever is found at the name, nothing blocks, and only this user's
// regular file is used, removed or held.
void TestPlatform::sharedMemoryHostileObjects()
{
    QFETCH(QString, input);
    QFETCH(bool, inFolder);
    QFETCH(SharedMemorySegment::Leftover, found);
    QFETCH(bool, usable);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The row's tag goes into the name, so what one row leaves behind cannot be found by the next.
    const QString name = QString::fromLatin1(TestSuite::sharedMemoryPrefix("tstplatform"))
                         + QString::number(qHash(QTest::currentDataTag()));
    const QString file = (inFolder ? folder.path() : QStringLiteral("/dev/shm")) + QLatin1Char('/') + name;
    const QByteArray shmName = QFile::encodeName(QLatin1Char('/') + name);
    // Used for the holder, the segment under test and the attempt to attach, so all three mean the
    // same object in the same place.
    const auto segmentAtName = [&] {
        return inFolder ? std::make_unique<SharedMemorySegment>(name, folder.path())
                        : std::make_unique<SharedMemorySegment>(name);
    };
    std::unique_ptr<SharedMemorySegment> holder;
    if (input.startsWith("held")) {
        holder = segmentAtName();
        QVERIFY(holder->create(288));
    } else if (input != "none") {
        // Only the first word names the kind of object: "leftover open" plants a leftover, and the
        // second word is used for its mode further down.
        const HostileObject::Planted planted = HostileObject::plant(input.section(' ', 0, 0), file, shmName);
        if (planted == HostileObject::Planted::NeedsRoot)
            QSKIP("needs root to make an object as another user");
        QCOMPARE(planted, HostileObject::Planted::Done);
    }
    // Set after the object was made, so the umask has no say in it. The mode is the whole
    // difference between the plain rows and the ones marked "open".
    if (input.startsWith("leftover") || input.startsWith("held"))
        QCOMPARE(chmod(QFile::encodeName(file).constData(), input.endsWith(" open") ? 0644 : 0600), 0);
    if (input == "held") {
        SharedMemorySegment second(name);
        // A caller that insists on a new object is refused while someone holds the old one, and is
        // told the reason.
        QVERIFY(!second.create(64, SharedMemorySegment::Sharing::OnlyNew));
        QCOMPARE(second.refusedFor(), SharedMemorySegment::Leftover::InUse);
    }

    if (!inFolder) {
        char byte = 0;
        // Reading is stricter than creating. For "leftover open" the object is not read because
        // others can open it, yet creating still works, as the leftover is removed and made anew.
        QCOMPARE(SharedMemorySegment::readObject(shmName, &byte, 1) == 1,
                 usable && input != "none" && !input.endsWith(" open"));
        // Runs before the create below and clears this user's leftovers in /dev/shm, so there
        // create starts from an empty name. In the private folder create has to deal with the
        // leftover by itself.
        QCOMPARE(SharedMemorySegment::removeIfUnheld(shmName), found);
    }
    std::unique_ptr<SharedMemorySegment> segment = segmentAtName();
    QCOMPARE(segment->create(64), usable);
    // In the "held" row the segment joins the object of 288 bytes that the holder made, so asking
    // for 64 succeeds without making anything new.
    QCOMPARE(segment->madeNew(), usable && input != "held");
    // The mask covers the permission bits of the group and of others, and a new object may have
    // none of them.
    if (usable && input != "held")
        QCOMPARE(QFileInfo(file).permissions() & 0x0077, QFileDevice::Permissions());
    if (usable) {
        QVERIFY(segment->lock());
        QVERIFY(segment->unlock());
    } else {
        QVERIFY(!segment->errorString().isEmpty());
        QVERIFY(!segmentAtName()->attach());
        // A link whose target were missing would not count as existing, so the link itself is
        // asked for as well.
        QVERIFY2(QFileInfo(file).exists() || QFileInfo(file).isSymLink(), "what is not ours is left alone");
    }

    // The segment goes first and the holder last. In the "held" row the object has to outlive the
    // segment and disappear with its holder.
    segment.reset();
    holder.reset();
    if (usable)
        QVERIFY2(!QFileInfo::exists(file), "the last holder removes the object");
    // For the rows where the object was left alone, so it does not stay in /dev/shm after the
    // test.
    HostileObject::remove(file);
}

void TestPlatform::processPresence()
{
    QProcess child;
    child.start("sleep", {"30"});
    QVERIFY(child.waitForStarted());
    const qint64 pid = child.processId();
    QVERIFY(ProcessPresence::isAlive(pid));
    child.kill();
    // An ended child keeps its process id until its parent has collected it, so the wait is needed
    // before the id counts as free.
    QVERIFY(child.waitForFinished());
    // Reaped: the id names no process any more.
    QVERIFY(!ProcessPresence::isAlive(pid));

    QVERIFY(ProcessPresence::isAlive(QCoreApplication::applicationPid()));
    // For the system call that signals a process, 0 and -1 mean whole groups of processes and not
    // a single one. The last number does not fit into pid_t and would turn into a different id if
    // it were cut down.
    for (const qint64 impossible : {qint64(0), qint64(-1), qint64(std::numeric_limits<pid_t>::max()) + 1})
        QVERIFY2(!ProcessPresence::isAlive(impossible), qPrintable(QString::number(impossible)));
}

static int niceOfThreadInPlatformTest()
{
    // On Linux the nice value belongs to a thread, and getpriority accepts a thread id. Asking
    // with the process id would give the main thread's value whichever thread asked.
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
}

// The thread that asks becomes background work; the thread beside it keeps
// its value.
void TestPlatform::backgroundThreadLowersOnlyItself()
{
    const int mine = niceOfThreadInPlatformTest();
    // Outside the range of nice values, which runs from -20 to 19, so a value that the worker did
    // not set is noticed.
    int before = -100;
    int after = -100;
    bool lowered = false;
    // The worker only records what it sees. The checks are made after the join, as a failing check
    // inside the lambda would leave only the lambda.
    std::thread worker([&] {
        before = niceOfThreadInPlatformTest();
        lowered = BackgroundThread::lowerCurrent();
        after = niceOfThreadInPlatformTest();
    });
    worker.join();
    QVERIFY(lowered);
    QCOMPARE(before, mine);
    // The system stops at 19, so a test run that is already at 19 stays there.
    QCOMPARE(after, qMin(mine + BackgroundThread::kNicer, 19));
    QCOMPARE(niceOfThreadInPlatformTest(), mine);
}

void TestPlatform::processScanFindsHolders_data()
{
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<uint>("realUser");
    QTest::addColumn<uint>("effectiveUser");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QString>("found");   // empty: not found

    const uint me = geteuid();
    const uint other = me + 1;
    const qint64 self = getpid();
    QTest::newRow("holder") << qint64(4242) << me << me << "/usr/bin/zoom" << "" << true << "zoom";
    QTest::newRow("another user's holder") << qint64(4242) << other << other << "/usr/bin/zoom" << "" << true << "";
    // The real user is this one but the program runs with another user's rights. Both ids have to
    // match for a process to count.
    QTest::newRow("set-user holder") << qint64(4242) << me << other << "/usr/bin/zoom" << "" << true << "";
    QTest::newRow("this process") << self << me << me << "/usr/bin/zoom" << "" << true << "";
    QTest::newRow("holding something else") << qint64(4242) << me << me << "/usr/bin/zoom" << "" << false << "";
    // Where the link to the program cannot be read, the process's command name takes its place.
    QTest::newRow("program unreadable") << qint64(4242) << me << me << "" << "meet" << true << "meet";
    // The kernel adds " (deleted)" to the link when the program's file was replaced while running,
    // as an update does. The ending must not show up in the name.
    QTest::newRow("program replaced") << qint64(4242) << me << me << "/opt/chrome/chrome (deleted)" << "" << true
                                      << "chrome";
}

// Which of this user's processes hold a file, from a made-up /proc: the
// holder's name is its program's file name; other users' processes, those
// running a set-user program and this process are never counted, and
// descriptors that lead nowhere are passed over.
void TestPlatform::processScanFindsHolders()
{
    QFETCH(qint64, pid);
    QFETCH(uint, realUser);
    QFETCH(uint, effectiveUser);
    QFETCH(QString, program);
    QFETCH(QString, command);
    QFETCH(bool, holds);
    QFETCH(QString, found);
    QTemporaryDir files;
    const QString device = files.filePath("video9");
    const QString other = files.filePath("other");
    QVERIFY(QFile(device).open(QIODevice::WriteOnly) && QFile(other).open(QIODevice::WriteOnly));
    FakeProcTree proc;
    QVERIFY(proc.isValid());
    // The first descriptor leads to a file that does not exist. The scan has to go on to the
    // second one and not stop at the first.
    QVERIFY(proc.addProcess(pid, realUser, effectiveUser, program,
                            {files.filePath("gone"), holds ? device : other}, command));
    // A process of the same user that holds some other file, so the scan has to look at what is
    // held and not just at whose process it is.
    QVERIFY(proc.addProcess(77, geteuid(), geteuid(), "/usr/bin/bystander", {other}));

    const ProcessScan scan(proc.root());
    const QVector<ProcessScan::Process> holders = scan.holdersOf(device);
    QCOMPARE(holders.size(), found.isEmpty() ? 0 : 1);
    if (!found.isEmpty()) {
        QCOMPARE(holders.first().pid, pid);
        QCOMPARE(holders.first().name, found);
    }
    QCOMPARE(scan.holdersOf(files.filePath("missing")).size(), 0);
    // A /proc that cannot be read gives an empty list.
    QCOMPARE(ProcessScan(files.filePath("no-proc")).processes().size(), 0);
}

// The real /proc: a child of this test and the child it started are this
// test's descendants; the test itself and others are not.
void TestPlatform::processScanFindsDescendants()
{
    QProcess parent;
    // The shell starts one sleep in the background and then becomes the second by exec, which
    // keeps its process id. So the direct child and its own child are both called sleep.
    parent.start("sh", {"-c", "sleep 600 & exec sleep 601"});
    QVERIFY(parent.waitForStarted());
    const ProcessScan scan;
    // Scans anew on each call, so it can be used for waiting. A star marks the direct child and a
    // blank the one below it, since the two names are the same.
    const auto sleepers = [&] {
        QStringList found;
        for (const ProcessScan::Process &process : scan.descendantsOf(QCoreApplication::applicationPid()))
            found.append(process.name + QLatin1Char(process.pid == parent.processId() ? '*' : ' '));
        return found;
    };
    // Right after the start the shell still has its own name and may not have started the other
    // one yet, so both are waited for.
    QTRY_VERIFY(sleepers().contains(QStringLiteral("sleep ")) && sleepers().contains(QStringLiteral("sleep*")));
    QVERIFY(scan.descendantsOf(parent.processId()).size() == 1);
    // The grandchild is ended while its parent still lives. Once the parent is gone, the system
    // gives the grandchild another parent and it can no longer be found from here.
    QCOMPARE(ProcessEnd::end(scan.descendantsOf(parent.processId()), scan, 1000), 1);
    parent.kill();
    QVERIFY(parent.waitForFinished(10000));
    QTRY_VERIFY(sleepers().filter(QStringLiteral("sleep")).isEmpty());
}

// The real /proc: a child of this test holding a file is found under its
// program's name, and gone once it ended.
void TestPlatform::processScanOnTheLiveSystem()
{
    QTemporaryDir files;
    const QString held = files.filePath("held");
    QVERIFY(QFile(held).open(QIODevice::WriteOnly));
    QProcess holder;
    // "$0" is the first argument after the script, so the file's name needs no quoting inside it.
    // The shell opens the file and exec hands the open descriptor on to sleep under the same
    // process id.
    holder.start("sh", {"-c", "exec sleep 600 < \"$0\"", held});
    QVERIFY(holder.waitForStarted());
    const ProcessScan scan;
    const auto heldBySleep = [&] {
        const QVector<ProcessScan::Process> holders = scan.holdersOf(held);
        return holders.size() == 1 && holders.first().pid == holder.processId()
               && holders.first().name == QLatin1String("sleep");
    };
    // The shell opens the file, then becomes sleep.
    QTRY_VERIFY_WITH_TIMEOUT(heldBySleep(), 30000);
    holder.kill();
    // Waits until the child has been collected, so the next scan cannot still meet it.
    QVERIFY(holder.waitForFinished());
    QCOMPARE(scan.holdersOf(held).size(), 0);
}

// No camera here: plain files and folders named like nodes are no devices,
// and a machine without /dev/video<N> lists nothing.
void TestPlatform::v4l2ListingLeavesOutNonDevices()
{
    QTemporaryDir dev;
    QVERIFY(dev.isValid());
    QFile plain(dev.filePath("video0"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dev.path()).mkdir("video1"));
    QString card;
    // Opening succeeds for a plain file. It is the question for the capture card that tells a
    // device from something that merely has its name.
    QVERIFY(V4l2Device(plain.fileName()).isOpen());
    QVERIFY(!V4l2Device(plain.fileName()).captureCard(card));
    QVERIFY(!V4l2Device(dev.filePath("video7")).isOpen());
    QVERIFY(V4l2Device::captureNodes(dev.path()).isEmpty());
    QVERIFY(V4l2Device::captureNodes(dev.filePath("none")).isEmpty());

    if (!QDir("/dev").entryList({"video*"}, QDir::System | QDir::Files).isEmpty())
        QSKIP("this machine has video nodes");
    QVERIFY(V4l2Device::captureNodes().isEmpty());
}

// A reader of a desktop entry's Exec key, as the freedesktop format reads it,
// apart from the code under test: string escapes, then quoted arguments,
// then "%%".
static QStringList desktopExecArguments(const QString &entryText)
{
    QString value;
    // Goes through all lines, so if there were several Exec lines the last one would count.
    for (const QString &line : entryText.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")))
            value = line.mid(5);
    }
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        // First pass, the escapes of any string value: \s is a blank, \n a line break, and another
        // character stands for itself. A backslash at the very end has nothing to escape and is
        // kept.
        if (value.at(i) != QLatin1Char('\\') || i + 1 == value.size()) {
            unescaped += value.at(i);
            continue;
        }
        const QChar next = value.at(++i);
        unescaped += next == QLatin1Char('s') ? QChar(' ') : next == QLatin1Char('n') ? QChar('\n') : next;
    }
    QStringList arguments;
    QString current;
    bool quoted = false;
    for (int i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped.at(i);
        // Second pass, where a backslash escapes only inside quotes. One backslash in a path is
        // therefore four in the file: the first pass makes two of them and this one makes one.
        if (quoted && c == QLatin1Char('\\') && i + 1 < unescaped.size()) {
            current += unescaped.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('%') && i + 1 < unescaped.size() && unescaped.at(i + 1) == QLatin1Char('%')) {
            current += c;
            ++i;
        } else if (c == QLatin1Char(' ') && !quoted) {
            arguments << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last argument has no blank after it, so it is added here.
    arguments << current;
    return arguments;
}

void TestPlatform::autoStartEntryNamesThisProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << "/opt/ocuvi/bin/ocuvi";
    QTest::newRow("blank") << "/home/me/My Apps/ocuvi";
    QTest::newRow("quotes") << "/opt/it's \"q\"/ocuvi";
    QTest::newRow("percent") << "/opt/100%/%f/ocuvi";
    QTest::newRow("backslash") << "/opt/back\\slash/ocuvi";
    QTest::newRow("shell characters") << "/opt/$HOME/`id`;x/ocuvi";
    // The literal is split before "de" because d and e are hex digits: without the break they
    // would be read as part of the escape before them.
    QTest::newRow("non-ASCII") << QString::fromUtf8("/opt/\xC3\x9Cnic\xC3\xB8" "de/\xE6\x96\x87/ocuvi");
}

// On writes an entry whose Exec starts exactly this program, made in a
// folder that did not exist; off removes it.
void TestPlatform::autoStartEntryNamesThisProgram()
{
    QFETCH(QString, program);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Neither of the two folders exists yet, so the entry has to make the whole path on its first
    // write.
    const QString folder = home.path() + QStringLiteral("/config/autostart");
    AutoStartEntry entry(program, folder);
    QCOMPARE(entry.state(), AutoStartEntry::State::Absent);
    QVERIFY(entry.setEnabled(true));
    QCOMPARE(entry.filePath(), folder + QStringLiteral("/ocuvi.desktop"));
    QFile file(entry.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QLatin1String("[Desktop Entry]\nType=Application\nName=Ocuvi\nExec=")));
    // Read back by the separate reader above, so a mistake made in the same way by the class's own
    // writer and reader would still be found. The next line checks those two against each other.
    QCOMPARE(desktopExecArguments(text), QStringList{program});
    QCOMPARE(AutoStartEntry::programOfExec(AutoStartEntry::execValue(program)), program);
    QVERIFY(entry.isEnabled());
    // An entry for another program at the same place does not count as this program being enabled.
    QVERIFY(!AutoStartEntry(QStringLiteral("/usr/bin/other"), folder).isEnabled());
    QVERIFY(entry.setEnabled(true));   // again: rewritten, still ours
    QVERIFY(entry.setEnabled(false));
    QVERIFY(!QFile::exists(entry.filePath()));
    // Turning off what is already off succeeds.
    QVERIFY(entry.setEnabled(false));
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Another program's entry of that name, or one that does not parse, is
// neither replaced nor removed; a folder that cannot be made is refused.
void TestPlatform::autoStartEntryLeavesForeignFilesAlone()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString program = QStringLiteral("/opt/ocuvi/ocuvi");
    AutoStartEntry entry(program, home.path());
    // Three reasons to count as foreign: the Exec names another program, the quote is not closed,
    // and the Exec stands in another group than the desktop entry's. The last two mention this
    // very program and are still not taken as its own.
    const QList<QByteArray> foreign = {
        "[Desktop Entry]\nType=Application\nName=Ocuvi\nExec=/usr/local/ocuvi/ocuvi\n",
        "[Desktop Entry]\nExec=\"/opt/ocuvi/ocuvi\n",
        "[Other Group]\nExec=/opt/ocuvi/ocuvi\n",
    };
    for (const QByteArray &content : foreign) {
        QFile file(entry.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QCOMPARE(entry.state(), AutoStartEntry::State::Foreign);
        QVERIFY(!entry.setEnabled(true));
        // Turning off is refused too. Success would tell the user that autostart is off while the
        // foreign entry still starts something.
        QVERIFY(!entry.setEnabled(false));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        file.close();
    }
    QFile blocker(home.path() + QStringLiteral("/plainfile"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder would have to be made below a plain file, which fails for root as well. Nothing
    // was written, so the state stays absent.
    AutoStartEntry blocked(program, blocker.fileName() + QStringLiteral("/autostart"));
    QVERIFY(!blocked.setEnabled(true));
    QCOMPARE(blocked.state(), AutoStartEntry::State::Absent);
}

int main(int argc, char *argv[])
{
    // Checked before the application object is made, so the helper needs no display and Qt Test
    // does not get to see the argument.
    if (argc == 3 && qstrcmp(argv[1], kTryLockMode) == 0) {
        NamedLock lock(QString::fromLocal8Bit(argv[2]));
        // The lock is let go when the helper returns, so a child that took it does not stand in
        // the way of the next one.
        return lock.tryLock() ? 0 : kLockBusyExit;
    }
    QApplication app(argc, argv);
    TestPlatform test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
