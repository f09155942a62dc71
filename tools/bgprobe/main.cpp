// The GPU probe of virtual backgrounds. The studio starts it with
// "--app_dir=<data folder>" and reads its end: a Linux exit status has 8 bits,
// so success is status 185 (7758521 & 0xFF) together with a last line
// "7758521"; a crash or a hang inside the library ends only this process.
#include "ProbeRun.h"

#include "platform/UserFolders.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The off-screen OpenGL check needs the window system's GL.
    QGuiApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ProbeRun probe(UserFolders::dataDir().toStdString());
    const int code = probe.run(arguments);
    if (code != ProbeRun::SuccessCode)
        return 0;
    std::fputs("7758521\n", stdout);
    std::fflush(stdout);
    return code & 0xFF;
}
