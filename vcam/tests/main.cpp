// The camera bridge's tests: every test class of this folder registers itself
// and runs in this one program.
#include "TestSuite.h"
#include "VirtualCamTestPrefix.h"

#include <QApplication>

int main(int argc, char **argv)
{
    const int child = TestSuite::runChildMode(argc, argv);
    if (child >= 0)
        return child;
    QApplication app(argc, argv);
    // The queue's names are fixed at their first use in a process, and the
    // bridges this program starts take the same prefix from its environment.
    const VirtualCamTestPrefix prefix("tstvcam");
    return TestSuite::run(argc, argv);
}
