// Makes the whole-studio benchmark's clips in the folder given, unless they are
// there: the test command runs it beside other tests, so the benchmark, which
// runs alone, does not spend its time encoding them.
#include "LiveClips.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: studiolive_clips FOLDER\n");
        return 2;
    }
    for (const QSize &size : {QSize(1280, 720), QSize(1920, 1080)}) {
        QString clip;
        const QString error = LiveClips::make(arguments.at(1), size, clip);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(clip));
    }
    return 0;
}
