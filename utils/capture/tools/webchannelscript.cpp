// Build tool: writes Qt WebChannel's own client script (a resource of the
// QtWebChannel library) to each given path, creating folders.
//   webchannelscript <output>...
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWebChannel>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Keeps the QtWebChannel library, and with it its resource, loaded.
    QWebChannel channel;
    QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "webchannelscript: the QtWebChannel library carries no client script\n");
        return 1;
    }
    const QByteArray text = script.readAll();
    const QStringList outputs = app.arguments().mid(1);
    for (const QString &path : outputs) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile output(path);
        if (!output.open(QIODevice::WriteOnly) || output.write(text) < 0 || !output.commit()) {
            std::fprintf(stderr, "webchannelscript: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
