// The image engine's tests: every test class of this folder registers itself
// and runs in this one program.
#include "TestSuite.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    const int child = TestSuite::runChildMode(argc, argv);
    if (child >= 0)
        return child;
    QGuiApplication app(argc, argv);
    return TestSuite::run(argc, argv);
}
