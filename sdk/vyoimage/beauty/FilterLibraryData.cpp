#include "vyoimage/VyoFilterTypes.h"

#include <QFile>
#include <QStandardPaths>

namespace {

// The user's data folder ($XDG_DATA_HOME), where the studio keeps its files.
std::string appDataDir()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Ocuvi/";
    return QFile::encodeName(folder).toStdString();
}

} // namespace

const std::string g_appdata_dir = appDataDir();
