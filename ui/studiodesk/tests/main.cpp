// The main of each of the studio library's test programs: the test classes
// linked into the program register themselves and run in turn.
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "VirtualCamTestPrefix.h"
#include "WebEngineTestSetup.h"
#include "studiodesk/publish/CloudDiskSington.h"

#include <QApplication>

#include <optional>

int main(int argc, char **argv)
{
    // The virtual camera's name is fixed at its first use in a process: give
    // the whole program one of its own, so a class that shows a scene first
    // never creates the studio's real queue. A child handed a name keeps it.
    std::optional<VirtualCamTestPrefix> virtualCam;
    if (!qEnvironmentVariableIsSet("OCUVI_VCAM_SHM_PREFIX"))
        virtualCam.emplace("tststudio");
    const int child = TestSuite::runChildMode(argc, argv);
    if (child >= 0)
        return child;
    // The cloud-drive picker and other pages open web views in many programs.
    prepareWebEngineForTests();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // The run's home is shared by every program of the run: a setting written
    // there (a recordings folder of this program's) reaches the others. The
    // program's own home comes before the first class; a case run in a child
    // stays in its parent's.
    if (!TestSuite::inChild())
        studioTestHome();
    const int result = TestSuite::run(argc, argv);
    // The picker's page goes before the browser engine does.
    CloudDiskSington::getInstance()->destroyCloudDiskWindow();
    return result;
}
