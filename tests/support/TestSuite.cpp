#include "TestSuite.h"

#include "ProgramRunner.h"

#include <QByteArray>
#include <QScopedPointer>
#include <QVector>
#include <QtTest>

#include <cstdio>
#include <vector>

namespace TestSuite {

namespace {

struct Entry
{
    QByteArray name;
    Factory factory;
};

struct Child
{
    QByteArray word;
    ChildMode mode;
};

const char kChildVariable[] = "OCUVI_TEST_IN_CHILD";
// Only a guard against a hung child: one that waits on its conditions can
// take minutes on a loaded machine.
constexpr int kChildTimeoutMs = 180000;

// Qt Test cuts a failure's message at about a kilobyte, which keeps the
// child's start and loses its failure: the whole output goes to the error
// stream first, where the run's log keeps it.
QString childFailure(const char *what, const QString &output)
{
    std::fprintf(stderr, "---- %s%s\n---- end of the child's output\n", what, qPrintable(output));
    std::fflush(stderr);
    return QString::fromLatin1(what) + output;
}

QVector<Entry> &classes()
{
    static QVector<Entry> list;
    return list;
}

QVector<Child> &childModes()
{
    static QVector<Child> list;
    return list;
}

int runOne(const Entry &entry, std::vector<char *> args)
{
    QScopedPointer<QObject> test(entry.factory());
    return QTest::qExec(test.data(), int(args.size()), args.data());
}

} // namespace

bool addClass(const char *name, Factory factory)
{
    classes().append({QByteArray(name), factory});
    return true;
}

bool addChildMode(const char *word, ChildMode mode)
{
    childModes().append({QByteArray(word), mode});
    return true;
}

QString runInChild(const char *testClass, const char *function, const QStringList &environment)
{
    ProgramRunner child(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(testClass), QString::fromLatin1(function)});
    child.setEnvironmentValue(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    for (const QString &entry : environment)
        child.setEnvironmentValue(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    if (!child.start())
        return QStringLiteral("child did not start");
    if (!child.waitForFinished(guardMs(kChildTimeoutMs)))
        return childFailure("child timed out:\n", child.output());
    // "name()" for a plain function, "name(row)" for each row of a table.
    const QString pass = QStringLiteral("PASS   : %1::%2(").arg(QLatin1String(testClass), QLatin1String(function));
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !child.output().contains(pass))
        return childFailure("child failed:\n", child.output());
    return child.output();
}

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

int guardMs(int ms)
{
    bool valid = false;
    const int factor = qEnvironmentVariableIntValue("OCUVI_TEST_TIME_FACTOR", &valid);
    return valid && factor > 1 ? ms * factor : ms;
}

QByteArray sharedMemoryPrefix(const char *tag)
{
    return qgetenv("OCUVI_TEST_SHM_PREFIX") + tag + QByteArray::number(QCoreApplication::applicationPid()) + '_';
}

int runChildMode(int argc, char **argv)
{
    if (argc < 2)
        return -1;
    for (const Child &child : childModes()) {
        if (child.word == argv[1])
            return child.mode(argc, argv);
    }
    return -1;
}

int run(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    // One class, or several separated by commas, run in that order (to find
    // which class leaves state behind that another trips over); "!A,B" runs
    // every class but those (a class that has a test of its own).
    if (argc > 1) {
        const QString first = QString::fromLocal8Bit(argv[1]);
        const bool except = first.startsWith(QLatin1Char('!'));
        const QStringList wanted = first.mid(except ? 1 : 0).split(QLatin1Char(','));
        std::vector<char *> own = args;
        own.erase(own.begin() + 1);
        int failed = 0;
        bool found = false;
        if (except) {
            for (const Entry &entry : classes()) {
                if (!wanted.contains(QString::fromLatin1(entry.name)))
                    failed += runOne(entry, own);
            }
            return failed;
        }
        for (const QString &name : wanted) {
            for (const Entry &entry : classes()) {
                if (entry.name != name.toLocal8Bit())
                    continue;
                failed += runOne(entry, own);
                found = true;
            }
        }
        if (found)
            return failed;
    }
    int failed = 0;
    for (const Entry &entry : classes())
        failed += runOne(entry, args);
    if (classes().isEmpty())
        std::fprintf(stderr, "no test class is registered\n");
    return failed;
}

} // namespace TestSuite
