// VyoUpdater: brings the installed studio up to a newer version, in two
// stages of this program (UpdaterEntry).
#include "UpdaterEntry.h"
#include "Utils.h"

#include "platform/FontSubstitutes.h"
#include "platform/TranslucentWindowShape.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    const int count = argc - 1;
    if (count != 1 && count != 5 && count != 6)
        return UpdaterEntry::WrongCount;
    Utils::enableHighDpi();
    QApplication app(argc, argv);
    FontSubstitutes::install();
    TranslucentWindowShape::install(&app);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    return UpdaterEntry::run(QCoreApplication::arguments().mid(1));
}
