/*
 * Finds the processes that hold the studio's camera files, then either reports that as an exit
 * code or ends them. The list of files is matched against a process scan and the studio's own
 * programs are dropped; both command-line options go through this same selection, so they agree on
 * who counts.
 */
#include "CamAssistant.h"

#include "platform/ProcessEnd.h"
#include "platform/V4l2Device.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace {

// The literals are split after the escapes because a hex escape swallows the hex digits that
// follow it: the "c" of "check" would become part of \x9A.
const char kUsage[] = "usage:\n"
                      "LumetraCamAssistant <-s|-k>\n"
                      "-s\xEF\xBC\x9A" "check if any process is using virtualcam\n"
                      "-k\xEF\xBC\x9A" "kill all processes that using virtualcam \n"
                      "\n";

const QString kSharedMemoryFolder = QStringLiteral("/dev/shm");

} // namespace

// The folder is kept with its links resolved. It becomes empty if it does not exist, and users()
// then filters nothing out.
CamAssistant::CamAssistant(const QString &installFolder, const ProcessScan &scan)
    : m_installFolder(QFileInfo(installFolder).canonicalFilePath()),
      m_scan(scan)
{
}

QStringList CamAssistant::cameraFiles()
{
    QStringList files{kSharedMemoryFolder + virtualCamQueueName(), kSharedMemoryFolder + virtualCamFormatObjectName()};
    for (const V4l2Device::CaptureNode &node : V4l2Device::loopbackNodes()) {
        V4l2Device::Identity identity;
        if (V4l2Device(node.node).identify(identity) && identity.isStudioCamera())
            files.append(node.node);
    }
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &file) { return !QFileInfo::exists(file); }),
                files.end());
    return files;
}

QVector<ProcessScan::Process> CamAssistant::users() const
{
    QVector<ProcessScan::Process> found = m_scan.usersOf(cameraFiles());
    // An installation at "/" would hold every program: then only the assistant is left out.
    if (m_installFolder.isEmpty() || m_installFolder == QLatin1String("/"))
        return found;
    // The closing slash keeps neighbours apart: with "/opt/studio/" a program in "/opt/studio-old"
    // still counts as a user.
    const QString inside = m_installFolder + QLatin1Char('/');
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&inside](const ProcessScan::Process &process) {
                                   return process.executable.startsWith(inside);
                               }),
                found.end());
    return found;
}

bool CamAssistant::isVirtualCameraInUse() const
{
    return !users().isEmpty();
}

void CamAssistant::killVirtualCamUsers(FILE *out) const
{
    const QVector<ProcessScan::Process> all = m_scan.processes();
    if (all.isEmpty()) {
        std::fputs("EnumProcesses Failed.", out);
        return;
    }
    // The number printed is the place in the list, not the process id. Whom to end is decided
    // separately by users().
    for (int i = 0; i < all.size(); ++i)
        std::fprintf(out, "Emurate process %d\n", i);
    std::fflush(out);
    ProcessEnd::end(users(), m_scan);
}

void CamAssistant::printUsage(FILE *out)
{
    std::fputs(kUsage, out);
    std::fflush(out);
}

int CamAssistant::run(int argc, char **argv, const QString &installFolder)
{
    if (argc <= 1) {
        printUsage(stdout);
        return 0;
    }
    const CamAssistant assistant(installFolder);
    int result = 0;
    int option = 0;
    // Options act in the order given: -ks ends the users and then reports whether one is left,
    // while -sk returns the state from before the ending. Without -s the result stays 0.
    while ((option = getopt(argc, argv, "sk")) != -1) {
        if (option == 'k')
            assistant.killVirtualCamUsers(stdout);
        else if (option == 's')
            result = assistant.isVirtualCameraInUse() ? 1 : 0;
        else
            printUsage(stdout);
    }
    return result;
}
