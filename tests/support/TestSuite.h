#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// Several Qt Test classes in one executable, so each library keeps a single
// test program. Each class registers itself with OCUVI_TEST_CLASS; the
// executable's main calls TestSuite::run (OCUVI_TEST_SUITE_MAIN does it all).
//
//   tst_x                    runs every registered class in turn
//   tst_x TestFoo [args]     runs only TestFoo, with the usual Qt Test args
//   tst_x '!TestFoo' [args]  runs every class but TestFoo
//
// A class may also register a child mode: a function the test binary runs
// instead of the tests when it is started with that word as its first
// argument (tests that need a second process of their own).
namespace TestSuite {

using Factory = QObject *(*)();
using ChildMode = int (*)(int argc, char **argv);

bool addClass(const char *name, Factory factory);
bool addChildMode(const char *word, ChildMode mode);

// Runs one test function of a registered class (every row of a data-driven
// one) in a child process of the test program, with extra "NAME=value"
// environment entries; inChild() is true there. Returns the child's output,
// or a text starting "child " when it did not pass. For what is final or
// chosen once per process (a released engine, the platform integration).
QString runInChild(const char *testClass, const char *function, const QStringList &environment = {});
bool inChild();

// How long a test waits for something before calling it lost: a guard, never
// a limit. The given time is scaled by OCUVI_TEST_TIME_FACTOR, which the
// instrumented build sets, as it runs several times slower.
int guardMs(int ms);

// The start of a shared-memory object name of the test's own:
// "<run's prefix><tag><pid>_". The test command gives its run a prefix
// (OCUVI_TEST_SHM_PREFIX) and looks only for objects carrying it.
QByteArray sharedMemoryPrefix(const char *tag);
// Runs a child mode when argv[1] names one, else nothing and returns -1.
int runChildMode(int argc, char **argv);
// Runs the registered classes; returns the number of failed test functions.
int run(int argc, char **argv);

} // namespace TestSuite

// Fails the test with the child's output unless it passed.
#define QVERIFY_CHILD(output) QVERIFY2(!(output).startsWith(QLatin1String("child ")), qPrintable(output))

#define OCUVI_TEST_CLASS(Class)                                                                    \
    static const bool ocuviRegistered_##Class =                                                    \
        TestSuite::addClass(#Class, []() -> QObject * { return new Class; });

#define OCUVI_TEST_CHILD_MODE(word, function)                                                      \
    static const bool ocuviChildMode_##function = TestSuite::addChildMode(word, function);

// A main with a QApplication, as QTEST_MAIN gives a widgets test.
#define OCUVI_TEST_SUITE_MAIN()                                                                    \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        const int child = TestSuite::runChildMode(argc, argv);                                     \
        if (child >= 0)                                                                            \
            return child;                                                                          \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        return TestSuite::run(argc, argv);                                                         \
    }
