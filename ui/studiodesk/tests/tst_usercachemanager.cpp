// The signed-in user's cache folder. The service keeps its folder for the
// life of the process, so each case runs in a fresh child process of this
// test program.
#include "CoreEngine.h"
#include "studiodesk/UserCacheManager.h"

#include "ProgramRunner.h"
#include "TestSuite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

// The same constant goes on the child's command line in askChild and into the child-mode
// registration below, so both ends keep the same word.
const char kCacheChildWord[] = "--user-cache-child";

// Signs in OCUVI_TEST_USER_ID, asks for the folder, removes the file named by
// OCUVI_TEST_UNBLOCK and signs in OCUVI_TEST_NEXT_USER_ID (each when set),
// asks again and prints both answers.
int runUserCacheChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    VyoEngine::SessionUser user;
    // Missing or non-numeric text converts to 0, so an id that cannot be read signs in user 0
    // instead of stopping the child.
    user.userId = qEnvironmentVariable("OCUVI_TEST_USER_ID").toULongLong();
    VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    const QString first = UserCacheManager::instance()->currentUserCacheDir();
    const QString blocker = qEnvironmentVariable("OCUVI_TEST_UNBLOCK");
    // An empty value counts as unset, which lets askChild pass this variable on every run.
    if (!blocker.isEmpty())
        QFile::remove(blocker);
    // Tested by presence, because an empty value would convert to 0 and sign in user 0. askChild
    // sets the variable only when it has a next user.
    if (qEnvironmentVariableIsSet("OCUVI_TEST_NEXT_USER_ID")) {
        user.userId = qEnvironmentVariable("OCUVI_TEST_NEXT_USER_ID").toULongLong();
        VyoEngine::CoreEngine::instance()->setSignedInUser(user);
    }
    const QString second = UserCacheManager::instance()->currentUserCacheDir();
    // askChild looks for these two prefixes at the start of a line, so each answer needs a line of
    // its own.
    std::printf("first=%s\nsecond=%s\n", qPrintable(first), qPrintable(second));
    return 0;
}

struct ChildAnswer
{
    QString first;
    QString second;
    // Everything the child wrote that the runner collected, log messages included.
    // failedCreationIsRetried searches it for the error text.
    QString output;
};

// Runs one child to its end and picks the two answers out of its output. A child that fails to
// start or to finish gives an answer with all three strings empty.
ChildAnswer askChild(const QString &dataHome, const QString &userId, const QString &unblock = QString(),
                     const QString &nextUserId = QString())
{
    ProgramRunner child(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kCacheChildWord)});
    // The data folder is moved into the test's temporary directory, so expected paths are this
    // folder plus /Ocuvi/ and the user id.
    child.setEnvironmentValue(QStringLiteral("XDG_DATA_HOME"), dataHome);
    child.setEnvironmentValue(QStringLiteral("OCUVI_TEST_USER_ID"), userId);
    child.setEnvironmentValue(QStringLiteral("OCUVI_TEST_UNBLOCK"), unblock);
    if (!nextUserId.isEmpty())
        child.setEnvironmentValue(QStringLiteral("OCUVI_TEST_NEXT_USER_ID"), nextUserId);
    ChildAnswer answer;
    if (!child.start() || !child.waitForFinished(30000))
        return answer;
    answer.output = child.output();
    const QStringList lines = answer.output.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Other lines, such as log messages, are passed over. The offsets 6 and 7 are the lengths
        // of "first=" and "second=".
        if (line.startsWith(QLatin1String("first=")))
            answer.first = line.mid(6);
        else if (line.startsWith(QLatin1String("second=")))
            answer.second = line.mid(7);
    }
    return answer;
}

} // namespace

OCUVI_TEST_CHILD_MODE(kCacheChildWord, runUserCacheChild)

class TestUserCacheManager : public QObject
{
    Q_OBJECT

private slots:
    void missingParentsAreMade();
    void existingFolderIsTakenAsItIs();
    void failedCreationIsRetried();
    void usersGetSiblingFolders();
};

void TestUserCacheManager::missingParentsAreMade()
{
    QTemporaryDir home;
    // Three levels are missing here, so making only the last folder would not be enough.
    const QString dataHome = home.path() + QStringLiteral("/not/yet/there");
    const ChildAnswer answer = askChild(dataHome, QStringLiteral("4242"));
    QCOMPARE(answer.first, dataHome + QStringLiteral("/Ocuvi/4242"));
    QCOMPARE(answer.second, answer.first);
    QVERIFY(QFileInfo(answer.first).isDir());
}

void TestUserCacheManager::existingFolderIsTakenAsItIs()
{
    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/Ocuvi/7");
    QVERIFY(QDir().mkpath(folder));
    QFile kept(folder + QStringLiteral("/scenarioinfo.ini"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("{}");
    kept.close();
    const ChildAnswer answer = askChild(home.path(), QStringLiteral("7"));
    QCOMPARE(answer.first, folder);
    // The listing must hold exactly the file put there beforehand: nothing removed and nothing
    // added.
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"scenarioinfo.ini"}));
}

void TestUserCacheManager::failedCreationIsRetried()
{
    QTemporaryDir home;
    const QString blocker = home.path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A file where a parent folder has to be: nothing can be made below it.
    const ChildAnswer answer = askChild(blocker + QStringLiteral("/data"), QStringLiteral("5"), blocker);
    QVERIFY2(answer.first.isEmpty(), qPrintable(answer.output));
    // An empty first answer could also come from a child that never ran; the logged error shows
    // that the creation was tried and failed.
    QVERIFY(answer.output.contains(QStringLiteral("create user cache error")));
    // The blocker was removed between the two requests, so the same path can now be made. A
    // remembered failure would leave this answer empty.
    QCOMPARE(answer.second, blocker + QStringLiteral("/data/Ocuvi/5"));
    QVERIFY(QFileInfo(answer.second).isDir());
}

void TestUserCacheManager::usersGetSiblingFolders()
{
    QTemporaryDir home;
    const ChildAnswer first = askChild(home.path(), QStringLiteral("1"));
    // This is 2^64 - 1, the largest 64-bit id. A signed or narrower conversion on the way would
    // name a different folder.
    const ChildAnswer second = askChild(home.path(), QStringLiteral("18446744073709551615"));
    QCOMPARE(first.first, home.path() + QStringLiteral("/Ocuvi/1"));
    QCOMPARE(second.first, home.path() + QStringLiteral("/Ocuvi/18446744073709551615"));
    // Another user signed in within the process gets that user's folder.
    const ChildAnswer switched = askChild(home.path(), QStringLiteral("1"), QString(), QStringLiteral("2"));
    // The first answer was taken before the switch to user 2, so a folder remembered without its
    // user would show up as /Ocuvi/1 in the second.
    QCOMPARE(switched.first, home.path() + QStringLiteral("/Ocuvi/1"));
    QCOMPARE(switched.second, home.path() + QStringLiteral("/Ocuvi/2"));
    QVERIFY(QFileInfo(switched.second).isDir());
}

OCUVI_TEST_CLASS(TestUserCacheManager)
#include "tst_usercachemanager.moc"
