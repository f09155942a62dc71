// The teleprompter's tests: the script store, the editor and its rows, the
// play window with its settings panel and the tool-bar button. Every test
// class of this folder registers itself here.
#include "TempHome.h"
#include "TestSuite.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The prompter values live in the settings store: one home for the run.
    TempHome home;
    const int child = TestSuite::runChildMode(argc, argv);
    if (child >= 0)
        return child;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return TestSuite::run(argc, argv);
}
