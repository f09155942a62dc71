// LumetraCamAssistant: tells whether programs of this user use the studio's
// virtual camera (-s: exit code 1) and ends them (-k).
#include "CamAssistant.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The assistant lies in the installation's "virtualcam" folder.
    const QString installFolder = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    return CamAssistant::run(argc, argv, installFolder);
}
