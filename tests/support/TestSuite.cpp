#include "TestSuite.h"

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
    if (argc > 1) {
        for (const Entry &entry : classes()) {
            if (entry.name != argv[1])
                continue;
            args.erase(args.begin() + 1);
            return runOne(entry, args);
        }
    }
    int failed = 0;
    for (const Entry &entry : classes())
        failed += runOne(entry, args);
    if (classes().isEmpty())
        std::fprintf(stderr, "no test class is registered\n");
    return failed;
}

} // namespace TestSuite
